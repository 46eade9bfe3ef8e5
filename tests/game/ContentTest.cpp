// The content holds together: every template and scene loads, and whatever the tables, the templates and the code name
// is there, with its clips, in every language and in some font.
#include <algorithm>
#include <regex>
#include <set>

#include "engine/animation/ClipPlayer.h"
#include "engine/assets/Model.h"
#include "engine/audio/Sound.h"
#include "engine/core/Content.h"
#include "engine/core/Fields.h"
#include "engine/core/Scenes.h"
#include "engine/core/Text.h"
#include "engine/core/World.h"
#include "engine/data/Xml.h"
#include "engine/navigation/NavObstacle.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/Surface.h"
#include "engine/ui/Font.h"
#include "game/battle/BattleMgr.h"
#include "game/foundation/Main.h"
#include "game/foundation/data/LanguageType.h"
#include "game/foundation/data/PlayerDataMgr.h"
#include "game/foundation/ui/LocalizationLabel.h"
#include "kit/damage/Damageable.h"
#include "kit/inventory/ItemPickup.h"
#include "net/NetworkView.h"
#include "tests/support/EngineTest.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

/// Content that is still being made. Each entry goes as its content arrives: a listed gap that is there after all
/// fails the test as well.
const std::set<std::string, std::less<>> kKnownGaps = {};

/// The places `{0}`, `{1}` ... that a text holds.
std::multiset<std::string> placesOf(const std::string& text) {
    static const std::regex place(R"re(\{\d\})re");
    // A multiset ignores the order, which a translation may change, but keeps the count: "{1} of
    // {0}" equals "{0} of {1}", while "{0} {0}" differs from "{0}".
    std::multiset<std::string> places;
    for (auto match = std::sregex_iterator(text.begin(), text.end(), place); match != std::sregex_iterator(); ++match)
        places.insert(match->str());
    return places;
}

using Texts = std::map<std::string, std::string, std::less<>>;

// Reads entries exactly two levels down, inside the containers under the root. Elements with other
// names are passed over, and of two entries with the same name the later one wins.
Texts textsOf(std::string_view language) {
    const fs::path file = content::require(fmt::format("Texts/LocalizationText_{}", language), ".xml");
    const XmlElement root = parseXml(content::readFile(file), file.string());
    Texts texts;
    for (const XmlElement& container : root.children) {
        for (const XmlElement& entry : container.children) {
            if (entry.name == "TextKey") texts[entry.attributes.text("name")] = entry.text;
        }
    }
    return texts;
}

/// Every language's texts, read once.
const std::map<std::string, Texts>& allTexts() {
    // Initialised on the first call and shared by the tests of this program, so callers may keep
    // references into it.
    static const std::map<std::string, Texts> texts = [] {
        std::map<std::string, Texts> read;
        for (const char* language : kLanguageNames) read[language] = textsOf(language);
        return read;
    }();
    return texts;
}

/// The rows of a table, each as its attributes.
std::vector<std::map<std::string, std::string>> rowsOf(std::string_view table, std::string_view root = {}) {
    std::vector<std::map<std::string, std::string>> rows;
    const fs::path file = content::require(fmt::format("Config/{}", table), ".xml");
    const XmlElement document = parseXml(content::readFile(file), file.string());
    // An expectation and not an assertion, because an assertion returns without a value and this
    // function has one to give. An empty `root` leaves the document's name unchecked.
    EXPECT_TRUE(root.empty() || document.name == root) << table;
    for (const XmlElement& row : document.children) {
        std::map<std::string, std::string> fields;
        // Copied out, since the parsed document ends with this function.
        for (const auto& [name, value] : row.attributes.fields()) fields[name] = value;
        rows.push_back(std::move(fields));
    }
    return rows;
}

/// The game's and the kit's code, which name text keys, sounds and music by literals.
std::string allCode() {
    std::string code;
    const fs::path root = content::sourceFolder().parent_path();
    for (const char* folder : {"game", "kit"}) {
        // The directory's order is unspecified, so callers may rely on what the text contains but
        // not on the order of the files in it.
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            if (entry.path().extension() == ".cpp" || entry.path().extension() == ".h")
                code += content::readFile(entry.path());
        }
    }
    return code;
}

/// The first group of every match.
std::vector<std::string> matchesIn(const std::string& text, const std::string& pattern) {
    // The pattern needs a group of its own, as group 1 is what gets returned; without one each
    // match would give an empty string. The iterators refer to both `text` and `expression`, which
    // therefore stay alive for the whole loop.
    const std::regex expression(pattern);
    std::vector<std::string> found;
    for (auto match = std::sregex_iterator(text.begin(), text.end(), expression); match != std::sregex_iterator();
         ++match)
        found.push_back((*match)[1].str());
    return found;
}

/// Text keys that the code passes as literals, alone or in tables of keys.
std::set<std::string> keysInCode(const std::string& code) {
    std::set<std::string> keys;
    // The quote must be followed by a comma or a closing bracket, which leaves out keys put
    // together at run time: `GetText("Tips_" + id)` is not taken, `GetText("Ok")` is.
    for (const std::string& key : matchesIn(code, R"re((?:GetText|Format)\("([^"]+)"[,)])re")) keys.insert(key);
    // Two passes: the outer pattern takes the whole text between the braces of an array such as
    // `kModeKeys[] = {"A", "B"}`, over several lines if need be, and the inner one takes each
    // literal out of it.
    for (const std::string& list : matchesIn(code, R"re(k\w*(?:Keys|Names)\[\] = \{([^}]*)\})re")) {
        for (const std::string& key : matchesIn(list, R"re("([^"]+)")re")) keys.insert(key);
    }
    return keys;
}

/// Sounds and music that the code plays by name.
std::set<std::string> soundsInCode(const std::string& code) {
    std::set<std::string> sounds;
    for (const std::string& name : matchesIn(code, R"re(playUISound\("([^"]+)")re")) sounds.insert("Audio/UI/" + name);
    // A call with two literals names one file in two parts. The pair is matched whole, then its
    // strings are joined with nothing between: "Audio/Door/" and "Open" give "Audio/Door/Open".
    for (const std::string& call : matchesIn(code, R"re(playSound\(("Audio/[^"]+", "[^"]+")\))re"))
        sounds.insert(join(matchesIn(call, R"re("([^"]+)")re"), ""));
    for (const std::string& name : matchesIn(code, R"re(kMenuMusic = "([^"]+)")re"))
        sounds.insert("Audio/Music/" + name);
    return sounds;
}

/// Whether a path that a template or table holds names something there is; a template must load, too.
bool resourceExists(const std::string& path) {
    if (path.starts_with("Prefab/") && content::find(path, ".yaml")) {
        try {
            // A template that exists but cannot be read throws here, which counts as missing, so
            // that the caller's check fails with the path's name and the other checks go on.
            return Template::find(path) != nullptr;
        } catch (const std::exception&) {
            return false;
        }
    }
    // The extension is not part of a path in the content, so the known ones are tried in turn. A
    // "Prefab/" path without a .yaml file also comes here and may still be a file of another kind.
    for (const char* extension : {".yaml", ".wav", ".png", ".glb", ".xml"}) {
        if (content::find(path, extension)) return true;
    }
    return false;
}

const std::regex& resourcePath() {
    // Used to match a whole text, so the folder must stand at its start and something must follow
    // the slash. Excluding newlines keeps out longer passages that merely begin like a path.
    static const std::regex path("(Prefab|Audio|Image|Model|Texture|Animation|Map)/[^\\n]+");
    return path;
}

/// Every text in a description that looks like the path of a resource.
void pathsIn(const Data& data, std::set<std::string>& paths) {
    // Recurses through lists and through the values of maps, but does not look at the keys. Data
    // of no such kind adds nothing.
    if (data.isScalar()) {
        if (std::regex_match(data.text(), resourcePath())) paths.insert(data.text());
    } else if (data.isList()) {
        for (const Data& item : data.items()) pathsIn(item, paths);
    } else if (data.isMap()) {
        for (const auto& entry : data.entries()) pathsIn(entry.second, paths);
    }
}

// Takes the paths from all the values given to a component, including those that a later
// description overrides, so a stale path is found even if the built object would not use it.
void pathsIn(const ObjectDef& object, std::set<std::string>& paths) {
    for (const ComponentDef& component : object.components) {
        for (const Data& values : component.values) pathsIn(values, paths);
    }
    for (const ObjectDef& child : object.children) pathsIn(child, paths);
}

/// The names of the children of the object that the path of names leads to from the template's root.
std::set<std::string, std::less<>> childNames(const std::string& templatePath,
                                              const std::vector<std::string_view>& path) {
    // Walks down one name at a time, taking the first child that matches. An empty path stays at
    // the root; a name that leads nowhere gives an empty set, so the caller's lookups fail one by
    // one with their own messages.
    const ObjectDef* object = &Template::load(templatePath).root();
    for (const std::string_view name : path) {
        const auto child = std::ranges::find(object->children, name, &ObjectDef::name);
        if (child == object->children.end()) return {};
        object = &*child;
    }
    std::set<std::string, std::less<>> names;
    for (const ObjectDef& child : object->children) names.insert(child.name);
    return names;
}

/// The last value that a description gives a field of a component of that class.
std::string fieldOf(const ObjectDef& object, std::string_view type, std::string_view field) {
    // Later descriptions overwrite earlier ones. The result is empty if none gives the field, even
    // where the class itself has a default, and callers take empty to mean "not set".
    std::string value;
    for (const ComponentDef& component : object.components) {
        if (!component.type || component.type->name() != type) continue;
        for (const Data& values : component.values) {
            if (values.isMap() && values[field] && values[field].isScalar()) value = values[field].text();
        }
    }
    return value;
}

/// Templates that are only ever built inside another, which checks them there.
const std::set<std::string, std::less<>> kPartsOnly = {"Prefab/Model/Player/Weapon", "Prefab/Model/Player/Weapons"};

// Keeps account of what the content should hold. The checks go through `expectThere`, which notes
// each subject as checked and, where it applies, as missing; the destructor then compares these
// notes with the known gaps. A subject is a free name, either a resource path or a path with a
// part after a colon, and an entry in the known gaps must be spelled exactly like it.
class ContentTest : public EngineTest {
protected:
    ContentTest() {
        // The managers live for the whole program: the scenes are seen here as at a first start, before any login
        // and before any choice of a mode, which the lobby would make before it loads its hangar.
        PlayerDataMgr::getInstance() = {};
        BattleMgr::getInstance() = {};
        Main::configure(BuildSettings{});
        // Has to follow the resets above, which would throw away the settings loaded here.
        PlayerDataMgr::getInstance().loadSettingData();
    }

    ~ContentTest() override {
        // A gap that this test did not look at says nothing about whether it is filled, so it is
        // passed over. One that was found once but missing another time still counts as missing.
        for (const std::string& gap : checked_) {
            if (kKnownGaps.contains(gap) && !missing_.contains(gap))
                ADD_FAILURE() << gap << " is there now: take it off the known gaps";
        }
    }

    /// Fails unless `present`, or the subject is a known gap.
    void expectThere(const std::string& subject, bool present, std::string_view problem) {
        // Noted before the early return, because the destructor needs to know of subjects that are
        // present too.
        checked_.insert(subject);
        if (present) return;
        missing_.insert(subject);
        if (!kKnownGaps.contains(subject)) ADD_FAILURE() << subject << ": " << problem;
    }

    void expectResource(const std::string& path, std::string_view user) {
        expectThere(path, resourceExists(path), fmt::format("missing, and {} names it", user));
    }

    /// Builds the template or scene, and destroys it again; what goes wrong is a failure of its subject.
    void load(const std::string& subject, const std::function<void()>& build) {
        // The count runs on through the whole program, so what this build logs is the difference
        // between after and before.
        const int errors = log::errorCount();
        std::string failure;
        try {
            build();
        } catch (const std::exception& error) {
            failure = error.what();
        }
        const int logged = log::errorCount() - errors;
        // Logged errors fail the subject even if nothing was thrown; if something was, both appear
        // in the one message.
        if (logged > 0) failure += fmt::format(" ({} errors logged)", logged);
        // The errors of a known gap are added to the number that the fixture expects, so that they
        // do not fail the test a second way.
        if (kKnownGaps.contains(subject)) expectedErrors += logged;
        expectThere(subject, failure.empty(), failure);
    }

    // Labels on inactive objects count as well, since they may be shown later. A key used in
    // several places keeps the name of the last object seen with it.
    void collectKeys(SceneObject& object) {
        for (LocalizationLabel* label : object.getAllInChildren<LocalizationLabel>(Inactive::Include)) {
            if (!label->key.empty()) usedKeys[label->key] = object.name();
        }
    }

    // From text key to the name of an object that shows it, which serves the failure message.
    std::map<std::string, std::string> usedKeys;

private:
    std::set<std::string> checked_;
    std::set<std::string> missing_;
};

TEST_F(ContentTest, EveryTemplateAndSceneLoadsWithAllThatItNames) {
    std::vector<std::string> templates = content::list("Prefab", ".yaml");
    std::ranges::copy(content::list("UI", ".yaml"), std::back_inserter(templates));
    // Without this, a wrong folder would give an empty list and the loop below would pass without
    // checking anything.
    ASSERT_GT(templates.size(), 100u);
    for (const std::string& path : templates) {
        load(path, [&] {
            std::set<std::string> paths;
            // Read from the description before anything is built, so that the missing resources
            // are named even if the build then throws.
            pathsIn(Template::load(path).root(), paths);
            for (const std::string& named : paths) expectResource(named, path);
            // Leaves after its paths have been checked; such a part is not built on its own.
            if (kPartsOnly.contains(path)) return;
            SceneObject& object = instantiate(path);
            collectKeys(object);
            // Destroyed at once, so that the next template is built without this one around.
            object.destroyNow();
        });
    }

    // These three are loaded whether or not the table lists them; the set keeps a scene from being
    // loaded twice.
    std::set<std::string> scenes = {"Start", "Main", "MP_Hangar_Menu"};
    for (const auto& row : rowsOf("scenes")) scenes.insert(row.at("scene"));
    for (const std::string& scene : scenes) {
        const std::string subject = "Scenes/" + scene;
        if (!Scenes::exists(scene)) {
            expectThere(subject, false, "missing");
            continue;
        }
        load(subject, [&] {
            Scenes::load(scene);
            // One step lets the scene run while `load` is still counting, so errors from its first
            // frame are laid to this scene.
            step();
            for (SceneObject* root : World::roots()) collectKeys(*root);
        });
    }

    // Comes last because both loops above add to the keys; each key is looked up once per
    // language, however many labels use it.
    for (const auto& [key, user] : usedKeys) {
        for (const auto& [language, texts] : allTexts())
            EXPECT_TRUE(texts.contains(key)) << "the key \"" << key << "\" of " << user << " is not in " << language;
    }
}

TEST_F(ContentTest, ViewsHaveTheChildrenThatTheirCodeNames) {
    const fs::path root = content::sourceFolder().parent_path();
    // Both counts guard the patterns below: if the code came to be written another way, the
    // searches would find nothing and the test would pass empty.
    int views = 0;
    int paths = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root / "game")) {
        if (entry.path().extension() != ".h") continue;
        const auto declared = matchesIn(content::readFile(entry.path()), R"re(kTemplate = "([^"]+)")re");
        // A header that declares no template is no view, and a template that is not found has no
        // children to search.
        if (declared.empty() || !Template::find(declared.front())) continue;
        // The view's code: its own file, and those that carry on from it, such as "BattleViewOptions.cpp".
        std::string code;
        for (const auto& file : fs::directory_iterator(entry.path().parent_path())) {
            const std::string name = file.path().filename().string();
            if (file.path().extension() == ".cpp" && name.starts_with(entry.path().stem().string()))
                code += content::readFile(file.path());
        }
        SceneObject& view = instantiate(declared.front());
        ++views;
        // The first pattern wants the closing bracket right after the literal, the second allows
        // further arguments, such as the handler of the click. The captured text is a path from
        // the view's root.
        for (const char* pattern : {R"re(\bpart<[^>]+>\("([^"]+)"\))re", R"re(\bonClick\("([^"]+)")re"}) {
            for (const std::string& path : matchesIn(code, pattern)) {
                ++paths;
                EXPECT_TRUE(view.find(path)) << declared.front() << " has no \"" << path << "\", which "
                                             << entry.path().stem().string() << " reaches for";
            }
        }
        view.destroyNow();
    }
    EXPECT_GT(views, 10);
    EXPECT_GT(paths, 50);
}

TEST_F(ContentTest, TablesAndCodeNameOnlyWhatThereIs) {
    const std::string code = allCode();
    for (const std::string& sound : soundsInCode(code)) expectResource(sound, "the code");
    // Takes complete paths alone. A literal that ends in a slash, holds braces for formatting or
    // is followed by a plus is only part of a name: "Image/Icon/IAP/" is skipped,
    // "Prefab/Level/Breakable" is checked.
    for (const std::string& path :
         matchesIn(code, R"re("((?:Prefab|Image|Audio|Model|Config)/[^"<>{}]*[^"<>{}/])"(?!\s*\+))re"))
        expectResource(path, "the code");

    const ObjectDef& rig = Template::load("Prefab/Model/Player/MainPlayerMobile").root();
    // From a weapon's index to its object in the rig. The pointers lead into the template's own
    // description and are good as long as that is.
    std::map<int, const ObjectDef*> positions;
    // A std::function, since the search calls itself by name for the children. An object whose
    // description gives no index is passed over, but its children are still searched.
    const std::function<void(const ObjectDef&)> findWeapons = [&](const ObjectDef& object) {
        if (const std::string index = fieldOf(object, "qx_FPWeapon", "index"); !index.empty())
            positions[std::stoi(index)] = &object;
        for (const ObjectDef& child : object.children) findWeapons(child);
    };
    findWeapons(rig);

    auto weapons = rowsOf("weapons", "weapons");
    EXPECT_GE(weapons.size(), 24u);
    // Joined to the same list, so the weapons of both tables go through the same checks; the least
    // number above is asked of the first table alone.
    std::ranges::copy(rowsOf("weapons_steam", "weapons"), std::back_inserter(weapons));
    const auto switcherItems = childNames("Prefab/UI/UIRootMobile", {"WeaponSwitcher", "Scroller", "Items"});
    const auto heldItems = childNames("Prefab/Model/Held/All", {});
    for (const auto& weapon : weapons) {
        const std::string& model = weapon.at("model");
        const std::string& item = weapon.at("itemId");
        // The part after the colon is a child's name, so this subject stands for one item in the
        // list and not for the whole template.
        expectThere("Prefab/UI/UIRootMobile:WeaponSwitcher/Scroller/Items/" + item, switcherItems.contains(item),
                    "the touch weapon switcher shows nothing for weapon " + weapon.at("id"));
        expectThere("Prefab/Model/Held/All:" + item, heldItems.contains(item),
                    "soldiers and avatars cannot hold weapon " + weapon.at("id"));
        for (const char* folder : {"Image/Icon/Weapon/Icon/", "Image/Icon/Weapon/WhiteIcon/"})
            expectResource(folder + weapon.at("icon"), "weapon " + weapon.at("id"));
        for (const char* folder : {"Prefab/Model/Weapon/", "Prefab/Model/Held/", "Prefab/Model/Arms/"})
            expectResource(folder + model, "weapon " + weapon.at("id"));
        // The weapon's id in the table is the index in the rig. Without a match there is no
        // description to read the arms and clips from, hence the `continue` below.
        const auto position = positions.find(std::stoi(weapon.at("id")));
        if (position == positions.end()) {
            ADD_FAILURE() << "the player's rig has no weapon at " << weapon.at("id");
            continue;
        }
        const ObjectDef& held = *position->second;
        const std::string arms = fieldOf(held, "qx_FPWeapon", "viewLook");
        // These three are asked of every weapon. A shotgun adds the three stages of its reload;
        // another weapon adds its single reload clip if its description names one.
        std::vector<std::string> clips = {"Idle02", "Wield", "Fire"};
        if (fieldOf(held, "qx_FPWeapon", "AnimationType") == "Shotgun") {
            clips.insert(clips.end(), {"ReloadStart", "ReloadInsert", "ReloadEnd"});
        } else if (const std::string reload = fieldOf(held, "qx_FPWeaponReloader", "AnimationReload");
                   !reload.empty()) {
            clips.push_back(reload);
        }
        // Without a template for the arms there is nothing to build and no clip to look for.
        if (!Template::find(arms)) continue;
        SceneObject& view = instantiate(arms);
        // May be null if the arms have no player; then each clip below is reported as missing.
        const ClipPlayer* player = view.getInChildren<ClipPlayer>(Inactive::Include);
        for (const std::string& clip : clips) {
            expectThere(fmt::format("{}:{}", arms, clip), player && player->hasClip(clip),
                        "the weapon " + weapon.at("id") + " plays this clip, which its arms lack");
        }
        view.destroyNow();
    }

    for (const auto& scene : rowsOf("scenes")) {
        expectResource("Image/Icon/Scene/" + scene.at("icon"), "the scene table");
        expectResource("Audio/Music/" + scene.at("music"), "the scene table");
        // One field lists several skins: "A|B" asks for "MPA(Remote)" and "MPB(Remote)".
        for (const std::string& skin : split(scene.at("playerPrefab"), '|'))
            expectResource(fmt::format("Prefab/Model/Player/Remote/MP{}(Remote)", skin), "the scene table");
    }
    // From the type in the table to the folder of its files. A type that is not listed here makes
    // `at` throw, which fails the test, so a new type needs its folder added.
    const std::map<std::string, std::string> customizeFolders = {{"1", "Image/Customize/"},
                                                                 {"2", "Prefab/Effect/PC Effects/"},
                                                                 {"3", "Prefab/Model/Sight/"},
                                                                 {"4", "Prefab/Model/Barrel/"}};
    for (const auto& customize : rowsOf("customizes")) {
        // Row 0 and rows without a file name nothing to look for.
        if (customize.at("id") == "0" || customize.at("file").empty()) continue;
        expectResource(customizeFolders.at(customize.at("type")) + customize.at("file"), "the customization table");
        expectResource("Image/Icon/Customize/" + customize.at("file"), "the customization table");
    }
    for (const auto& item : rowsOf("shopitems")) expectResource("Image/Icon/IAP/" + item.at("icon"), "the shop");
    for (const auto& monster : rowsOf("monsters"))
        expectResource("Prefab/Model/Monster/" + monster.at("file"), "the monster table");
    const Data items = Data::load(content::require("Config/items", ".yaml"));
    for (const auto& [name, item] : items.entries()) {
        for (const char* field : {"icon", "look"}) {
            // Both fields may be left out, but one that is given must lead to something.
            if (item[field]) expectResource(item[field].text(), "the item " + name);
        }
    }
    // Counts through the numbers from Concrete to Flesh, so the surfaces must have consecutive
    // values in between. One placed outside these two would go unchecked.
    for (int kind = static_cast<int>(Surface::Concrete); kind <= static_cast<int>(Surface::Flesh); ++kind) {
        const Surface surface = static_cast<Surface>(kind);
        const std::string_view name = nameOf(surface);
        // Asks for the sound numbered 1 of each kind, such as "Audio/Impact/" followed by the
        // surface's name and "1"; further numbers are not checked.
        for (const char* folder : {"Audio/Impact/", "Audio/Footstep/"})
            expectResource(fmt::format("{}{}1", folder, name), "a bullet or a step on that surface");
        expectResource(fmt::format("Prefab/Effect/Impact{}", name), "a bullet on that surface");
        // Water and bodies keep no holes.
        if (surface != Surface::Water && surface != Surface::Flesh)
            expectResource(fmt::format("Prefab/Effect/Hole{}", name), "a bullet on that surface");
    }
    for (const auto& insect : rowsOf("insects"))
        expectResource("Prefab/Model/Npc/Insect/" + insect.at("file"), "the insect table");
}

TEST_F(ContentTest, TheMapsHoldEveryKindOfLevelObject) {
    // Each kind by the class that makes it; a plain body and a breakable prop by exactly that class.
    const std::map<std::string, std::string> kinds = {
        {"qx_Climb", "ladder"},
        {"Door", "door"},
        {"Football", "ball"},
        {"TestRot", "rotating prop"},
        {"ScrollUV", "scrolling prop"},
        {"SmokeSensorAnim", "smoke detector"},
        {"qx_MPMovingPlatform", "moving platform"},
        {"PlatformSwitch", "platform switch"},
        {"qx_MPRigidbody", "plain body"},
        {"qx_MPPushableRigidbody", "pushable body"},
        {"qx_DamageHandler", "breakable prop"},
        {"Npc", "companion"},
    };
    // Gathered over all the maps, as no single one must hold every kind, whereas a weapon and
    // ammunition are asked of each map.
    std::set<std::string> found;
    std::set<int> monsterTypes;
    for (const auto& row : rowsOf("scenes")) {
        const std::string& scene = row.at("scene");
        // Taken from the table before the scene is looked for, so a scene that does not exist
        // still counts here.
        monsterTypes.insert(std::stoi(row.at("refMonsterType")));
        if (!Scenes::exists(scene)) continue;
        Scenes::load(scene);
        step();
        bool weapon = false;
        bool ammunition = false;
        for (SceneObject* root : World::roots()) {
            for (Component* component : root->getAllInChildren<Component>(Inactive::Include)) {
                // Whatever lies under this root is left out of all the checks below.
                if (root->name() == "Agents") continue;
                // The exact class name, so a derived class does not stand in for its base. The
                // casts below do accept derived classes.
                found.insert(component->className());
                if (const auto* pickup = dynamic_cast<const ItemPickup*>(component); pickup && pickup->Type) {
                    // A pickup of a unit bank counts as the weapon, one of a unit as its
                    // ammunition. A pickup without a type counts as neither.
                    weapon |= pickup->Type->isUnitBank();
                    ammunition |= pickup->Type->isUnit();
                }
                // Online the master alone breaks a prop, and tells the others through the view of the root of what
                // broke.
                if (component->className() == "qx_DamageHandler") {
                    // Both must hold: the prop is its own root, and the network view sits on that
                    // same object.
                    SceneObject& prop = component->object();
                    EXPECT_TRUE(&prop.root() == &prop && prop.get<net::NetworkView>())
                        << scene << ": the breakable " << prop.name() << " would break on the master's screen alone";
                }
                const auto* body = dynamic_cast<const RigidBody*>(component);
                // A kinematic body is not pushed about by the physics, so it is exempt, as are
                // bodies outside the level's objects.
                if (body && !body->kinematic() && root->name() == "LevelObjects") {
                    EXPECT_TRUE(body->object().get<NavObstacle>())
                        << scene << ": the loose " << body->object().name() << " is no obstacle to walkers";
                }
            }
        }
        EXPECT_TRUE(weapon) << scene << " has no weapon to pick up";
        EXPECT_TRUE(ammunition) << scene << " has no ammunition to pick up";
    }
    for (const auto& [type, kind] : kinds) EXPECT_TRUE(found.contains(type)) << "no map has a " << kind;
    // An exact match: the scenes must use both types and no other.
    EXPECT_EQ(monsterTypes, (std::set<int>{0, 1}));
}

TEST_F(ContentTest, OnlyTheIslandsLeavesSwayFromStillStemsToFreeTips) {
    for (const auto& row : rowsOf("scenes")) {
        const std::string& scene = row.at("scene");
        if (!content::find("Map/" + scene, ".glb")) continue;
        SCOPED_TRACE(scene);
        // Started at the opposite ends, so that the first vertex replaces them. If nothing sways
        // on the island they stay as they are and fail the limits below.
        float stillest = 1, freest = 0;
        int swaying = 0;
        for (const Model::Node& node : Model::load("Map/" + scene).nodes) {
            for (size_t i = 0; i < node.materials.size(); ++i) {
                const MaterialValues& values = node.materials[i]->values;
                if (values.sway <= 0) continue;
                // Counts sections of a mesh, not nodes: one node can add several, one for each
                // swaying material.
                ++swaying;
                // Solid surfaces keep still: a cut-out leaf is all that moves.
                EXPECT_GT(values.cutoff, 0) << node.name << " sways though it is solid";
                // Materials and sections go by the same index; `at` throws if a mesh has fewer
                // sections than its node has materials.
                const Mesh::Section& section = node.mesh->sections.at(i);
                for (uint32_t k = section.firstIndex; k < section.firstIndex + section.indexCount; ++k) {
                    // The vertex colour's alpha, brought from 0..255 to 0..1. The limits below
                    // thus ask for some vertex at 12 or less (12 / 255 = 0.047) and some at 243 or
                    // more (0.953).
                    const float alpha = node.mesh->colors.at(node.mesh->indices[k]).a / 255.f;
                    stillest = std::min(stillest, alpha);
                    freest = std::max(freest, alpha);
                }
            }
        }
        if (scene != "TropicalIsland") {
            EXPECT_EQ(swaying, 0) << "only the island's battle shows a wind";
            continue;
        }
        EXPECT_GE(swaying, 3);
        EXPECT_LT(stillest, 0.05f) << "stems that join a trunk or the ground would tear away";
        EXPECT_GT(freest, 0.95f);
    }
}

TEST_F(ContentTest, TheBreakablePropGoesToPiecesAtOneShot) {
    SceneObject& prop = instantiate("Prefab/Level/Breakable");
    // A handle and not the reference, since the prop should be gone after the steps; the handle
    // then tests false, while `prop` may no longer be used.
    const Handle<SceneObject> whole = &prop;
    // The prop among them, so as many again means that something took its place.
    const std::size_t before = World::roots().size();
    Collider* collider = prop.get<Collider>();
    ASSERT_TRUE(collider);
    // Looks for what takes the damage by way of the collider, as a bullet would, and not on the
    // prop directly, so a broken link between the two shows up here.
    Damageable* handler = Damageable::GetDamageHandlerOfCollider(*collider);
    ASSERT_TRUE(handler) << "a bullet that meets the prop finds nothing to hurt";
    handler->Damage(Tenths(10));
    step(2);
    EXPECT_FALSE(whole) << "a hit of 10, less than any gun deals, leaves the prop whole";
    // With 5 roots before, losing the prop leaves 4, so at least one new root must have appeared
    // to reach 5 again.
    EXPECT_GE(World::roots().size(), before) << "it leaves no pieces";
}

TEST(ContentSounds, NoSoundClips) {
    const std::vector<std::string> sounds = content::list("Audio", ".wav");
    ASSERT_GT(sounds.size(), 100u);
    for (const std::string& path : sounds) {
        const std::string bytes = Sound::load(path).readSamples();
        int loudest = 0;
        // Two bytes to a sample. Written as `at + 1 < size`, the condition also holds for an empty
        // sound, where `size - 1` would wrap round, and it leaves out an odd last byte.
        for (std::size_t at = 0; at + 1 < bytes.size(); at += 2) {
            // Low byte first. The casts to unsigned keep a byte above 127 from spreading its sign
            // over the other: 0x18 and 0xFC make 0xFC18, which is -1000.
            const auto sample = static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[at]) |
                                                          static_cast<std::uint8_t>(bytes[at + 1]) << 8);
            // Taken as an int, in which even -32768 has a positive counterpart; it gives 32768 and
            // fails the limit below like 32767 does.
            loudest = std::max(loudest, std::abs(int{sample}));
        }
        EXPECT_LT(loudest, 32767) << path << " reaches full scale";
        // A sound without samples ends up here too, with a loudest value of 0.
        EXPECT_GT(loudest, 1000) << path << " is all but silent";
    }
}

TEST(ContentTexts, EveryLanguageHasEveryKeyWithTheSamePlaces) {
    const Texts& english = allTexts().at("en");
    ASSERT_GT(english.size(), 100u);
    for (const auto& [language, texts] : allTexts()) {
        // Counts the texts that are word for word the English ones, for the share checked at the
        // end.
        int asInEnglish = 0;
        for (const auto& [key, text] : english) {
            const auto found = texts.find(key);
            if (found == texts.end()) {
                ADD_FAILURE() << language << " lacks \"" << key << '"';
                continue;
            }
            EXPECT_FALSE(found->second.empty()) << language << " leaves \"" << key << "\" empty";
            // Compares which places occur and how often, so a translation may move them about but
            // not drop or double one.
            EXPECT_EQ(placesOf(found->second), placesOf(text)) << language << " \"" << key << '"';
            asInEnglish += found->second == text;
        }
        // The other direction: the loop above goes by the English keys and would not notice one
        // that is left over in this language.
        for (const auto& [key, text] : texts) {
            EXPECT_TRUE(english.contains(key)) << language << " has \"" << key << "\", which English lacks";
        }
        // Names of weapons and such stay; most else is translated.
        if (language != "en") {
            // Fewer than a quarter may be the same: of 400 keys, at most 99. The signed size
            // matches the signed count.
            EXPECT_LT(asInEnglish * 4, std::ssize(english)) << language << " is mostly English";
        }
    }
}

TEST(ContentTexts, TheKeysOfTheTablesAndTheCodeAreInEveryLanguage) {
    // From key to one of its users, for the message. Where several use the same key, the last to
    // be entered is named.
    std::map<std::string, std::string> used;
    for (const std::string& key : keysInCode(allCode())) used[key] = "the code";
    for (const auto& weapon : rowsOf("weapons")) used[weapon.at("name")] = "the weapon table";
    for (const auto& customize : rowsOf("customizes")) used[customize.at("name")] = "the customization table";
    for (const auto& scene : rowsOf("scenes")) {
        // The icon's name serves as a text key as well, and so do the names of the skins, taken
        // apart at the bars as for their templates.
        used[scene.at("icon")] = "the scene table";
        for (const std::string& skin : split(scene.at("playerPrefab"), '|')) used[skin] = "the scene table";
    }
    for (const auto& monster : rowsOf("monsters")) used[monster.at("name")] = "the monster table";
    for (const auto& task : rowsOf("tasks")) used[task.at("name")] = "the task table";
    for (const auto& item : rowsOf("shopitems")) used[item.at("name")] = "the shop";
    // The code puts these keys together from the prefix and the tip's id, so the search for
    // literals cannot find them.
    for (const auto& tip : rowsOf("tiploadings")) used["Tips_" + tip.at("id")] = "the tip table";
    const Data items = Data::load(content::require("Config/items", ".yaml"));
    for (const auto& entry : items.entries()) {
        if (entry.second["DisplayName"]) used[entry.second["DisplayName"].text()] = "the item table";
    }
    // Guards against tables or patterns that yield next to nothing, which would let the loop below
    // pass with little checked.
    ASSERT_GT(used.size(), 50u);
    for (const auto& [key, user] : used) {
        for (const auto& [language, texts] : allTexts())
            EXPECT_TRUE(texts.contains(key)) << "the key \"" << key << "\" of " << user << " is not in " << language;
    }
}

TEST(ContentTexts, SomeFontHasEveryCharacter) {
    for (const auto& [language, texts] : allTexts()) {
        // Collects the characters of the whole language first, so that one failure lists them
        // together, each once however often it occurs.
        std::set<char32_t> lacking;
        for (const auto& [key, text] : texts) {
            for (const char32_t character : decodeUtf8(text)) {
                // A line break is not drawn, so no font needs a glyph for it.
                if (character == '\n') continue;
                // Texts are not tied to a face here, so a character must be found for all three;
                // failing in one is enough to be listed. A glyph without a typeface is how the
                // lookup says that it found none.
                for (const ui::Face face : {ui::Face::Body, ui::Face::Bold, ui::Face::Title}) {
                    if (!ui::font::glyph(face, character).typeface) lacking.insert(character);
                }
            }
        }
        EXPECT_THAT(lacking, testing::IsEmpty()) << language << " has characters that no font has";
    }
}

}  // namespace
}  // namespace qv
