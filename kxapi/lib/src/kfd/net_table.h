#pragma once

#include "kxapi/lib/src/kfd/net.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace kxapi {

// The nets of one level by net number, used like a hash map. The nets stand in one array and are
// found through a small open-addressing index of their positions, so that a lookup reads the index
// and one entry instead of chasing nodes spread over the heap. A number keeps its entry once it has
// one: erasing and clearing only mark the entry unused, and the next net of that number takes it
// again together with the storage of its reader list, so that rebuilding a table allocates next to
// nothing. Adding a number may move the entries: no reference into the table survives `emplace` or
// `operator[]`. Iteration follows the order in which the numbers first came.
class NetTable {
public:
    using value_type = std::pair<std::uint16_t const, Net>;

    template <class Entry, class Table>
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = NetTable::value_type;
        using difference_type = std::ptrdiff_t;
        using pointer = Entry*;
        using reference = Entry&;

        Iterator(Table* table, std::size_t position)
            : table(table)
            , position(position)
        {
            skip_unused();
        }

        reference operator*() const { return table->entries[position]; }
        pointer operator->() const { return &table->entries[position]; }
        Iterator& operator++()
        {
            ++position;
            skip_unused();
            return *this;
        }
        Iterator operator++(int)
        {
            Iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(Iterator const& other) const { return position == other.position; }
        bool operator!=(Iterator const& other) const { return position != other.position; }

    private:
        friend class NetTable;

        void skip_unused()
        {
            while (position < table->entries.size() && !table->used[position])
                ++position;
        }

        Table* table;
        std::size_t position;
    };
    using iterator = Iterator<value_type, NetTable>;
    using const_iterator = Iterator<value_type const, NetTable const>;

    NetTable() = default;
    NetTable(NetTable const&) = default;
    NetTable(NetTable&&) noexcept = default;
    NetTable& operator=(NetTable&&) noexcept = default;
    // The entries' numbers are constant, so a copy is made whole and moved in.
    NetTable& operator=(NetTable const& other)
    {
        if (this != &other)
            *this = NetTable(other);
        return *this;
    }
    ~NetTable() = default;

    iterator begin() { return {this, 0}; }
    iterator end() { return {this, entries.size()}; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, entries.size()}; }

    // The numbers that have a net, ascending.
    std::vector<std::uint16_t> numbers() const
    {
        // Marked in a bitmap of all 16-bit numbers and read back in order: linear in the table.
        constexpr std::size_t WORD = 64;
        std::vector<std::uint64_t> marked((std::size_t{1} << 16) / WORD, 0);
        for (std::size_t p = 0; p < entries.size(); ++p)
            if (used[p])
                marked[entries[p].first / WORD] |= std::uint64_t{1} << (entries[p].first % WORD);
        std::vector<std::uint16_t> result;
        result.reserve(live);
        for (std::size_t w = 0; w < marked.size(); ++w)
            for (std::uint64_t bits = marked[w]; bits != 0; bits &= bits - 1)
                result.push_back(
                    static_cast<std::uint16_t>(w * WORD + static_cast<std::size_t>(__builtin_ctzll(bits))));
        return result;
    }

    std::size_t size() const { return live; }
    bool empty() const { return live == 0; }

    iterator find(std::uint16_t n)
    {
        auto const p = position_of(n);
        return p && used[*p] ? iterator{this, *p} : end();
    }
    const_iterator find(std::uint16_t n) const
    {
        auto const p = position_of(n);
        return p && used[*p] ? const_iterator{this, *p} : end();
    }
    std::size_t count(std::uint16_t n) const { return find(n) == end() ? 0 : 1; }

    // std::out_of_range when `n` has no net.
    Net& at(std::uint16_t n) { return const_cast<Net&>(static_cast<NetTable const&>(*this).at(n)); }
    Net const& at(std::uint16_t n) const
    {
        auto const found = find(n);
        if (found == end())
            throw std::out_of_range("no such net");
        return found->second;
    }

    // The net of `n`, a new `Net{}` when it has none.
    Net& operator[](std::uint16_t n)
    {
        auto const [p, taken] = take(n);
        if (taken)
            refill(entries[p].second, Net{});
        return entries[p].second;
    }

    // Adds `net` under `n` unless `n` has a net already; the iterator names the net of `n`.
    std::pair<iterator, bool> emplace(std::uint16_t n, Net net)
    {
        auto const [p, taken] = take(n);
        if (taken)
            refill(entries[p].second, std::move(net));
        return {iterator{this, p}, taken};
    }

    // Other iterators stay valid, so a walk over the table may erase the net it stands on.
    void erase(iterator position)
    {
        used[position.position] = false;
        --live;
    }
    std::size_t erase(std::uint16_t n)
    {
        auto const found = find(n);
        if (found == end())
            return 0;
        erase(found);
        return 1;
    }

    void clear()
    {
        used.assign(used.size(), false);
        live = 0;
    }

private:
    // Fibonacci hashing spreads runs of consecutive numbers over the whole index.
    std::size_t home(std::uint16_t n) const { return (std::uint32_t{n} * 2654435769u) >> shift; }

    std::optional<std::size_t> position_of(std::uint16_t n) const
    {
        if (cells.empty())
            return std::nullopt;
        for (std::size_t c = home(n);; c = (c + 1) & (cells.size() - 1)) {
            if (cells[c] == 0)
                return std::nullopt;
            if (entries[cells[c] - 1].first == n)
                return cells[c] - 1;
        }
    }

    void index(std::size_t p)
    {
        std::size_t c = home(entries[p].first);
        while (cells[c] != 0)
            c = (c + 1) & (cells.size() - 1);
        cells[c] = static_cast<std::uint32_t>(p + 1);
    }

    // The entry of `n`, made when `n` never had one; true when the entry was unused until now.
    std::pair<std::size_t, bool> take(std::uint16_t n)
    {
        if (auto const p = position_of(n)) {
            bool const taken = !used[*p];
            if (taken) {
                used[*p] = true;
                ++live;
            }
            return {*p, taken};
        }
        entries.emplace_back(n, Net{});
        used.push_back(true);
        ++live;
        // At most half of the index is filled, so that a lookup seldom probes more than one cell.
        if (2 * entries.size() > cells.size()) {
            std::size_t capacity = 16;
            shift = 28;
            while (capacity < 2 * entries.size()) {
                capacity *= 2;
                --shift;
            }
            cells.assign(capacity, 0);
            for (std::size_t p = 0; p < entries.size(); ++p)
                index(p);
        } else {
            index(entries.size() - 1);
        }
        return {entries.size() - 1, true};
    }

    // Makes `slot` equal to `net`, keeping the storage of the slot's reader list when `net` has
    // no readers.
    static void refill(Net& slot, Net net)
    {
        std::vector<PinBinding> readers = std::move(slot.dst);
        readers.clear();
        slot = std::move(net);
        if (slot.dst.empty())
            slot.dst = std::move(readers);
    }

    std::vector<value_type> entries;
    std::vector<bool> used;
    // Position + 1 of the entry of a number, 0 for a free cell; a power of two in size.
    std::vector<std::uint32_t> cells;
    unsigned shift = 32;
    std::size_t live = 0;
};

} // namespace kxapi
