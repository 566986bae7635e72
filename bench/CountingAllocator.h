// The counting allocator of the benchmarks: every operator new of a program that links it is
// counted, so a benchmark can report heap allocations per battle or per frame.
#pragma once

#include <cstdint>

namespace plumvale::bench {

/// Heap allocations made so far by the whole process.
std::uint64_t Allocations();

}  // namespace plumvale::bench
