#include "engine/core/Scene.h"

#include <algorithm>

namespace engine {

Scene::Scene() {
    static std::int64_t nextSceneId = 1;
    sceneId = nextSceneId++;
}

Scene::~Scene() {
    DestroyAllExceptKept(false);
    services.clear();
}

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
    objects.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& object = *objects.back();
    StructureChanged();
    if (parent) {
        object.GetTransform().SetParent(parent, false);
    }
    return object;
}

void Scene::Destroy(GameObject& object) {
    if (!object.destroyPending) {
        object.destroyPending = true;
        objectDestroyQueue.push_back(&object);
    }
}

void Scene::Destroy(Component& component) {
    if (!component.destroyPending) {
        destroyQueue.push_back(&component);
    }
}

void Scene::KeepOnReload(GameObject& object) {
    Transform* root = &object.GetTransform();
    while (root->Parent()) {
        root = root->Parent();
    }
    root->Owner().survivesReload = true;
}

void Scene::Load() {
    if (builder) {
        builder(*this);
    }
}

void Scene::Step(float unscaledSeconds) {
    time.BeginFrame(unscaledSeconds);
    moved.BeginFrame();
    routines.BeginFrame(time.FrameCount(), time.UnscaledTime());
    MergePending();
    RefreshStepLists();
    // Index loops throughout: callbacks may add components, which wait in `pending`.
    if (anyUnstarted) {
        anyUnstarted = false;
        unstarted.Keep([](const RunKey& key) {
            Component* c = key.component;
            if (c->enabledState && !c->started) {
                c->started = true;
                c->Start();
            }
            return !c->started;
        });
    }
    for (size_t i = 0; i < updating.size(); ++i) {
        Component* c = updating[i];
        if (c->enabledState && c->started) {
            c->Update();
        }
    }
    routines.RunFrame();
    for (size_t i = 0; i < lateUpdating.size(); ++i) {
        Component* c = lateUpdating[i];
        if (c->enabledState && c->started) {
            c->LateUpdate();
        }
    }
    routines.RunEndOfFrame();
    ProcessDestroys();
    if (reloadRequested) {
        reloadRequested = false;
        DestroyAllExceptKept(true);
        Load();
    }
    input.EndFrame();
}

void Scene::MergePending() {
    if (pending.empty()) {
        return;
    }
    anyUnstarted = true;
    for (const RunKey& key : pending) {
        ordered.Add(key);
        unstarted.Add(key);
    }
    pending.clear();
    stepListsStale = true;
}

void Scene::RefreshStepLists() {
    if (!stepListsStale && !stepFlagsStale) {
        return;
    }
    updating.clear();
    lateUpdating.clear();
    ordered.ForEach([&](RunKey& key) {
        if (stepFlagsStale) {
            key.update = key.component->hasUpdate;
            key.lateUpdate = key.component->hasLateUpdate;
        }
        if (key.update) {
            updating.push_back(key.component);
        }
        if (key.lateUpdate) {
            lateUpdating.push_back(key.component);
        }
    });
    stepListsStale = false;
    stepFlagsStale = false;
}

void Scene::MarkForDestroy(GameObject& object) {
    object.destroyPending = true;
    object.ForgetLookups();
    for (auto& c : object.components) {
        c->destroyPending = true;
    }
    for (Transform* child : object.GetTransform().Children()) {
        MarkForDestroy(child->Owner());
    }
}

void Scene::ProcessDestroys() {
    // OnDisable / OnDestroy may destroy more: repeat until nothing is queued.
    while (!destroyQueue.empty() || !objectDestroyQueue.empty()) {
        destroyingObjects = true;
        StructureChanged();
        std::vector<GameObject*> doomedObjects = std::move(objectDestroyQueue);
        std::vector<Component*> doomedComponents = std::move(destroyQueue);
        objectDestroyQueue.clear();
        destroyQueue.clear();
        for (GameObject* object : doomedObjects) {
            MarkForDestroy(*object);
        }
        for (Component* c : doomedComponents) {
            c->destroyPending = true;
            c->Owner().ForgetLookups();
        }
        std::vector<Component*> dying;
        ordered.ForEach([&](const RunKey& key) {
            if (key.component->destroyPending) {
                dying.push_back(key.component);
            }
        });
        for (const RunKey& key : pending) {
            if (key.component->destroyPending) {
                dying.push_back(key.component);
            }
        }
        for (Component* c : dying) {
            c->Refresh();  // disables it
        }
        for (Component* c : dying) {
            if (c->awoken) {
                c->OnDestroy();
            }
        }
        auto living = [](const RunKey& key) { return !key.component->destroyPending; };
        ordered.Keep(living);
        unstarted.Keep(living);
        std::erase_if(pending, [&](const RunKey& key) { return !living(key); });
        std::erase_if(updating, [](Component* c) { return c->destroyPending; });
        std::erase_if(lateUpdating, [](Component* c) { return c->destroyPending; });
        for (auto& object : objects) {
            std::erase_if(object->components, [](const auto& c) { return c->destroyPending; });
        }
        for (auto& object : objects) {
            if (object->destroyPending && object->GetTransform().Parent() &&
                !object->GetTransform().Parent()->Owner().destroyPending) {
                object->GetTransform().SetParent(nullptr, false);
            }
        }
        std::erase_if(objects, [](const auto& o) { return o->destroyPending; });
    }
    destroyingObjects = false;
}

void Scene::DestroyAllExceptKept(bool keepMarked) {
    for (auto& object : objects) {
        Transform* root = &object->GetTransform();
        while (root->Parent()) {
            root = root->Parent();
        }
        if (!keepMarked || !root->Owner().survivesReload) {
            Destroy(*object);
        }
    }
    ProcessDestroys();
}

GameObject* Scene::FindWithTag(const std::string& tag) const {
    for (const auto& object : objects) {
        if (object->Tag() == tag && object->ActiveInHierarchy() && !object->destroyPending) {
            return object.get();
        }
    }
    return nullptr;
}

GameObject* Scene::Find(const std::string& name) const {
    for (const auto& object : objects) {
        if (object->Name() == name && object->ActiveInHierarchy() && !object->destroyPending) {
            return object.get();
        }
    }
    return nullptr;
}

std::vector<GameObject*> Scene::Objects() const {
    std::vector<GameObject*> all;
    all.reserve(objects.size());
    for (const auto& object : objects) {
        all.push_back(object.get());
    }
    return all;
}

std::vector<Component*> Scene::AllComponents() const {
    std::vector<Component*> all;
    all.reserve(ordered.Size() + pending.size());
    ordered.ForEach([&](const RunKey& key) { all.push_back(key.component); });
    for (const RunKey& key : pending) {
        all.push_back(key.component);
    }
    return all;
}

bool Scene::Findable(const Component& c, bool includeInactive) {
    return !c.destroyPending && (includeInactive || c.IsActiveAndEnabled());
}

}  // namespace engine
