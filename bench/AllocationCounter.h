#pragma once
// Counts heap allocations made by the benchmark process, so benchmarks can report them.
#include <atomic>
#include <cstddef>

namespace bench {
std::size_t Allocations();
}
