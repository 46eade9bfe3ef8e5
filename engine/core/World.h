#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Signal.h"
#include "engine/core/Time.h"

namespace qv {

/// All scene objects of the process, and the parts of a frame that concern them.
class World {
public:
    static const std::vector<SceneObject*>& roots();

    /// The first active object whose name is the path's first and beneath which the rest leads to an active object.
    static SceneObject* find(std::string_view path);
    static std::vector<SceneObject*> findTagged(std::string_view tag);

    /// These walk the whole tree: not for every frame.
    template <class T>
    static T* findComponent(Inactive inactive = Inactive::Skip) {
        for (const SceneObject* root : roots()) {
            if (T* component = root->getInChildren<T>(inactive)) return component;
        }
        return nullptr;
    }

    template <class T>
    static std::vector<T*> findComponents(Inactive inactive = Inactive::Skip) {
        std::vector<T*> matches;
        for (SceneObject* root : roots()) {
            for (T* match : root->getAllInChildren<T>(inactive)) matches.push_back(match);
        }
        return matches;
    }

    /// First thing in every frame: where network and web clients deliver what has arrived.
    static Signal<>& frameBegan();

    // The frame loop's side, in the order of a frame.

    /// Moves the clocks on, completes a scene load that is due and emits `frameBegan`.
    static void beginFrame(double realSeconds);
    /// For each physics step that is due: the components' physics steps, then `simulate`.
    static void runPhysicsSteps(const std::function<void()>& simulate);
    static void runStep(Step step);
    /// Carries out the destructions that were asked for and frees the memory.
    static void endFrame();

    /// Destroys every root object that is not kept across scenes, and ends `Owner::scene()`.
    static void clearScene();
    /// Destroys everything, kept objects and timers too, and starts the clocks again.
    static void shutDown();

private:
    friend class Component;
    friend class Owner;
    friend class SceneObject;

    struct State;

    static State& state();
    static std::vector<SceneObject*>& mutableRoots();
    static void beginRunning(Component& component);
    static void endRunning(Component& component);
    static void startWaitingComponents();
    static void atFrameEnd(Owner owner, std::function<void()> destruction);
    static void bury(std::unique_ptr<Tracked> remains);
};

}  // namespace qv
