#pragma once

#include "kit/input/TouchButton.h"

namespace qv {

/// A touch button of the battle: a dead player's finger passes it by.
class qx_UITouchButton : public TouchButton {
protected:
    bool accepting() const override;
};

}  // namespace qv
