#pragma once

#include "engine/ui/Box.h"
#include "engine/ui/Control.h"

namespace qv::ui {

/// Slides `content`, which hangs from the top or the left edge of its parent, by drag, fling and wheel, and never past
/// its ends. Position zero shows its beginning.
class ScrollList : public Control {
public:
    ScrollList() { feedback = false; }

    Handle<Box> content;
    bool horizontal = false;
    /// Shows which part is in view by spanning that share of its parent; hidden when all is.
    Handle<Box> thumb;

    /// Scrolls just far enough to show an object of the content.
    void reveal(const SceneObject& item);

    void onUpdate() override;
    void arrange() override;
    bool takesDrags() const override { return true; }
    void onPress(const Pointer&) override { speed_ = 0; }
    void onDrag(const Pointer& pointer) override;
    bool onWheel(float notches) override;

private:
    int axis() const { return horizontal ? 0 : 1; }
    /// Both in units from the beginning of the content.
    float offset() const;
    void scrollTo(float offset);
    float viewLength() const;
    void scrollByPixels(Vec2 pixels);

    float speed_ = 0;
    float lastOffset_ = 0;
};

}  // namespace qv::ui
