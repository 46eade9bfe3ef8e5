#pragma once

#include <cstdint>

namespace qv {

/// What the process has allocated and not yet freed.
std::int64_t usedHeapBytes();

}  // namespace qv
