#include "game/cards/CardStackRuleProvider.h"

#include "engine/core/Log.h"

namespace game {

bool CardStackRuleProvider::CanPlace(const CardDefinition* receivingCard,
                                     const CardDefinition* draggedCard) const {
    return ruleMatrix && ruleMatrix->CanPlace(receivingCard, draggedCard);
}

void CardStackRuleProvider::OnEnable() {
    if (instance && instance != this) {
        engine::Log::Error("场景中只能存在一个 CardStackRuleProvider。", this);
        SetEnabled(false);
        return;
    }
    instance = this;
}

void CardStackRuleProvider::OnDisable() {
    if (instance == this) {
        instance = nullptr;
    }
}

}  // namespace game
