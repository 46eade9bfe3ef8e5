#pragma once

#include "engine/core/Component.h"

namespace qv {

class Renderer;

/// Slides the texture of its object's renderer.
class ScrollUV : public Component {
public:
    void onStart() override;
    void onUpdate() override;

    /// Widths and heights of the texture a second.
    float scrollSpeed_X = 0.5f;
    float scrollSpeed_Y = 0.5f;

private:
    Handle<Renderer> renderer_;
};

}  // namespace qv
