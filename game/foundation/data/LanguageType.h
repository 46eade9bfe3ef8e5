#pragma once

#include <array>
#include <string>

namespace qv {

/// The game's languages, numbered as they are stored.
enum class LanguageType { en, cn, tw, kr, jp, ru, fr, esp, pt, de };

inline constexpr std::array kLanguageNames{"en", "cn", "tw", "kr", "jp", "ru", "fr", "esp", "pt", "de"};

/// The name that the language's text table goes by.
inline std::string nameOf(LanguageType language) {
    return kLanguageNames.at(static_cast<std::size_t>(language));
}

}  // namespace qv
