/*
 * Asks glibc's allocator for its usage, adding heap blocks to separately mapped ones.
 */
#include "engine/device/Heap.h"

#include <malloc.h>

namespace qv {

std::int64_t usedHeapBytes() {
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<std::int64_t>(heap.uordblks + heap.hblkhd);
}

void returnFreedMemory() {
    malloc_trim(0);
}

}  // namespace qv
