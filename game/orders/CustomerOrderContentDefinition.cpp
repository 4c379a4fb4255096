/*
 * Decides which card kinds satisfy one place of an ordered product. Matching tests a single kind,
 * while comparing two contents first reduces each to a set of kinds. Kinds are compared by
 * pointer, so two definitions with equal data still count as different.
 */
#include "game/orders/CustomerOrderContentDefinition.h"

#include <algorithm>
#include <utility>

namespace game {

const std::string& CustomerOrderContentDefinition::DisplayName() const {
    static const std::string unspecified = UnspecifiedCardName;
    return cardDefinition ? cardDefinition->DisplayName() : unspecified;
}

bool CustomerOrderContentDefinition::IsConfigured() const {
    // An empty list of alternatives passes; a single null entry in it fails the whole content.
    return cardDefinition &&
           std::ranges::find(alternativeCardDefinitions, nullptr) == alternativeCardDefinitions.end();
}

bool CustomerOrderContentDefinition::Matches(const game::CardDefinition* actualCardDefinition) const {
    // A null kind is refused first, otherwise it would equal an unset primary and count as a
    // match.
    return actualCardDefinition && (actualCardDefinition == cardDefinition ||
                                    std::ranges::find(alternativeCardDefinitions, actualCardDefinition) !=
                                        alternativeCardDefinitions.end());
}

std::set<const game::CardDefinition*> CustomerOrderContentDefinition::CreateAcceptedCardSet() const {
    std::set<const game::CardDefinition*> accepted(alternativeCardDefinitions.begin(),
                                                   alternativeCardDefinitions.end());
    // Null may come in as the primary or as an alternative; the set holds it at most once, so one
    // erase removes it.
    accepted.insert(cardDefinition);
    accepted.erase(nullptr);
    return accepted;
}

bool CustomerOrderContentDefinition::HasSameAcceptedCards(const CustomerOrderContentDefinition& other) const {
    // The primary's special role is lost here: A with alternative B equals B with alternatives A
    // and A.
    return CreateAcceptedCardSet() == other.CreateAcceptedCardSet();
}

CustomerOrderContentDefinition CustomerOrderContentDefinition::CreateRuntime(
    const game::CardDefinition* primaryDefinition, std::vector<const game::CardDefinition*> alternatives) {
    CustomerOrderContentDefinition content;
    content.cardDefinition = primaryDefinition;
    content.alternativeCardDefinitions = std::move(alternatives);
    return content;
}

void CustomerOrderContentDefinition::DeclareFields(
    engine::FieldList<CustomerOrderContentDefinition>& fields) {
    fields.Add("cardDefinition", &CustomerOrderContentDefinition::cardDefinition)
        .Add("alternativeCardDefinitions", &CustomerOrderContentDefinition::alternativeCardDefinitions);
}

}  // namespace game
