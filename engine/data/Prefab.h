#pragma once

#include <memory>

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
    // The checked object tree this template builds (an empty object until loaded).
    const std::shared_ptr<const PrefabData>& Data() const { return data; }

    static void DeclareFields(FieldList<Prefab>&) {}

private:
    friend class ContentLoader;
    std::shared_ptr<const PrefabData> data;
};

}  // namespace engine
