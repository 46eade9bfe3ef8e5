#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "game/foundation/config/ScenePo.h"
#include "game/foundation/data/IdNumberVo.h"
#include "game/foundation/data/PlayerDataVo.h"
#include "kit/spawning/Placement.h"

namespace qv {

class Character;
class Data;
class qx_FPController;
class qx_MPItemList;
class qx_PlayerInventory;
class qx_UITouchWeaponSwitcher;
class ShadowProjector;
class Template;
struct ItemType;
struct WeaponPo;

namespace Vireon {
class TargetScript;
}

/// A bot's template under its own name, or a monster's under its record's id.
struct RoleTemplate {
    std::string name;
    const Template* source = nullptr;
};

/// From a template's path.
void readField(const Data& data, RoleTemplate& role, SceneObject& self);

/// Runs a battle scene: prepares it for the platform and the quality, makes the local player its hero, stocks it with
/// opponents, hands out the loadout, ends a single-player match and leads back to the menu. Whatever it looks up by
/// name in the scene may be missing.
class SceneController : public Component {
public:
    /// Empty outside a battle.
    static inline Handle<SceneController> instance;
    /// Set by the loading screen; null in a scene that was started without a record.
    static inline const ScenePo* currScenePo = nullptr;

    /// The hero, or a component on its object; null when there is no battle or no hero yet.
    static SceneObject* heroObject();
    template <class T>
    static T* heroComponent() {
        const SceneObject* object = heroObject();
        return object ? object->get<T>() : nullptr;
    }

    // The set-up

    /// Makes the controller's player the hero and sets the battle up around it.
    void initMainPlayer(qx_FPController* qx_fpcontroller);
    /// Switches a player's input and crosshair.
    static void setInputEnabled(SceneObject* player, bool bol);
    /// Switches the hero's input only.
    void setInputEnable(bool active);
    /// A box open over the battle on the desktop holds the hero's controls at rest until the last such box goes.
    /// Whatever switches them meanwhile (a respawn, the pause panel, the next round) is remembered and takes effect
    /// then, unless the battle has ended or the hero lies dead by that time.
    void holdControls();
    void releaseControls();
    static void changeLowShader();
    void addShadowProjector();

    // The loadout

    /// Empties the hero's inventory, gives it the current loadout as far as the mode allows, and tells the others.
    void setPlayerWeapon();
    qx_MPItemList* itemList() const;
    /// What tells the other players which of the bag's weapons the player carries and how they are dressed: one entry
    /// "item|slot" or "item|slot|camouflage|effect" for each weapon that `given` accepts, each ending with ",".
    static std::string giveItemText(const BagWeaponList& bag, const std::vector<int>& camouflages,
                                    const std::vector<int>& effects, const std::function<bool(const WeaponPo&)>& given);

    // The opponents

    /// The monsters of a zombie game: the chosen number or the platform's, and more the harder it is.
    static int zombieMonsterCount();
    void addBots(SceneObject* agentsObj, int botNum);
    /// Keeps a zombie game stocked: each monster that is disposed of asks for one more.
    void refMonster();
    void addInsect();
    void CheckCharacterOutRange();
    void roleRebirth(const std::string& templateName, const std::string& roleName, int roleIndex, Vec3 pos, Quat qua);
    void clearBots();
    /// Ends every bot at once, each as a kill without a killer would; they come back as the killed do.
    void doKillAI();

    // The end

    /// Brings the player of an ended zombie game back.
    void heroRevive();
    void backMainMenu();
    /// The running battle's `backMainMenu`, for callbacks that may outlive it.
    static void leave();

    void onWake() override;
    void onStart() override;
    void onUpdate() override;
    void onDestroy() override;

    /// Empty until the player is ready.
    Handle<qx_FPController> hero;
    /// Through this the bots see the hero.
    Handle<Vireon::TargetScript> targetScript;
    /// The local player's team online; otherwise 0.
    int teamNumber = 0;
    /// The item type of the loadout's primary weapon.
    const ItemType* currPrimaryWeapon = nullptr;

    /// The monsters and insects; a destroyed one stays for a moment as an empty handle.
    std::map<int, Handle<Character>> characterDic;
    int newMonsterId = 200000;
    int newInsectId = 300000;
    /// The scoreboard's rows for the player and the bots.
    std::map<std::string, IdNumberVo> botDataList;
    std::vector<std::string> roleNameList{"Alex",  "Andy",   "Carl",  "Charles", "Dick",  "Eden",
                                          "Edgar", "Edison", "Hardy", "Jason",   "Price", "Leon"};
    std::vector<RoleTemplate> roleTemplateList;

    const Template* headshotEffect = nullptr;
    const Template* nameTag = nullptr;

    Handle<SceneObject> agents;
    Handle<SceneObject> monsterRoot;
    Handle<SceneObject> npcRoot;
    Handle<SceneObject> uiRootMobile;
    /// Set by the touch controls when they start; the contextual controls initialise it.
    Handle<qx_UITouchWeaponSwitcher> uiTouchWeaponSwitcher;
    Handle<SceneObject> haloFlare;
    Handle<ShadowProjector> shadowProjector;

private:
    void spawnSinglePlayer();
    void addScoreBoard();
    void joinMatch();
    void populate();
    void enlistBot(Vireon::TargetScript& bot, int index);
    void loadRoleTemplate(const std::string& templateName, const std::string& roleName, int roleIndex, Vec3 pos,
                          Quat qua);
    void startZombieGame();
    void createTouchControls();
    void showTouchControls(bool show);
    static void showSceneObject(std::string_view name, bool show);

    void fitSceneToQuality();
    void showHaloFlare();
    void keepHaloFlareByHero() const;
    void setUpCameraEffects() const;

    void giveLoadout(qx_PlayerInventory& inventory);
    std::optional<Placement> revivePlacement() const;
    /// How far the nearest living monster stands from the place; very far without any.
    float monsterClearance(Vec3 place) const;

    /// True when the battle has just ended or been left.
    bool checkEnd();
    void endMatch();
    void endZombieGame();
    void endTeamGame();
    void clearSceneAllRes();
    /// Lets go of the assets that only the battle used, once the menu has replaced it.
    void clearMemery();
    void removeAgents();

    bool leaving_ = false;
    /// The boxes that hold the controls now, and what the controls are to be once they have all gone.
    int controlHolds_ = 0;
    bool controlsWanted_ = false;
};

}  // namespace qv
