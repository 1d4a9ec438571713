#pragma once

// A count of the live instances of one item class, which the state monitor shows: a base class
// whose construction counts up and whose destruction counts down. GUI thread only.
template <class T>
class ItemCounter {
public:
    static int liveCount() { return live; }

protected:
    ItemCounter() { ++live; }
    ItemCounter(ItemCounter const&) { ++live; }
    ItemCounter& operator=(ItemCounter const&) = default;
    ~ItemCounter() { --live; }

private:
    static inline int live = 0;
};
