// An int -> bool dictionary that keeps insertion order (a changed value keeps its place).
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

class OrderedBoolMap {
public:
    using Entry = std::pair<int32_t, bool>;

    bool ContainsKey(int32_t key) const { return Find(key) != nullptr; }
    std::optional<bool> TryGet(int32_t key) const {
        const Entry* e = Find(key);
        return e ? std::optional<bool>(e->second) : std::nullopt;
    }
    /// Overwrites the value in place, or appends the pair.
    void Set(int32_t key, bool value) {
        if (Entry* e = Find(key)) {
            e->second = value;
        } else {
            entries_.emplace_back(key, value);
        }
    }
    /// Appends a pair; false (and nothing added) when the key is already there.
    bool Add(int32_t key, bool value) {
        if (Find(key)) return false;
        entries_.emplace_back(key, value);
        return true;
    }
    const std::vector<Entry>& entries() const { return entries_; }
    size_t size() const { return entries_.size(); }
    bool operator==(const OrderedBoolMap&) const = default;

private:
    Entry* Find(int32_t key) {
        for (auto& e : entries_)
            if (e.first == key) return &e;
        return nullptr;
    }
    const Entry* Find(int32_t key) const { return const_cast<OrderedBoolMap*>(this)->Find(key); }
    std::vector<Entry> entries_;
};
