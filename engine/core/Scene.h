#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/MovedTransforms.h"
#include "engine/core/Routines.h"
#include "engine/core/Time.h"
#include "engine/core/TypeKey.h"

namespace engine {

// A per-scene singleton made on first use (the physics world, the renderer list...).
class SceneService {
public:
    virtual ~SceneService() = default;
};

// Owns every scene object and runs the frame loop over their components.
class Scene {
public:
    using Builder = std::function<void(Scene&)>;

    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // A new active object at the origin, under `parent` when given.
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    // Destroy at the end of the frame; the object and its children are disabled then.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    // The object (a root) is kept when the scene is reloaded.
    void KeepOnReload(GameObject& object);

    // What a reload builds; also run once by Load.
    void SetBuilder(Builder build) { builder = std::move(build); }
    void Load();
    // Discards all objects not kept and runs the builder again, at the end of this frame.
    void RequestReload() { reloadRequested = true; }
    // Asks the application to end after this frame; the runner that drives the scene honours it.
    void RequestQuit() { quitRequested = true; }
    bool QuitRequested() const { return quitRequested; }

    // One frame: per-frame steps, routines, late-frame steps, end-of-frame routines, destroys, reload.
    void Step(float unscaledSeconds);

    // Unique per scene made in this process, so caches keyed by frame can tell scenes apart.
    std::int64_t SceneId() const { return sceneId; }
    Time& GetTime() { return time; }
    Input& GetInput() { return input; }
    Routines& GetRoutines() { return routines; }
    // Which transforms moved in this frame and the last.
    MovedTransforms& Moved() { return moved; }

    // Counts changes to what the hierarchy holds: objects, parents, sibling order, active and enabled
    // flags, components attached or destroyed. Caches of the hierarchy compare it to know they hold.
    std::uint64_t StructureVersion() const { return structureVersion; }
    void StructureChanged() { ++structureVersion; }
    // Some object was destroyed and is not gone yet: until it is, its IsDestroyed says so.
    bool IsDestroyingObjects() const { return !objectDestroyQueue.empty() || destroyingObjects; }

    template <typename T>
    T& Service() {
        auto& slot = services[&typeKey<T>];
        if (!slot) {
            slot = std::make_unique<T>();
        }
        return static_cast<T&>(*slot);
    }

    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const {
        auto found = [&](Component* c) -> T* {
            auto* typed = dynamic_cast<T*>(c);
            return typed && Findable(*c, includeInactive) ? typed : nullptr;
        };
        for (const RunKey& key : ordered) {
            if (T* typed = found(key.component)) {
                return typed;
            }
        }
        for (const RunKey& key : pending) {
            if (T* typed = found(key.component)) {
                return typed;
            }
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> found;
        for (Component* c : AllComponents()) {
            if (auto* typed = dynamic_cast<T*>(c); typed && Findable(*c, includeInactive)) {
                found.push_back(typed);
            }
        }
        return found;
    }
    GameObject* FindWithTag(const std::string& tag) const;
    GameObject* Find(const std::string& name) const;
    std::vector<GameObject*> Objects() const;

private:
    friend class GameObject;
    friend class Component;

    void Register(Component& component) {
        component.priority = component.ExecutionPriority();
        if (component.typeStepsOf) {
            component.hasUpdate = component.typeStepsOf->update;
            component.hasLateUpdate = component.typeStepsOf->lateUpdate;
        }
        pending.push_back(
            {component.priority, component.hasUpdate, component.hasLateUpdate, component.InstanceId(), &component});
    }
    std::vector<Component*> AllComponents() const;
    static bool Findable(const Component& c, bool includeInactive);
    void MergePending();
    // The components whose own Update and LateUpdate run, in execution order, from the keys of `ordered`
    // when it changed, and from the components when one was found to have none.
    void RefreshStepLists();
    void MarkForDestroy(GameObject& object);
    void ProcessDestroys();
    void DestroyAllExceptKept(bool keepMarked);

    std::unordered_map<const void*, std::unique_ptr<SceneService>> services;
    MovedTransforms moved;  // outlives the objects, whose transforms leave it as they go
    std::vector<std::unique_ptr<GameObject>> objects;
    // A component with what orders it: ascending ExecutionPriority, ties in creation order. The scene's
    // lists hold these, so that a frame adding thousands of components orders and merges them without
    // reaching into the components already running.
    struct RunKey {
        int priority;
        bool update;      // whether it is called for Update, as last read from it
        bool lateUpdate;  // and for LateUpdate
        std::int64_t id;
        Component* component;

        bool operator<(const RunKey& o) const { return priority != o.priority ? priority < o.priority : id < o.id; }
    };
    std::vector<RunKey> ordered;   // every component taken in, in execution order
    std::vector<RunKey> pending;   // added since the last frame began
    std::vector<RunKey> sortedPending;  // working list of MergePending
    std::vector<RunKey> unstarted;      // those of `ordered` not started yet
    std::vector<Component*> updating;      // those of `ordered` with an Update of their own
    std::vector<Component*> lateUpdating;  // likewise for LateUpdate
    bool stepListsStale = false;  // `ordered` changed since the step lists were built from its keys
    bool stepFlagsStale = false;  // and a component found it has no Update or LateUpdate
    bool anyUnstarted = false;  // some component may be enabled and not yet started
    std::vector<Component*> destroyQueue;
    std::vector<GameObject*> objectDestroyQueue;
    Builder builder;
    std::int64_t sceneId;
    std::uint64_t structureVersion = 0;
    bool destroyingObjects = false;  // ProcessDestroys is under way
    bool reloadRequested = false;
    bool quitRequested = false;
    Time time;
    Input input;
    Routines routines;
};

}  // namespace engine
