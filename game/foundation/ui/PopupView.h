#pragma once

#include <functional>
#include <string>

#include "game/foundation/ui/BaseView.h"

namespace qv {

class qx_FPInput;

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

    /// Takes a copy, since what the action does may well replace or drop the original while it runs.
    static void run(Action action);

    /// A box opened in a battle on the desktop needs the mouse: the hero's controls rest while it is open, which frees
    /// the cursor for its buttons and stops the turning and shooting under it. Returns the controls so rested, or
    /// none when they were resting already (a death, the pause panel, the end of the battle) or there is no battle.
    static Handle<qx_FPInput> restControls();
    /// Gives rested controls back when their box goes, unless the battle has ended or the hero has died meanwhile.
    static void giveControlsBack(Handle<qx_FPInput> rested);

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
