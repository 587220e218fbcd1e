// Base of everything in a scene: an instance id and a slot that checked handles test for life.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// Stable for the object's life, unique within the process run.
    int GetInstanceID() const { return instanceId_; }

    /// Marks the object for destruction at the end of this frame, or after `delay` seconds of game time.
    static void Destroy(Object* obj, float delay = 0.0f);

    uint32_t slot() const { return slot_; }
    uint32_t generation() const { return generation_; }

    /// The live object in a slot of that generation, or null. Inline: handles are tested everywhere.
    static Object* Resolve(uint32_t slot, uint32_t generation) {
        return slot < slots_.size() && slots_[slot].generation == generation ? slots_[slot].object : nullptr;
    }

protected:
    virtual void DestroyRequested(float delay) = 0;

private:
    /// One slot: the object in it and its generation side by side, so a handle test reads one place.
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 0;
    };
    /// Constant-initialised (empty until the first object), so it is ready before any static constructor.
    inline static std::vector<Slot> slots_;

    int instanceId_;
    uint32_t slot_;
    uint32_t generation_;
};

/// A checked handle to an object that may die between frames: test it before use.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* obj) {
        if (obj) {
            slot_ = obj->slot();
            generation_ = obj->generation();
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    /// The object, or null once it has been destroyed.
    T* get() const {
        if (generation_ == 0) return nullptr;
        return static_cast<T*>(Object::Resolve(slot_, generation_));
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return slot_ == o.slot_ && generation_ == o.generation_; }
    bool operator==(const T* o) const { return get() == o; }
    void reset() { slot_ = generation_ = 0; }

private:
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};
