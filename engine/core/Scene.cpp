/*
 * Runs a frame over components held in lists sorted by priority and then id, and frees objects
 * only at the end of it. New components wait in `pending` until the next Step merges them into
 * `ordered`, from which the lists for Update and LateUpdate are built. Destroy merely queues;
 * ProcessDestroys later disables the doomed components, calls OnDestroy, takes them out of the
 * lists and then frees them. The lists hold raw pointers, so a component has to leave them before
 * its object lets it go.
 */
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
        // Fits a byte, since a bucket index stays below MaxCountedPriorities.
        buckets[k] = static_cast<unsigned char>(b);
        ++counts[b];
    }
    // Each bucket's first place: the buckets follow one another by ascending priority.
    std::array<size_t, MaxCountedPriorities> next{};
    // For priorities 5, 0, 5, 0 the buckets are 5 and 0 with two keys each, so their first places
    // are 2 and 0. The keys then land at 2, 0, 3 and 1: both zeros first, each pair in its old
    // order.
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

// Merges the sorted keys `added` into the sorted `list`, from the back: only what lies after the first
// place a key goes moves, and each of those once.
template <typename Key>
void MergeKeys(std::vector<Key>& list, const std::vector<Key>& added) {
    size_t kept = list.size();
    list.resize(kept + added.size());
    size_t out = list.size();
    // Ends once `added` is used up, as the keys left in `list` are already in place. Merging 2
    // into {1, 4} moves the 4 to index 2, writes the 2 at index 1 and never touches the 1.
    for (size_t next = added.size(); next > 0;) {
        if (kept > 0 && added[next - 1] < list[kept - 1]) {
            list[--out] = list[--kept];
        } else {
            list[--out] = added[--next];
        }
    }
}

}  // namespace

Scene::Scene() {
    static std::int64_t nextSceneId = 1;
    sceneId = nextSceneId++;
}

Scene::~Scene() {
    DestroyAllExceptKept(false);
    // Services go after the objects, so that an OnDestroy called just above can still reach them,
    // and while the scene's other members still exist.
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

// The mark keeps the object from being queued twice and hides it from Find and FindWithTag at
// once. Its components are not marked until ProcessDestroys, so they can still be stepped in this
// frame.
void Scene::Destroy(GameObject& object) {
    if (!object.destroyPending) {
        object.destroyPending = true;
        objectDestroyQueue.push_back(&object);
    }
}

void Scene::Destroy(Component& component) {
    if (!component.destroyPending) {
        // The component is not marked here, so a second call queues it again. ProcessDestroys
        // gathers the dying from the component lists, not from this queue, and so still handles it
        // once.
        destroyQueue.push_back(&component);
    }
}

void Scene::KeepOnReload(GameObject& object) {
    Transform* root = &object.GetTransform();
    while (root->Parent()) {
        root = root->Parent();
    }
    // DestroyAllExceptKept looks at the root's flag alone, so keeping a child keeps its whole
    // tree.
    root->Owner().survivesReload = true;
}

// Only adds to what the scene holds; discarding the old objects is up to Step, which does it
// before calling this for a reload.
void Scene::Load() {
    if (builder) {
        builder(*this);
    }
}

void Scene::Step(float unscaledSeconds) {
    time.BeginFrame(unscaledSeconds);
    moved.BeginFrame();
    routines.BeginFrame(time.FrameCount(), time.UnscaledTime());
    // A component added after this point is not merged until the next Step, so its Start and first
    // Update come then at the earliest.
    MergePending();
    RefreshStepLists();
    // Index loops throughout: callbacks may add components, which wait in `pending`.
    if (anyUnstarted) {
        // Lowered before the loop, so that if it is raised during a Start the list is walked again
        // next frame. Disabled components stay in `unstarted`, but are not looked at again until
        // the flag is raised.
        anyUnstarted = false;
        size_t kept = 0;
        for (size_t i = 0; i < unstarted.size(); ++i) {
            RunKey key = unstarted[i];
            Component* c = key.component;
            if (c->enabledState && !c->started) {
                c->started = true;
                c->Start();
            }
            if (!c->started) {
                unstarted[kept++] = key;
            }
        }
        unstarted.resize(kept);
    }
    for (size_t i = 0; i < updating.size(); ++i) {
        Component* c = updating[i];
        // Checked at the call, because an earlier callback in this frame may have disabled the
        // component.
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
        // Lowered first, so that a request made by an OnDestroy or by the builder causes another
        // reload next frame and is not lost.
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
    // As components usually come, in creation order, ordering by priority alone, keeping that order, is
    // enough.
    bool inCreationOrder =
        std::is_sorted(pending.begin(), pending.end(), [](const RunKey& a, const RunKey& b) { return a.id < b.id; });
    if (!inCreationOrder || !CountingSortByPriority(pending, sortedPending)) {
        std::sort(pending.begin(), pending.end());
    }
    MergeKeys(ordered, pending);
    if (unstarted.empty()) {
        // As usual: everything before has started. The new keys' list becomes the one to start, and
        // the next components come into the emptied one.
        unstarted.swap(pending);
    } else {
        MergeKeys(unstarted, pending);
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
    for (RunKey& key : ordered) {
        // Normally the flags cached in the keys are enough; the components themselves are read
        // only after one was found to lack a step.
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
    }
    stepListsStale = false;
    stepFlagsStale = false;
}

// Marks the whole subtree with its components before ProcessDestroys disables the first of them,
// so the full set of the dying is known by then.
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
        // Taken out whole, so that a component destroyed by a callback goes into an emptied queue
        // and sends the loop round again.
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
        // Gathered into a list of its own, because the callbacks below may add components and so
        // reallocate `pending`.
        std::vector<Component*> dying;
        for (const RunKey& key : ordered) {
            if (key.component->destroyPending) {
                dying.push_back(key.component);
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
        // A separate pass: every dying component has been refreshed before the first OnDestroy.
        // One that never awoke gets no OnDestroy.
        for (Component* c : dying) {
            if (c->awoken) {
                c->OnDestroy();
            }
        }
        // The test reads the component through its key, so this has to come before the components
        // are freed below.
        for (std::vector<RunKey>* list : {&ordered, &unstarted, &pending}) {
            std::erase_if(*list, [](const RunKey& key) { return key.component->destroyPending; });
        }
        // Erasing keeps the order, so the step lists need no rebuild.
        std::erase_if(updating, [](Component* c) { return c->destroyPending; });
        std::erase_if(lateUpdating, [](Component* c) { return c->destroyPending; });
        for (auto& object : objects) {
            std::erase_if(object->components, [](const auto& c) { return c->destroyPending; });
        }
        for (auto& object : objects) {
            // Only the top of a doomed subtree is detached, from a parent that stays; further
            // down, parent and child go together.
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
            // Only marks and queues, so `objects` does not change while it is being walked.
            Destroy(*object);
        }
    }
    ProcessDestroys();
}

// Linear, in creation order: among several active matches the oldest object wins. Find works the
// same way.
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

// A copy, so the caller may create objects while walking it; objects already marked for
// destruction are included.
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
    all.reserve(ordered.size() + pending.size());
    // Components still pending come last whatever their priority, until the next Step merges them.
    for (const std::vector<RunKey>* list : {&ordered, &pending}) {
        for (const RunKey& key : *list) {
            all.push_back(key.component);
        }
    }
    return all;
}

bool Scene::Findable(const Component& c, bool includeInactive) {
    return !c.destroyPending && (includeInactive || c.IsActiveAndEnabled());
}

}  // namespace engine
