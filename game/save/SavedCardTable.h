#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/cards/CardDraggable.h"
#include "game/save/CardDefinitionResolver.h"
#include "game/save/GameSaveData.h"

namespace game {

// The cards on the table as save records, and the table rebuilt from them.
class SavedCardTable {
public:
    // Why a capture gave nothing.
    enum class CaptureResult { Captured, CardsMoving, CardWithoutSaveId };

    // Every card on the table, by creation order, with the index of the card it lies on. Cards that are
    // carried or fly are taken where they are only when `includeMovingCards`; otherwise the capture
    // waits for them to come to rest.
    static CaptureResult Capture(bool includeMovingCards, std::vector<CardSaveData>& cards,
                                 const CardDraggable*& offendingCard);
    // Replaces every card of the scene by the saved ones and links the stacks again, bottom first.
    // Records that cannot be rebuilt leave an empty place; bad links make single cards. Both are logged.
    static void Restore(engine::Scene& scene, const std::vector<CardSaveData>& cards,
                        const CardDefinitionResolver& resolve, engine::GameObject* parent,
                        const engine::Component* context);

private:
    // What a card's own parts hold (uses left, a machine's progress), into its record and back.
    static void CaptureCardState(CardDraggable& card, CardSaveData& record);
    static void RestoreCardState(CardDraggable& card, const CardSaveData& record);
    static void RelinkBottomToTop(const std::vector<CardSaveData>& records,
                                  const std::vector<CardDraggable*>& created,
                                  const engine::Component* context);
};

}  // namespace game
