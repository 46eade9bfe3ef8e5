#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/input/Key.h"

namespace qv {

class SceneObject;
class qx_PlayerEventHandler;
namespace ui {
class Control;
}

/// A player who presses random keys, mouse buttons, fingers and the buttons on screen, through the menus and the
/// battles of the game, and who leaves each battle at an awkward moment: dead, scoped, reloading or under a popup.
/// It stops at the first fault: an error in the log, or a box that cannot be left. The same seed in the same game
/// gives the same play.
class RandomPlayer {
public:
    /// The moments at which a battle is left.
    enum class Moment { Dead, Scoped, Reloading, Popup, Playing };

    struct Report {
        double seconds = 0;
        std::vector<std::string> faults;
        int battles = 0;
        /// Of them, those in a room of the room server.
        int onlineBattles = 0;
        std::map<std::string, int> left;
        int presses = 0;
        int clicks = 0;
        /// Confirmed quits, taken back so that the play goes on.
        int quits = 0;
        /// Of every input and of what was on screen before it.
        std::uint64_t digest = 0;
        /// What was reached, in turns: each screen or panel with a button that could be pressed, each state of the
        /// player in a battle, and each battle's map and mode.
        std::map<std::string, int> views, states, maps, modes;
        /// The longest that the player stayed dead in a battle, in seconds.
        double longestDeath = 0;
    };

    /// `frame` runs one frame of the game.
    RandomPlayer(std::uint64_t seed, std::function<void()> frame);

    Report play(double seconds);

    static std::string nameOf(Moment moment);

private:
    /// What is on screen and in the player's hands before a turn.
    struct Sight {
        std::string scene;
        bool inBattle = false;
        qx_PlayerEventHandler* hero = nullptr;
        bool dead = false, scoped = false, reloading = false, popup = false;
        std::vector<Handle<ui::Control>> reachable;
        /// What a stuck game would show over and over.
        std::string signature;
    };

    /// How this battle is to end.
    struct Exit {
        Moment moment = Moment::Playing;
        double at = 0;
        /// When the way out was first taken; below 0 before.
        double leavingSince = -1;
        Moment leftAt = Moment::Playing;
    };

    Sight look() const;
    /// False once there is a fault.
    bool judge(const Sight& sight);
    void fault(const std::string& what, const Sight& sight);
    void count(const Sight& sight);

    void menuTurn(const Sight& sight);
    void battleTurn(const Sight& sight);
    /// Brings about the planned moment; true once it holds or cannot be had.
    bool prepareMoment(const Sight& sight);
    void leaveTurn(const Sight& sight);

    // Input, as a player gives it.
    void click(ui::Control& control);
    void pressAt(Vec2 pixel);
    void pressTogether(const Sight& sight);
    void randomKey(const std::vector<Key>& keys);
    void tap(Key key);
    void randomMouse();
    void randomFinger();
    void movePad();
    void loseFocus();
    void drag(Vec2 from, Vec2 to);
    void typeSomething();
    void releaseEverything();

    void wait(int frames);
    /// Adds to the digest, and keeps the last inputs.
    void note(const std::string& what);
    std::string lastDone() const;
    double now() const;
    int between(int low, int high);
    bool chance(double share);
    Vec2 anywhere();
    ui::Control* anyButWayOut(const Sight& sight);
    ui::Control* named(const Sight& sight, const std::vector<std::string>& names) const;

    std::mt19937_64 random_;
    std::function<void()> frame_;
    Report report_;
    double begun_ = 0;
    bool wasInBattle_ = false;
    double battleBegun_ = 0;
    Exit exit_;
    std::string lastSignature_;
    double signatureSince_ = 0;
    double reachableSince_ = 0;
    /// Below 0 while alive.
    double deadSince_ = -1;
    int errorsBefore_ = 0;
    std::map<int, Vec2> fingers_;
    std::vector<Key> heldKeys_;
    std::deque<std::string> lastDone_;
};

}  // namespace qv
