#pragma once

#include <string>
#include <string_view>

namespace qv::Ovk {

enum class LANGUAGE { CN = 0, EN = 1, VIE = 2, TW = 3, KO = 4 };

/// A second text lookup, for tables that come as one file of keys and one of values with a line each. The game's own
/// texts do not use it. Its tables are read once, in the language stored at the first lookup.
class OvkLocalization {
public:
    static LANGUAGE Language();
    static void setLanguage(LANGUAGE language);
    /// The key itself when it has no value.
    static std::string Get(std::string_view key);
};

}  // namespace qv::Ovk
