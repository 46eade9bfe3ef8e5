#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace qv {

struct ObjectDef;

/// Whether a search enters inactive objects.
enum class Inactive { Skip, Include };
/// Which of its two poses an object keeps when it changes parent.
enum class Keep { WorldPose, LocalPose };

/// A named, placed node of the scene tree. It owns its children, in order, and its components.
///
/// Pointers and references are good until the end of the frame, even across a destruction; keep a `Handle` for longer.
class SceneObject final : public Tracked {
public:
    /// An empty, active object at its parent's origin.
    static SceneObject& create(std::string name, SceneObject* parent = nullptr);

    ~SceneObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    /// The names from the root down, joined by "/".
    std::string path() const;
    std::string label() const override { return path(); }

    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    int layer() const { return layer_; }
    /// Counts as a move, so that whatever mirrors the object notices.
    void setLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    /// Itself and every ancestor active.
    bool active() const { return active_; }
    void setActive(bool active);

    /// Destroys it and all beneath it at the end of the frame, or of the frame in which the delay runs out.
    void destroy(float delaySeconds = 0);
    void destroyNow();
    /// Lets a root object outlive scene loads.
    void keepAcrossScenes() { persistent_ = true; }

    // The tree

    SceneObject* parent() const { return parent_; }
    SceneObject& root();
    void setParent(SceneObject* parent, Keep keep = Keep::WorldPose);
    /// Copy it first if the loop's body may add, move or at once destroy a child.
    const std::vector<SceneObject*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    /// Null when out of range.
    SceneObject* childAt(int index) const;
    int siblingIndex() const;
    /// An index past the end makes it the last.
    void setSiblingIndex(int index);
    /// True for the object itself too.
    bool isWithin(const SceneObject& ancestor) const;

    /// Follows names joined by "/", through inactive objects too; ".." is the parent and "." the object itself.
    SceneObject* find(std::string_view path) const;
    /// The same, but a missing child is an `Error`.
    SceneObject& child(std::string_view path) const;
    /// The first object of that name, depth first, this one included.
    SceneObject* findDescendant(std::string_view name, Inactive inactive = Inactive::Include);

    /// Calls `visitor(SceneObject&)` for this object and all beneath it, parents first.
    template <class Visitor>
    void visit(Visitor&& visitor, Inactive inactive = Inactive::Include) {
        if (!active_ && inactive == Inactive::Skip) return;
        visitor(*this);
        for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->visit(visitor, inactive);
    }

    // The pose

    const Vec3& localPosition() const { return localPosition_; }
    const Quat& localRotation() const { return localRotation_; }
    const Vec3& localScale() const { return localScale_; }
    Vec3 localEulerAngles() const { return toEuler(localRotation_); }
    void setLocalPosition(Vec3 position);
    void setLocalRotation(Quat rotation);
    void setLocalScale(Vec3 scale);
    void setLocalPose(Vec3 position, Quat rotation);
    void setLocalEulerAngles(Vec3 degrees) { setLocalRotation(fromEuler(degrees)); }

    Vec3 position() const { return Vec3(worldMatrix()[3]); }
    Quat rotation() const;
    Vec3 worldScale() const;
    Vec3 eulerAngles() const { return toEuler(rotation()); }
    void setPosition(Vec3 position);
    void setRotation(Quat rotation);
    void setPose(Vec3 position, Quat rotation);
    void setEulerAngles(Vec3 degrees) { setRotation(fromEuler(degrees)); }
    void lookAt(Vec3 point, Vec3 up = kUp);

    Vec3 right() const { return rotation() * kRight; }
    Vec3 up() const { return rotation() * kUp; }
    Vec3 forward() const { return rotation() * kForward; }
    Vec3 toWorldPoint(Vec3 local) const { return Vec3(worldMatrix() * Vec4(local, 1)); }
    Vec3 toLocalPoint(Vec3 world) const;

    const Mat4& worldMatrix() const {
        if (stale_) refreshWorldPose();
        return worldMatrix_;
    }

    /// Differs from an earlier reading when the object or an ancestor has been moved since.
    std::uint32_t moveCount() const {
        if (stale_) refreshWorldPose();
        return moveCount_;
    }

    // Components. T may be any base of a component, an interface included.

    /// Wakes it before returning if the object is active.
    template <class T>
    T& add() {
        return add<T>([](T&) {});
    }

    /// `configure(T&)` fills the fields in before it wakes.
    template <class T, class Configure>
    T& add(Configure&& configure) {
        T& component = static_cast<T&>(attach(newComponent<T>()));
        configure(component);
        static_cast<Component&>(component).refresh();
        return component;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <class T>
    T* get() const {
        for (const auto& component : components_) {
            if (T* match = dynamic_cast<T*>(component.get())) return match;
        }
        return nullptr;
    }

    /// The component of the object at a path; null when either is missing.
    template <class T>
    T* get(std::string_view path) const {
        const SceneObject* target = find(path);
        return target ? target->get<T>() : nullptr;
    }

    /// Like `get`, but what is missing is an `Error`.
    template <class T>
    T& require(std::string_view path = ".") const {
        T* component = child(path).get<T>();
        if (!component) failMissing(path, typeid(T));
        return *component;
    }

    template <class T>
    T& getOrAdd() {
        T* component = get<T>();
        return component ? *component : add<T>();
    }

    template <class T>
    std::vector<T*> getAll() const {
        std::vector<T*> matches;
        for (const auto& component : components_) {
            if (T* match = dynamic_cast<T*>(component.get())) matches.push_back(match);
        }
        return matches;
    }

    /// On this object or its nearest ancestor that has one.
    template <class T>
    T* getInParents() const {
        T* component = get<T>();
        return component || !parent_ ? component : parent_->getInParents<T>();
    }

    /// On this object or beneath it, depth first.
    template <class T>
    T* getInChildren(Inactive inactive = Inactive::Skip) const {
        if (!active_ && inactive == Inactive::Skip) return nullptr;
        if (T* component = get<T>()) return component;
        for (const SceneObject* next : children_) {
            if (T* component = next->getInChildren<T>(inactive)) return component;
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> getAllInChildren(Inactive inactive = Inactive::Skip) {
        std::vector<T*> matches;
        const auto collect = [&](SceneObject& object) {
            for (T* match : object.getAll<T>()) matches.push_back(match);
        };
        visit(collect, inactive);
        return matches;
    }

private:
    friend class Component;
    friend class ObjectBuilder;
    friend class World;

    SceneObject(std::string name, SceneObject* parent);

    Component& attach(Component* component);
    std::vector<SceneObject*>& siblings() const;
    void refreshActive();
    void refreshComponents();
    void markMoved();
    void refreshWorldPose() const;
    [[noreturn]] void failMissing(std::string_view path, const std::type_info& type) const;

    Vec3 localPosition_ = kZero;
    Quat localRotation_ = kNoRotation;
    Vec3 localScale_ = kOne;
    mutable Mat4 worldMatrix_{1};
    mutable Quat worldRotation_ = kNoRotation;
    mutable std::uint32_t moveCount_ = 0;
    /// A stale object's descendants are all stale too.
    mutable bool stale_ = true;
    bool activeSelf_ = true;
    bool active_ = true;
    bool persistent_ = false;
    bool dying_ = false;
    int layer_ = 0;

    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::string name_;
    std::string tag_;
    /// What it was built from, if it came from content.
    const ObjectDef* definition_ = nullptr;
};

}  // namespace qv
