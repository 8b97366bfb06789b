#pragma once
// Size-class pools for components: blocks of one size class are carved from 64 KiB chunks and
// recycled through a free list. Used by Component's operator new/delete on the game thread.
// Under AddressSanitizer a block is poisoned from the moment it is freed until the pool hands it
// out again, so reading or writing a destroyed component through a kept raw pointer stops the
// program with a report instead of reading recycled memory. Once the block is reused such a
// pointer sees the new component: handles (Ref), which check the generation, are what keep
// game code safe.
#include <cstddef>

namespace engine {

class ComponentPool {
public:
    static void* Allocate(std::size_t size);
    static void Free(void* p, std::size_t size) noexcept;
};

}  // namespace engine
