// BattlePool: recycled memory for the battle's short-lived objects (attacks, casts, effects).
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace plumvale {

/// A battle makes and drops the same kinds of objects all the time (a basic attack every few
/// frames, the effects of every cast). Their memory goes back to a free list of its size class
/// here and is handed out again, so that a battle in its steady state takes nothing from the
/// heap. Blocks up to `kLargest` bytes are recycled, larger ones come from and go back to the
/// heap. Each thread has its own lists; their memory is kept until the thread ends.
class BattlePool {
public:
    static constexpr std::size_t kGranule = 16;
    static constexpr std::size_t kLargest = 2048;

    /// Memory for `bytes` bytes, aligned for any ordinary type. Throws std::bad_alloc.
    static void* Allocate(std::size_t bytes);
    /// Returns a block from `Allocate` of the same size.
    static void Free(void* block, std::size_t bytes) noexcept;
};

/// A standard allocator over BattlePool, for `std::allocate_shared` and containers.
template <class T>
struct BattlePoolAllocator {
    using value_type = T;

    BattlePoolAllocator() noexcept = default;
    template <class U>
    BattlePoolAllocator(const BattlePoolAllocator<U>&) noexcept {}  // NOLINT: rebinding

    T* allocate(std::size_t n) {
        static_assert(alignof(T) <= alignof(std::max_align_t), "over-aligned types are not pooled");
        if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
        return static_cast<T*>(BattlePool::Allocate(n * sizeof(T)));
    }
    void deallocate(T* block, std::size_t n) noexcept { BattlePool::Free(block, n * sizeof(T)); }

    friend bool operator==(const BattlePoolAllocator&, const BattlePoolAllocator&) noexcept { return true; }
};

/// A vector whose buffers are recycled through BattlePool.
template <class T>
using PoolVector = std::vector<T, BattlePoolAllocator<T>>;

/// std::make_shared with the object and its count block in recycled memory.
template <class T, class... Args>
std::shared_ptr<T> MakePooled(Args&&... args) {
    return std::allocate_shared<T>(BattlePoolAllocator<T>(), std::forward<Args>(args)...);
}

}  // namespace plumvale
