#include "engine/data/Prefab.h"

#include "engine/data/PrefabData.h"
#include "engine/data/TemplateBuilder.h"

namespace engine {

Prefab::Prefab() : data(std::make_shared<PrefabData>()) {}

Prefab::~Prefab() = default;

GameObject& Prefab::Instantiate(Scene& scene, Vec3 position, Quat rotation, Transform* parent) const {
    TemplateBuilder builder(scene);
    GameObject& root = builder.Add(data->root, parent);
    root.GetTransform().SetPosition(position);
    root.GetTransform().SetRotation(rotation);
    builder.Finish();
    return root;
}

}  // namespace engine
