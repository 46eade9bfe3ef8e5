#pragma once

#include <cstddef>
#include <functional>

namespace qv::bake {

/// Calls `step` once for each index below `count`, on as many cores as are idle, and rethrows the first exception.
/// Calls may nest; all of them together never use more threads than the limit.
void parallelFor(size_t count, const std::function<void(size_t)>& step);

/// The limit is the number of cores until this is called.
void limitThreads(int count);

}  // namespace qv::bake
