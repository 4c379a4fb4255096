#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/data/FieldList.h"
#include "engine/physics/BoxCollider2D.h"

namespace game {

class CardDraggable;
class FinalBurgerOrderManager;

// The area on the table that takes the final burger. It takes only a stack that matches the goal
// exactly, pays nothing, and hides once the burger is delivered. Pointing at it shows the goal and
// its requirement lines in the information panel.
class FinalBurgerSellArea : public engine::Component {
public:
    engine::Ref<FinalBurgerOrderManager> orderManager;
    bool hideAreaAfterCompleted = true;
    engine::Ref<engine::GameObject> submitEffectRoot;
    engine::Ref<engine::BoxCollider2D> areaCollider;

    engine::Event<> onSubmitted;

    static void DeclareFields(engine::FieldList<FinalBurgerSellArea>& fields);

    // Whether the stack would complete the goal now.
    bool CanAcceptCards(const std::vector<CardDraggable*>& cards);
    // Completes the goal with the stack, whose cards leave the table; false (nothing changed) when refused.
    bool TrySubmitCards(const std::vector<CardDraggable*>& cards);
    bool IsSubmitting() const { return isSubmitting; }

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    FinalBurgerOrderManager* ResolveManager();
    void HideArea();

    bool isSubmitting = false;
};

}  // namespace game
