/*
 * Loads the customization table once and applies its records to weapon models. Each setter looks
 * up a record by id and type, finds its resource and then changes meshes or mounts a model; if the
 * lookup fails, the weapon stays as it is. Effects are remembered by player id and the last sight
 * and barrel by handle, which is how the clear methods find what to remove. Mounting does not
 * remove an earlier model, so clearing comes before dressing the same weapon anew.
 */
#include "game/battle/CustomizeMgr.h"

#include "engine/assets/Texture.h"
#include "engine/core/Template.h"
#include "engine/data/Table.h"
#include "engine/render/MeshEmitter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/battle/SceneController.h"
#include "game/battle/WeaponMgr.h"
#include "game/foundation/Main.h"
#include "game/foundation/data/PlayerDataMgr.h"
#include "game/foundation/message/MessagerMgr.h"
#include "game/foundation/util/SceneObjectUtil.h"

namespace qv {
namespace {

/// The desktop has no gold.
constexpr int kBanknotesForGold = 10;
/// Its overlay fits only a mesh at its own size.
constexpr int kOverlayEffect = 1017;

CustomizePo readCustomize(const Record& row) {
    return {.id = row.integer("id"),
            .type = static_cast<CustomizeType>(row.integer("type")),
            .typeIndex = row.integer("typeIndex"),
            .name = row.text("name"),
            .file = row.textOrEmpty("file"),
            .offset = row.textOrEmpty("offset"),
            .scopeValue = row.integer("scopeValue"),
            .accessoriesType = static_cast<AccessoriesType>(row.integer("accessoriesType")),
            .buyType = static_cast<BuyType>(row.integer("buyType")),
            .price = row.integer("price"),
            .notEquipWeapon = row.textOrEmpty("notEquipWeapon")};
}

/// The weapon itself need not be in use: another player's is dressed while it is put away.
void collectShownParts(SceneObject& part, std::vector<SceneObject*>& parts) {
    // The root is taken whatever its state. Below it, a child that is switched off or carries a
    // MeshEmitter is left out together with everything under it, so an effect hanging in the
    // weapon is not dressed as a part of it.
    parts.push_back(&part);
    for (SceneObject* child : part.children()) {
        if (child->activeSelf() && !child->get<MeshEmitter>()) collectShownParts(*child, parts);
    }
}

// Says whether the rigid mesh of a part named "Scope" is dressed like the others. Effects use
// Dressed; camouflage and the low shader use Spared. Children of that part are still judged on
// their own.
enum class Scope { Dressed, Spared };

std::vector<SurfaceRenderer*> dressableMeshes(SceneObject& weapon, Scope scope) {
    std::vector<SceneObject*> parts;
    collectShownParts(weapon, parts);

    std::vector<SurfaceRenderer*> meshes;
    for (const SceneObject* part : parts) {
        const bool spared = part->get<WeaponNoEffectTag>() || (scope == Scope::Spared && part->name() == "Scope");
        if (auto* rigid = part->get<MeshRenderer>(); rigid && !spared) meshes.push_back(rigid);
        // Skinned meshes need the body tag, which keeps other skins, such as untagged arms, out of
        // the list. The spared test does not apply to them.
        if (auto* skin = part->get<SkinnedMeshRenderer>(); skin && part->get<WeaponBodyTag>()) meshes.push_back(skin);
    }
    return meshes;
}

/// By how much an effect must shrink on a mesh that is not at its own size; nothing for one that is.
std::optional<float> effectDivisor(const SceneObject& mesh) {
    constexpr float kSmall = 0.9f;
    constexpr float kLarge = 1.1f;
    const float scale = mesh.localScale().x;
    const float parentScale = mesh.parent() ? mesh.parent()->localScale().x : 1;
    // A small mesh is tested first, then an enlarged parent, then the mesh's own enlargement. A
    // scale of 0.5 gives 2, a scale of 1 under a parent of 1.5 gives 1.5, and a scale of 1.05
    // under a parent of 1 gives nothing.
    if (scale < kSmall) return 1 / scale;
    if (parentScale > kLarge) return parentScale;
    return scale > kLarge ? std::optional(scale) : std::nullopt;
}

void resizeEffect(SceneObject& effect, int customizeId, float divisor) {
    const auto constant = [divisor](float value) {
        // Rounds to four decimals and makes both ends of the range equal: 0.5 with a divisor of 3
        // becomes a constant 0.1667. Any random spread is lost, with size taken from the range's
        // lower end and speed from its upper.
        const float rounded = std::round(value / divisor * 1e4f) / 1e4f;
        return ParticleSystem::Range{rounded, rounded};
    };
    for (ParticleSystem* particles : effect.getAllInChildren<ParticleSystem>()) {
        particles->startSize = constant(particles->startSize.min);
        particles->startSpeed = constant(particles->startSpeed.max);
        particles->maxParticles /= 2;
    }
    if (SceneObject* overlay = effect.find("MeshEffect"); overlay && customizeId == kOverlayEffect) {
        overlay->setActive(false);
    }
}

/// Null when there is no such model.
SceneObject* mountModel(const std::string& path, SceneObject& mount, int layer) {
    const Template* source = Template::find(path);
    if (!source) return nullptr;
    SceneObject& model = instantiate(*source, &mount);
    // Pose and scale are relative to the mount, so the model sits exactly on it and follows the
    // weapon's own scale.
    model.setLocalPose(kZero, kNoRotation);
    model.setLocalScale(kOne);
    SceneObjectUtil::setSceneObjectChildLayer(&model, layer);
    return &model;
}

}  // namespace

CustomizeMgr& CustomizeMgr::getInstance() {
    static CustomizeMgr instance;
    return instance;
}

void CustomizeMgr::loadData() {
    // loadDataXml appends without clearing, so this test prevents duplicate rows. It also protects
    // the record pointers already handed out, which point into the vector and would dangle if it
    // grew.
    if (customizeList.empty()) loadDataXml();
}

void CustomizeMgr::loadDataXml() {
    readTable("customizes", [this](const Record& row) {
        CustomizePo& customize = customizeList.emplace_back(readCustomize(row));
        // Converted in the stored record, so shops and payment see the same price: 5 gold becomes
        // 50 banknotes.
        if (Main::isPC() && customize.buyType == BuyType::Gold) {
            customize.buyType = BuyType::Banknote;
            customize.price *= kBanknotesForGold;
        }
    });
}

const CustomizePo* CustomizeMgr::getCustomizeById(int id) const {
    // Returns the first row with the id, whatever its type. Id 0 occurs once for each type, so use
    // the overload with a type for it.
    const auto found = std::ranges::find(customizeList, id, &CustomizePo::id);
    return found == customizeList.end() ? nullptr : &*found;
}

const CustomizePo* CustomizeMgr::getCustomizeById(int id, CustomizeType type) const {
    const auto found = std::ranges::find_if(
        customizeList, [&](const CustomizePo& customize) { return customize.id == id && customize.type == type; });
    return found == customizeList.end() ? nullptr : &*found;
}

std::vector<const CustomizePo*> CustomizeMgr::getCustomizeListByType(CustomizeType type) const {
    std::vector<const CustomizePo*> records;
    for (const CustomizePo& customize : customizeList) {
        if (customize.type == type) records.push_back(&customize);
    }
    return records;
}

void CustomizeMgr::buyCustomize(const CustomizePo* customizePo) {
    PlayerDataVo& player = PlayerDataMgr::player();
    // Leaves before anything is charged, so buying the same record twice costs nothing more.
    if (!customizePo || player.ownsCustomize(customizePo->id)) return;
    player.buyCustomizeList.push_back(customizePo->id);
    PlayerDataMgr::getInstance().storeOfflinePurchases();
    WeaponMgr::pay(customizePo->buyType, customizePo->price);
    // Sent last, so that listeners already find the record among the player's purchases.
    MessagerMgr::getInstance().sendMessage(&getInstance(), MsgType::BUY_CUSTOMIZE_SUCCESS, customizePo);
}

void CustomizeMgr::setWeaponCamouflage(SceneObject* weapon, int customizeId) const {
    const CustomizePo* camouflage = getCustomizeById(customizeId, CustomizeType::Camo);
    // The texture is found before any mesh is touched, so a failure keeps the old look.
    const TexturePtr texture = camouflage && weapon ? Texture::find("Image/Customize/" + camouflage->file) : nullptr;
    if (!texture) return;
    for (SurfaceRenderer* mesh : dressableMeshes(*weapon, Scope::Spared)) mesh->material().set("_MainTex", texture);
}

void CustomizeMgr::setWeaponEffect(SceneObject* weapon, int customizeId, int layer, int playerID) {
    const CustomizePo* record = getCustomizeById(customizeId, CustomizeType::Effect);
    const Template* source = record && weapon ? Template::find("Prefab/Effect/PC Effects/" + record->file) : nullptr;
    if (!source) return;

    // Each mesh gets its own copy of the effect, because a copy is bound to one mesh and resized
    // for that mesh's scale.
    for (SurfaceRenderer* mesh : dressableMeshes(*weapon, Scope::Dressed)) {
        SceneObject& effect = instantiate(*source);
        SceneObjectUtil::setSceneObjectChildLayer(&effect, layer);
        if (const std::optional<float> divisor = effectDivisor(mesh->object())) {
            resizeEffect(effect, customizeId, *divisor);
        }
        effect.require<MeshEmitter>().bind(mesh->object());
        // Calls add to this list, so effects pile up on the weapon until the player's list is
        // cleared.
        weaponEffectListDic_[playerID].emplace_back(effect);
    }
}

void CustomizeMgr::setWeaponSight(SceneObject* weapon, int customizeId, int layer) {
    const CustomizePo* sight = getCustomizeById(customizeId, CustomizeType::Sight);
    SceneObject* mount = sight ? SceneObjectUtil::findChildByName(weapon, "SightRoot") : nullptr;
    if (!mount) return;
    if (SceneObject* model = mountModel("Prefab/Model/Sight/" + sight->file, *mount, layer)) {
        currSightObj_ = model;
        // Tells clearCurrSightObj whose iron sights to switch on again.
        sightedWeapon_ = weapon;
    }
    setAccessoriesIsShow(weapon, AccessoriesType::Machine, false);
}

void CustomizeMgr::setWeaponBarrel(SceneObject* weapon, int customizeId, int layer) {
    const CustomizePo* barrel = getCustomizeById(customizeId, CustomizeType::Barrel);
    SceneObject* mount = barrel ? SceneObjectUtil::findChildByName(weapon, "BarrelRoot") : nullptr;
    if (!mount) return;
    if (SceneObject* model = mountModel("Prefab/Model/Barrel/" + barrel->file, *mount, layer)) currBarrelObj_ = model;
}

void CustomizeMgr::setWeaponLowShader(SceneObject* weapon, std::string_view shaderName) {
    if (!weapon) return;
    std::vector<SurfaceRenderer*> meshes = dressableMeshes(*weapon, Scope::Spared);
    // The arms are fetched by name because dressableMeshes passes over skins without the body tag.
    // An arm found both ways just gets the same shader twice.
    for (const char* arm : {"Left", "Right"}) {
        if (auto* skin = weapon->get<SkinnedMeshRenderer>(arm)) meshes.push_back(skin);
    }
    for (SurfaceRenderer* mesh : meshes) mesh->material().setShader(shaderName);
}

void CustomizeMgr::setAccessoriesIsShow(SceneObject* weapon, AccessoriesType accessoriesType, bool isShow) {
    if (!weapon) return;
    for (const WeaponAccessoriesTag* tag : weapon->getAllInChildren<WeaponAccessoriesTag>()) {
        SurfaceRenderer* mesh = tag->object().get<SurfaceRenderer>();
        if (!mesh || tag->accessoriesType != accessoriesType) continue;
        // In battle the whole object is switched, so collectShownParts then skips a hidden part.
        // Elsewhere only its renderer is switched, and the part can still be dressed while unseen.
        if (SceneController::instance) {
            mesh->object().setActive(isShow);
        } else {
            mesh->setEnabled(isShow);
        }
    }
}

void CustomizeMgr::clearWeaponEffectByPlayerID(int playerID) {
    // The list is moved out first, leaving an empty one under the id. Handles are tested because
    // an effect may be gone already.
    for (const Handle<SceneObject>& effect : std::exchange(weaponEffectListDic_[playerID], {})) {
        if (effect) effect->destroy();
    }
}

void CustomizeMgr::clearWeaponEffectListDic() {
    for (const auto& [playerID, effects] : weaponEffectListDic_) {
        // Lists are emptied here and their entries erased afterwards, since erasing inside the
        // loop would invalidate its iterator. With players 0, 3 and 7, the entries of 3 and 7 go,
        // and that of 0 stays if it holds effects.
        if (playerID != kLocalPlayer) clearWeaponEffectByPlayerID(playerID);
    }
    std::erase_if(weaponEffectListDic_, [](const auto& entry) { return entry.second.empty(); });
}

void CustomizeMgr::clearCurrSightObj() {
    if (!currSightObj_) return;
    // The weapon may have been destroyed since; the null it then yields is ignored by the callee.
    setAccessoriesIsShow(sightedWeapon_.get(), AccessoriesType::Machine, true);
    currSightObj_->destroyNow();
}

void CustomizeMgr::clearCurrBarrelObj() {
    if (currBarrelObj_) currBarrelObj_->destroyNow();
}

}  // namespace qv
