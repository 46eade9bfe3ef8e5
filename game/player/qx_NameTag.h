#pragma once

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/TextStyle.h"

namespace qv {

class LodGroup;
class SurfaceRenderer;

/// Draws a character's name above its head, fading with distance and line of sight.
class qx_NameTag : public Component {
public:
    void onStart() override;
    void onGui() override;
    /// Drawn before the rest of the immediate-mode pass, so that the crosshair, the scope and the pain overlay lie
    /// over the names as the views do, however late a character came into the battle.
    int stepOrder() const override { return kBeforeTheHud; }

    std::string Text = "Unnamed";
    float WorldHeightOffset = 0.3f;
    /// 0 or less means no limit.
    float MaxViewDistance = 25;
    bool Visible = true;
    bool VisibleThroughObstacles = false;
    int fontSize = 16;
    bool Outline = false;
    bool DropShadow = true;
    qv::Color Color = kWhite;
    qv::Color OutlineColor = kBlack;
    float Alpha = 0;
    float TargetAlpha = 1;
    float OutlineAlpha = 0;
    float FadeOutSpeed = 3;
    float FadeInSpeed = 4;
    /// The character, when that is not the tag's root object.
    Handle<SceneObject> characterTrans;

private:
    static constexpr int kBeforeTheHud = -1000;

    SceneObject& character() const;
    bool UpdateVisibility();
    bool UpdateFade();
    void RefreshText();
    void DrawDropShadow() const;
    void DrawOutline() const;
    void placeName();
    void DrawText() const;
    void drawAt(Vec2 offset, qv::Color color) const;
    ui::TextStyle style(qv::Color color) const;

    Handle<SurfaceRenderer> renderer_;
    Handle<LodGroup> lodGroup_;
    /// From the top left of the screen.
    Vec2 screenPos_{0, 0};
    Vec2 nameCorner_{0, 0};
    Vec2 screenSize_{100, 25};
    std::string refreshedText_;
    float refreshedFontSize_ = 0;
};

}  // namespace qv
