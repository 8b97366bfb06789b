#pragma once
// Size-class pools for components: blocks of one size class are carved from 64 KiB chunks and
// recycled through a free list. Used by Component's operator new/delete on the game thread.
#include <cstddef>

namespace engine {

class ComponentPool {
public:
    static void* Allocate(std::size_t size);
    static void Free(void* p, std::size_t size) noexcept;
};

}  // namespace engine
