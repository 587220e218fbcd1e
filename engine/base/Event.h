// Multicast events: listeners run in attach order; removal during a raise is honoured at once.
#pragma once

#include "engine/base/ProcessState.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace detail {

struct EventSlotsBase {
    virtual ~EventSlotsBase() = default;
    virtual void Remove(uint64_t id) = 0;
};

}  // namespace detail

/// A connection to one listener; `Disconnect` is idempotent and safe after the event is gone.
class Connection {
public:
    Connection() = default;
    Connection(std::weak_ptr<detail::EventSlotsBase> slots, uint64_t id)
        : slots_(std::move(slots)), id_(id) {}
    void Disconnect() {
        if (auto s = slots_.lock()) s->Remove(id_);
        slots_.reset();
        id_ = 0;
    }
    bool connected() const { return id_ != 0 && !slots_.expired(); }

private:
    std::weak_ptr<detail::EventSlotsBase> slots_;
    uint64_t id_ = 0;
};

/// Connections dropped together, typically in a component's OnDisable.
class ConnectionList {
public:
    ConnectionList() = default;
    ConnectionList(const ConnectionList&) = delete;
    ConnectionList& operator=(const ConnectionList&) = delete;
    ~ConnectionList() { DisconnectAll(); }
    void Add(Connection c) { list_.push_back(std::move(c)); }
    ConnectionList& operator+=(Connection c) {
        Add(std::move(c));
        return *this;
    }
    void DisconnectAll() {
        for (auto& c : list_)
            c.Disconnect();
        list_.clear();
    }

private:
    std::vector<Connection> list_;
};

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    Event() : slots_(std::make_shared<Slots>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    /// Attaches a listener; it first runs at the next raise if attached during one.
    Connection Connect(Listener fn) {
        uint64_t id = ++slots_->nextId;
        slots_->items.push_back({id, std::move(fn), true});
        return Connection(slots_, id);
    }
    Connection operator+=(Listener fn) { return Connect(std::move(fn)); }

    /// Calls every listener attached before this raise, skipping those removed meanwhile.
    void Invoke(Args... args) {
        auto slots = slots_;  // a listener may destroy the event's owner
        if (slots->items.empty()) return;
        const size_t count = slots->items.size();
        ++slots->raising;
        for (size_t i = 0; i < count && i < slots->items.size(); ++i) {
            if (!slots->items[i].alive) continue;
            // Copy: the listener may attach others and reallocate the list.
            Listener fn = slots->items[i].fn;
            fn(args...);
        }
        if (--slots->raising == 0) slots->Compact();
    }
    void operator()(Args... args) { Invoke(args...); }

    void Clear() {
        for (auto& s : slots_->items)
            s.alive = false;
        if (slots_->raising == 0) slots_->items.clear();
    }
    size_t listenerCount() const {
        size_t n = 0;
        for (auto& s : slots_->items)
            n += s.alive ? 1 : 0;
        return n;
    }

private:
    struct Slot {
        uint64_t id;
        Listener fn;
        bool alive;
    };
    struct Slots : detail::EventSlotsBase {
        std::vector<Slot> items;
        uint64_t nextId = 0;
        int raising = 0;
        void Remove(uint64_t id) override {
            for (auto& s : items)
                if (s.id == id) s.alive = false;
            if (raising == 0) Compact();
        }
        void Compact() {
            std::erase_if(items, [](const Slot& s) { return !s.alive; });
        }
    };
    std::shared_ptr<Slots> slots_;
};

/// An event that lives for the process and is emptied whenever an engine is created.
template <class... Args>
class StaticEvent : public Event<Args...> {
public:
    StaticEvent() {
        ProcessState::Register([this] { this->Clear(); });
    }
};
