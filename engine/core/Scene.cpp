#include "engine/core/Scene.h"

#include <algorithm>
#include <array>

namespace engine {

namespace {

// Beyond this many distinct priorities among new components a comparison sort is as quick.
constexpr size_t MaxCountedPriorities = 16;

// Orders keys by priority, keeping the order among equal ones: a counting sort, as components come with
// a few distinct priorities. False, and nothing changed, when there are more than that.
template <typename Key>
bool CountingSortByPriority(std::vector<Key>& keys, std::vector<Key>& scratch) {
    std::array<int, MaxCountedPriorities> priorities{};
    std::array<size_t, MaxCountedPriorities> counts{};
    size_t distinct = 0;
    std::vector<unsigned char> buckets(keys.size());
    for (size_t k = 0; k < keys.size(); ++k) {
        size_t b = 0;
        while (b < distinct && priorities[b] != keys[k].priority) {
            ++b;
        }
        if (b == distinct) {
            if (distinct == MaxCountedPriorities) {
                return false;
            }
            priorities[distinct++] = keys[k].priority;
        }
        buckets[k] = static_cast<unsigned char>(b);
        ++counts[b];
    }
    // Each bucket's first place: the buckets follow one another by ascending priority.
    std::array<size_t, MaxCountedPriorities> next{};
    for (size_t b = 0; b < distinct; ++b) {
        for (size_t other = 0; other < distinct; ++other) {
            next[b] += priorities[other] < priorities[b] ? counts[other] : 0;
        }
    }
    scratch.resize(keys.size());
    for (size_t k = 0; k < keys.size(); ++k) {
        scratch[next[buckets[k]]++] = keys[k];
    }
    keys.swap(scratch);
    return true;
}

}  // namespace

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
        for (size_t i = 0; i < ordered.size(); ++i) {
            Component* c = ordered[i];
            if (c->enabledState && !c->started) {
                c->started = true;
                c->Start();
            }
        }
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
    stepListsStale = true;
    // The keys were read as the components came: a frame may add thousands of them, and comparing them where
    // they lie would reach all over memory.
    // As components usually come, in creation order, ordering by priority alone, keeping that order, is
    // enough.
    bool inCreationOrder =
        std::is_sorted(pending.begin(), pending.end(), [](const RunKey& a, const RunKey& b) { return a.id < b.id; });
    if (!inCreationOrder || !CountingSortByPriority(pending, sortedPending)) {
        std::sort(pending.begin(), pending.end());
    }
    // Merged into a second list kept between frames: only the components already running are read where
    // they lie.
    merging.clear();
    merging.reserve(ordered.size() + pending.size());
    size_t next = 0;
    for (Component* c : ordered) {
        RunKey key{c->priority, c->InstanceId(), c};
        for (; next < pending.size() && pending[next] < key; ++next) {
            merging.push_back(pending[next].component);
        }
        merging.push_back(c);
    }
    for (; next < pending.size(); ++next) {
        merging.push_back(pending[next].component);
    }
    ordered.swap(merging);
    pending.clear();
}

void Scene::RefreshStepLists() {
    if (!stepListsStale) {
        return;
    }
    stepListsStale = false;
    updating.clear();
    lateUpdating.clear();
    for (Component* c : ordered) {
        if (c->hasUpdate) {
            updating.push_back(c);
        }
        if (c->hasLateUpdate) {
            lateUpdating.push_back(c);
        }
    }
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
        for (Component* c : ordered) {
            if (c->destroyPending) {
                dying.push_back(c);
            }
        }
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
        std::erase_if(ordered, [](Component* c) { return c->destroyPending; });
        std::erase_if(updating, [](Component* c) { return c->destroyPending; });
        std::erase_if(lateUpdating, [](Component* c) { return c->destroyPending; });
        std::erase_if(pending, [](const RunKey& key) { return key.component->destroyPending; });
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
    std::vector<Component*> all = ordered;
    for (const RunKey& key : pending) {
        all.push_back(key.component);
    }
    return all;
}

bool Scene::Findable(const Component& c, bool includeInactive) {
    return !c.destroyPending && (includeInactive || c.IsActiveAndEnabled());
}

}  // namespace engine
