#pragma once

#include "engine/core/Math.h"
#include "net/NetworkBehaviour.h"

namespace qv {

class Collider;
class MapItem;
class Shooter;
class WeaponSelector;
class qx_Controller;
class qx_MPPlayerStats;
class qx_PlayerDamageHandler;
class qx_PlayerEventHandler;
class qx_PlayerInventory;
class qx_PlayerItemDropper;
class Respawner;
struct qx_MPPlayerType;
struct qx_MPTeam;

/// The networked part of every player of an online match, on the root of its rig. It is how the rest of the match finds
/// a player, and it takes the calls that the master addresses to one.
class qx_MPNetworkPlayer : public net::NetworkBehaviour {
public:
    /// By rising id, which is the same order on every client.
    static std::vector<qx_MPNetworkPlayer*> Players();
    /// By its owner's id, and by any object of its rig; null when there is none.
    static qx_MPNetworkPlayer* Get(int id);
    static qx_MPNetworkPlayer* Get(const SceneObject* object);
    /// "Unknown" for one who is not in the room.
    static std::string GetName(int playerID);
    /// Destroys the players whose owners have left, and has the others refresh what depends on their team.
    static void RefreshPlayers();

    /// On the master only.
    static void TransmitRespawnAll();
    static void TransmitUnFreezeAll();

    /// Its owner's id in the room.
    int ID() const;
    int Ping() const;
    int PlayerLv() const;
    bool isLocal() const;
    /// Whether its owner's client has said where it is, which then holds over anything that the master last heard.
    virtual bool PoseFromOwner() const;
    bool isTeammate() const;
    /// Null without a team manager.
    qx_MPTeam* Team() const;

    /// The parts of its rig. The hub must be there; the others are null when they are not.
    qx_PlayerEventHandler& Player() const;
    qx_Controller* Controller() const;
    qx_MPPlayerStats* Stats() const;
    WeaponSelector* WeaponHandler() const;
    qx_PlayerDamageHandler* DamageHandler() const;
    qv::Respawner* Respawner() const;
    qx_PlayerItemDropper* ItemDropper() const;
    qx_PlayerInventory* Inventory() const;
    qv::Collider* Collider() const;

    bool IsCloseTo(const qv::Collider& otherCollider, float distance) const;

    void SetPosition(Vec3 position, Quat rotation);
    virtual void SetPosition(Vec3 position);
    virtual void SetRotation(Quat rotation);

    virtual void RefreshComponents();
    void RefShooterTeamNumber();
    /// Gives another player a minimap marker a second from now: a lasting one for a team-mate, else a hidden one.
    void RefMapItem();
    /// Reveals an enemy's marker for six seconds, or hides it.
    void setMapItemVisibel(bool isShow);

    void onWake() override;
    void onStart() override;
    void onUpdate() override;

    const qx_MPPlayerType* PlayerType = nullptr;
    /// 0 is no team.
    int TeamNumber = 0;
    /// The shots announced so far, which seeds their spread alike on every client.
    int Shots = 0;
    bool PersistAcrossScenes = false;
    /// The pose that the master last stated.
    Vec3 LastMasterPosition = kZero;
    Quat LastMasterRotation = kNoRotation;

protected:
    /// What the owner streams. The position is in the platform's own space when there is one.
    struct State {
        int platformId = 0;
        Vec3 position = kZero;
        /// Pitch and yaw.
        Vec2 rotation{0, 0};
        Vec3 velocity = kZero;
        Vec2 moveInput{0, 0};
        int weaponIndex = 0;

        void serialize(net::StateStream& stream);
    };

    /// Calls `visitor` with each activity that the owner mirrors, and the name that follows "Start_" and "Stop_".
    void forEachMirroredActivity(const std::function<void(class Activity&, const std::string&)>& visitor) const;

    virtual void prepareShooter(Shooter& shooter, int weaponIndex) = 0;
    virtual void FireWeapon(int weaponIndex, Vec3 position, Quat rotation);
    virtual void ReceivePlayerKill();
    virtual void ReceivePlayerRespawn(Vec3 position, Quat rotation);

    std::map<int, Handle<Shooter>> shooters_;

private:
    void InitShooters();
    void makeMapItem();
    int ownerProperty(const char* key, int fallback) const;
    void ReceiveDropItem(const std::string& itemTypeName, Vec3 targetPosition, float targetYaw, int playerID,
                         int itemID, int unitAmount);

    Handle<qx_PlayerEventHandler> hub_;
    Handle<MapItem> mapItem_;
    float mapLeftTime_ = 0;
    double nextDropTime_ = 0;
};

}  // namespace qv
