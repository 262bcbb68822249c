#pragma once
// A ceiling on the bytes a test program holds on the heap, for tests of what
// the program does when memory runs out: once a test sets one, every
// operator new that would go above it throws std::bad_alloc, as on a machine
// whose memory is full. It replaces the global operator new and delete, so
// exactly one file of a test program includes it. No ceiling until a test
// sets one; the test lifts it before it checks anything.
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <limits>
#include <new>

namespace orbi::testing::allocation_budget {

inline std::atomic<std::size_t> live{0};
inline std::atomic<std::size_t> ceiling{std::numeric_limits<std::size_t>::max()};

// From now on the heap may hold at most what it holds now plus `more`.
inline void allow_only(std::size_t more) {
    ceiling = live.load() + more;
}
inline void lift() {
    ceiling = std::numeric_limits<std::size_t>::max();
}

// Each block starts with its size, so that delete can give it back.
constexpr std::size_t k_head = alignof(std::max_align_t);

inline void* take(std::size_t n) {
    if (live.load() + n > ceiling.load()) throw std::bad_alloc();
    void* block = std::malloc(n + k_head);
    if (!block) throw std::bad_alloc();
    *static_cast<std::size_t*>(block) = n;
    live += n;
    return static_cast<char*>(block) + k_head;
}

inline void give_back(void* p) noexcept {
    if (!p) return;
    void* block = static_cast<char*>(p) - k_head;
    live -= *static_cast<std::size_t*>(block);
    std::free(block);
}

}  // namespace orbi::testing::allocation_budget

void* operator new(std::size_t n) {
    return orbi::testing::allocation_budget::take(n);
}
void* operator new[](std::size_t n) {
    return orbi::testing::allocation_budget::take(n);
}
void operator delete(void* p) noexcept {
    orbi::testing::allocation_budget::give_back(p);
}
void operator delete[](void* p) noexcept {
    orbi::testing::allocation_budget::give_back(p);
}
void operator delete(void* p, std::size_t) noexcept {
    orbi::testing::allocation_budget::give_back(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    orbi::testing::allocation_budget::give_back(p);
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return orbi::testing::allocation_budget::take(n);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept {
    return operator new(n, t);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    orbi::testing::allocation_budget::give_back(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    orbi::testing::allocation_budget::give_back(p);
}
