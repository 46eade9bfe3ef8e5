#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Placement.h"

namespace qv::ui {

/// The root of a tree of UI objects; later children are drawn over earlier ones. It covers the screen, at the
/// largest scale at which the whole of `reference` still fits: other screen shapes only ever add room.
class Canvas : public Component {
public:
    Vec2 reference{1280, 720};
    /// A higher order is drawn over a lower one and has first claim to the pointer.
    int order = 0;

    /// The running canvases, bottom first.
    static std::vector<Canvas*> all();
    Placement placement() const;

    void onEnable() override;
    void onDisable() override;
};

}  // namespace qv::ui
