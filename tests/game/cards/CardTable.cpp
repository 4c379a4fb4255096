/*
 * Builds the table that the card tests share: camera, stacking rules, kinds, cards and stacks.
 * Cards and rules both get their kinds through Kind, which registers each one with the matrix on
 * first use, so tests can name kinds in whatever order they like. The fixture owns the definitions
 * and the matrix, while cards and provider hold plain pointers to them.
 */
#include "tests/game/cards/CardTable.h"

namespace testing_support {

using game::CardDraggable;

void CardTableTest::SetUp() {
    harness.MakeCamera({0.0f, 0.0f, -10.0f}, 12.0f);
    provider = &harness.MakeObject("Rules").AddComponent<game::CardStackRuleProvider>(
        [&](game::CardStackRuleProvider& p) { p.ruleMatrix = matrix.get(); });
}

const game::CardDefinition* CardTableTest::Kind(const std::string& id) {
    // The lookup creates an empty slot for a new id. The definition lives on the heap, so its
    // address stays valid as the map grows.
    auto& slot = kinds[id];
    if (!slot) {
        slot = std::make_unique<game::CardDefinition>();
        slot->displayName = id;
        matrix->AddCard(slot.get());
    }
    return slot.get();
}

void CardTableTest::Allow(const std::string& receiving, const std::string& dragged) {
    const game::CardDefinition* r = Kind(receiving);
    const game::CardDefinition* d = Kind(dragged);
    // Kind has already registered both cards, so the scan finds both indices. With bun at 0 and
    // beef at 1, allowing beef on bun sets (0, 1) and leaves (1, 0) as it was. For a kind on
    // itself, both indices are the same.
    int row = -1, column = -1;
    for (int i = 0; i < matrix->CardCount(); ++i) {
        row = matrix->GetCard(i) == r ? i : row;
        column = matrix->GetCard(i) == d ? i : column;
    }
    matrix->SetAllowed(row, column, true);
}

CardDraggable& CardTableTest::MakeCard(const std::string& kind, engine::Vec2 position) {
    const game::CardDefinition* definition = Kind(kind);
    engine::GameObject& object = harness.MakeObject(kind, {position, 0.0f});
    object.AddComponent<engine::BoxCollider2D>([](engine::BoxCollider2D& c) { c.size = {1.0f, 1.4f}; });
    object.AddComponent<engine::SpriteRenderer>([](engine::SpriteRenderer& r) { r.size = {1.0f, 1.4f}; });
    return object.AddComponent<CardDraggable>([&](CardDraggable& c) { c.SetDefinition(definition); });
}

std::vector<CardDraggable*> CardTableTest::MakeStack(const std::string& kind, int count,
                                                     engine::Vec2 position) {
    Allow(kind, kind);
    std::vector<CardDraggable*> cards;
    for (int i = 0; i < count; ++i) {
        cards.push_back(&MakeCard(kind, position));
    }
    // All cards were made at the same point, and linking them turns the pile into a stack.
    LinkStack(cards);
    return cards;
}

std::vector<CardDraggable*> CardTableTest::SpillStacks(std::mt19937& random, int stacks, float reach,
                                                       int tallest) {
    std::uniform_real_distribution<float> place(-reach, reach);
    // Both bounds are included, so tallest must be at least 1.
    std::uniform_int_distribution<int> height(1, tallest);
    std::vector<CardDraggable*> cards;
    for (int s = 0; s < stacks; ++s) {
        auto stack = MakeStack(s % 2 ? "beef" : "cheese", height(random), {place(random), place(random)});
        cards.insert(cards.end(), stack.begin(), stack.end());
    }
    return cards;
}

int CardTableTest::Order(CardDraggable& card) {
    // Reads the sprite on the card's own object, where MakeCard puts it.
    return card.Owner().GetComponent<engine::SpriteRenderer>()->sortingOrder;
}

void CardTableTest::ClearTableExcept(const CardDraggable* keep) {
    for (CardDraggable* card : CardDraggable::LiveCards()) {
        // With the default null every card is removed, as no live card equals it.
        if (card != keep) {
            card->Owner().SetActive(false);
            scene.Destroy(card->Owner());
        }
    }
    harness.Step();
}

}  // namespace testing_support
