/*
 * Maintains the scene tree: its links, activity, destruction and cached world poses. Pose setters
 * store local values and mark the subtree stale; the world matrix is rebuilt when next read,
 * refreshing stale ancestors on the way. A change of activity updates the flags of the whole
 * subtree before any component is refreshed. Destruction tells the components first, then unlinks
 * the object and passes its ownership to World.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/Fields.h"
#include "engine/core/Timer.h"
#include "engine/core/World.h"

namespace qv {
namespace {

/// Callbacks may change the tree, so they are made from a list taken beforehand.
std::vector<Component*> componentsWithin(SceneObject& top) {
    std::vector<Component*> components;
    top.visit([&](SceneObject& object) {
        for (const auto& component : object.components()) components.push_back(component.get());
    });
    return components;
}

/// A scale of zero cannot be undone; that axis is left alone.
Vec3 divideScale(Vec3 value, Vec3 scale) {
    // mix takes 1 wherever the scale is 0: (4, 6, 8) divided by (2, 0, 4) gives (2, 6, 2).
    return value / glm::mix(scale, kOne, glm::equal(scale, kZero));
}

}  // namespace

SceneObject& SceneObject::create(std::string name, SceneObject* parent) {
    if (parent && !parent->alive()) throw Error("\"{}\" cannot be put under a destroyed object", name);
    // The constructor enters the object in its parent's children or in World's roots, and that
    // list is what keeps track of the bare pointer.
    return *new SceneObject(std::move(name), parent);
}

SceneObject::SceneObject(std::string name, SceneObject* parent)
    : active_(!parent || parent->active_), parent_(parent), name_(std::move(name)) {
    siblings().push_back(this);
}

SceneObject::~SceneObject() {
    // Components go while the children still exist. A child's destructor does not touch its
    // parent's list, so the loop below can walk it undisturbed.
    components_.clear();
    for (SceneObject* next : children_) delete next;
}

std::string SceneObject::path() const {
    return parent_ ? parent_->path() + '/' + name_ : name_;
}

void SceneObject::setLayer(int layer) {
    layer_ = std::clamp(layer, 0, kLayerCount - 1);
    markMoved();
}

void SceneObject::setActive(bool active) {
    if (active == activeSelf_ || dying_) return;
    activeSelf_ = active;
    refreshActive();
}

void SceneObject::refreshActive() {
    const auto shouldBeActive = [](const SceneObject& object) {
        return object.activeSelf_ && (!object.parent_ || object.parent_->active_);
    };
    // If this object's own state stays the same, nothing beneath it can change either. Switching
    // off a child of an inactive parent ends here.
    if (active_ == shouldBeActive(*this)) return;
    // Parents are visited first, so each object reads an active_ that is already up to date.
    visit([&](SceneObject& object) { object.active_ = shouldBeActive(object); });
    refreshComponents();
}

void SceneObject::refreshComponents() {
    for (Component* component : componentsWithin(*this)) component->refresh();
}

void SceneObject::destroy(float delaySeconds) {
    if (delaySeconds > 0) {
        after(delaySeconds, this, [this] { destroy(); });
    } else {
        World::atFrameEnd(this, [this] { destroyNow(); });
    }
}

void SceneObject::destroyNow() {
    if (dying_) return;
    // Marked before any callback, so that a callback calling setActive, setParent or destroyNow on
    // a doomed object has no effect.
    visit([](SceneObject& object) { object.dying_ = true; });

    // All stop before any is told of its end, and all are told before any handle turns false.
    const std::vector<Component*> doomed = componentsWithin(*this);
    for (Component* component : doomed) component->stop();
    for (Component* component : doomed) component->finish();

    visit([](SceneObject& object) {
        object.active_ = false;
        // Set again for children created during the callbacks above, which started with the flag
        // false.
        object.dying_ = true;
        object.expire();
    });
    // Taken afresh: a parting callback may have added more.
    for (Component* component : componentsWithin(*this)) {
        component->finish();
        component->expire();
    }
    // siblings() goes by parent_, so the object must leave the list before the link is cleared.
    // Its own children stay attached and are deleted by its destructor.
    std::erase(siblings(), this);
    parent_ = nullptr;
    World::bury(std::unique_ptr<Tracked>(this));
}

std::vector<SceneObject*>& SceneObject::siblings() const {
    return parent_ ? parent_->children_ : World::mutableRoots();
}

SceneObject& SceneObject::root() {
    return parent_ ? parent_->root() : *this;
}

void SceneObject::setParent(SceneObject* parent, Keep keep) {
    if (parent == parent_ || dying_) return;
    // isWithin is true for the object itself too, so this rules out both self-parenting and
    // cycles.
    if (parent && (parent->dying_ || parent->isWithin(*this))) {
        throw Error("\"{}\" cannot be put under \"{}\"", path(), parent->path());
    }
    // Read before relinking; afterwards these would be worked out from the new parent.
    const Vec3 oldPosition = position();
    const Quat oldRotation = rotation();
    const Vec3 oldScale = worldScale();

    // The order matters because siblings() follows parent_: erase from the old row, switch, then
    // append to the new one.
    std::erase(siblings(), this);
    parent_ = parent;
    siblings().push_back(this);
    markMoved();

    if (keep == Keep::WorldPose) {
        setPose(oldPosition, oldRotation);
        // A world scale of 2 under a parent of scale 4 becomes a local scale of 0.5.
        setLocalScale(parent ? divideScale(oldScale, parent->worldScale()) : oldScale);
    }
    // Comes last, so that components refreshed by the change see the final pose.
    refreshActive();
}

SceneObject* SceneObject::childAt(int index) const {
    return index >= 0 && index < childCount() ? children_[index] : nullptr;
}

int SceneObject::siblingIndex() const {
    return static_cast<int>(std::ranges::find(siblings(), this) - siblings().begin());
}

void SceneObject::setSiblingIndex(int index) {
    if (dying_) return;
    std::vector<SceneObject*>& row = siblings();
    std::erase(row, this);
    // Clamped after the removal, so the index is the final place: moving A to 2 in A, B, C leaves
    // B, C and inserts at the end, giving B, C, A.
    row.insert(row.begin() + std::clamp(index, 0, static_cast<int>(row.size())), this);
}

bool SceneObject::isWithin(const SceneObject& ancestor) const {
    return this == &ancestor || (parent_ && parent_->isWithin(ancestor));
}

SceneObject* SceneObject::find(std::string_view path) const {
    if (path.empty()) return const_cast<SceneObject*>(this);
    const std::size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    const std::string_view rest = slash == path.npos ? "" : path.substr(slash + 1);

    if (first == ".") return find(rest);
    if (first == "..") return parent_ ? parent_->find(rest) : nullptr;
    for (const SceneObject* next : children_) {
        if (next->name_ != first) continue;
        // Siblings may share a name, so a failed branch does not end the search: "Arm/Hand" finds
        // the Hand under a second Arm when the first has none.
        if (SceneObject* match = next->find(rest)) return match;
    }
    return nullptr;
}

SceneObject& SceneObject::child(std::string_view childPath) const {
    SceneObject* match = find(childPath);
    if (!match) throw Error("\"{}\" has no child \"{}\"", path(), childPath);
    return *match;
}

SceneObject* SceneObject::findDescendant(std::string_view name, Inactive inactive) {
    if (name_ == name) return this;
    for (SceneObject* next : children_) {
        // Only objects below the start are tested, so a search that skips inactive ones still
        // looks into an inactive starting object.
        if (!next->activeSelf_ && inactive == Inactive::Skip) continue;
        if (SceneObject* match = next->findDescendant(name, inactive)) return match;
    }
    return nullptr;
}

void SceneObject::setLocalPosition(Vec3 position) {
    setLocalPose(position, localRotation_);
}

void SceneObject::setLocalRotation(Quat rotation) {
    setLocalPose(localPosition_, rotation);
}

void SceneObject::setLocalPose(Vec3 position, Quat rotation) {
    // Setting the same pose again must not count as a move, or moveCount would change for nothing.
    if (position == localPosition_ && rotation == localRotation_) return;
    localPosition_ = position;
    localRotation_ = rotation;
    markMoved();
}

void SceneObject::setLocalScale(Vec3 scale) {
    if (scale == localScale_) return;
    localScale_ = scale;
    markMoved();
}

Quat SceneObject::rotation() const {
    if (stale_) refreshWorldPose();
    return worldRotation_;
}

Vec3 SceneObject::worldScale() const {
    return parent_ ? parent_->worldScale() * localScale_ : localScale_;
}

void SceneObject::setPosition(Vec3 position) {
    setLocalPosition(parent_ ? parent_->toLocalPoint(position) : position);
}

void SceneObject::setRotation(Quat rotation) {
    // The conjugate of a unit quaternion is its inverse: under a parent at yaw 90, a world yaw of
    // 120 is stored as 30. Normalising stops rounding errors from building up.
    setLocalRotation(glm::normalize(parent_ ? glm::conjugate(parent_->rotation()) * rotation : rotation));
}

void SceneObject::setPose(Vec3 position, Quat rotation) {
    setPosition(position);
    setRotation(rotation);
}

void SceneObject::lookAt(Vec3 point, Vec3 up) {
    if (point != position()) setRotation(lookRotation(point - position(), up));
}

Vec3 SceneObject::toLocalPoint(Vec3 world) const {
    // Undoes the ancestors' transforms from the root down, then this one's in reverse: position,
    // rotation, scale. With position x = 10 and scale 2, world x = 14 becomes 2. No matrix is
    // inverted, so a zero scale causes no division by zero.
    const Vec3 inParent = parent_ ? parent_->toLocalPoint(world) : world;
    return divideScale(glm::conjugate(localRotation_) * (inParent - localPosition_), localScale_);
}

void SceneObject::markMoved() {
    // Everything beneath a stale object is stale already, so repeated moves between two reads stop
    // here at once.
    if (stale_) return;
    stale_ = true;
    for (SceneObject* next : children_) next->markMoved();
}

void SceneObject::refreshWorldPose() const {
    const Mat4 local = composeMatrix(localPosition_, localRotation_, localScale_);
    // worldMatrix() refreshes a stale parent, which is why the next line can read the parent's
    // worldRotation_ directly; swapping the two could use an outdated rotation.
    worldMatrix_ = parent_ ? parent_->worldMatrix() * local : local;
    worldRotation_ = parent_ ? parent_->worldRotation_ * localRotation_ : localRotation_;
    stale_ = false;
    // Counted on refresh rather than on each setter, so several moves between two reads add one.
    ++moveCount_;
}

Component& SceneObject::attach(Component* component) {
    // Owned from the first line, so the component is deleted if the check below throws. It is not
    // refreshed here: add does that after configuring, and ObjectBuilder in wake.
    std::unique_ptr<Component> owned(component);
    if (!alive()) throw Error("\"{}\" is destroyed and takes no component", name_);
    owned->object_ = this;
    return *components_.emplace_back(std::move(owned));
}

void SceneObject::failMissing(std::string_view childPath, const std::type_info& type) const {
    throw Error("\"{}\" has no {}", child(childPath).path(), classNameOf(type));
}

}  // namespace qv
