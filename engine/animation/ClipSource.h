#pragma once

#include <functional>
#include <vector>

#include "engine/animation/Armature.h"
#include "engine/core/Component.h"
#include "engine/core/Signal.h"

namespace qv {

using ClipEvent = AnimationClip::Event;

/// What `ClipPlayer` and `Animator` have in common: they pose the objects beneath their own with the clips of a model,
/// in the frame step and whether or not anything is drawn, and report the events that playing passes, backward too, in
/// the order that it passes them.
class ClipSource : public Component {
public:
    /// The model whose clips it plays.
    const Model* clips = nullptr;

    void addListener(Owner owner, std::function<void(const ClipEvent&)> listener);

protected:
    const Armature& armature();

    /// Notes the events from `from` up to `to`, in seconds since the clip began, either way; a looping clip's come
    /// round again.
    void passEvents(const AnimationClip& clip, float from, float to);
    /// Listeners may change what plays, so they are called only once the step is otherwise done.
    void sendEvents();

private:
    Armature armature_;
    bool isBound_ = false;
    std::vector<const ClipEvent*> passed_;
    Signal<const ClipEvent&> eventPassed_;
};

}  // namespace qv
