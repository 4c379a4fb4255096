/*
 * Runs one typed test over four component types that each keep a static instance: when a second
 * one is added to the scene, it must end up disabled and log one error, while the first stays the
 * instance. The expected error holds a type name picked by overload, so each type in the list
 * needs its own NameOf.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/cards/CardDropBoundary.h"
#include "game/cards/CardStackRuleProvider.h"
#include "game/day/MoonYearProgressBar.h"
#include "game/orders/HoverInfoPanel.h"
#include "tests/support/SceneFixture.h"

namespace {

// The type name each one logs in its error.
const char* NameOf(game::CardDropBoundary*) {
    return "CardDropBoundary";
}
const char* NameOf(game::CardStackRuleProvider*) {
    return "CardStackRuleProvider";
}
const char* NameOf(game::MoonYearProgressBar*) {
    return "MoonYearProgressBar";
}
const char* NameOf(game::HoverInfoPanel*) {
    return "HoverInfoPanel";
}

template <typename T>
class SingleInstanceTest : public testing_support::SceneFixture {};

using SceneWideComponents = ::testing::Types<game::CardDropBoundary, game::CardStackRuleProvider,
                                             game::MoonYearProgressBar, game::HoverInfoPanel>;
TYPED_TEST_SUITE(SingleInstanceTest, SceneWideComponents);

TYPED_TEST(SingleInstanceTest, ASecondOneDisablesItselfAndTheFirstStaysTheInstance) {
    auto& first = this->harness.MakeObject("First").template AddComponent<TypeParam>();
    auto& second = this->harness.MakeObject("Second").template AddComponent<TypeParam>();
    EXPECT_TRUE(first.Enabled());
    EXPECT_FALSE(second.Enabled());
    EXPECT_EQ(TypeParam::Instance(), &first);
    // The null pointer only selects the NameOf overload and is never dereferenced.
    EXPECT_EQ(this->harness.Log().Count(
                  engine::LogLevel::Error,
                  "场景中只能存在一个 " + std::string(NameOf(static_cast<TypeParam*>(nullptr))) + "。"),
              1);
    // A frame is run so that a late change of the instance would show too.
    this->harness.Step();
    EXPECT_EQ(TypeParam::Instance(), &first);
}

}  // namespace
