#include "game/foundation/util/DebugUtil.h"

#include "engine/core/Log.h"
#include "game/foundation/Main.h"

namespace qv {

// Writes to the engine's log only for the console target, with the debug switch on and a level
// inside the table.
void DebugUtil::log(std::string_view str, int aType) {
    constexpr log::Level kLevels[] = {log::Level::Error, log::Level::Warning, log::Level::Info};
    if (Main::debug && target == CONSOLE && aType >= ERROR && aType <= INFO) log::write(kLevels[aType], str);
}

}  // namespace qv
