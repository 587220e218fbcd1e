// Size classes of 64 bytes to 4 KiB, each a free list threaded through its idle blocks. Per thread, so a
// worker never races the main thread (routines live on the main thread; a block freed elsewhere simply
// joins that thread's list).
#include "engine/core/RoutinePool.h"

#include <array>
#include <new>

namespace RoutinePool {

namespace {

constexpr std::size_t kSmallest = 64;
constexpr int kClasses = 7;  // 64, 128, ..., 4096 bytes

struct FreeBlock {
    FreeBlock* next;
};

struct Lists {
    std::array<FreeBlock*, kClasses> head{};
    std::array<int, kClasses> count{};
    bool gone = false;  // the thread is ending: blocks given back now go straight to the heap
    ~Lists() {
        gone = true;
        for (FreeBlock*& h : head)
            while (h) {
                FreeBlock* next = h->next;
                ::operator delete(h);
                h = next;
            }
    }
};

thread_local Lists t_lists;

/// The class of a size, or -1 when it is too big for the pool.
int ClassOf(std::size_t bytes) {
    std::size_t size = kSmallest;
    for (int c = 0; c < kClasses; ++c, size *= 2)
        if (bytes <= size) return c;
    return -1;
}

std::size_t ClassSize(int c) {
    return kSmallest << c;
}

}  // namespace

void* Allocate(std::size_t bytes) {
    const int c = ClassOf(bytes);
    if (c < 0) return ::operator new(bytes);
    Lists& lists = t_lists;
    if (FreeBlock* b = lists.head[static_cast<std::size_t>(c)]) {
        lists.head[static_cast<std::size_t>(c)] = b->next;
        --lists.count[static_cast<std::size_t>(c)];
        return b;
    }
    return ::operator new(ClassSize(c));
}

void Deallocate(void* block, std::size_t bytes) noexcept {
    if (!block) return;
    const int c = ClassOf(bytes);
    if (c < 0) {
        ::operator delete(block);
        return;
    }
    Lists& lists = t_lists;
    if (lists.gone) {
        ::operator delete(block);
        return;
    }
    auto* b = static_cast<FreeBlock*>(block);
    b->next = lists.head[static_cast<std::size_t>(c)];
    lists.head[static_cast<std::size_t>(c)] = b;
    ++lists.count[static_cast<std::size_t>(c)];
}

void Reserve(std::size_t bytes, int count) {
    const int c = ClassOf(bytes);
    if (c < 0) return;
    Lists& lists = t_lists;
    while (lists.count[static_cast<std::size_t>(c)] < count)
        Deallocate(::operator new(ClassSize(c)), ClassSize(c));
}

int FreeBlocks() {
    int n = 0;
    for (int k : t_lists.count)
        n += k;
    return n;
}

}  // namespace RoutinePool
