/*
 * Walks up the owners from each record and marks what it passes, so that a stretch already proved
 * to lead to the root is not walked again.
 */
#include "kxapi/api/kfd/record_owners.h"

#include <cstdint>

namespace kxapi::api {

bool owners_form_tree(std::vector<kxapi_net_record> const& records, std::size_t root)
{
    enum : std::uint8_t { unseen, on_path, under_root };
    std::size_t const count = records.size();
    if (root >= count || static_cast<std::size_t>(records[root].owner) != root)
        return false;
    std::vector<std::uint8_t> state(count, unseen);
    state[root] = under_root;
    std::vector<std::size_t> path;
    for (std::size_t first = 0; first < count; ++first) {
        path.clear();
        std::size_t at = first;
        while (state[at] == unseen) {
            state[at] = on_path;
            path.push_back(at);
            std::int32_t const owner = records[at].owner;
            if (owner < 0 || static_cast<std::size_t>(owner) >= count ||
                static_cast<std::size_t>(owner) == at)
                return false;
            at = static_cast<std::size_t>(owner);
        }
        // Earlier walks have all been marked under_root, so on_path can only mean this one. With 5
        // owned by 6 and 6 by 5, the walk from 5 comes back to 5.
        if (state[at] == on_path)
            return false;
        for (std::size_t walked : path)
            state[walked] = under_root;
    }
    return true;
}

} // namespace kxapi::api
