#pragma once

#include "engine/core/Component.h"

namespace qv {

namespace ui {
class Group;
}

/// The root of a set of touch controls. What lies beneath it shows on a touch screen only; elsewhere it neither shows
/// nor takes clicks, and whatever it held is let go. While it is disabled the controls still show but take no touch.
class TouchPanel : public Component {
public:
    /// While suspended the controls still show but take no touch, and let go of what they held.
    void setSuspended(bool suspended);

    void onWake() override;
    void onEnable() override;
    void onUpdate() override;
    void onDisable() override;

private:
    void refresh();

    Handle<ui::Group> group_;
    bool suspended_ = false;
};

}  // namespace qv
