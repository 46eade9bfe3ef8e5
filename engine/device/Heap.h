#pragma once

#include <cstdint>

namespace qv {

/// What the process has allocated and not yet freed.
std::int64_t usedHeapBytes();

/// Gives the pages of freed memory back to the system; the allocator keeps them otherwise.
void returnFreedMemory();

}  // namespace qv
