#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/data/FieldList.h"
#include "engine/physics/BoxCollider2D.h"

namespace game {

class CardDraggable;

// A card's feel under the pointer: its picture (the child "Visual") lifts while the pointer rests on
// its stack and further while it is carried, its collider may grow to match, and the information
// panel shows the card's, or the whole stack's, name and description.
class CardHover : public engine::Component {
public:
    engine::Ref<engine::GameObject> visualRoot;
    engine::Vec2 hoverOffset{0.0f, 0.18f};
    engine::Vec2 pressedOffset{0.0f, 0.12f};
    float animationSpeed = 14.0f;
    engine::Ref<engine::BoxCollider2D> targetCollider;
    engine::Vec2 colliderSizeChange;
    engine::Vec2 colliderOffsetChange;
    engine::Vec2 pressedColliderSizeChange;
    engine::Vec2 pressedColliderOffsetChange;

    int ExecutionPriority() const override { return -50; }
    static void DeclareFields(engine::FieldList<CardHover>& fields);

    bool IsHovered() const { return isPointerOverCard; }
    bool IsPressed() const { return isPressed; }
    // Refreshes the states and puts the picture where they want it at once.
    void SnapVisualToCurrentState();
    // Whether the point lies in the collider's resting rectangle.
    bool ContainsPointInNormalCollider(engine::Vec2 worldPoint) const;
    // One line per kind, bottom to top: "2x 牛排".
    static std::string DescribeStack(const std::vector<CardDraggable*>& stack);

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    // True when a state changed.
    bool RefreshStates();
    void ApplyColliderState();
    void RefreshInformation();
    engine::Vec3 TargetLocalPosition() const;

    engine::Ref<CardDraggable> cardDraggable;
    engine::Vec3 normalLocalPosition;
    engine::Vec2 normalColliderSize;
    engine::Vec2 normalColliderOffset;
    bool isPointerOverCard = false;
    bool isPressed = false;
    bool isShowingInformation = false;
    // The hovered card's stack, bottom to top; shared by every card, since one is hovered at a time.
    static inline std::vector<CardDraggable*> hoveredStack;
};

}  // namespace game
