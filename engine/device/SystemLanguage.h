#pragma once

#include <string_view>

namespace qv {

/// The language that the device is set to. `Chinese` is Chinese of no stated script.
enum class SystemLanguage {
    Unknown,
    Arabic,
    Chinese,
    ChineseSimplified,
    ChineseTraditional,
    Dutch,
    English,
    French,
    German,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Polish,
    Portuguese,
    Russian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
};

/// The language of a locale name such as "pt_BR.UTF-8". The plain locales "C" and "POSIX" are English.
SystemLanguage languageOfLocale(std::string_view locale);

/// The enumerator's name.
std::string_view nameOf(SystemLanguage language);

}  // namespace qv
