#pragma once

#include <fmt/core.h>

#include <map>
#include <span>
#include <string>
#include <string_view>

namespace qv {

struct XmlElement;

/// The texts of the present language, by key. There is no fallback language: an absent key stands for itself.
class LocalizationText {
public:
    using Table = std::map<std::string, std::string, std::less<>>;

    static std::string GetText(std::string_view key);

    /// The text with the arguments in the places of {0}, {1} and so on.
    template <class... Args>
    static std::string Format(std::string_view key, const Args&... args) {
        const std::string arguments[] = {fmt::format("{}", args)...};
        return fillIn(GetText(key), arguments);
    }

    /// By the name of a `LanguageType`. A table that is missing or malformed is an `Error`, and changes nothing.
    static void SetLanguage(std::string_view language);
    static const std::string& GetLanguage() { return language_; }
    static const Table& GetContent();

private:
    static void CreateContent(std::string_view language);
    static void AddContent(const XmlElement& container);
    static std::string fillIn(std::string_view text, std::span<const std::string> arguments);

    static inline std::string language_ = "en";
    static inline Table content_;
};

}  // namespace qv
