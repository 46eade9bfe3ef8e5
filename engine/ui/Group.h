#pragma once

#include "engine/ui/Element.h"

namespace qv::ui {

/// Fades, clips or hides from the pointer its object and everything beneath it.
class Group : public Element {
public:
    float alpha = 1;
    bool clips = false;
    bool takesPointer = true;

    void adjust(Look& look) const override;
};

}  // namespace qv::ui
