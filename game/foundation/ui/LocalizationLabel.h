#pragma once

#include <string>

#include "engine/core/Component.h"

namespace qv {

/// Writes the text of its key into its object's text when it wakes, and again when it is told that the language has
/// changed. Without a key it leaves the text alone.
class LocalizationLabel : public Component {
public:
    std::string key;

    void setText();
    void onWake() override { setText(); }
};

/// Marks an object for translators; the game does not read it.
class LocalizationFlags : public Component {
public:
    bool localization = true;
};

}  // namespace qv
