#pragma once

#include <climits>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;
class MovedTransforms;

// Position, rotation and scale of a scene object, relative to its parent.
class Transform {
public:
    // A new transform counts as moved: it has just come to stand where it is.
    explicit Transform(GameObject& owner);
    ~Transform();
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& Owner() const { return owner; }

    Vec3 LocalPosition() const { return localPosition; }
    // A position that is not finite is ignored: nothing in the scene ever stands at NaN or infinity.
    void SetLocalPosition(Vec3 p) {
        if (p.IsFinite() && p != localPosition) {
            localPosition = p;
            Stamp();
        }
    }
    Quat LocalRotation() const { return localRotation; }
    void SetLocalRotation(Quat q) {
        if (q != localRotation) {
            localRotation = q;
            Stamp();
        }
    }
    Vec3 LocalScale() const { return localScale; }
    void SetLocalScale(Vec3 s) {
        if (s != localScale) {
            localScale = s;
            Stamp();
        }
    }

    // When this transform's own placement (local position, rotation, scale or parent) last changed, on a
    // clock shared by every transform; setting a value it already has is no change.
    std::uint64_t ChangeStamp() const { return changeStamp; }
    // When its world placement last changed: its own change or one of its parents'.
    std::uint64_t WorldChangeStamp() const;
    // The latest stamp handed out: whatever was looked at after this reading and has not changed since
    // carries a stamp no later than it.
    static std::uint64_t ChangeClock() { return changeClock; }

    Vec3 Position() const;
    // Ignored, like SetLocalPosition, when the resulting position would not be finite.
    void SetPosition(Vec3 world);
    Quat Rotation() const;
    void SetRotation(Quat world);
    // World scale, ignoring any skew from rotated parents.
    Vec3 LossyScale() const;
    void Translate(Vec3 delta) { SetPosition(Position() + delta); }

    // Local point of this transform to world space, and back.
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    // Local direction scaled and rotated into world space (no translation).
    Vec3 TransformVector(Vec3 local) const;

    Transform* Parent() const { return parent; }
    // Re-parents; by default the world position, rotation and scale stay as they are.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    const std::vector<Transform*>& Children() const { return children; }
    bool IsChildOf(const Transform& ancestor) const;
    // Moves this transform to a place among its parent's children (clamped); later siblings draw on top.
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(INT_MAX); }

private:
    friend class MovedTransforms;

    // A real change of placement: a new stamp, and listed among the scene's moved transforms.
    void Stamp();

    static inline std::uint64_t changeClock = 0;

    GameObject& owner;
    Vec3 localPosition;
    Quat localRotation;
    Vec3 localScale{1.0f, 1.0f, 1.0f};
    Transform* parent = nullptr;
    std::vector<Transform*> children;
    std::uint64_t changeStamp = ++changeClock;
    int movedSlot = -1;  // places in the scene's lists of moved transforms, this frame's and the last
    int previousMovedSlot = -1;
};

}  // namespace engine
