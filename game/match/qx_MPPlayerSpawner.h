#pragma once

#include "game/match/qx_MPPlayerType.h"
#include "kit/spawning/Placement.h"
#include "net/NetworkBehaviour.h"

namespace qv {

class qx_MPNetworkPlayer;

/// Gives every member of the room exactly one body on this client: the local rig for its own player, and an avatar in
/// the map's skin for each of the others.
class qx_MPPlayerSpawner : public net::NetworkBehaviour {
public:
    /// An object to put inside every player, under the descendant of that name.
    struct AddedPrefab {
        const Template* Prefab = nullptr;
        std::string ParentName;

        static void describe(Fields<AddedPrefab>& fields);
    };

    /// A component to add to every player: to the descendant of that name, else to its root.
    struct AddedComponent {
        std::string ComponentName = "qx_MPPlayerStats";
        std::string TransformName;

        static void describe(Fields<AddedComponent>& fields);
    };

    struct Additions {
        std::vector<AddedPrefab> prefabs;
        std::vector<AddedComponent> components{AddedComponent{}};

        static void describe(Fields<Additions>& fields);
    };

    /// Null outside online play, and so are the types that cannot be found.
    static qx_MPPlayerSpawner* Instance() { return instance_.get(); }
    static const qx_MPPlayerType* GetDefaultPlayerType();
    static const qx_MPPlayerType* GetPlayerTypeByName(const std::string& name);

    /// At a spawn point of that team, or at any for "NoTeam".
    static Placement GetRandomPlacement(int teamNumber);

    /// For the players of a game state who have no body here yet.
    static void InstantiateMissingPlayerPrefabs(const net::Table& gameState);

    /// On the master only.
    static void TransmitPlayerRespawn(const SceneObject& player, const Placement& placement);
    static void TransmitRespawn(const SceneObject& player);

    /// Registers the sound types, and dresses them in the skins of `SceneController::currScenePo`.
    void ValidatePlayerTypes();
    static void DeactivateScenePlayers();

    void onWake() override;
    void onEnable() override;
    void onDisable() override;

    /// The first is the default.
    std::vector<qx_MPPlayerType> AvailablePlayerTypes;
    Additions localAdditions;
    Additions remoteAdditions;

private:
    static inline Handle<qx_MPPlayerSpawner> instance_;

    static const qx_MPPlayerType* GetPlayerTypeFromHashtable(const net::Table& table);
    static void AddNetworkViewToPlayer(qx_MPNetworkPlayer& player, net::MemberId owner);
    static void AddPrefabs(SceneObject& root, const std::vector<AddedPrefab>& list);
    void AddComponents(SceneObject& root, const std::vector<AddedComponent>& list) const;
    void InstantiatePlayerPrefab(net::MemberId owner, const net::Table& spawnTable) const;
    void ReceiveInitialSpawnInfo(int id, net::MemberRef player, Vec3 position, Quat rotation,
                                 const std::string& typeName, int teamNumber);
    void greet(const net::Member& member, int teamNumber);

    std::string faultOf(const qx_MPPlayerType& type) const;
    void reportIllegalComponents(const qx_MPPlayerType& type) const;

    std::map<std::string, const qx_MPPlayerType*> registry_;
};

}  // namespace qv
