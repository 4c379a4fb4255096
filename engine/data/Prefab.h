#pragma once

#include <memory>
#include <typeindex>

#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/data/Asset.h"
#include "engine/data/FieldList.h"

namespace engine {

struct PrefabData;  // the validated object tree, kept by the loader

// An object template: a tree of objects with components and settings, checked when loaded.
class Prefab : public Asset {
public:
    Prefab();
    ~Prefab() override;

    // Builds a copy in the scene at a world position and rotation; settings are in place before Awake.
    GameObject& Instantiate(Scene& scene, Vec3 position, Quat rotation, Transform* parent = nullptr) const;
    // A detached copy of the root's first component of type T with its settings (object references
    // empty), for reading a template's settings without building it; none when the root has no T.
    template <typename T>
    std::unique_ptr<T> RootComponentSettings() const {
        return std::unique_ptr<T>(static_cast<T*>(MakeRootComponent(typeid(T)).release()));
    }
    // The scale the template's root is built with.
    Vec3 RootScale() const;
    // The checked object tree this template builds (an empty object until loaded).
    const std::shared_ptr<const PrefabData>& Data() const { return data; }

    static void DeclareFields(FieldList<Prefab>&) {}

private:
    friend class ContentLoader;
    std::unique_ptr<Component> MakeRootComponent(std::type_index type) const;
    std::shared_ptr<const PrefabData> data;
};

}  // namespace engine
