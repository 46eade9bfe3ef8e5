#pragma once

#include "engine/core/Component.h"
#include "engine/physics/Listeners.h"

namespace qv {

class ClipPlayer;

/// Plays its model's first clip as the player comes into its trigger, and plays it backwards as they leave.
class Door : public Component, public TriggerListener {
public:
    void onStart() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    float AnimSpeed = 1;

private:
    bool answersTo(const Collider& other) const;

    Handle<ClipPlayer> anim_;
    std::string animName_;
};

}  // namespace qv
