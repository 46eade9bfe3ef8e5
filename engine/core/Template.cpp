/*
 * Resolves object descriptions into `ObjectDef` trees, with `ObjectDef::apply` at the centre. It
 * fetches a base through `expandNamed` or `importModel`, merges it with `inherit`, and then lays
 * the description's own keys on top. Templates, children and overrides lead back into `apply`, so
 * the work is recursive. Sources are cached by path, and so are templates expanded without
 * arguments; those given arguments are expanded anew each time.
 */
#include "engine/core/Template.h"

#include <map>

#include "engine/core/Content.h"
#include "engine/core/Fields.h"
#include "engine/core/Text.h"

namespace qv {
namespace {

constexpr int kDeepestNesting = 32;

std::function<const ObjectDef&(const std::string&)>& modelImporter() {
    static std::function<const ObjectDef&(const std::string&)> importer;
    return importer;
}

/// Absent when there is no such file.
const Data& templateSource(const std::string& path) {
    static std::map<std::string, Data> sources;
    if (const auto known = sources.find(path); known != sources.end()) return known->second;
    const auto file = content::find(path, ".yaml");
    // A miss is stored too, as empty data, so a path is looked up only once.
    return sources[path] = file ? Data::load(*file) : Data();
}

ObjectDef expand(const std::string& path, const Data& arguments) {
    const Data& source = templateSource(path);
    const Data& defaults = source["params"];
    for (const auto& [name, value] : arguments.entries()) {
        // An argument that the template does not declare under `params` is an error, which catches
        // misspelt names.
        if (std::ranges::count(defaults.entries(), name, &Data::Entry::first) == 0) {
            value.fail(fmt::format("{} has no parameter \"{}\"", path, name));
        }
    }
    const Data description = source.substituted(defaults.merged(arguments));
    ObjectDef definition;
    definition.apply(description);
    // Asks the description and not `definition.name`, which may already hold the name of a base
    // template. For "Prefab/Common/Water" the name becomes "Water"; without a slash, `rfind` gives
    // `npos`, adding 1 wraps to 0, and the whole path is used.
    if (!description["name"]) definition.name = path.substr(path.rfind('/') + 1);
    return definition;
}

ObjectDef expandNamed(const Data& path, const Data& arguments) {
    static int nesting = 0;
    // The destructor lowers the count on a throw as well, so a failed expansion does not leave it
    // raised for the next.
    const struct Level {
        Level() { ++nesting; }
        ~Level() { --nesting; }
    } level;

    if (nesting > kDeepestNesting) path.fail("the template \"" + path.text() + "\" contains itself");
    if (!templateSource(path.text())) path.fail("there is no template \"" + path.text() + '"');
    // A template that contains itself is not in the cache until its expansion ends, so it comes
    // back here until the nesting limit stops it.
    return arguments ? expand(path.text(), arguments) : Template::load(path.text()).root();
}

const ObjectDef& importModel(const Data& path) {
    if (!modelImporter()) path.fail("this program loads no models");
    try {
        return modelImporter()(path.text());
    } catch (const Error& failure) {
        path.fail(failure.what());
    }
}

/// An object that already has a place and a name keeps them, and takes what the base brings in addition.
void inherit(ObjectDef& definition, ObjectDef base) {
    // A fresh definition has no name and becomes the base outright, pose and all. With both
    // `template` and `model`, the template fills it first, and the named result then gains only
    // the model's components and children.
    if (definition.name.empty()) {
        definition = std::move(base);
        return;
    }
    std::ranges::move(base.components, std::back_inserter(definition.components));
    std::ranges::move(base.children, std::back_inserter(definition.children));
}

const ComponentType& readType(const std::string& name, const Data& place) {
    const ComponentType* type = ComponentType::named(name);
    if (!type) place.fail("there is no component class \"" + name + '"');
    return *type;
}

void applyComponents(ObjectDef& definition, const Data& list) {
    std::vector<ComponentDef>& components = definition.components;
    // Marks components that an item of this list has already claimed. Listing one class twice over
    // a base that has it once therefore extends the existing component first and adds a second.
    std::vector<bool> taken(components.size());
    for (const Data& item : list.items()) {
        // An item is either a bare class name or a map with one entry, from class name to fields.
        if (!item.isScalar() && item.entries().size() != 1) item.fail("expected one component class with its fields");
        const ComponentType& type = readType(item.isScalar() ? item.text() : item.entries().front().first, item);

        std::size_t index = 0;
        while (index < taken.size() && (taken[index] || components[index].type != &type)) ++index;
        if (index == taken.size()) {
            components.push_back({&type});
            taken.push_back(true);
        }
        taken[index] = true;
        // Appended after the inherited values, so these fields are read later than the base's.
        if (item.isMap()) components[index].values.push_back(item.entries().front().second);
    }
}

void removeComponents(ObjectDef& definition, const Data& names) {
    for (const Data& name : names.items()) {
        const ComponentType* type = &readType(name.text(), name);
        // Removes every component of the class, not just the first.
        if (!std::erase_if(definition.components, [&](const ComponentDef& next) { return next.type == type; })) {
            name.fail("there is no " + name.text() + " to remove");
        }
    }
}

void setAllLayers(ObjectDef& definition, int layer) {
    definition.layer = layer;
    for (ObjectDef& child : definition.children) setAllLayers(child, layer);
}

/// A child of that name, or else the first such descendant.
ObjectDef* findNamed(ObjectDef& top, const std::string& name) {
    // Direct children go before deeper ones: with children A, which holds an X, and X itself, the
    // direct X is found.
    const auto direct = std::ranges::find(top.children, name, &ObjectDef::name);
    if (direct != top.children.end()) return &*direct;
    for (ObjectDef& child : top.children) {
        if (ObjectDef* match = findNamed(child, name)) return match;
    }
    return nullptr;
}

void applyOverrides(ObjectDef& definition, const Data& overrides) {
    for (const auto& [path, description] : overrides.entries()) {
        ObjectDef* target = &definition;
        // Each piece is searched for below the match of the one before, so "Panel/Title" may skip
        // levels in between.
        for (const std::string& name : split(path, '/')) {
            target = findNamed(*target, name);
            if (!target) description.fail("there is no \"" + path + "\" to override");
        }
        target->apply(description);
    }
}

}  // namespace

void ObjectDef::apply(const Data& description) {
    description.allowKeys({"params", "name", "template", "with", "model", "active", "tag", "layer", "layerAll",
                           "position", "rotation", "scale", "components", "remove", "children", "overrides"});
    if (const Data& base = description["template"]) inherit(*this, expandNamed(base, description["with"]));
    if (const Data& model = description["model"]) inherit(*this, importModel(model));

    name = description["name"].valueOr(name);
    tag = description["tag"].valueOr(tag);
    active = description["active"].valueOr(active);
    position = description["position"].valueOr(position);
    rotation = description["rotation"].valueOr(rotation);
    scale = description["scale"].valueOr(scale);

    // Removal works on inherited components, so it runs before this description's own are added; a
    // class can be removed and listed again to start afresh.
    removeComponents(*this, description["remove"]);
    applyComponents(*this, description["components"]);
    for (const Data& child : description["children"].items()) children.emplace_back().apply(child);
    if (const Data& all = description["layerAll"]) setAllLayers(*this, readLayer(all));
    // Set after `layerAll`, so an object's own layer wins over it. Overrides come last and can
    // reach children added just above.
    if (const Data& own = description["layer"]) layer = readLayer(own);
    applyOverrides(*this, description["overrides"]);
}

const Template* Template::find(std::string_view path) {
    static std::map<std::string, Template, std::less<>> templates;
    if (const auto known = templates.find(path); known != templates.end()) return &known->second;

    const std::string name(path);
    if (!templateSource(name)) return nullptr;
    Template made;
    // Stored only once expanded, so a failure leaves no half-made template in the map.
    made.root_ = expand(name, {});
    return &templates.emplace(path, std::move(made)).first->second;
}

const Template& Template::load(std::string_view path) {
    const Template* found = find(path);
    if (!found) throw Error("there is no template \"{}\"", path);
    return *found;
}

void Template::setModelImporter(std::function<const ObjectDef&(const std::string& path)> importer) {
    modelImporter() = std::move(importer);
}

void readField(const Data& data, const Template*& value, SceneObject&) {
    // Empty data gives null, while a path that names no template is an error.
    value = data ? &Template::load(data.text()) : nullptr;
}

}  // namespace qv
