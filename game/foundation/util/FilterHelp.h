#pragma once

#include <string>
#include <vector>

namespace qv {

/// Keeps listed words out of what players write for each other. It acts only on a device that is set to Chinese, other
/// than Traditional, and only once its list has been read.
class FilterHelp {
public:
    static FilterHelp& getInstance();

    /// Reads the list in a later frame.
    void Init();
    bool CheckSensitiveWords(const std::string& content) const { return firstWordIn(content) != nullptr; }
    /// Masks every occurrence of the first listed word that occurs, and of no other.
    std::string ReplaceSensitiveWords(const std::string& content) const;

private:
    static void LoadWWW();
    static const std::string* firstWordIn(const std::string& content);

    static inline std::vector<std::string> SentiWords;
};

}  // namespace qv
