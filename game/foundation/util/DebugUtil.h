#pragma once

#include <string_view>

namespace qv {

/// The diagnostic log, which is silent unless the build's debug switch is on.
class DebugUtil {
public:
    enum Target { CONSOLE = 0, RUNTIME = 1 };
    enum Level { ERROR = 0, WARNING = 1, INFO = 2 };

    static inline Target target = CONSOLE;

    static void log(std::string_view str, int aType = INFO);
};

}  // namespace qv
