#pragma once

#include <functional>

namespace qv::assets {

/// Runs reading and decoding that nothing on the main thread waits for yet on a few threads of their own, in the
/// order asked. A task must not touch the world, the graphics device or anything else that the main thread uses
/// without a lock.
void runInBackground(std::function<void()> task);

}  // namespace qv::assets
