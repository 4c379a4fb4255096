#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/data/FieldList.h"
#include "engine/physics/BoxCollider2D.h"

namespace game {

class CardDraggable;

// A horizontal line through the object: cards may cross it while carried, but wherever they come to
// rest their collider top stays a padding below it. The strip above belongs to the customers.
class CardDropBoundary : public engine::Component {
public:
    float paddingBelowLine = 0.05f;
    bool showSceneGuide = true;
    engine::Color sceneGuideColor{0.0f, 0.75f, 1.0f, 0.85f};

    static CardDropBoundary* Instance() { return instance; }
    float LineWorldY() const { return GetTransform().Position().y; }
    float MaximumAllowedTopY() const { return LineWorldY() - std::max(paddingBelowLine, 0.0f); }
    // Moves the cards down together until their highest collider top is at the limit; true when moved.
    bool MoveCardsBelowLine(const std::vector<CardDraggable*>& cards) const;
    // Moves one object down until its collider's top is at the limit; true when moved.
    bool MoveColliderBelowLine(engine::Transform* target, engine::BoxCollider2D* targetCollider) const;

    static void DeclareFields(engine::FieldList<CardDropBoundary>& fields) {
        fields.Add("paddingBelowLine", &CardDropBoundary::paddingBelowLine).AtLeast(0)
            .Add("showSceneGuide", &CardDropBoundary::showSceneGuide)
            .Add("sceneGuideColor", &CardDropBoundary::sceneGuideColor);
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static inline CardDropBoundary* instance = nullptr;
};

}  // namespace game
