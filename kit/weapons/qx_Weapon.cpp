/*
 * Shows and hides one weapon together with the model held in the figure's hand, and fits
 * attachments to the model that is seen. `Activate` makes the held model if need be and then
 * attaches to whatever `model()` returns, which a derived class may change. `Deactivate` lowers
 * and hides but destroys nothing, so the models are used again.
 */
#include "kit/weapons/qx_Weapon.h"

#include "engine/core/Fields.h"
#include "kit/inventory/qx_ItemIdentifier.h"

namespace qv {

EnumNames<WeaponType> fieldNames(WeaponType) {
    return {{"Custom", WeaponType::Custom},  {"Firearm", WeaponType::Firearm},         {"Melee", WeaponType::Melee},
            {"Thrown", WeaponType::Thrown},  {"SniperRifle", WeaponType::SniperRifle}, {"Rocket", WeaponType::Rocket},
            {"Shotgun", WeaponType::Shotgun}};
}

EnumNames<WeaponGrip> fieldNames(WeaponGrip) {
    return {{"Custom", WeaponGrip::Custom},
            {"OneHanded", WeaponGrip::OneHanded},
            {"TwoHanded", WeaponGrip::TwoHanded},
            {"Heavy", WeaponGrip::Heavy}};
}

QV_COMPONENT(qx_Weapon, RigComponent) {
    fields.add("index", &qx_Weapon::index)
        .add("AnimationType", &qx_Weapon::AnimationType)
        .add("grip", &qx_Weapon::grip)
        .add("canZoom", &qx_Weapon::canZoom)
        .add("heldLook", &qx_Weapon::heldLook)
        .add("attachments", &qx_Weapon::attachments);
}

namespace {

constexpr std::string_view kMount = "WeaponMount";
constexpr std::string_view kMuzzle = "Muzzle";

}  // namespace

ItemType* qx_Weapon::itemType() const {
    const auto* identifier = object().get<qx_ItemIdentifier>();
    return identifier ? identifier->Type : nullptr;
}

// Without a mount nothing is stored, so the next call looks for one again.
SceneObject* qx_Weapon::thirdPersonModel() {
    if (heldModel_ || !heldLook) return heldModel_.get();
    SceneObject* mount = Player().object().findDescendant(kMount);
    if (!mount) return nullptr;
    SceneObject& made = instantiate(*heldLook, mount);
    made.setLocalPose(kZero, kNoRotation);
    // A model first asked for while the weapon is put away must start hidden.
    made.setActive(object().activeSelf());
    heldModel_ = made;
    return &made;
}

SceneObject* qx_Weapon::node(std::string_view name) {
    SceneObject* shown = model();
    return shown ? shown->findDescendant(name) : nullptr;
}

void qx_Weapon::attachTo(SceneObject& model) {
    // Activating again with the same model must not make a second set of attachments.
    if (attachedModel_ == &model) return;
    attachedModel_ = model;
    SceneObject* muzzle = model.findDescendant(kMuzzle);
    for (const Template* attachment : attachments) {
        if (!attachment) continue;
        SceneObject& made = instantiate(*attachment, muzzle ? muzzle : &model);
        made.setLocalPose(kZero, kNoRotation);
        // Drawn by whichever camera draws the model.
        made.visit([&model](SceneObject& part) { part.setLayer(model.layer()); });
    }
}

void qx_Weapon::Activate() {
    object().setActive(true);
    // Set explicitly, since a model made earlier was hidden by `Deactivate`.
    if (SceneObject* held = thirdPersonModel()) held->setActive(true);
    if (SceneObject* shown = model()) attachTo(*shown);
}

void qx_Weapon::Deactivate() {
    wield(false);
    // Reads the handle instead of calling `thirdPersonModel()`, which would make a model only to
    // hide it.
    if (heldModel_) heldModel_->setActive(false);
    object().setActive(false);
}

void qx_Weapon::onDestroy() {
    // The model was made under the rig's mount, not under this object, so it is removed here.
    if (heldModel_) heldModel_->destroy();
}

}  // namespace qv
