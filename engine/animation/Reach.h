#pragma once

#include "engine/animation/Armature.h"
#include "engine/animation/StateGraph.h"
#include "engine/core/Handle.h"

namespace qv {

/// Lays a palm against the hold on whatever the other hand carries, after the clips have posed the figure: the two
/// bones above the palm's hand bend so that it comes to the hold, as far as the arm reaches. It eases off as the clips
/// take the palm away from its place on the carried thing, and leaves alone a hold too far from that place to be meant
/// for it, so reloads, falls and one-handed things keep the clips' pose.
class Reach {
public:
    /// Does nothing unless the clips of `armature` pose both bones, so that every pose starts again from theirs.
    Reach(SceneObject& root, const Armature& armature, const StateGraph::Reach& reach);

    void apply();

private:
    SceneObject* findHold();

    const StateGraph::Reach* reach_;
    Handle<SceneObject> palm_;
    Handle<SceneObject> mount_;
    Handle<SceneObject> hold_;
};

}  // namespace qv
