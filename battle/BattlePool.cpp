// The battle's recycled memory: one free list per 16-byte size class and thread.
#include "battle/BattlePool.h"

#include <array>
#include <new>

namespace plumvale {

namespace {

constexpr std::size_t kClasses = BattlePool::kLargest / BattlePool::kGranule;

struct FreeBlock {
    FreeBlock* next;
};

// Set once the lists of this thread are gone: blocks freed later (by objects destroyed at
// thread exit) go straight back to the heap.
thread_local bool t_listsGone = false;

// The lists of one thread; the blocks they hold go back to the heap with the thread.
struct FreeLists {
    std::array<FreeBlock*, kClasses> heads{};
    ~FreeLists() {
        for (FreeBlock*& head : heads) {
            while (head != nullptr) {
                FreeBlock* next = head->next;
                ::operator delete(head);
                head = next;
            }
        }
        t_listsGone = true;
    }
};

FreeLists* Lists() {
    if (t_listsGone) return nullptr;
    thread_local FreeLists lists;
    return &lists;
}

// The class of a block size: 1 to 16 bytes is class 0, 17 to 32 class 1, ...
std::size_t ClassOf(std::size_t bytes) { return (bytes + BattlePool::kGranule - 1) / BattlePool::kGranule - 1; }

}  // namespace

void* BattlePool::Allocate(std::size_t bytes) {
    if (bytes == 0) bytes = 1;
    if (bytes > kLargest) return ::operator new(bytes);
    const std::size_t index = ClassOf(bytes);
    if (FreeLists* lists = Lists()) {
        FreeBlock*& head = lists->heads[index];
        if (head != nullptr) {
            FreeBlock* block = head;
            head = block->next;
            return block;
        }
    }
    return ::operator new((index + 1) * kGranule);
}

void BattlePool::Free(void* block, std::size_t bytes) noexcept {
    if (block == nullptr) return;
    if (bytes == 0) bytes = 1;
    if (bytes > kLargest) {
        ::operator delete(block);
        return;
    }
    FreeLists* lists = Lists();
    if (lists == nullptr) {
        ::operator delete(block);
        return;
    }
    FreeBlock*& head = lists->heads[ClassOf(bytes)];
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = head;
    head = freed;
}

}  // namespace plumvale
