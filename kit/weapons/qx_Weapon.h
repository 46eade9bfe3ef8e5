#pragma once

#include <vector>

#include "engine/core/Template.h"
#include "kit/events/RigComponent.h"
#include "kit/inventory/ItemType.h"

namespace qv {

/// One weapon of a rig; its object is active only while it is the current one. On an avatar it is seen as a model in
/// the figure's hand.
class qx_Weapon : public RigComponent {
public:
    using Type = WeaponType;

    /// What its item identifier names; null without one.
    ItemType* itemType() const;
    /// The model that others see, made on first use; null on a rig without a "WeaponMount".
    SceneObject* thirdPersonModel();
    /// That model if it has been made, else null; nothing is made.
    SceneObject* madeThirdPersonModel() const { return heldModel_.get(); }
    /// The model that this client sees.
    virtual SceneObject* model() { return thirdPersonModel(); }
    /// A named node of `model()`, such as "Muzzle"; null when there is none.
    SceneObject* node(std::string_view name);

    virtual void Activate();
    virtual void Deactivate();
    /// Raises or lowers it.
    virtual void wield(bool raised) { wielded_ = raised; }
    bool wielded() const { return wielded_; }
    /// Jolts the weapon in the hands.
    virtual void kick(Vec3 /*metres*/, Vec3 /*degrees*/) {}

    void onDestroy() override;

    /// Its position on the rig, from 1.
    int index = 0;
    WeaponType AnimationType = WeaponType::Firearm;
    WeaponGrip grip = WeaponGrip::TwoHanded;
    bool canZoom = true;
    const Template* heldLook = nullptr;
    /// Made at the muzzle of either model: a flash, flames, a motor.
    std::vector<const Template*> attachments;

protected:
    /// Makes the attachments at the muzzle of a model, once for each model.
    void attachTo(SceneObject& model);

private:
    Handle<SceneObject> heldModel_;
    /// The model that carries the attachments.
    Handle<SceneObject> attachedModel_;
    bool wielded_ = false;
};

}  // namespace qv
