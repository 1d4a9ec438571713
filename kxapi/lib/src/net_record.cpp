/*
 * Resolves the owner indices of net-list records into parent links that are checked against the
 * array bounds, and reads the displayed number of a record.
 */
#include "kxapi/lib/src/net_record.h"

#include <cstring>

namespace kxapi {

void link_parents(kxapi_net_record* records, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        // A negative `owner` becomes a huge unsigned value here, so the upper bound check covers
        // it too.
        auto const owner = static_cast<std::uint32_t>(records[i].owner);
        records[i].parent = (owner == i || owner >= count) ? NO_PARENT : owner;
    }
}

kxapi_net_record const* record_parent(kxapi_net_record const* records, std::size_t count,
                                      kxapi_net_record const& record)
{
    if (record.parent == NO_PARENT || record.parent >= count)
        return nullptr;
    return &records[record.parent];
}

std::uint16_t record_id_number(kxapi_net_record const& record)
{
    if (static_cast<NetListInstance>(record.instance) == NetListInstance::Composite)
        return record.payload.composite.idNumber;
    // Every other kind is read at the place where a command keeps its number.
    std::uint16_t id = 0;
    // The bytes are copied from offset 12 + 4 = 16, without reading a union member the record may
    // not hold.
    std::memcpy(&id,
                reinterpret_cast<unsigned char const*>(&record) + offsetof(kxapi_net_record, payload) +
                    offsetof(NetListCmd, idNumber),
                sizeof id);
    return id;
}

} // namespace kxapi
