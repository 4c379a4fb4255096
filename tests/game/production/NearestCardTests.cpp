/*
 * Checks game::NearestCard against a plain walk over the table, which serves as the reference
 * answer. Random tables are built from a seed, changed in one way (cards disabled, destroyed,
 * given another kind, dragged), then searched from many points for each kind. The per-kind lists
 * are compared with the whole table's list first, because their order decides which of several
 * equally near cards is returned. A second, hand-built test pins down that tie rule.
 * CardDraggable's static lists are the shared state, so the table is cleared between random
 * rounds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "game/production/NearestCard.h"
#include "tests/game/cards/CardTable.h"
#include "tests/support/NearestCardWalk.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using game::CardDefinition;
using game::CardDraggable;

using Accept = std::function<bool(CardDraggable&)>;
using testing_support::NearestByWalkingTheTable;

// Filters the full list without reordering it, so the result is also the order CardsOfKind has to
// keep. A null kind picks out the cards that have no definition.
std::vector<CardDraggable*> OfKindInTableOrder(const CardDefinition* kind) {
    std::vector<CardDraggable*> cards;
    for (CardDraggable* card : CardDraggable::AllCards()) {
        if (card->Definition() == kind) {
            cards.push_back(card);
        }
    }
    return cards;
}

class NearestCardTest : public testing_support::CardTableTest {
protected:
    // The null entry makes the searches cover cards without a kind, and lets the kind-changing
    // case take a card's kind away.
    std::vector<const CardDefinition*> Kinds() { return {Kind("a"), Kind("b"), Kind("c"), nullptr}; }

    // `count` cards of the kinds a, b and c on whole-unit places of a 5 x 5 square, so that many lie
    // equally far from a whole-unit point and some on the same place; every fourth lies on the one before.
    std::vector<CardDraggable*> RandomTable(std::mt19937& random, int count) {
        std::uniform_int_distribution<int> place(-2, 2), kind(0, 2);
        std::vector<CardDraggable*> cards;
        for (int i = 0; i < count; ++i) {
            // Braced initializers run left to right, so x is drawn before y and a seed repeats its
            // table. With 40 cards on 25 places, some must share one.
            Vec2 at{static_cast<float>(place(random)), static_cast<float>(place(random))};
            cards.push_back(&MakeCard(std::string(1, static_cast<char>('a' + kind(random))), at));
            // The new card is already in the list, so its predecessor is at size() - 2: card 3
            // goes on card 2, card 7 on card 6, and so on.
            if (i % 4 == 3) {
                cards.back()->RestoreStackConnection(cards[cards.size() - 2]);
            }
        }
        return cards;
    }

    // The kinds' lists hold what the table holds, in its order, and every search answers as the walk over
    // the table does; returns how many searches found a card.
    int ExpectSameAsTheWalk(std::mt19937& random, const std::string& trace) {
        // The second test refuses covered and busy cards, so a search has to pass over a nearer
        // card and go on to a farther one.
        const std::vector<Accept> accepts = {
            [](CardDraggable&) { return true; },
            [](CardDraggable& card) { return card.IsTopOfStack() && !card.IsBusyForRecipe(); },
        };
        // One unit wider than the table on each side, so some searches start outside the cards.
        std::uniform_int_distribution<int> place(-3, 3);
        int found = 0;
        for (const CardDefinition* kind : Kinds()) {
            EXPECT_EQ(CardDraggable::CardsOfKind(kind), OfKindInTableOrder(kind)) << trace;
            for (int i = 0; i < 8; ++i) {
                Vec3 from{static_cast<float>(place(random)), static_cast<float>(place(random)), 0.0f};
                for (const Accept& accept : accepts) {
                    CardDraggable* expected = NearestByWalkingTheTable(from, kind, accept);
                    // Pointers are compared, not distances: a different card at the same distance
                    // is a failure.
                    EXPECT_EQ(game::NearestCard(from, kind, accept), expected)
                        << trace << " from " << from.x << "," << from.y;
                    found += expected ? 1 : 0;
                }
            }
        }
        return found;
    }
};

// Random tables, each disturbed in one way before the searches, over several seeds.
TEST_F(NearestCardTest, FindsWhatAWalkOverTheWholeTableFinds) {
    struct Case {
        std::string name;
        std::function<void(std::vector<CardDraggable*>&, std::mt19937&)> disturb;
    };
    // Draws once for each card and applies the change to about a third of them. The change may
    // draw from the same generator, so the sequence still depends on the seed alone.
    auto some = [](std::vector<CardDraggable*>& cards, std::mt19937& random, const auto& apply) {
        for (size_t i = 0; i < cards.size(); ++i) {
            if (random() % 3 == 0) {
                apply(*cards[i]);
            }
        }
    };
    const std::vector<Case> cases = {
        {"untouched", [](auto&, auto&) {}},
        {"cards disabled",
         [&](auto& cards, auto& random) { some(cards, random, [](CardDraggable& c) { c.SetEnabled(false); }); }},
        {"objects deactivated",
         [&](auto& cards, auto& random) {
             some(cards, random, [](CardDraggable& c) { c.Owner().SetActive(false); });
         }},
        {"disabled and enabled again, so listed last",
         [&](auto& cards, auto& random) {
             some(cards, random, [](CardDraggable& c) {
                 c.SetEnabled(false);
                 c.SetEnabled(true);
             });
         }},
        {"destroyed, not yet gone",
         [&](auto& cards, auto& random) {
             some(cards, random, [&](CardDraggable& c) { scene.Destroy(c.Owner()); });
         }},
        {"destroyed and gone after a frame",
         [&](auto& cards, auto& random) {
             // After the step below, the entries of destroyed cards must not be used; the loop
             // that runs the cases does not read the list after the disturbance.
             some(cards, random, [&](CardDraggable& c) { scene.Destroy(c.Owner()); });
             harness.Step();
         }},
        {"given another kind, some while disabled",
         [&](auto& cards, auto& random) {
             std::vector<const CardDefinition*> kinds = Kinds();
             // Two changes in a row, half of them on average made while the card is disabled,
             // check that the first new kind leaves no stale entry behind. Either kind may be null
             // or equal to the old one.
             some(cards, random, [&](CardDraggable& c) {
                 bool off = random() % 2 == 0;
                 c.SetEnabled(!off);
                 c.SetDefinition(kinds[random() % kinds.size()]);
                 c.SetDefinition(kinds[random() % kinds.size()]);
                 c.SetEnabled(true);
             });
         }},
        {"a stack carried by the pointer",
         [&](auto& cards, auto&) {
             // Card 2 has card 3 on it, but other cards can share the place, so the check below
             // asks for some dragged card rather than this one.
             Vec2 at = Position(*cards[2]);
             harness.PointerDown(at);
             harness.PointerMove(at + Vec2{4.0f, 0.0f});
             harness.PointerMove(at + Vec2{4.5f, 0.5f});
             EXPECT_TRUE(std::ranges::any_of(CardDraggable::AllCards(),
                                             [](const CardDraggable* card) { return card->IsDragging(); }));
         }},
    };
    for (const Case& c : cases) {
        for (unsigned seed = 1; seed <= 4; ++seed) {
            std::mt19937 random(seed);
            std::vector<CardDraggable*> cards = RandomTable(random, 40);
            c.disturb(cards, random);
            std::string trace = c.name + ", seed " + std::to_string(seed);
            // Without a found card the comparison would pass on nulls alone, so at least one
            // search per table has to succeed.
            EXPECT_GT(ExpectSameAsTheWalk(random, trace), 0) << trace;
            // Ends the drag of the carried-stack case before the table is emptied for the next
            // seed.
            harness.PointerUp({0.0f, 0.0f});
            ClearTableExcept();
        }
    }
}

// Equally near cards: the one enabled first is found; enabled again it is listed last; a card given the
// kind is placed among the kind's cards by when it was enabled, not by when it got the kind.
TEST_F(NearestCardTest, OfEquallyNearCardsTheOneEnabledFirstIsFound) {
    auto any = [](CardDraggable&) { return true; };
    CardDraggable& first = MakeCard("b", {-1.0f, 0.0f});
    CardDraggable& second = MakeCard("a", {1.0f, 0.0f});
    CardDraggable& third = MakeCard("a", {0.0f, 1.0f});
    const Vec3 middle{0.0f, 0.0f, 0.0f};
    EXPECT_EQ(game::NearestCard(middle, Kind("a"), any), &second);

    // The card was enabled before the other two, so it enters the kind's list at the front and
    // wins the tie at distance 1.
    first.SetDefinition(Kind("a"));
    EXPECT_EQ(game::NearestCard(middle, Kind("a"), any), &first);
    EXPECT_EQ(game::NearestCard(middle, Kind("b"), any), nullptr);

    // Enabling again moves the card behind the third one; with the second disabled, the list is
    // third, first.
    first.SetEnabled(false);
    first.SetEnabled(true);
    second.SetEnabled(false);
    EXPECT_EQ(game::NearestCard(middle, Kind("a"), any), &third);
    second.SetEnabled(true);
    EXPECT_EQ(game::NearestCard(middle, Kind("a"), any), &third);
    EXPECT_EQ((CardDraggable::CardsOfKind(Kind("a"))), (std::vector<CardDraggable*>{&third, &first, &second}));

    // With the third card refused, the tie is between first and second, and first was enabled
    // again earlier.
    EXPECT_EQ(game::NearestCard(middle, Kind("a"), [&](CardDraggable& c) { return &c != &third; }), &first);
}

}  // namespace
