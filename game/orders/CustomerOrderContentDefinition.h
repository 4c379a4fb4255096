#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/data/FieldList.h"
#include "game/cards/CardDefinition.h"

namespace game {

// One card of an ordered product: a primary kind and further kinds accepted in its place.
struct CustomerOrderContentDefinition {
    const game::CardDefinition* cardDefinition = nullptr;
    std::vector<const game::CardDefinition*> alternativeCardDefinitions;

    static constexpr const char* UnspecifiedCardName = "未指定卡牌";

    // The primary accepted kind.
    const game::CardDefinition* CardDefinition() const { return cardDefinition; }
    // The further accepted kinds.
    const std::vector<const game::CardDefinition*>& AlternativeCardDefinitions() const {
        return alternativeCardDefinitions;
    }
    // The primary kind's display name, or a placeholder when there is none.
    const std::string& DisplayName() const;
    const std::string& DisplayText() const { return DisplayName(); }
    // Each content stands for exactly one card.
    int Amount() const { return 1; }
    // Whether a primary kind is set and no alternative is empty.
    bool IsConfigured() const;
    // Whether a card of this kind may stand in this place.
    bool Matches(const game::CardDefinition* actualCardDefinition) const;
    // Every accepted kind: the primary one and the non-empty alternatives.
    std::set<const game::CardDefinition*> CreateAcceptedCardSet() const;
    // Whether both accept exactly the same kinds, whatever their order or repetitions.
    bool HasSameAcceptedCards(const CustomerOrderContentDefinition& other) const;

    // A content rebuilt from a saved order.
    static CustomerOrderContentDefinition CreateRuntime(
        const game::CardDefinition* primaryDefinition, std::vector<const game::CardDefinition*> alternatives);

    // The settings content authors for each content.
    static void DeclareFields(engine::FieldList<CustomerOrderContentDefinition>& fields);
};

}  // namespace game
