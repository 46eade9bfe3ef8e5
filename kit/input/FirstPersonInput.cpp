/*
 * Polls the controls once a frame and turns them into activities and values on the player's event
 * hub. `bindEvents` publishes the movement and look that `onUpdate` refreshes, so other components
 * read them through the hub. Activities follow their buttons through `hold`, and `letGo` ends the
 * ones it lists when gameplay input is switched off or the component is disabled. Objects to
 * interact with are found by physics queries, either by approach or along the line of sight.
 * Subclasses supply the steps that are pure virtual and say whether there is a mouse.
 */
#include "kit/input/FirstPersonInput.h"

#include "engine/core/Fields.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "kit/events/qx_Layer.h"
#include "kit/events/qx_TimeUtility.h"
#include "kit/input/Controls.h"
#include "kit/interaction/Interactable.h"

namespace qv {

QV_COMPONENT(FirstPersonInput, RigComponent) {
    fields.add("MouseLookSensitivity", &FirstPersonInput::MouseLookSensitivity)
        .add("freeCursor", &FirstPersonInput::freeCursor);
}

namespace {

/// How far beyond the body an approached switch is still touched.
constexpr float kApproachMargin = 0.3f;
/// Below the top of the head.
constexpr float kEyeDepth = 0.15f;

}  // namespace

void FirstPersonInput::bindEvents(qx_PlayerEventHandler& player) {
    player.InputMoveVector.bindField(this, move_);
    player.InputClimbVector.bind(this, [this] { return move_.y; });
    // The values below exist only on the first-person hub; another kind of hub gets just the
    // movement.
    auto* local = dynamic_cast<qx_FPPlayerEventHandler*>(&player);
    if (!local) return;
    local->InputSmoothLook.bind(this, [this] { return look_; });
    // Read afresh at each call and without `MouseLookSensitivity`, whereas the smooth look is what
    // the last update stored. That is why it has to test `allowGameplay_` itself.
    local->InputRawLook.bind(this, [this] { return allowGameplay_ ? Controls::look() : Vec2(0, 0); });
    local->InputAllowGameplay.bind(
        this, [this] { return allowGameplay_; }, [this](bool allow) { setAllowGameplay(allow); });
    local->Pause.bind(
        this, [] { return qx_TimeUtility::paused(); }, [](bool pause) { qx_TimeUtility::setPaused(pause); });
}

void FirstPersonInput::onUpdate() {
    // Comes before the early return, so that the cursor is also freed during a pause.
    updateCursor();
    if (qx_TimeUtility::paused() || !allowGameplay_) {
        // The hub goes on reading these members, so they would otherwise repeat the last frame's
        // input. A pause leaves running activities as they are.
        move_ = look_ = {0, 0};
        return;
    }
    InputInteract();
    InputThrowable();
    InputMove();
    InputRun();
    InputJump();
    InputCrouch();
    InputAttack();
    InputReload();
    InputSetWeapon();
    InputLook();
    InputZoom();
}

void FirstPersonInput::onDisable() {
    letGo();
    if (usesMouse()) Input::setCursorCaptured(false);
}

void FirstPersonInput::InputCrouch() {
    hold(Player().Crouch, Controls::held(Button::Crouch));
}

void FirstPersonInput::hold(Activity& activity, bool wanted) {
    // A start or stop that is refused is tried again in each update for as long as the button and
    // the activity disagree.
    if (wanted && !activity.active()) {
        activity.TryStart();
    } else if (!wanted && activity.active()) {
        activity.TryStop();
    }
}

void FirstPersonInput::updateCursor() const {
    if (!usesMouse()) return;
    const bool alt = Input::held(Key::LeftAlt) || Input::held(Key::RightAlt);
    // `setAllowGameplay` can get here through the hub while the component is disabled; `running()`
    // keeps that from capturing the cursor.
    const bool capture = running() && allowGameplay_ && !freeCursor && !alt && !qx_TimeUtility::paused();
    if (capture != Input::cursorCaptured()) Input::setCursorCaptured(capture);
}

/// Ends what the input holds, so that nothing goes on running or firing while nobody steers.
void FirstPersonInput::letGo() {
    move_ = look_ = {0, 0};
    qx_PlayerEventHandler& player = Player();
    // Crouch is not in this list, so a crouch is left as it is.
    for (Activity* activity : {&player.Run, &player.Attack, &player.Jump, &player.Zoom}) activity->TryStop();
}

void FirstPersonInput::setAllowGameplay(bool allow) {
    // `std::exchange` stores the new value and returns the old one, so the flag is already up to
    // date when `updateCursor` reads it.
    if (std::exchange(allowGameplay_, allow) == allow) return;
    if (!allow) letGo();
    updateCursor();
}

void FirstPersonInput::InputInteract() {
    Interactable* approached = interactableApproached();
    // An approach counts once. Staying in range finds the same object again and does nothing;
    // leaving stores null, so coming back counts anew.
    const bool newlyApproached = approached && approached_ != approached;
    approached_ = approached;
    Interactable* target = newlyApproached ? approached : nullptr;
    if (!target && Controls::pressed(Button::Interact)) target = interactableInSight();
    // The activity spans just the call to `interact`; if it may not start, the target is left
    // alone.
    if (target && Player().Interact.TryStart()) {
        target->interact(Player());
        Player().Interact.TryStop();
    }
}

void FirstPersonInput::InputMove() {
    move_ = Controls::move();
}

void FirstPersonInput::InputJump() {
    hold(Player().Jump, Controls::held(Button::Jump));
}

void FirstPersonInput::InputAttack() {
    hold(Player().Attack, Controls::held(Button::Attack));
}

void FirstPersonInput::InputReload() {
    if (Controls::pressed(Button::Reload)) Player().Reload.TryStart();
}

void FirstPersonInput::InputLook() {
    look_ = Controls::look() * MouseLookSensitivity;
}

Interactable* FirstPersonInput::interactableInSight() const {
    auto* local = dynamic_cast<qx_FPPlayerEventHandler*>(&Player());
    if (!local) return nullptr;
    const qx_PlayerEventHandler& player = *local;
    // With a height of 1.8 the ray starts 1.65 above `Position`.
    const Vec3 eyes = player.Position.get() + kUp * (player.Height.get() - kEyeDepth);
    const Vec3 direction = normalized(local->CameraLookDirection.get());
    // A look direction that no component supplies reads as zero, which gives no ray to cast.
    if (direction == kZero) return nullptr;
    // `IgnoreWalkThru` leaves out the trigger layer, so it is added back. The rig itself is
    // excluded because the ray starts within it.
    const QueryFilter filter = QueryFilter(qx_Layer::IgnoreWalkThru | LayerMask::of(qx_Layer::Trigger))
                                   .withTriggers()
                                   .without(&player.object());
    // A `reach` above this gains nothing, since the ray ends here.
    constexpr float kLongestReach = 10;
    const auto hit = physics::castRay({eyes, direction}, kLongestReach, filter);
    if (!hit) return nullptr;
    Interactable* target = hit->object().getInParents<Interactable>();
    // Only the one hit is considered, so a wall that the ray meets hides a switch behind it. A hit
    // at 3 is in range for a reach of 3, but not for 2.5.
    return target && target->running() && hit->distance <= target->reach ? target : nullptr;
}

Interactable* FirstPersonInput::interactableApproached() const {
    const qx_PlayerEventHandler& player = Player();
    const float height = player.Height.get();
    const Vec3 middle = player.Position.get() + kUp * (height / 2);
    // A height of 1.8 and a radius of 0.4 give max(0.4, 0.9) + 0.3 = 1.2 around the body's middle.
    const float reach = std::max(player.Radius.get(), height / 2) + kApproachMargin;
    const QueryFilter filter = QueryFilter().withTriggers().without(&player.object());
    for (Collider* collider : physics::overlapSphere(middle, reach, filter)) {
        Interactable* target = collider->object().getInParents<Interactable>();
        // The first match in the query's order is taken, which need not be the nearest.
        if (target && target->running() && target->usedByApproach) return target;
    }
    return nullptr;
}

}  // namespace qv
