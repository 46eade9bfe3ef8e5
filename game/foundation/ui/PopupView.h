#pragma once

#include <functional>
#include <string>

#include "game/foundation/ui/BaseView.h"

namespace qv {

class SceneController;

using Action = std::function<void()>;

/// What the modal boxes share: a "Mask" button behind a window "BG" with a title.
class PopupView : public BaseView {
public:
    /// Makes a box on the overlay layer.
    template <class T>
    static T& create() {
        return createPopup(T::kTemplate).template require<T>();
    }

    /// Destroys the box, if there is one, and empties the handle.
    template <class T>
    static void dismiss(Handle<T>& box) {
        if (const Handle<T> old = std::exchange(box, nullptr)) old->dismiss();
    }

    /// The device's back key (Escape) while a box is open: it does what a tap beside the topmost box does, which
    /// closes the boxes that such a tap closes and leaves the others as they are. False when no box is open, so that
    /// the key is the screen's.
    static bool backKeyOverBoxes();

    /// Takes a copy, since what the action does may well replace or drop the original while it runs.
    static void run(Action action);

    /// A box opened in a battle on the desktop needs the mouse: the hero's controls rest while it is open, which frees
    /// the cursor for its buttons and stops the turning and shooting under it, whatever would give them back meanwhile
    /// (a respawn, the next round). Returns the battle so held, or none on a phone or outside a battle.
    static Handle<SceneController> restControls();
    /// Lets go of the battle's controls when the box goes: the last box to go gives them back, unless the battle has
    /// ended, the hero has died, or they had rested for another reason (a death, the pause panel) that still holds.
    static void giveControlsBack(Handle<SceneController> held);

protected:
    /// An empty title leaves the template's.
    void setTitle(const std::string& title);
    /// The button clicks audibly and runs whatever the member holds by then.
    void wire(std::string_view button, const Action& member);

private:
    static SceneObject& createPopup(std::string_view templatePath);
    void dismiss();
};

}  // namespace qv
