/*
 * Keeps each object's placement relative to its parent and works out world values on demand by
 * going up the parent chain. World setters convert to local values and pass them to the local
 * setters, which stamp real changes and note them with the scene. The owner must therefore be able
 * to reach its scene from construction through destruction.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {
// An axis scaled to zero has no inverse; it gives 0 here instead of infinity or NaN.
Vec3 SafeDivide(Vec3 v, Vec3 by) {
    auto div = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
    return {div(v.x, by.x), div(v.y, by.y), div(v.z, by.z)};
}
}  // namespace

Transform::Transform(GameObject& owner) : owner(owner) {
    owner.GetScene().Moved().Note(*this);
}

Transform::~Transform() {
    owner.GetScene().Moved().Forget(*this);
}

void Transform::Stamp() {
    changeStamp = ++changeClock;
    owner.GetScene().Moved().Note(*this);
}

Vec3 Transform::Position() const {
    return parent ? parent->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vec3 world) {
    SetLocalPosition(parent ? parent->InverseTransformPoint(world) : world);
}

Quat Transform::Rotation() const {
    return parent ? parent->Rotation() * localRotation : localRotation;
}

void Transform::SetRotation(Quat world) {
    // Rotation() puts the parent's rotation on the left, so its inverse must also go on the left
    // to cancel it.
    SetLocalRotation(parent ? parent->Rotation().Inverse() * world : world);
}

Vec3 Transform::LossyScale() const {
    return parent ? parent->LossyScale().Scaled(localScale) : localScale;
}

// Moving a parent does not stamp its children, so the latest stamp up the chain counts: own 5,
// parent 9, grandparent 7 gives 9.
std::uint64_t Transform::WorldChangeStamp() const {
    std::uint64_t stamp = changeStamp;
    for (const Transform* t = parent; t; t = t->parent) {
        stamp = std::max(stamp, t->changeStamp);
    }
    return stamp;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    Vec3 p = localRotation.Rotate(local.Scaled(localScale)) + localPosition;
    return parent ? parent->TransformPoint(p) : p;
}

// Undoes TransformPoint in reverse, outermost parent first. With position 10, scale 2 and no
// rotation or parent, x = 12 gives (12 - 10) / 2 = 1.
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    Vec3 p = parent ? parent->InverseTransformPoint(world) : world;
    return SafeDivide(localRotation.Inverse().Rotate(p - localPosition), localScale);
}

Vec3 Transform::TransformVector(Vec3 local) const {
    Vec3 v = localRotation.Rotate(local.Scaled(localScale));
    return parent ? parent->TransformVector(v) : v;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    // Refusing itself and its own descendants keeps the chain free of loops, in which the walks up
    // through parents would never end.
    if (newParent == parent || newParent == this || (newParent && newParent->IsChildOf(*this))) {
        return;
    }
    // Read before the parent changes, as these values are computed through the old one.
    Vec3 worldPosition = Position();
    Quat worldRotation = Rotation();
    Vec3 worldScale = LossyScale();
    if (parent) {
        std::erase(parent->children, this);
    }
    parent = newParent;
    if (parent) {
        parent->children.push_back(this);
    }
    owner.GetScene().StructureChanged();
    // Needed even when the local values stay equal: under a parent with older stamps,
    // WorldChangeStamp could otherwise fall and hide the move.
    Stamp();
    if (worldPositionStays) {
        SetLocalScale(parent ? SafeDivide(worldScale, parent->LossyScale()) : worldScale);
        SetRotation(worldRotation);
        SetPosition(worldPosition);
    }
    owner.RefreshHierarchy();
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent) {
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

void Transform::SetSiblingIndex(int index) {
    if (!parent) {
        return;
    }
    std::vector<Transform*>& siblings = parent->children;
    std::erase(siblings, this);
    // The index counts places after removal: moving A to 1 in A, B, C gives B, A, C.
    auto place = static_cast<std::ptrdiff_t>(std::clamp(index, 0, static_cast<int>(siblings.size())));
    siblings.insert(siblings.begin() + place, this);
    owner.GetScene().StructureChanged();
}

}  // namespace engine
