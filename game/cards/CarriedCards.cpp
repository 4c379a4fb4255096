/*
 * Works out the carried stack on the first request of a frame and hands later callers the same
 * shared list. The grabbed card is remembered between frames and searched for again only when it
 * is no longer being dragged.
 */
#include "game/cards/CarriedCards.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/cards/CardDraggable.h"
#include "game/cards/CardPointer.h"

namespace game {

namespace {
bool IsBeingDragged(const CardDraggable* card) {
    return card && card->IsActiveAndEnabled() && card->IsDragging();
}
}  // namespace

const std::vector<CardDraggable*>& CarriedCards::Collect(engine::Scene& scene) {
    const long long now = scene.GetTime().FrameCount();
    // The scene is compared too, since two scenes can have the same frame number.
    if (sceneId != scene.SceneId() || frame != now) {
        sceneId = scene.SceneId();
        frame = now;
        Refresh(scene);
    }
    return cards;
}

void CarriedCards::Refresh(engine::Scene& scene) {
    cards.clear();
    if (!CardPointer::Read(scene).held) {
        grabbed = nullptr;
        return;
    }
    if (!IsBeingDragged(grabbed.Get())) {
        grabbed = nullptr;
        for (CardDraggable* card : CardDraggable::LiveCards()) {
            if (IsBeingDragged(card)) {
                grabbed = card;
                break;
            }
        }
    }
    for (CardDraggable* card = grabbed.Get(); card; card = card->CardAbove()) {
        // An inactive card or a loop in the links empties the whole list, so callers do not get a
        // partial stack.
        if (!card->Owner().ActiveInHierarchy() ||
            std::find(cards.begin(), cards.end(), card) != cards.end()) {
            cards.clear();
            return;
        }
        cards.push_back(card);
    }
}

}  // namespace game
