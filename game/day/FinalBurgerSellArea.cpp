/*
 * Turns a stack dropped on the area into a completed final goal and shows the goal's text while
 * the pointer is over it. CanAcceptCards answers without completing anything, while TrySubmitCards
 * lets the manager complete the order and only then removes the cards, plays the feedback and
 * hides the area. Both refuse once isSubmitting is set, which happens at the first success and is
 * not undone here. Update handles the hover text independently of submissions.
 */
#include "game/day/FinalBurgerSellArea.h"

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/audio/CardAudioManager.h"
#include "game/cards/CardDraggable.h"
#include "game/cards/CardPointer.h"
#include "game/day/FinalBurgerOrderManager.h"
#include "game/orders/HoverInfoPanel.h"

namespace game {

void FinalBurgerSellArea::DeclareFields(engine::FieldList<FinalBurgerSellArea>& fields) {
    fields.Add("orderManager", &FinalBurgerSellArea::orderManager)
        .Add("hideAreaAfterCompleted", &FinalBurgerSellArea::hideAreaAfterCompleted)
        .Add("submitEffectRoot", &FinalBurgerSellArea::submitEffectRoot)
        .Add("areaCollider", &FinalBurgerSellArea::areaCollider);
}

void FinalBurgerSellArea::Awake() {
    if (!areaCollider) {
        areaCollider = Owner().GetComponent<engine::BoxCollider2D>();
    }
    ResolveManager();
}

// Looked up again on each use while empty, because the manager may not have registered itself yet
// when this area wakes.
FinalBurgerOrderManager* FinalBurgerSellArea::ResolveManager() {
    if (!orderManager) {
        orderManager = FinalBurgerOrderManager::Instance();
    }
    return orderManager.Get();
}

bool FinalBurgerSellArea::CanAcceptCards(const std::vector<CardDraggable*>& cards) {
    FinalBurgerOrderManager* manager = ResolveManager();
    engine::BoxCollider2D* collider = areaCollider.Get();
    return !isSubmitting && IsActiveAndEnabled() && collider && collider->Enabled() && manager &&
           manager->MatchesExactly(cards);
}

bool FinalBurgerSellArea::TrySubmitCards(const std::vector<CardDraggable*>& cards) {
    FinalBurgerOrderManager* manager = ResolveManager();
    // TryCompleteOrder must stay last in this condition: it completes the goal and raises its
    // events, so the other refusals have to be settled first. Listeners to those events run while
    // the cards are still on the table.
    if (isSubmitting || !manager || cards.empty() || !manager->TryCompleteOrder(cards)) {
        return false;
    }
    isSubmitting = true;
    for (CardDraggable* card : cards) {
        if (card) {
            // Deactivating first takes the card out of play at once, whenever Destroy actually
            // removes the object.
            card->Owner().SetActive(false);
            GetScene().Destroy(card->Owner());
        }
    }
    if (engine::GameObject* effect = submitEffectRoot.Get()) {
        effect->SetActive(true);
    }
    if (CardAudioManager* audio = CardAudioManager::Instance()) {
        audio->PlaySell();
    }
    onSubmitted.Invoke();
    if (hideAreaAfterCompleted) {
        HideArea();
    }
    return true;
}

// Switches off the collider and the renderers but leaves the object active, so Update keeps
// running and, finding the collider disabled, takes the hover text down.
void FinalBurgerSellArea::HideArea() {
    if (engine::BoxCollider2D* collider = areaCollider.Get()) {
        collider->SetEnabled(false);
    }
    for (engine::Renderer* renderer : Owner().GetComponentsInChildren<engine::Renderer>(true)) {
        renderer->SetEnabled(false);
    }
}

void FinalBurgerSellArea::Update() {
    HoverInfoPanel* panel = HoverInfoPanel::Instance();
    FinalBurgerOrderManager* manager = ResolveManager();
    engine::Camera* camera = engine::Camera::Main(GetScene());
    engine::BoxCollider2D* collider = areaCollider.Get();
    if (!panel || !manager || !camera || !collider) {
        return;
    }
    CardPointer pointer = CardPointer::Read(GetScene());
    engine::Vec2 point = camera->ScreenToWorldPoint({pointer.screenPosition, 0.0f}).XY();
    // A pointer over the UI counts as outside, so the area does not react through a panel lying on
    // top of it. The text is fetched anew each frame and so follows the goal's state.
    if (collider->Enabled() && !pointer.overUi && collider->OverlapPoint(point)) {
        panel->Show(this, manager->CurrentHoverTitle(), manager->CurrentHoverDescription());
    } else {
        panel->Hide(this);
    }
}

// Update no longer runs on a disabled component, so the text has to be withdrawn here or it would
// stay up.
void FinalBurgerSellArea::OnDisable() {
    if (HoverInfoPanel* panel = HoverInfoPanel::Instance()) {
        panel->Hide(this);
    }
}

}  // namespace game
