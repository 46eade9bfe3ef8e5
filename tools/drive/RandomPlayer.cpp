#include "tools/drive/RandomPlayer.h"

#include <set>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/device/Screen.h"
#include "engine/device/SettingsStore.h"
#include "engine/input/Input.h"
#include "engine/ui/Control.h"
#include "engine/ui/Ui.h"
#include "game/battle/BattleMgr.h"
#include "game/battle/SceneController.h"
#include "game/foundation/Main.h"
#include "game/foundation/ui/BaseView.h"
#include "game/foundation/ui/LoadingBox.h"
#include "game/foundation/ui/PopupPrivacyView.h"
#include "game/foundation/ui/PopupView.h"
#include "kit/events/qx_PlayerEventHandler.h"
#include "net/Client.h"

namespace qv {
namespace {

constexpr double kFrameSeconds = 1.0 / 60;

/// A menu that shows nothing to press for this long is a box that cannot be left.
constexpr double kNothingToPressSeconds = 60;
/// Outside battles the screen changes far sooner than this under random presses.
constexpr double kUnchangedSeconds = 300;
/// From the first step of the way out to the menu.
constexpr double kLeavingSeconds = 60;
/// How long a planned moment is sought before the battle is left as it is.
constexpr double kSeekingSeconds = 240;
/// When a battle is left, in seconds after its start; some outlast a whole match.
constexpr int kShortestBattle = 5, kUsualBattle = 150, kLongestBattle = 600;
constexpr double kLongBattles = 0.3;
/// How often, in the menus, a turn goes towards a battle rather than anywhere.
constexpr double kTowardsBattle = 0.45;
constexpr double kDoubleClicks = 0.15;
/// How often, while the busy box waits for a server, a turn waits with it rather than presses anything; else the
/// box's cancel button, often the one thing on screen, would end nearly every wait for a lobby or a room.
constexpr double kPatience = 0.95;
/// Rare turns, in menus and battles alike: the game loses the focus for a while, as when the player answers a call.
constexpr double kFocusLosses = 0.005;

constexpr int kFirstFinger = 1, kLastFinger = 4;
/// The inputs that a fault is told with.
constexpr size_t kRemembered = 12;

/// The keys of the desktop's battles, and a few that mean nothing there. Escape, which asks to leave, waits for the
/// moment to leave, or few battles would last long.
const std::vector<Key> kBattleKeys = {
    Key::W,      Key::A,      Key::S,         Key::D,          Key::Space,      Key::LeftShift, Key::C,
    Key::R,      Key::F,      Key::G,         Key::Q,          Key::E,          Key::T,         Key::Y,
    Key::Digit1, Key::Digit2, Key::Digit3,    Key::Digit4,     Key::Digit5,     Key::Digit0,    Key::Tab,
    Key::P,      Key::Return, Key::LeftAlt,   Key::RightAlt,   Key::Backspace,  Key::Up,        Key::Down,
    Key::Left,   Key::Right,  Key::MouseLeft, Key::MouseRight, Key::MouseMiddle};
const std::vector<Key> kMenuKeys = {Key::Escape, Key::Return, Key::Tab,  Key::Backspace, Key::Space,
                                    Key::Left,   Key::Right,  Key::Up,   Key::Down,      Key::A,
                                    Key::Digit1, Key::Delete, Key::Home, Key::End,       Key::KeypadEnter};
/// Held while a battle goes on.
const std::vector<Key> kHoldKeys = {Key::W, Key::A, Key::S, Key::D, Key::LeftShift, Key::C, Key::MouseLeft};

/// Odd text as well as plain: long, right to left, ideographs, an emoji and bytes that are no UTF-8.
const std::vector<std::string> kTexts = {"a",
                                         "Player One",
                                         "0",
                                         "-1",
                                         "99999999999999999999",
                                         "\xd9\x85\xd8\xb1\xd8\xad\xd8\xa8\xd8\xa7",
                                         "\xe4\xbd\xa0\xe5\xa5\xbd",
                                         "\xf0\x9f\x98\x80",
                                         "\xff\xfe",
                                         "<color=red>x</color>",
                                         "%s%n{}",
                                         std::string(300, 'W')};

/// Single player, zombies, and online: a guest's login, the lobby, a quick match by mode, a room of the list, a new
/// room.
const std::vector<std::string> kTowardsBattleButtons = {
    "BtnSingleplayer", "BtnZombie",         "BtnStart",      "BtnQuickLogin",   "BtnMultiplayer",
    "BtnQuickPlay",    "BtnTeamDeathMatch", "BtnFreeForAll", "BtnJoinSelMatch", "BtnStartMatch"};
/// The exits of the option panel, of the touch layout's editor and of boxes.
const std::vector<std::string> kWaysOut = {"BtnExit", "BtnExitCustom", "BtnOK", "BtnBackMenu", "BtnBack"};

std::uint64_t mix(std::uint64_t digest, std::string_view text) {
    for (const char c : text) digest = (digest ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
    return (digest ^ 0xff) * 0x100000001b3ull;
}

}  // namespace

RandomPlayer::RandomPlayer(std::uint64_t seed, std::function<void()> frame) : random_(seed), frame_(std::move(frame)) {
    report_.digest = 0xcbf29ce484222325ull;
}

std::string RandomPlayer::nameOf(Moment moment) {
    static const char* const kNames[] = {"dead", "scoped", "reloading", "popup", "playing"};
    return kNames[static_cast<int>(moment)];
}

RandomPlayer::Report RandomPlayer::play(double seconds) {
    // Pages would open in the browser of the machine.
    Device::setPageOpener([this](const std::string& url) { note("page " + url); });
    errorsBefore_ = log::errorCount();
    begun_ = report_.seconds;
    signatureSince_ = reachableSince_ = now();
    while (report_.seconds - begun_ < seconds && report_.faults.empty()) {
        const Sight sight = look();
        if (!judge(sight)) break;
        note(sight.signature);
        count(sight);
        if (sight.inBattle) {
            battleTurn(sight);
        } else {
            menuTurn(sight);
        }
        wait(chance(0.1) ? between(60, 240) : between(1, 20));
    }
    releaseEverything();
    wait(2);
    Device::setPageOpener({});
    return report_;
}

RandomPlayer::Sight RandomPlayer::look() const {
    ui::arrangeAll();
    Sight sight;
    sight.scene = Scenes::current();
    SceneObject* hero = SceneController::heroObject();
    sight.hero = hero ? hero->get<qx_PlayerEventHandler>() : nullptr;
    sight.inBattle = !sight.scene.empty() && sight.scene != "Main" && sight.scene != "Start";
    if (sight.hero) {
        sight.dead = sight.hero->Dead.active() || sight.hero->Health.get() <= 0;
        sight.scoped = sight.hero->Zoom.active();
        sight.reloading = sight.hero->Reload.active();
    }
    std::string paths;
    for (SceneObject* root : World::roots()) {
        root->visit(
            [&](SceneObject& object) {
                if (object.get<PopupView>()) sight.popup = true;
                auto* control = object.get<ui::Control>();
                if (!control || !control->running() || !control->interactable) return;
                const Rect rect = ui::Placement::of(object).screenRect();
                if (rect.width < 1 || rect.height < 1) return;
                const SceneObject* hit = ui::objectAt(rect.center());
                if (!hit || !hit->isWithin(object)) return;
                sight.reachable.emplace_back(*control);
                paths += object.path() + ';';
            },
            Inactive::Skip);
    }
    sight.signature = fmt::format("{}|{}|{}|{}|{}", sight.scene, sight.inBattle, sight.dead, sight.popup, paths);
    return sight;
}

bool RandomPlayer::judge(const Sight& sight) {
    if (log::errorCount() > errorsBefore_) {
        fault("an error was logged", sight);
        return false;
    }
    if (!sight.reachable.empty() || (sight.inBattle && !sight.popup)) reachableSince_ = now();
    if (now() - reachableSince_ > kNothingToPressSeconds) {
        fault(fmt::format("nothing could be pressed for {} s", kNothingToPressSeconds), sight);
        return false;
    }
    if (sight.signature != lastSignature_ || sight.inBattle) {
        lastSignature_ = sight.signature;
        signatureSince_ = now();
    }
    if (now() - signatureSince_ > kUnchangedSeconds) {
        fault(fmt::format("the screen stayed the same for {} s of presses", kUnchangedSeconds), sight);
        return false;
    }
    return true;
}

void RandomPlayer::count(const Sight& sight) {
    std::set<const BaseView*> views;
    for (const Handle<ui::Control>& control : sight.reachable) {
        if (const BaseView* view = control ? control->object().getInParents<BaseView>() : nullptr) views.insert(view);
    }
    for (const BaseView* view : views) ++report_.views[view->object().name()];
    deadSince_ = sight.inBattle && sight.dead ? (deadSince_ < 0 ? now() : deadSince_) : -1;
    if (deadSince_ >= 0) report_.longestDeath = std::max(report_.longestDeath, now() - deadSince_);
    if (!sight.inBattle) return;
    for (const auto& [state, holds] :
         {std::pair{"dead", sight.dead}, std::pair{"scoped", sight.scoped}, std::pair{"reloading", sight.reloading},
          std::pair{"popup", sight.popup}, std::pair{"any", true}}) {
        if (holds) ++report_.states[state];
    }
}

void RandomPlayer::fault(const std::string& what, const Sight& sight) {
    std::string buttons;
    for (const Handle<ui::Control>& control : sight.reachable) {
        if (control) buttons += (buttons.empty() ? "" : ", ") + control->object().path();
    }
    report_.faults.push_back(fmt::format("{} at {:.1f} s in \"{}\"{}{}; buttons: {}", what, now() - begun_, sight.scene,
                                         sight.inBattle ? ", in a battle" : "", sight.popup ? ", under a popup" : "",
                                         buttons.empty() ? "none" : buttons));
    log::warning("the random player found a fault: {}; it last did: {}", report_.faults.back(), lastDone());
}

// The menus

void RandomPlayer::menuTurn(const Sight& sight) {
    if (wasInBattle_) {
        wasInBattle_ = false;
        // A battle may also end by itself, or by a press that was not meant as the way out.
        const std::string how = exit_.leavingSince >= 0 ? nameOf(exit_.leftAt) : "anyhow";
        ++report_.left[how];
        log::info("the random player has left battle {} {} after {:.0f} s, last doing: {}", report_.battles, how,
                  now() - battleBegun_, lastDone());
        exit_ = {};
    }
    if (LoadingBox::isShow && chance(kPatience)) return note("waits for the server");
    if (chance(kFocusLosses)) return loseFocus();
    if (chance(kTowardsBattle)) {
        std::vector<ui::Control*> ways;
        for (const Handle<ui::Control>& control : sight.reachable) {
            if (control &&
                std::ranges::find(kTowardsBattleButtons, control->object().name()) != kTowardsBattleButtons.end()) {
                ways.push_back(control.get());
            }
        }
        if (!ways.empty()) return click(*ways[between(0, int(ways.size()) - 1)]);
    }
    const double roll = std::uniform_real_distribution<double>(0, 1)(random_);
    if (roll < 0.6 && !sight.reachable.empty()) {
        const Handle<ui::Control>& chosen = sight.reachable[between(0, int(sight.reachable.size()) - 1)];
        if (!chosen) return;
        const Vec2 middle = ui::Placement::of(chosen->object()).screenRect().center();
        click(*chosen);
        // Impatient hands press again where the button was.
        if (chance(kDoubleClicks)) pressAt(middle);
    } else if (roll < 0.65 && sight.reachable.size() >= 2) {
        pressTogether(sight);
    } else if (roll < 0.7) {
        randomKey(kMenuKeys);
    } else if (roll < 0.8) {
        typeSomething();
    } else if (roll < 0.9) {
        pressAt(anywhere());
    } else if (roll < 0.95) {
        drag(anywhere(), anywhere());
    } else {
        Input::post(WheelEvent{float(between(-5, 5))});
        note("wheel");
    }
}

// The battles

void RandomPlayer::battleTurn(const Sight& sight) {
    if (!wasInBattle_) {
        wasInBattle_ = true;
        ++report_.battles;
        battleBegun_ = now();
        exit_ = {static_cast<Moment>(between(0, 4)),
                 now() + between(kShortestBattle, chance(kLongBattles) ? kLongestBattle : kUsualBattle)};
        note("battle " + nameOf(exit_.moment));
        const bool online = net::client().room() != nullptr;
        report_.onlineBattles += online ? 1 : 0;
        ++report_.maps[sight.scene];
        ++report_.modes[std::to_string(static_cast<int>(BattleMgr::getInstance().selectGameMode))];
        log::info("the random player is in battle {} on {}{}, to leave it {}", report_.battles, sight.scene,
                  online ? " online" : "", nameOf(exit_.moment));
    }
    if (exit_.leavingSince >= 0) return leaveTurn(sight);
    if (now() >= exit_.at && prepareMoment(sight)) {
        exit_.leavingSince = now();
        exit_.leftAt = sight.dead        ? Moment::Dead
                       : sight.popup     ? Moment::Popup
                       : sight.reloading ? Moment::Reloading
                       : sight.scoped    ? Moment::Scoped
                                         : Moment::Playing;
        return leaveTurn(sight);
    }

    if (chance(kFocusLosses)) return loseFocus();
    const double roll = std::uniform_real_distribution<double>(0, 1)(random_);
    if (Main::isPC()) {
        if (roll < 0.4) {
            randomKey(kBattleKeys);
        } else if (roll < 0.75) {
            randomMouse();
        } else if (roll < 0.85 && !sight.reachable.empty()) {
            if (ui::Control* chosen = anyButWayOut(sight)) click(*chosen);
        } else if (roll < 0.9) {
            typeSomething();
        } else if (roll < 0.93) {
            movePad();
        }
        return;
    }
    if (roll < 0.45 && !sight.reachable.empty()) {
        if (ui::Control* chosen = anyButWayOut(sight)) {
            const Vec2 middle = ui::Placement::of(chosen->object()).screenRect().center();
            const int finger = between(kFirstFinger, kLastFinger);
            if (fingers_.contains(finger)) {
                Input::post(TouchEvent{finger, TouchPhase::Ended, fingers_[finger]});
                fingers_.erase(finger);
            }
            Input::post(TouchEvent{finger, TouchPhase::Began, middle});
            fingers_[finger] = middle;
            ++report_.presses;
            note(fmt::format("finger {} on {}", finger, chosen->object().path()));
        }
    } else if (roll < 0.9) {
        randomFinger();
    } else if (roll < 0.95) {
        typeSomething();
    }
}

bool RandomPlayer::prepareMoment(const Sight& sight) {
    const bool tooLong = now() - exit_.at > kSeekingSeconds;
    switch (exit_.moment) {
        case Moment::Dead: return sight.dead || tooLong;
        case Moment::Scoped:
            if (sight.scoped || tooLong) return true;
            if (Main::isPC()) {
                if (chance(0.3)) tap(Key::Digit1);
                Input::post(KeyEvent{Key::MouseRight, true});
                if (std::ranges::find(heldKeys_, Key::MouseRight) == heldKeys_.end())
                    heldKeys_.push_back(Key::MouseRight);
                note("scope");
            } else if (ui::Control* zoom = named(sight, {"ZoomButton"})) {
                click(*zoom);
            }
            return false;
        case Moment::Reloading:
            if (sight.reloading || tooLong) return true;
            if (chance(0.5)) {
                // A full magazine is not reloaded.
                if (Main::isPC()) {
                    tap(Key::MouseLeft);
                } else if (ui::Control* fire = named(sight, {"AttackButton"})) {
                    click(*fire);
                }
            } else if (Main::isPC()) {
                tap(Key::R);
            } else if (ui::Control* reload = named(sight, {"ReloadButton"})) {
                click(*reload);
            }
            return false;
        case Moment::Popup:
            if (sight.popup || tooLong) return true;
            tap(Key::Escape);
            return false;
        case Moment::Playing: return true;
    }
    return true;
}

/// Takes the ways out in turn: the box's own button, the option panel's exit, the pause button, Escape; and now and
/// then anything on screen, as one who does not know the way.
void RandomPlayer::leaveTurn(const Sight& sight) {
    if (now() - exit_.leavingSince > kLeavingSeconds) {
        fault(fmt::format("a battle left when {} could not be left in {} s", nameOf(exit_.leftAt), kLeavingSeconds),
              sight);
        return;
    }
    // A finger held on a button keeps every other from it.
    releaseEverything();
    if (!sight.reachable.empty() && chance(0.2)) {
        if (const Handle<ui::Control>& any = sight.reachable[between(0, int(sight.reachable.size()) - 1)]) {
            return click(*any);
        }
    }
    if (ui::Control* out = named(sight, kWaysOut)) return click(*out);
    if (ui::Control* pause = named(sight, {"BtnPause", "MenuButton"}); pause && chance(0.5)) return click(*pause);
    tap(chance(0.5) ? Key::P : Key::Escape);
}

// Input

void RandomPlayer::click(ui::Control& control) {
    const Vec2 middle = ui::Placement::of(control.object()).screenRect().center();
    note("click " + control.object().path());
    ++report_.clicks;
    // A captured cursor is freed by Alt, as a player would free it.
    const bool freeCursor = Main::isPC() && Input::cursorCaptured();
    if (freeCursor) {
        Input::post(KeyEvent{Key::LeftAlt, true});
        wait(1);
    }
    pressAt(middle);
    if (freeCursor) Input::post(KeyEvent{Key::LeftAlt, false});
}

/// Two buttons at once: two fingers, or the mouse and a finger on the desktop, where a touch screen may be too.
void RandomPlayer::pressTogether(const Sight& sight) {
    std::vector<Vec2> places;
    for (int i = 0; i < 2; ++i) {
        const Handle<ui::Control>& chosen = sight.reachable[between(0, int(sight.reachable.size()) - 1)];
        if (chosen) places.push_back(ui::Placement::of(chosen->object()).screenRect().center());
    }
    if (places.size() < 2) return;
    note(fmt::format("together {:.0f},{:.0f} {:.0f},{:.0f}", places[0].x, places[0].y, places[1].x, places[1].y));
    ++report_.presses;
    constexpr int kOther = kLastFinger + 3;
    Input::post(PointerEvent{places[0]});
    Input::post(KeyEvent{Key::MouseLeft, true});
    Input::post(TouchEvent{kOther, TouchPhase::Began, places[1]});
    wait(1);
    Input::post(KeyEvent{Key::MouseLeft, false});
    Input::post(TouchEvent{kOther, TouchPhase::Ended, places[1]});
}

void RandomPlayer::pressAt(Vec2 pixel) {
    ++report_.presses;
    note(fmt::format("press {:.0f},{:.0f}", pixel.x, pixel.y));
    if (Main::isPC()) {
        Input::post(PointerEvent{pixel});
        Input::post(KeyEvent{Key::MouseLeft, true});
        wait(1);
        Input::post(KeyEvent{Key::MouseLeft, false});
    } else {
        constexpr int kTapFinger = kLastFinger + 1;
        Input::post(TouchEvent{kTapFinger, TouchPhase::Began, pixel});
        wait(1);
        Input::post(TouchEvent{kTapFinger, TouchPhase::Ended, pixel});
    }
    wait(1);
}

/// Presses a key, or lets go of it when it is held; some are held on.
void RandomPlayer::randomKey(const std::vector<Key>& keys) {
    const Key key = keys[between(0, int(keys.size()) - 1)];
    const auto held = std::ranges::find(heldKeys_, key);
    if (held != heldKeys_.end()) {
        Input::post(KeyEvent{key, false});
        heldKeys_.erase(held);
        note(fmt::format("up {}", static_cast<int>(key)));
    } else if (std::ranges::find(kHoldKeys, key) != kHoldKeys.end() && chance(0.6)) {
        Input::post(KeyEvent{key, true});
        heldKeys_.push_back(key);
        note(fmt::format("down {}", static_cast<int>(key)));
    } else {
        tap(key);
    }
    ++report_.presses;
}

void RandomPlayer::tap(Key key) {
    note(fmt::format("tap {}", static_cast<int>(key)));
    Input::post(KeyEvent{key, true});
    wait(1);
    Input::post(KeyEvent{key, false});
}

void RandomPlayer::randomMouse() {
    const Vec2 move{float(between(-400, 400)), float(between(-200, 200))};
    note(fmt::format("mouse {:.0f},{:.0f}", move.x, move.y));
    Input::post(MotionEvent{move});
    if (chance(0.2)) Input::post(WheelEvent{float(between(-2, 2))});
}

/// Puts a finger down, moves one that is down, or lifts one.
void RandomPlayer::randomFinger() {
    const int finger = between(kFirstFinger, kLastFinger);
    ++report_.presses;
    if (!fingers_.contains(finger)) {
        fingers_[finger] = anywhere();
        Input::post(TouchEvent{finger, TouchPhase::Began, fingers_[finger]});
        note(fmt::format("finger {} down", finger));
    } else if (chance(0.6)) {
        Vec2& place = fingers_[finger];
        place += Vec2(float(between(-150, 150)), float(between(-150, 150)));
        place = glm::clamp(place, Vec2(0), Vec2(float(Screen::width() - 1), float(Screen::height() - 1)));
        Input::post(TouchEvent{finger, TouchPhase::Moved, place});
        note(fmt::format("finger {} moves", finger));
    } else {
        Input::post(TouchEvent{finger, TouchPhase::Ended, fingers_[finger]});
        fingers_.erase(finger);
        note(fmt::format("finger {} up", finger));
    }
}

/// A game controller's stick or trigger, to anywhere in its range.
void RandomPlayer::movePad() {
    const auto axis = static_cast<PadAxis>(between(0, static_cast<int>(PadAxis::Count) - 1));
    const bool trigger = axis == PadAxis::LeftTrigger || axis == PadAxis::RightTrigger;
    const float value = std::uniform_real_distribution<float>(trigger ? 0.f : -1.f, 1.f)(random_);
    note(fmt::format("pad {} {:.2f}", static_cast<int>(axis), value));
    Input::post(PadAxisEvent{axis, value});
}

/// Keys and fingers that were down are let go by the window system, and this player's hands do not know it.
void RandomPlayer::loseFocus() {
    note("focus lost");
    Input::post(FocusEvent{false});
    wait(between(1, 180));
    Input::post(FocusEvent{true});
    note("focus back");
}

void RandomPlayer::drag(Vec2 from, Vec2 to) {
    constexpr int kSteps = 6;
    note("drag");
    ++report_.presses;
    const bool mouse = Main::isPC();
    constexpr int kDragFinger = kLastFinger + 2;
    if (mouse) {
        Input::post(PointerEvent{from});
        Input::post(KeyEvent{Key::MouseLeft, true});
    } else {
        Input::post(TouchEvent{kDragFinger, TouchPhase::Began, from});
    }
    for (int step = 1; step <= kSteps; ++step) {
        wait(1);
        const Vec2 at = from + (to - from) * (float(step) / kSteps);
        if (mouse) {
            Input::post(PointerEvent{at});
        } else {
            Input::post(TouchEvent{kDragFinger, TouchPhase::Moved, at});
        }
    }
    wait(1);
    if (mouse) {
        Input::post(KeyEvent{Key::MouseLeft, false});
    } else {
        Input::post(TouchEvent{kDragFinger, TouchPhase::Ended, to});
    }
}

void RandomPlayer::typeSomething() {
    const std::string& text = kTexts[between(0, int(kTexts.size()) - 1)];
    note("type " + text);
    Input::post(TextEvent{text});
    if (chance(0.3)) tap(chance(0.5) ? Key::Return : Key::Backspace);
}

void RandomPlayer::releaseEverything() {
    for (const Key key : heldKeys_) Input::post(KeyEvent{key, false});
    heldKeys_.clear();
    for (const auto& [finger, place] : fingers_) Input::post(TouchEvent{finger, TouchPhase::Ended, place});
    fingers_.clear();
    for (int axis = 0; axis < static_cast<int>(PadAxis::Count); ++axis) {
        Input::post(PadAxisEvent{static_cast<PadAxis>(axis), 0});
    }
}

void RandomPlayer::wait(int frames) {
    for (int i = 0; i < frames; ++i) {
        frame_();
        report_.seconds += kFrameSeconds;
        if (Engine::quitting()) {
            ++report_.quits;
            note("quit");
            Engine::cancelQuit();
            // The next start shows the privacy notice again until it is accepted; a game without it would never log
            // in, and the play would stay in the menus.
            auto* notice = World::findComponent<PopupPrivacyView>(Inactive::Include);
            if (notice && !notice->isOpen() && Device::settings().getInt("ShowPrivacy") != 1) {
                notice->object().setActive(true);
            }
        }
    }
}

void RandomPlayer::note(const std::string& what) {
    report_.digest = mix(report_.digest, what);
    if (what.find('|') != std::string::npos) return;
    lastDone_.push_back(what);
    if (lastDone_.size() > kRemembered) lastDone_.pop_front();
}

std::string RandomPlayer::lastDone() const {
    std::string done;
    for (const std::string& what : lastDone_) done += (done.empty() ? "" : "; ") + what;
    return done;
}

/// Frames played, since the game's own clock stands still in a pause.
double RandomPlayer::now() const {
    return report_.seconds;
}

int RandomPlayer::between(int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random_);
}

bool RandomPlayer::chance(double share) {
    return std::uniform_real_distribution<double>(0, 1)(random_) < share;
}

Vec2 RandomPlayer::anywhere() {
    return {float(between(0, Screen::width() - 1)), float(between(0, Screen::height() - 1))};
}

/// Before the moment to leave, the buttons that end a battle are left alone, or few battles would last until then: the
/// option panel's exit, and the OK of a box that asks to leave or closes a game that is over.
ui::Control* RandomPlayer::anyButWayOut(const Sight& sight) {
    const Handle<ui::Control>& chosen = sight.reachable[between(0, int(sight.reachable.size()) - 1)];
    if (!chosen) return nullptr;
    const std::string& name = chosen->object().name();
    const bool endsTheBattle = name == "BtnExit" || name == "BtnBackMenu" || (sight.popup && name == "BtnOK");
    return endsTheBattle ? nullptr : chosen.get();
}

ui::Control* RandomPlayer::named(const Sight& sight, const std::vector<std::string>& names) const {
    for (const std::string& name : names) {
        for (const Handle<ui::Control>& control : sight.reachable) {
            if (control && control->object().name() == name) return control.get();
        }
    }
    return nullptr;
}

}  // namespace qv
