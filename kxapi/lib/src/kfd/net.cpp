#include "kxapi/lib/src/kfd/net.h"

#include "kxapi/lib/src/list_text.h"

namespace kxapi {

std::string PinBinding::to_string() const
{
    if (is_null())
        return "Null";
    return "PinBinding(" + std::to_string(block_idx) + ", " + std::to_string(link_idx) + ")";
}

Net Net::driven_by(PinBinding output)
{
    Net net;
    net.src = output;
    return net;
}

Net Net::read_by(PinBinding input)
{
    Net net;
    net.dst.push_back(input);
    return net;
}

std::string Net::to_string() const
{
    std::string const readers = list_text(dst, [](PinBinding const& d) { return d.to_string(); });
    return "Net { src: " + src.to_string() + ", dst: " + readers + ", addr: " + std::to_string(addr) +
           ", immut: " + (immut ? "true" : "false") + ", val_t: " + std::string(val_t_name(val_type)) +
           ", val: " + (val ? std::to_string(*val) : "none") + " }";
}

} // namespace kxapi
