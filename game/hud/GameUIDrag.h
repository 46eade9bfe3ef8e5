#pragma once

#include <array>

#include "engine/core/Component.h"
#include "game/hud/CustomUILayout.h"

namespace qv {

/// The layout editor, which exists only while it is open: the player drags the twelve controls to new places and
/// resizes the one last touched with the scale slider, then saves, resets to the template's layout, or leaves.
class GameUIDrag : public Component {
public:
    using Layout = CustomUILayout::Layout;

    /// Switches the controls between play (true) and editing (false).
    void setGameUIStat(bool play);
    /// Puts the stored layout, or the template's, back on the controls.
    void resetSaveUI();
    /// Puts the template's layout on the controls and forgets the stored one; what is saved next is the layout that
    /// the controls show then.
    void resetDefaultUI();
    void saveCustomUI();
    /// Of the control last touched, as a factor of its template's width.
    void setCustomUIScale(float s);
    /// The topmost control under a pixel, or -1.
    int controlAt(Vec2 pixel) const;

    void onWake() override;
    void onUpdate() override;
    void onGui() override;

    int target = -1;
    int selectObj = -1;
    bool isMouseDrag = false;
    /// Changed by a drag or a scale and not saved or reset since.
    bool isChangeCustom = false;
    Layout defaultUIPos{};
    Layout defaultUIScale{};
    Layout currUIPos{};
    Layout currUIScale{};
    std::array<Handle<SceneObject>, CustomUILayout::kCount> objUIList;

private:
    void press(Vec2 pixel);
    void drag(Vec2 pixel);
    void release();
    void readCurrent();

    Vec2 lastPointer_{0};
    int fingerId_ = -1;
};

}  // namespace qv
