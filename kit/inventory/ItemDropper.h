#pragma once

#include "engine/core/Template.h"
#include "kit/inventory/ItemType.h"

namespace qv {

class ItemPickup;

/// Throws items from its object into the level, where they lie as pick-ups for a while. It serves players, bots and
/// monsters alike; what a player drops leaves the inventory.
class ItemDropper : public Component {
public:
    /// On the master only, which announces the drop. An id of 0 asks for a new one.
    bool TryDropItem(const ItemType& type, int units, int id = 0);
    /// Repeats a drop that the master has announced.
    void dropAt(const ItemType& type, Vec3 target, float yaw, int id, int units);
    /// Numbers the drops made here later past `id`, a drop that the master numbered: whoever becomes master next goes
    /// on from the drops that lie about, rather than numbering his own like them.
    static void noteDropId(int id);

    const Template* pickupTemplate = nullptr;
    float ItemLifeTime = 20;

protected:
    /// Makes the object that will lie in the level, with its remover set.
    virtual ItemPickup& ClonePickup(const std::string& name, int id) = 0;

private:
    Vec3 findRestingPlace() const;
};

}  // namespace qv
