// A fixed number of the most recent records, oldest first: the slots are made once and reused, so
// recording never allocates (a record's strings keep their room when its slot is written again).
#pragma once

#include <cassert>
#include <cstddef>
#include <iterator>
#include <vector>

template <typename T>
class RecentRing {
public:
    /// Room for `capacity` records (at least one); past it the oldest is overwritten.
    explicit RecentRing(size_t capacity = 0) { Reserve(capacity); }

    /// Makes the slots now; drops what was recorded.
    void Reserve(size_t capacity) {
        slots_.assign(capacity, T{});
        first_ = count_ = 0;
    }

    /// The slot of a new record, after every other; its old contents are there to be overwritten.
    T& Push() {
        assert(!slots_.empty());
        if (count_ < slots_.size()) return slots_[(first_ + count_++) % slots_.size()];
        T& slot = slots_[first_];
        first_ = (first_ + 1) % slots_.size();
        return slot;
    }

    void clear() { first_ = count_ = 0; }
    size_t size() const { return count_; }
    size_t capacity() const { return slots_.size(); }
    bool empty() const { return count_ == 0; }
    /// `i`-th oldest record.
    const T& operator[](size_t i) const { return slots_[(first_ + i) % slots_.size()]; }
    const T& back() const { return (*this)[count_ - 1]; }

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;
        const_iterator(const RecentRing* ring, size_t i) : ring_(ring), i_(i) {}
        reference operator*() const { return (*ring_)[i_]; }
        pointer operator->() const { return &(*ring_)[i_]; }
        const_iterator& operator++() {
            ++i_;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++i_;
            return before;
        }
        bool operator==(const const_iterator& o) const { return i_ == o.i_; }

    private:
        const RecentRing* ring_;
        size_t i_;
    };
    using iterator = const_iterator;
    using value_type = T;
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, count_}; }

private:
    std::vector<T> slots_;
    size_t first_ = 0;  // slot of the oldest record
    size_t count_ = 0;
};
