#pragma once

#include "engine/core/Math.h"
#include "net/NetworkBehaviour.h"

namespace qv {

class ItemPickup;
struct ItemType;
class qx_MPNetworkPlayer;
class qx_PlayerInventory;

/// Keeps the clients of a match agreed on what each player carries and on who took which weapon from the level.
/// It shares the scene controller's object with the item list.
class qx_MPPickupManager : public net::NetworkBehaviour {
public:
    /// Null outside a battle scene.
    static qx_MPPickupManager* Instance() { return instance_.get(); }

    /// The same on every client for a pick-up of the level.
    static int idAt(Vec3 position);

    /// Tells the others what the local player carries: "item|slot" or "item|slot|camouflage|effect", joined by ",".
    void TransmitGiveItem(const std::string& giveItemStr, SceneObject* recipient);
    /// Tells one who came later what the local player carries now: the last of that, less what he has let go of since,
    /// and with any weapon he has picked up. It is said once his body is made here: by then the master has sent him
    /// his level, which holds back what comes later until it has loaded, so that it reaches this manager there.
    void repeatGiveItem(net::MemberId newcomer) const;
    /// The give-item string of a player who was last equipped with `given` and now holds what the inventory holds.
    static std::string carriedItems(const std::string& given, const qx_PlayerInventory& inventory);
    /// Asks the master for a weapon, in exchange for the present primary one, which may be null.
    void TransmitWeaponPickup(const ItemPickup& pickup, const ItemType* currentPrimary, SceneObject* recipient);

    /// On the master: tells one who came later of the weapons lying dropped about the level now, each where it rests
    /// and with what is left of its time there. He heard of none of their drops. It is said once his body is made here,
    /// as the loadouts are.
    void repeatLyingItems(net::MemberId newcomer) const;

    /// Equips a player who has just got a body here with what it was said to carry before.
    void giveWaitingItems(int playerID);

    /// Adds the level's pick-ups that are not there to be taken to a game state, and hides those that one lists.
    void writeHiddenPickups(net::Table& gameState) const;
    void hidePickups(const net::Table& gameState);

    void onWake() override;
    void onEnable() override;
    void onDisable() override;

private:
    struct Entry {
        /// More than one when they lie at one position.
        std::vector<Handle<ItemPickup>> pickups;
        bool ofLevel = false;
    };

    static inline Handle<qx_MPPickupManager> instance_;

    void RegisterPickups();
    void RegisterPickup(ItemPickup& pickup);
    void TransmitPickupRespawn(ItemPickup& pickup);
    ItemPickup* firstPickup(int id) const;

    void ReceiveGiveItem(const std::string& giveItemStr, int playerID, net::Sender sender);
    void giveEntry(qx_MPNetworkPlayer& player, const std::string& entry) const;
    void ReceiveWeaponPickup(int id, const std::string& currentPrimary, int playerID, net::Sender sender);
    void ReceivePickup(int id, int playerID);
    void ReceivePickupRespawn(int id);
    void ReceiveLyingItem(int id, const std::string& itemTypeName, Vec3 position, float yaw, int units,
                          float secondsLeft);

    std::map<int, Entry> pickups_;
    std::string ownItems_;
    /// What players carry who have no body here yet, as one who has just joined hears it.
    std::map<int, std::string> waitingItems_;
    /// How many loadouts each player's avatar has been given: an effect still on its way from an earlier one stays
    /// away.
    std::map<int, unsigned> loadoutsHeard_;
};

}  // namespace qv
