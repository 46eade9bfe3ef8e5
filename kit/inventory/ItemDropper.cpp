#include "kit/inventory/ItemDropper.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/physics/Physics.h"
#include "kit/events/KitEvents.h"
#include "kit/events/qx_Gameplay.h"
#include "kit/events/qx_Layer.h"
#include "kit/inventory/ItemPickup.h"
#include "kit/inventory/Toss.h"
#include "kit/inventory/qx_PlayerInventory.h"

namespace qv {

QV_COMPONENT(ItemDropper, Component) {
    fields.add("pickupTemplate", &ItemDropper::pickupTemplate).add("ItemLifeTime", &ItemDropper::ItemLifeTime);
}

namespace {

/// Where a dropped item is thrown from, and how far ahead it lands.
constexpr float kThrowHeight = 1.2f;
constexpr float kThrowReach = 1.5f;
constexpr float kGroundSearch = 10;
/// Dropped items are numbered from here, clear of those that a level places: they are numbered by where they lie, and
/// stay below this within 900 m of the level's middle.
constexpr int kFirstDropId = 10'000'000;
/// A number heard of beyond this is none that a master gave; counting on from it would soon overflow.
constexpr int kLastDropId = 1'000'000'000;

/// The highest number given to a drop here or heard of from the master.
int lastDropId = kFirstDropId;

int nextDropId() {
    return ++lastDropId;
}

}  // namespace

bool ItemDropper::TryDropItem(const ItemType& type, int units, int id) {
    if (!qx_Gameplay::IsMaster()) return false;
    if (auto* inventory = object().getInParents<qx_PlayerInventory>(); inventory && inventory->holds(type)) {
        inventory->TryRemoveItem(type);
    }
    const Vec3 target = findRestingPlace();
    const float yaw = object().eulerAngles().y;
    const int dropId = id > 0 ? id : nextDropId();
    GlobalEvents::TransmitDropItem.emit({type.name, target, yaw, Handle<SceneObject>(object()), dropId, units});
    dropAt(type, target, yaw, dropId, units);
    return true;
}

void ItemDropper::noteDropId(int id) {
    if (id <= kLastDropId) lastDropId = std::max(lastDropId, id);
}

void ItemDropper::dropAt(const ItemType& type, Vec3 target, float yaw, int id, int units) {
    noteDropId(id);
    ItemPickup& pickup = ClonePickup(type.name, id);
    pickup.Type = const_cast<ItemType*>(&type);
    pickup.ID = id;
    pickup.Amount = units;
    SceneObject& dropped = pickup.object();
    dropped.setParent(nullptr);
    dropped.setPose(object().position() + kUp * kThrowHeight, fromEuler({0, yaw, 0}));
    dropped.setActive(true);
    dropped.getOrAdd<Toss>().launch(target, yaw);
    GlobalEvents::RegisterPickup.emit(pickup);
}

Vec3 ItemDropper::findRestingPlace() const {
    const Vec3 ahead = object().position() + flattened(object().forward()) * kThrowReach + kUp * kThrowHeight;
    const auto ground = physics::castRay({ahead, -kUp}, kGroundSearch, qx_Layer::Scenery);
    return ground ? ground->point : object().position();
}

}  // namespace qv
