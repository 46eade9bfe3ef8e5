/*
 * Draws a character's name over its head in the immediate-mode pass. At the start it picks the
 * renderer that stands for the body and, for a network player, takes the name. A pass then runs in
 * a fixed order: visibility sets the aimed opacity and the screen position, the fade moves the
 * opacity, the text is measured and placed, and shadow, outline and name are drawn from back to
 * front. The steps hand their results on through member fields, so their order matters.
 */
#include "game/player/qx_NameTag.h"

#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/LodGroup.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SurfaceRenderer.h"
#include "engine/ui/Gui.h"
#include "game/battle/BattleMgr.h"
#include "game/foundation/util/SceneObjectUtil.h"
#include "game/match/qx_MPNetworkPlayer.h"
#include "game/player/WeaponTags.h"
#include "kit/events/qx_Layer.h"

namespace qv {

QV_COMPONENT(qx_NameTag, Component) {
    fields.add("Text", &qx_NameTag::Text)
        .add("WorldHeightOffset", &qx_NameTag::WorldHeightOffset)
        .add("MaxViewDistance", &qx_NameTag::MaxViewDistance)
        .add("Visible", &qx_NameTag::Visible)
        .add("VisibleThroughObstacles", &qx_NameTag::VisibleThroughObstacles)
        .add("fontSize", &qx_NameTag::fontSize)
        .add("Outline", &qx_NameTag::Outline)
        .add("DropShadow", &qx_NameTag::DropShadow)
        .add("Color", &qx_NameTag::Color)
        .add("OutlineColor", &qx_NameTag::OutlineColor)
        .add("FadeOutSpeed", &qx_NameTag::FadeOutSpeed)
        .add("FadeInSpeed", &qx_NameTag::FadeInSpeed)
        .add("characterTrans", &qx_NameTag::characterTrans);
}

namespace {

/// Within this an opacity has reached its aim.
constexpr float kLeastAlpha = 0.01f;
constexpr float kShadowShare = 0.5f;
// The eight neighbours of a point: a copy of the name at each makes a ring one unit wide around
// the letters.
constexpr Vec2 kOutlineSteps[] = {{-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}};

float rounded(float value) {
    return std::round(value * 1000) / 1000;
}

}  // namespace

SceneObject& qx_NameTag::character() const {
    return characterTrans ? *characterTrans : object().root();
}

/// The body that must be in view: the marked one, else the first skinned one, else any that the character has.
void qx_NameTag::onStart() {
    SceneObject& root = character();
    const PlayerBodyTag* body = characterTrans ? nullptr : root.getInChildren<PlayerBodyTag>(Inactive::Include);
    // A marked object without a SurfaceRenderer of its own leaves this empty, and the two searches
    // below go on from there.
    renderer_ = body ? body->object().get<SurfaceRenderer>() : nullptr;
    if (!renderer_) renderer_ = root.getInChildren<SkinnedMeshRenderer>(Inactive::Include);
    if (!renderer_) renderer_ = root.getInChildren<SurfaceRenderer>(Inactive::Include);
    lodGroup_ = root.getInChildren<LodGroup>(Inactive::Include);
    // Read once, from the root and not from character(); without a network player there, Text
    // keeps the value it had.
    if (const qx_MPNetworkPlayer* player = qx_MPNetworkPlayer::Get(&object().root()))
        Text = qx_MPNetworkPlayer::GetName(player->ID());
}

void qx_NameTag::onGui() {
    const BattleMgr& battle = BattleMgr::getInstance();
    if (!battle.isShowHUD || !battle.isShowName) return;
    if (!UpdateVisibility() || !UpdateFade()) return;
    RefreshText();
    placeName();
    DrawDropShadow();
    DrawOutline();
    DrawText();
}

bool qx_NameTag::UpdateVisibility() {
    TargetAlpha = Visible ? 1 : 0;
    const Vec3 anchor = object().position() + kUp * WorldHeightOffset;
    const Camera* camera = Camera::main();
    const Vec3 screen = camera ? camera->worldToScreen(anchor) : Vec3(0, 0, -1);
    // With a LOD group the tag's own position decides, and neither renderer_'s visibility nor the
    // depth is asked.
    const bool seen = renderer_ && (lodGroup_ ? SceneObjectUtil::IsInView(object().position())
                                              : renderer_->isVisible() && screen.z >= 0);
    // An unseen name goes at once: false ends the pass before UpdateFade, so Alpha stays where it
    // was and the fade resumes from there. The checks further down lower TargetAlpha but still
    // return true, so a name lost to distance or a wall fades out.
    if (!camera || !seen) {
        TargetAlpha = 0;
        return false;
    }
    screenPos_ = Vec2(screen);
    const Vec3 eye = camera->object().position();
    if (MaxViewDistance > 0 && glm::distance(eye, object().position()) > MaxViewDistance) TargetAlpha = 0;
    if (!VisibleThroughObstacles) {
        const auto hit = physics::castLine(eye, anchor, QueryFilter(qx_Layer::ExternalBlockers));
        // A hit on something under the character's own root does not hide its name.
        if (hit && !hit->object().isWithin(object().root())) TargetAlpha = 0;
    }
    return true;
}

/// Opacity is kept to three decimals, and within a hundredth of its aim it arrives, so that a fade always ends.
bool qx_NameTag::UpdateFade() {
    const float seconds = Time::delta();
    if (Alpha == TargetAlpha) return Alpha > 0;
    const bool fadingIn = Alpha < TargetAlpha;
    Alpha = rounded(blend(Alpha, TargetAlpha, seconds * (fadingIn ? FadeInSpeed : FadeOutSpeed)));
    if (std::abs(Alpha - TargetAlpha) <= kLeastAlpha) Alpha = TargetAlpha;
    // On the way out the outline goes faster than the name: at Alpha 0.8 smoothstep gives 0.896,
    // which leaves the outline 0.696, and at 0.5 the outline is already gone. The max keeps it
    // from going negative below that.
    OutlineAlpha = fadingIn ? Alpha : std::max(0.f, Alpha - (1 - glm::smoothstep(0.f, 1.f, Alpha)));
    return Alpha > 0;
}

void qx_NameTag::RefreshText() {
    if (Text == refreshedText_ && static_cast<float>(fontSize) == refreshedFontSize_) return;
    screenSize_ = ui::Gui::measure(Text, style(kWhite));
    refreshedText_ = Text;
    refreshedFontSize_ = static_cast<float>(fontSize);
}

ui::TextStyle qx_NameTag::style(qv::Color color) const {
    return {.fontSize = static_cast<float>(fontSize), .color = color, .align = ui::Align::Bottom, .shrink = false};
}

void qx_NameTag::drawAt(Vec2 offset, qv::Color color) const {
    ui::Gui().label({nameCorner_.x + offset.x, nameCorner_.y + offset.y, screenSize_.x, screenSize_.y}, Text,
                    style(color));
}

void qx_NameTag::DrawDropShadow() const {
    if (!DropShadow) return;
    // The outline already covers the offsets of 1, so with it the shadow moves out to 2.
    const float d = Outline ? 2 : 1;
    const qv::Color shadow = OutlineColor.withAlpha(OutlineAlpha * kShadowShare);
    drawAt({d, d}, shadow);
    drawAt({d - 1, d}, shadow);
}

void qx_NameTag::DrawOutline() const {
    if (!Outline) return;
    for (const Vec2 step : kOutlineSteps) drawAt(step, OutlineColor.withAlpha(OutlineAlpha));
}

/// Placed before its shadow and outline are drawn, so that they lie under the name of the same pass: placed after,
/// they would trail a turning view by a frame, and a tag's first shadow would lie at the screen's corner.
void qx_NameTag::placeName() {
    // For a point at (400, 300), a measured width of 100 and a font size of 16, the corner is
    // (350, 284).
    nameCorner_ = {screenPos_.x - screenSize_.x / 2, screenPos_.y - static_cast<float>(fontSize)};
}

void qx_NameTag::DrawText() const {
    drawAt({0, 0}, Color.withAlpha(Alpha));
}

}  // namespace qv
