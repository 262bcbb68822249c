#pragma once
// The growable array under FactList: like std::vector, but once it holds
// more than a chunk (1,024 elements) it grows by whole chunks and never moves
// an element again. Appending the 90,000 facts of a loaded model thus writes
// each fact once, instead of copying the whole array at every doubling, and
// touches no more memory than the facts need. Below a chunk it grows like a
// vector, so the many short lists (one grid fact, one atom count) stay small.
// Element i is chunk i / 1024, place i % 1024: a shift, a mask and one load
// more than a vector, which matters because a drawing pass indexes slots
// tens of thousands of times.
//
// Only what FactList needs: append, drop the last element, index, clear,
// and the bytes it holds.
// clear() keeps the chunks, so a list that keeps emptying and refilling
// (the redraw marking does) allocates nothing after its first round.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace orbi {

template <class T>
class SlotArray {
    static_assert(std::is_nothrow_move_constructible_v<T>, "the first chunk moves its elements as it grows");

public:
    SlotArray() = default;
    // Delegating, so that a copy failing half-way still destroys what it made.
    SlotArray(const SlotArray& other) : SlotArray() {
        for (std::size_t i = 0; i < other.size_; ++i) emplace_back(other[i]);
    }
    SlotArray& operator=(const SlotArray& other) {
        if (this != &other) {
            SlotArray copy(other);
            swap(copy);
        }
        return *this;
    }
    SlotArray(SlotArray&& other) noexcept { swap(other); }
    SlotArray& operator=(SlotArray&& other) noexcept {
        SlotArray taken(std::move(other));
        swap(taken);
        return *this;
    }
    ~SlotArray() {
        clear();
        std::allocator<T> alloc;
        for (std::size_t c = 0; c < chunks_.size(); ++c)
            alloc.deallocate(chunks_[c], c == 0 ? first_capacity_ : k_chunk);
    }

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

    T& operator[](std::size_t i) { return chunks_[i / k_chunk][i % k_chunk]; }
    const T& operator[](std::size_t i) const { return chunks_[i / k_chunk][i % k_chunk]; }
    T& back() { return (*this)[size_ - 1]; }
    const T& back() const { return (*this)[size_ - 1]; }

    template <class... Args>
    T& emplace_back(Args&&... args) {
        if (size_ == first_capacity_ && size_ < k_chunk) {
            grow_first_chunk();
        } else if (size_ % k_chunk == 0 && size_ / k_chunk == chunks_.size()) {
            chunks_.reserve(chunks_.size() + 1);  // so that the push cannot fail and leak the chunk
            chunks_.push_back(std::allocator<T>().allocate(k_chunk));
        }
        T* at = std::construct_at(&chunks_[size_ / k_chunk][size_ % k_chunk], std::forward<Args>(args)...);
        ++size_;
        return *at;
    }

    void pop_back() {
        std::destroy_at(&back());
        --size_;
    }

    // Destroys every element; the chunks stay for the next round.
    void clear() {
        while (size_ > 0) pop_back();
    }

    // The heap this array holds: its chunks, full or not, and the table of
    // them. What the elements own themselves is not counted here.
    std::size_t bytes() const {
        std::size_t slots = chunks_.empty() ? 0 : first_capacity_ + (chunks_.size() - 1) * k_chunk;
        return slots * sizeof(T) + chunks_.capacity() * sizeof(T*);
    }

    void swap(SlotArray& other) noexcept {
        chunks_.swap(other.chunks_);
        std::swap(size_, other.size_);
        std::swap(first_capacity_, other.first_capacity_);
    }

private:
    static constexpr std::size_t k_chunk = 1024;  // a power of two, so / and % are a shift and a mask

    void grow_first_chunk() {
        std::allocator<T> alloc;
        const std::size_t capacity = first_capacity_ == 0 ? 4 : std::min(2 * first_capacity_, k_chunk);
        if (chunks_.empty()) chunks_.reserve(1);
        T* grown = alloc.allocate(capacity);
        if (chunks_.empty()) {
            chunks_.push_back(grown);
        } else {
            std::uninitialized_move(chunks_[0], chunks_[0] + size_, grown);
            std::destroy(chunks_[0], chunks_[0] + size_);
            alloc.deallocate(chunks_[0], first_capacity_);
            chunks_[0] = grown;
        }
        first_capacity_ = capacity;
    }

    std::vector<T*> chunks_;  // chunk 0 holds first_capacity_ elements, every other k_chunk
    std::size_t size_ = 0;
    std::size_t first_capacity_ = 0;
};

}  // namespace orbi
