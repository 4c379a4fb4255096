#pragma once

#include <cstdint>

namespace bench_support {

// Heap allocations made by this process so far (every operator new of the benchmark program).
std::uint64_t AllocationCount();

}  // namespace bench_support
