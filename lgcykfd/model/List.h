#pragma once

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <list>
#include <memory>

namespace LegacyKfd {

// The list type of the legacy item model: an implicitly shared doubly linked list. Copies share
// the nodes until one of them changes, which then takes a copy of its own, so a copy taken before
// a change keeps the old contents.
template <class T>
class List {
public:
    using const_iterator = typename std::list<T>::const_iterator;

    List() = default;
    List(std::initializer_list<T> values)
        : _nodes(std::make_shared<std::list<T>>(values))
    {
    }

    int size() const { return _nodes ? static_cast<int>(_nodes->size()) : 0; }
    bool isEmpty() const { return size() == 0; }
    const_iterator begin() const { return _nodes ? _nodes->cbegin() : empty().cbegin(); }
    const_iterator end() const { return _nodes ? _nodes->cend() : empty().cend(); }
    T const& first() const { return _nodes->front(); }
    T const& last() const { return _nodes->back(); }

    void append(T const& value) { detach().push_back(value); }
    // Puts `value` before the entry at `index`; an index past the end appends.
    void insert(int index, T const& value)
    {
        std::list<T>& nodes = detach();
        auto place = nodes.begin();
        std::advance(place, std::clamp(index, 0, static_cast<int>(nodes.size())));
        nodes.insert(place, value);
    }
    // Removes every entry equal to `value`.
    void removeAll(T const& value) { detach().remove(value); }

    bool operator==(List const& other) const
    {
        if (_nodes == other._nodes)
            return true;
        return size() == other.size() && std::equal(begin(), end(), other.begin());
    }
    bool operator!=(List const& other) const { return !(*this == other); }

private:
    static std::list<T> const& empty()
    {
        static std::list<T> const none;
        return none;
    }

    std::list<T>& detach()
    {
        if (!_nodes)
            _nodes = std::make_shared<std::list<T>>();
        else if (_nodes.use_count() > 1)
            _nodes = std::make_shared<std::list<T>>(*_nodes);
        return *_nodes;
    }

    std::shared_ptr<std::list<T>> _nodes;
};

} // namespace LegacyKfd
