#include "engine/core/ComponentPool.h"

#include <array>
#include <new>
#include <vector>

#include "engine/core/Component.h"

#if defined(__SANITIZE_ADDRESS__)
#define RAFT_POOL_POISONS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RAFT_POOL_POISONS 1
#endif
#endif

#ifdef RAFT_POOL_POISONS
#include <sanitizer/asan_interface.h>
#define RAFT_POISON(p, n) ASAN_POISON_MEMORY_REGION((p), (n))
#define RAFT_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION((p), (n))
#else
#define RAFT_POISON(p, n) ((void)(p), (void)(n))
#define RAFT_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace engine {

namespace {
constexpr std::size_t kGranule = 16;
constexpr std::size_t kMaxPooled = 1024;
constexpr std::size_t kChunk = 64 * 1024;
constexpr std::size_t kClasses = kMaxPooled / kGranule;

struct FreeBlock {
    FreeBlock* next;
};
struct SizeClass {
    FreeBlock* free = nullptr;
    char* cursor = nullptr;
    char* end = nullptr;
};
// Never freed: components may outlive every other static at exit.
std::array<SizeClass, kClasses>& classes() {
    static auto* c = new std::array<SizeClass, kClasses>();
    return *c;
}
// Every chunk ever taken, never freed either. Once a chunk is used up and all its blocks are back
// on a free list, the only pointers into it are the free-list links, which sit in poisoned memory
// under the address sanitizer; this list keeps the chunks visibly reachable, so that the leak
// checker does not report the pool's own memory at exit.
std::vector<void*>& chunks() {
    static auto* c = new std::vector<void*>();
    return *c;
}
}  // namespace

void* ComponentPool::Allocate(std::size_t size) {
    if (size == 0 || size > kMaxPooled) return ::operator new(size);
    std::size_t index = (size + kGranule - 1) / kGranule - 1;
    std::size_t blockSize = (index + 1) * kGranule;
    SizeClass& c = classes()[index];
    if (c.free) {
        FreeBlock* b = c.free;
        RAFT_UNPOISON(b, blockSize);
        c.free = b->next;
        return b;
    }
    if (c.cursor + blockSize > c.end) {
        // Cache-line aligned, so that a block shares as few lines as possible with its
        // neighbours and a small component's fields sit in the line of its header.
        c.cursor = static_cast<char*>(::operator new(kChunk, std::align_val_t{64}));
        c.end = c.cursor + kChunk;
        chunks().push_back(c.cursor);
        // Not yet handed out: a stray pointer into the unused rest of a chunk is caught too.
        RAFT_POISON(c.cursor, kChunk);
    }
    void* p = c.cursor;
    c.cursor += blockSize;
    RAFT_UNPOISON(p, blockSize);
    return p;
}

void ComponentPool::Free(void* p, std::size_t size) noexcept {
    if (!p) return;
    if (size == 0 || size > kMaxPooled) {
        ::operator delete(p);
        return;
    }
    std::size_t index = (size + kGranule - 1) / kGranule - 1;
    auto* b = static_cast<FreeBlock*>(p);
    b->next = classes()[index].free;
    classes()[index].free = b;
    // The whole block, link included: the pool unpoisons it before it reads the link again.
    RAFT_POISON(b, (index + 1) * kGranule);
}

void* Component::operator new(std::size_t size) { return ComponentPool::Allocate(size); }
void Component::operator delete(void* p, std::size_t size) noexcept { ComponentPool::Free(p, size); }

}  // namespace engine
