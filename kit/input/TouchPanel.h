#pragma once

#include "engine/core/Component.h"

namespace qv {

namespace ui {
class Group;
}

/// The root of a set of touch controls. What lies beneath it shows on a touch screen only; elsewhere it neither shows
/// nor takes clicks, and whatever it held is let go.
class TouchPanel : public Component {
public:
    void onWake() override;
    void onUpdate() override;
    void onDisable() override;

private:
    void show(bool shown);

    Handle<ui::Group> group_;
};

}  // namespace qv
