/*
 * Checks two components that add something to a card: one counts down uses, shows them on a label
 * and destroys the card at zero, the other raises the ingredient limit that a counter in the scene
 * reports. The syrup tests share MakeSyrup, which wires card, label and component together; the
 * capacity test builds its own providers and switches them off, on and away while it reads the
 * limit.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/TextRenderer.h"
#include "game/day/SceneCardCounter.h"
#include "game/production/CardRemainingUses.h"
#include "game/production/IngredientCapacityProvider.h"
#include "tests/game/cards/CardTable.h"

namespace {

using game::CardRemainingUses;
using game::IngredientCapacityProvider;

class CardAddOnTest : public testing_support::CardTableTest {
protected:
    CardRemainingUses& MakeSyrup(int maxUses) {
        game::CardDraggable& card = MakeCard("syrup", {0.0f, 0.0f});
        // The label hangs under the card as a child, and its text is handed over in the setup
        // callback, so it can show the count before a frame has run.
        engine::GameObject& label = harness.MakeObject("Uses");
        label.GetTransform().SetParent(&card.GetTransform());
        auto& text = label.AddComponent<engine::TextRenderer>();
        return card.Owner().AddComponent<CardRemainingUses>([&](CardRemainingUses& uses) {
            uses.maxUses = maxUses;
            uses.remainingText = &text;
        });
    }
    static std::string Label(const CardRemainingUses& uses) { return uses.remainingText->text; }
};

TEST_F(CardAddOnTest, ASyrupShowsItsUsesAndIsDestroyedAtTheLastOne) {
    CardRemainingUses& syrup = MakeSyrup(5);
    engine::GameObject& card = syrup.Owner();
    EXPECT_EQ(Label(syrup), "5");
    // Amounts below 1 or above the 5 left are refused whole, and the count stays untouched.
    EXPECT_FALSE(syrup.CanConsume(0));
    EXPECT_FALSE(syrup.CanConsume(6));
    EXPECT_FALSE(syrup.TryConsume(6));
    EXPECT_FALSE(syrup.TryConsume(-1));
    EXPECT_EQ(syrup.RemainingUses(), 5);
    const std::vector<std::string> labels{"4", "3", "2", "1"};
    for (const std::string& expected : labels) {
        ASSERT_TRUE(syrup.TryConsumeOne());
        EXPECT_EQ(Label(syrup), expected);
        harness.Step();
        EXPECT_FALSE(card.IsDestroyed());
    }
    EXPECT_TRUE(syrup.TryConsumeOne());
    EXPECT_EQ(Label(syrup), "0");
    EXPECT_TRUE(syrup.IsEmpty());
    EXPECT_TRUE(card.IsDestroyed());
    // The emptied component can still be reached until the next step, and a further use must be
    // refused.
    EXPECT_FALSE(syrup.TryConsumeOne());
    harness.Step();
    EXPECT_TRUE(game::CardDraggable::LiveCards().empty());
}

// A maximum of 0 becomes 1, and a restored count is cut to the maximum, so 7 of 5 becomes 5.
// Restoring 0 destroys the card just as using it up does.
TEST_F(CardAddOnTest, UsesAreKeptWithinOneAndTheMostOfAFreshCard) {
    struct Case {
        const char* name;
        int maxUses;
        int restored;  // -1: not restored
        int remaining;
        bool destroyed;
    };
    const std::vector<Case> cases{
        {"no uses in the settings counts as one", 0, -1, 1, false},
        {"a saved count above the most", 5, 7, 5, false},
        {"a saved count within", 5, 3, 3, false},
        {"a saved zero", 5, 0, 0, true},
    };
    for (const Case& c : cases) {
        CardRemainingUses& syrup = MakeSyrup(c.maxUses);
        if (c.restored >= 0) {
            syrup.SetRemainingUses(c.restored);
        }
        EXPECT_EQ(syrup.RemainingUses(), c.remaining) << c.name;
        EXPECT_EQ(Label(syrup), std::to_string(c.remaining)) << c.name;
        EXPECT_EQ(syrup.Owner().IsDestroyed(), c.destroyed) << c.name;
    }
}

TEST_F(CardAddOnTest, TheLabelDrawsJustAboveTheCardsPicture) {
    CardRemainingUses& syrup = MakeSyrup(5);
    auto* picture = syrup.Owner().GetComponent<engine::SpriteRenderer>();
    picture->sortingLayerName = "Cards";
    picture->sortingOrder = 40;
    syrup.sortingOrderOffset = 0;  // below 1 counts as 1
    // The label takes its layer and order from the picture when a frame runs. With the offset
    // raised to 1 the order is 40 + 1 = 41.
    harness.Step();
    EXPECT_EQ(syrup.remainingText->sortingLayerName, "Cards");
    EXPECT_EQ(syrup.remainingText->sortingOrder, 41);
}

TEST_F(CardAddOnTest, CapacityCardsRaiseTheWarehouseOnlyWhileOnTheTable) {
    auto& counter = harness.MakeObject("Counter").AddComponent<game::SceneCardCounter>(
        [](game::SceneCardCounter& c) { c.ingredientCardLimit = 10; });
    auto provider = [&](int bonus, engine::Vec2 at) -> IngredientCapacityProvider& {
        return MakeCard("warehouse", at)
            .Owner()
            .AddComponent<IngredientCapacityProvider>(
                [bonus](IngredientCapacityProvider& p) { p.capacityBonus = bonus; });
    };
    IngredientCapacityProvider& first = provider(5, {-4.0f, 0.0f});
    IngredientCapacityProvider& second = provider(3, {4.0f, 0.0f});
    // A negative bonus takes nothing away: the limit below is 18, not 16.
    provider(-2, {0.0f, 4.0f});
    harness.MakeObject("Not a card").AddComponent<IngredientCapacityProvider>();
    EXPECT_EQ(counter.IngredientCardLimit(), 10 + 5 + 3);
    second.SetEnabled(false);
    EXPECT_EQ(counter.IngredientCardLimit(), 10 + 5);
    second.SetEnabled(true);
    first.Owner().SetActive(false);
    EXPECT_EQ(counter.IngredientCardLimit(), 10 + 3);
    // Destroying drops the bonus at once, before the next step. The first card is inactive by now,
    // and the -2 provider still on the table counts as 0, so the total is 0.
    scene.Destroy(second.Owner());
    EXPECT_EQ(IngredientCapacityProvider::TotalBonus(scene), 0);
    harness.Step();
    EXPECT_EQ(counter.IngredientCardLimit(), 10);
}

}  // namespace
