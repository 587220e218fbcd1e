// A first-in first-out queue on one ring of slots: taking from the front and adding at the back reuse
// the same room, so a queue that stays under its high-water mark never allocates (a std::deque allocates
// a new block every few hundred bytes that pass through it).
#pragma once

#include <cassert>
#include <cstddef>
#include <utility>
#include <vector>

template <typename T>
class RingQueue {
public:
    /// Room for `capacity` elements, made now; a push past it doubles the room.
    explicit RingQueue(size_t capacity = 16) : slots_(capacity > 0 ? capacity : 1) {}

    void push_back(const T& value) {
        if (count_ == slots_.size()) Grow();
        slots_[(first_ + count_++) % slots_.size()] = value;
    }
    T& front() {
        assert(count_ > 0);
        return slots_[first_];
    }
    const T& front() const {
        assert(count_ > 0);
        return slots_[first_];
    }
    void pop_front() {
        assert(count_ > 0);
        first_ = (first_ + 1) % slots_.size();
        --count_;
    }
    void clear() { first_ = count_ = 0; }
    bool empty() const { return count_ == 0; }
    size_t size() const { return count_; }

private:
    void Grow() {
        std::vector<T> bigger(slots_.size() * 2);
        for (size_t i = 0; i < count_; ++i)
            bigger[i] = std::move(slots_[(first_ + i) % slots_.size()]);
        slots_.swap(bigger);
        first_ = 0;
    }

    std::vector<T> slots_;
    size_t first_ = 0;
    size_t count_ = 0;
};
