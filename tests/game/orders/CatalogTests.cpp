/*
 * Checks how customer orders are described and how a catalog combines burgers, snacks and drinks
 * into the pool of possible orders. The record tests build contents, products and orders in code
 * and cover matching, text fallbacks, validity and technology locks. The catalog tests then fill
 * the three product pools, set the combination switches, and compare the count, order and warnings
 * of the resulting pool. The last two tests repeat this through the content loader, first with a
 * small JSON text and then with the shipped files. Cards and technologies are compared by address
 * throughout, so the definitions must outlive the products that point to them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/AssetRegistry.h"
#include "engine/data/ContentLoader.h"
#include "game/cards/CardDefinition.h"
#include "game/flow/GameContent.h"
#include "game/orders/CustomerOrderCatalog.h"
#include "game/technology/TechnologyDefinition.h"
#include "game/technology/TechnologyLevels.h"
#include "tests/support/GameContentFiles.h"

namespace {

using game::CardDefinition;
using game::CustomerOrderCatalog;
using game::CustomerOrderContentDefinition;
using game::CustomerOrderDefinition;
using game::CustomerOrderProductDefinition;
using game::CustomerOrderTechnologyRequirement;
using game::TechnologyDefinition;
using Kinds = std::vector<const CardDefinition*>;  // a content: the primary kind, then its alternatives

// Technology levels as a test sets them; technologies it was not told about are at level 0.
class FixedLevels : public game::TechnologyLevels {
public:
    // Keyed by address: two definitions with equal fields still have separate levels.
    std::map<const TechnologyDefinition*, int> levels;

    int GetLevel(const TechnologyDefinition* technology) const override {
        auto it = levels.find(technology);
        return it == levels.end() ? 0 : it->second;
    }
};

// Keeps the order of logging, which the catalog test compares as well as the texts. The capture
// must exist before the code under test runs.
std::vector<std::string> Warnings(const engine::LogCapture& log) {
    std::vector<std::string> warnings;
    for (const engine::LogLine& line : log.Lines()) {
        if (line.level == engine::LogLevel::Warning) {
            warnings.push_back(line.message);
        }
    }
    return warnings;
}

// The sale tags of each order's lines, in pool order.
std::vector<std::vector<std::string>> SaleTags(const std::vector<CustomerOrderDefinition>& orders) {
    std::vector<std::vector<std::string>> tags;
    for (const CustomerOrderDefinition& order : orders) {
        // The list is added before its products are read, so an order without products would still
        // hold its place as an empty list.
        tags.emplace_back();
        for (const CustomerOrderProductDefinition& product : order.Products()) {
            tags.back().push_back(product.SaleTag());
        }
    }
    return tags;
}

// Card kinds and technologies made in code; products are built from them.
class OrderRecordTest : public ::testing::Test {
protected:
    // The contents store pointers to these members. They live as long as the fixture, so every
    // product built in a test stays valid until that test ends.
    CardDefinition bottom, patty, top, lettuce, leg, fries, cola, tea;
    TechnologyDefinition fryer, drinks;

    void SetUp() override {
        bottom.displayName = "面包(下)";
        patty.displayName = "牛排";
        top.displayName = "面包(上)";
        leg.displayName = "炸鸡腿";
    }

    static CustomerOrderContentDefinition Content(const Kinds& kinds) {
        // The first kind becomes the primary and the rest the alternatives: {patty, leg} gives
        // patty with the alternative leg. An empty list gives a null primary, and the offset of 0
        // keeps the range empty instead of stepping past the end.
        return CustomerOrderContentDefinition::CreateRuntime(
            kinds.empty() ? nullptr : kinds.front(),
            Kinds(kinds.begin() + (kinds.empty() ? 0 : 1), kinds.end()));
    }

    // The tag serves as both display name and sale tag, so a blank tag makes both blank. Tests
    // that need them to differ change one field afterwards.
    static CustomerOrderProductDefinition Product(const std::string& tag,
                                                  const std::vector<Kinds>& contents) {
        std::vector<CustomerOrderContentDefinition> built;
        for (const Kinds& kinds : contents) {
            built.push_back(Content(kinds));
        }
        return CustomerOrderProductDefinition::CreateRuntime(tag, tag, false, built);
    }

    CustomerOrderProductDefinition Burger(const std::string& tag) const {
        return Product(tag, {{&bottom}, {&patty}, {&top}});
    }
};

// A null kind never matches, not even when the content itself holds a null alternative. One null
// in any position makes the content unconfigured, yet the accepted set just leaves nulls out and
// keeps the real kinds.
TEST_F(OrderRecordTest, ContentsMatchTheirPrimaryKindOrAnAlternative) {
    CustomerOrderContentDefinition content = Content({&patty, &leg});
    for (auto [kind, matches] : std::vector<std::pair<const CardDefinition*, bool>>{
             {&patty, true}, {&leg, true}, {&lettuce, false}, {nullptr, false}}) {
        EXPECT_EQ(content.Matches(kind), matches) << (kind ? kind->DisplayName() : "none");
    }
    EXPECT_TRUE(content.IsConfigured());
    EXPECT_FALSE(Content({&patty, nullptr}).IsConfigured());
    EXPECT_FALSE(Content({&patty, nullptr}).Matches(nullptr));
    EXPECT_FALSE(Content({nullptr, &patty}).IsConfigured());
    EXPECT_EQ(Content({&patty, nullptr, &leg}).CreateAcceptedCardSet(),
              (std::set<const CardDefinition*>{&patty, &leg}));
}

// Only the set of accepted kinds counts: which one is primary, repeats and nulls make no
// difference. For example, {patty, patty, leg} and {leg, patty, leg} both reduce to {patty, leg}.
TEST_F(OrderRecordTest, ContentsAreEqualWhenTheyAcceptTheSameKinds) {
    struct Case {
        Kinds first, second;
        bool same;
    };
    for (const Case& c : std::vector<Case>{{{&patty, &leg}, {&leg, &patty}, true},
                                           {{&patty, &patty, &leg}, {&leg, &patty, &leg}, true},
                                           {{&patty}, {&patty, &leg}, false},
                                           {{nullptr, &patty}, {&patty}, true},
                                           {{&patty}, {&leg}, false}}) {
        // Compared both ways round, because a check that one set merely contains the other would
        // accept {patty} against {patty, leg} in one direction.
        EXPECT_EQ(Content(c.first).HasSameAcceptedCards(Content(c.second)), c.same);
        EXPECT_EQ(Content(c.second).HasSameAcceptedCards(Content(c.first)), c.same);
    }
}

// A blank text and an untouched default are different cases: a product whose name is blank reads
// as unnamed, while a default-constructed one already carries a name. Sale tags are trimmed when
// read, but an order's title keeps its outer spaces.
TEST_F(OrderRecordTest, BlankTextsFallBackAndSaleTagsAreTrimmed) {
    CustomerOrderProductDefinition product = Product(" \t", {{&leg}});
    product.saleTag = "  炸鸡腿 ";
    EXPECT_EQ(product.DisplayName(), "未命名商品");
    EXPECT_EQ(product.DisplayTitle(), "未命名商品");
    EXPECT_EQ(product.SaleTag(), "炸鸡腿");
    product.saleTag = "   ";
    EXPECT_EQ(product.SaleTag(), "");
    EXPECT_EQ(CustomerOrderProductDefinition{}.DisplayName(), "汉堡");
    EXPECT_EQ(Content({}).DisplayName(), "未指定卡牌");
    EXPECT_EQ(Content({&leg}).DisplayText(), "炸鸡腿");
    EXPECT_EQ(CustomerOrderDefinition("", {}).Title(), "未命名订单");
    EXPECT_EQ(CustomerOrderDefinition(" 套餐 ", {}).Title(), " 套餐 ");
    EXPECT_EQ(CustomerOrderDefinition{}.Title(), "新订单");
}

TEST_F(OrderRecordTest, OnlyNamedTaggedProductsOfConfiguredCardsAreConfigured) {
    struct Case {
        const char* what;
        CustomerOrderProductDefinition product;
        bool configured;
    };
    // Product sets both texts from the tag, so the name is blanked afterwards to leave a valid tag
    // behind.
    CustomerOrderProductDefinition unnamed = Product("汉堡", {{&patty}});
    unnamed.displayName = " ";
    for (const Case& c :
         std::vector<Case>{{"complete", Product("汉堡", {{&patty}}), true},
                           {"blank name", unnamed, false},
                           {"blank tag", Product(" ", {{&patty}}), false},
                           {"no cards", Product("汉堡", {}), false},
                           {"card without a kind", Product("汉堡", {{&patty}, {}}), false},
                           {"empty alternative", Product("汉堡", {{&patty, nullptr}}), false}}) {
        EXPECT_EQ(c.product.IsConfigured(), c.configured) << c.what;
    }
}

// A requirement is met when there is a technology, a source of levels, and a current level at or
// above the required one. Required levels below 1 count as 1, so -3 at level 0 stays locked
// although 0 is greater than -3.
TEST_F(OrderRecordTest, ARequirementNeedsATechnologyAManagerAndTheLevel) {
    struct Case {
        const TechnologyDefinition* technology;
        int requiredLevel;
        int currentLevel;
        bool withManager;
        bool unlocked;
    };
    for (const Case& c : std::vector<Case>{{&fryer, 1, 1, true, true},
                                           {&fryer, 2, 1, true, false},
                                           {&fryer, 0, 1, true, true},
                                           {&fryer, -3, 0, true, false},
                                           {&fryer, 1, 5, false, false},
                                           {nullptr, 1, 5, true, false}}) {
        FixedLevels levels;
        levels.levels[&fryer] = c.currentLevel;
        CustomerOrderTechnologyRequirement requirement(c.technology, c.requiredLevel);
        // A null pointer stands for a game without a technology manager. It keeps the requirement
        // locked even though the fryer's level of 5 would be enough.
        EXPECT_EQ(requirement.IsTechnologyUnlocked(c.withManager ? &levels : nullptr), c.unlocked)
            << "level " << c.requiredLevel << " at " << c.currentLevel;
        EXPECT_EQ(requirement.RequiredLevel(), std::max(1, c.requiredLevel));
        EXPECT_EQ(requirement.IsConfigured(), c.technology != nullptr);
    }
    // Setting the fields directly passes by the constructor, so RequiredLevel() itself has to
    // raise the 0 to 1.
    CustomerOrderTechnologyRequirement authored;
    authored.requiredTechnology = &fryer;
    authored.requiredLevel = 0;
    EXPECT_EQ(authored.RequiredLevel(), 1);
}

// Locks combine by "and" on both levels: a product needs all its requirements, and an order needs
// all its products. A product that asks for no technology is open even without a manager.
TEST_F(OrderRecordTest, ProductsAndOrdersUnlockWhenEveryRequirementIsMet) {
    FixedLevels fryerOnly;
    fryerOnly.levels[&fryer] = 1;
    CustomerOrderProductDefinition burger = Burger("汉堡");
    CustomerOrderProductDefinition combo = Product("套餐小食", {{&leg}});
    combo.requireTechnology = true;
    combo.technologyRequirements = {{&fryer, 1}, {&drinks, 1}};
    // This product asks for technology but names none. It must stay locked and count as invalid,
    // not pass because its empty list has nothing left to fail.
    CustomerOrderProductDefinition unset = Product("小食", {{&leg}});
    unset.requireTechnology = true;

    EXPECT_TRUE(burger.IsTechnologyUnlocked(nullptr));
    EXPECT_FALSE(combo.IsTechnologyUnlocked(&fryerOnly));
    EXPECT_FALSE(unset.IsTechnologyUnlocked(&fryerOnly));
    EXPECT_FALSE(unset.HasValidTechnologyRequirement());
    // An entry without a technology does not help: the list is no longer empty, but the
    // requirement is still invalid.
    unset.technologyRequirements.emplace_back();
    EXPECT_FALSE(unset.HasValidTechnologyRequirement());
    EXPECT_TRUE(combo.HasValidTechnologyRequirement());
    EXPECT_EQ(combo.RequiredTechnology(), &fryer);
    EXPECT_EQ(burger.RequiredTechnology(), nullptr);
    EXPECT_EQ(burger.RequiredLevel(), 1);

    CustomerOrderDefinition order("套餐", {burger, combo});
    EXPECT_TRUE(order.HasTechnologyRequirement());
    EXPECT_FALSE(order.HasInvalidTechnologyRequirement());
    EXPECT_FALSE(order.IsTechnologyUnlocked(&fryerOnly));
    // Copied from the first set, so the only difference is the drinks level that the combo was
    // waiting for.
    FixedLevels both = fryerOnly;
    both.levels[&drinks] = 1;
    EXPECT_TRUE(order.IsTechnologyUnlocked(&both));
    EXPECT_FALSE(order.IsTechnologyUnlocked(nullptr));
    EXPECT_TRUE(CustomerOrderDefinition("套餐", {burger}).IsTechnologyUnlocked(nullptr));
    EXPECT_FALSE(CustomerOrderDefinition("套餐", {burger}).HasTechnologyRequirement());
    // One badly set up product marks the whole order as invalid, even beside a good one.
    EXPECT_TRUE(CustomerOrderDefinition("套餐", {burger, unset}).HasInvalidTechnologyRequirement());
}

// A product can carry one requirement in its own two fields or several in a list. The single form
// moves into the list only when the list is empty; otherwise it is discarded, as in the last row,
// where drinks at level 3 stays and the fryer is dropped.
TEST_F(OrderRecordTest, TheSingleRequirementFormFoldsIntoTheList) {
    struct Case {
        const char* what;
        std::vector<CustomerOrderTechnologyRequirement> list;
        int legacyLevel;
        std::vector<std::pair<const TechnologyDefinition*, int>> expected;
    };
    for (const Case& c : std::vector<Case>{
             {"empty list", {}, 2, {{&fryer, 2}}},
             {"level 0", {}, 0, {{&fryer, 1}}},
             {"a list wins", {{&drinks, 3}}, 2, {{&drinks, 3}}},
         }) {
        CustomerOrderProductDefinition product = Product("小食", {{&leg}});
        product.technologyRequirements = c.list;
        product.requiredTechnology = &fryer;
        product.requiredLevel = c.legacyLevel;
        std::vector<std::pair<const TechnologyDefinition*, int>> read;
        // This call does the folding, so it has to come before the checks below. They expect the
        // single fields to be back at null and 1.
        for (const CustomerOrderTechnologyRequirement& requirement : product.TechnologyRequirements()) {
            read.emplace_back(requirement.requiredTechnology, requirement.RequiredLevel());
        }
        EXPECT_EQ(read, c.expected) << c.what;
        EXPECT_EQ(product.requiredTechnology, nullptr) << c.what;
        EXPECT_EQ(product.requiredLevel, 1) << c.what;
        EXPECT_EQ(product.RequiredTechnology(), c.expected.front().first) << c.what;
    }
}

// The copy's flag comes from the role passed in and not from the source, whose flag is on here and
// still ends up off for a non-burger. Only the sale tag is trimmed; the display name keeps its
// spaces. The single requirement arrives already folded into the list.
TEST_F(OrderRecordTest, AnOrderEntryIsATrimmedCopyWhoseRoleDecidesTheBurgerFlag) {
    CustomerOrderProductDefinition source = Product(" 薯条 ", {{&fries}, {&leg, &fries}});
    source.showThirdLevelContents = true;
    source.requireTechnology = true;
    source.requiredTechnology = &fryer;
    for (bool isBurger : {true, false}) {
        CustomerOrderProductDefinition entry = source.CreateOrderEntry(isBurger);
        EXPECT_EQ(entry.ShowThirdLevelContents(), isBurger);
        EXPECT_EQ(entry.saleTag, "薯条");
        EXPECT_EQ(entry.displayName, " 薯条 ");
        EXPECT_TRUE(entry.RequiresTechnology());
        ASSERT_EQ(entry.technologyRequirements.size(), 1u);
        EXPECT_EQ(entry.technologyRequirements.front().requiredTechnology, &fryer);
        ASSERT_EQ(entry.Contents().size(), 2u);
        EXPECT_TRUE(entry.Contents()[1].HasSameAcceptedCards(source.Contents()[1]));
    }
}

class CatalogTest : public OrderRecordTest {
protected:
    // The fields are filled by position in the tables below, and an empty {} turns every
    // combination off.
    struct Switches {
        bool burgerOnly, withDrink, withSnack, withSnackAndDrink, withTwoSnacksAndDrink;
    };
    static constexpr Switches AllOn{true, true, true, true, true};

    static void Configure(CustomerOrderCatalog& catalog, Switches switches) {
        catalog.allowBurgerOnly = switches.burgerOnly;
        catalog.allowBurgerWithDrink = switches.withDrink;
        catalog.allowBurgerWithSnack = switches.withSnack;
        catalog.allowBurgerWithSnackAndDrink = switches.withSnackAndDrink;
        catalog.allowBurgerWithTwoSnacksAndDrink = switches.withTwoSnacksAndDrink;
    }
};

// The counts are sums of five parts, in the order of the switches: burgers alone, with a drink,
// with a snack, with a snack and a drink, and with two snacks and a drink. Two burgers, one snack
// and two drinks give 2 + 4 + 2 + 4 + 0, since one snack makes no pair.
TEST_F(CatalogTest, ThePoolHoldsEveryEnabledCombinationOfConfiguredProducts) {
    const std::string noCombination = "没有启用任何订单组合，请至少勾选一种。";
    const std::string noBurger = "汉堡池中没有有效商品，无法生成订单。";
    const std::string noSnack = "小食池中没有有效商品，已跳过包含小食的组合。";
    const std::string noDrink = "饮料池中没有有效商品，已跳过包含饮料的组合。";
    CustomerOrderProductDefinition untagged = Burger(" ");
    // The patty stands only as an alternative behind a null primary, which is enough to make the
    // whole burger unconfigured.
    CustomerOrderProductDefinition noPrimary = Product("汉堡", {{&bottom}, {nullptr, &patty}, {&top}});
    CustomerOrderProductDefinition legs = Product("鸡腿", {{&leg}, {&leg}, {&fries}});
    // Has the same contents as mixedAgain in another order, so the two count as equal snacks. Each
    // is still sold singly, but pairs use only one of them: three snacks give 3 single choices and
    // 1 pair.
    CustomerOrderProductDefinition mixed = Product("混合", {{&fries, &leg}, {&leg}, {&fries}});
    CustomerOrderProductDefinition mixedAgain = Product("混合2", {{&leg}, {&fries}, {&leg, &fries}});
    // Accepts the same kinds as legs, but with two fries and one leg instead of two legs and one
    // fries. Repeats count here, so the two differ and form a pair.
    CustomerOrderProductDefinition chips = Product("薯条", {{&fries}, {&fries}, {&leg}});
    struct Case {
        const char* what;
        std::vector<CustomerOrderProductDefinition> burgers, snacks, drinks;
        Switches switches;
        int count;
        std::vector<std::string> warnings;
    };
    // Warnings are matched exactly, including their order. Without a valid burger only the burger
    // warning appears, although the drink pool is empty too. An empty pool is reported only if a
    // switched-on combination would use it, so the row with both snack-free switches expects none.
    std::vector<Case> cases{
        {"2 burgers, 1 snack, 2 drinks",
         {Burger("汉堡"), Burger("汉堡")},
         {legs},
         {Product("可乐", {{&cola}}), Product("茶", {{&tea}})},
         AllOn,
         2 + 4 + 2 + 4 + 0,
         {}},
        {"every switch off", {Burger("汉堡")}, {legs}, {Product("可乐", {{&cola}})}, {}, 0, {noCombination}},
        {"only unconfigured burgers", {untagged, noPrimary}, {legs}, {}, AllOn, 0, {noBurger}},
        {"unconfigured ones are left out",
         {untagged, Burger("汉堡"), noPrimary},
         {},
         {},
         AllOn,
         1,
         {noSnack, noDrink}},
        {"equal snacks: pairs use the distinct ones",
         {Burger("汉堡")},
         {mixed, legs, mixedAgain},
         {Product("可乐", {{&cola}})},
         AllOn,
         1 + 1 + 3 + 3 + 1,
         {}},
        {"cards counted with repetition",
         {Burger("汉堡")},
         {legs, chips},
         {Product("可乐", {{&cola}})},
         {false, false, false, false, true},
         1,
         {}},
        {"no drink skips the drink combinations",
         {Burger("汉堡")},
         {legs, chips},
         {},
         AllOn,
         1 + 2,
         {noDrink}},
        {"no snack warns only when a snack switch is on",
         {Burger("汉堡")},
         {},
         {Product("茶", {{&tea}})},
         {true, true, false, false, false},
         2,
         {}},
        {"two snacks of three, two drinks",
         {Burger("汉堡")},
         {legs, chips, Product("单腿", {{&leg}})},
         {Product("可乐", {{&cola}}), Product("茶", {{&tea}})},
         {false, false, false, false, true},
         3 * 2,
         {}},
    };
    for (const Case& c : cases) {
        // A new capture for each row, opened before the catalog is used, keeps the warnings of one
        // row out of the next.
        engine::LogCapture log;
        CustomerOrderCatalog catalog;
        catalog.burgerProducts = c.burgers;
        catalog.snackProducts = c.snacks;
        catalog.drinkProducts = c.drinks;
        Configure(catalog, c.switches);
        EXPECT_EQ(catalog.PossibleOrderCount(), c.count) << c.what;
        // Asking for the count and then for the orders must not log a warning twice, because both
        // calls fall within the same capture.
        EXPECT_EQ(catalog.Orders().size(), static_cast<std::size_t>(c.count)) << c.what;
        EXPECT_EQ(Warnings(log), c.warnings) << c.what;
    }
}

// The burger is the outermost loop: all combinations of the first come before any of the second.
// Within one burger the order follows the switches, so one drink and two snacks give 1 + 1 + 2 + 2
// + 1 = 7 orders, 14 in all.
TEST_F(CatalogTest, OrdersListBurgerSnacksAndDrinkInPoolOrderUnderTheTrimmedPrefix) {
    CustomerOrderCatalog catalog;
    catalog.burgerProducts = {Burger(" 汉堡A "), Burger("汉堡B")};
    catalog.snackProducts = {Product("鸡腿", {{&leg}}), Product("薯条", {{&fries}})};
    // Set on a snack on purpose: in the finished orders the flag must be on for the first line
    // alone, whatever the source product says.
    catalog.snackProducts[1].showThirdLevelContents = true;
    catalog.drinkProducts = {Product("可乐", {{&cola}})};
    catalog.generatedOrderTitlePrefix = "  午餐 ";
    std::vector<std::vector<std::string>> expected;
    for (std::string burger : {"汉堡A", "汉堡B"}) {
        for (std::vector<std::string> order :
             std::vector<std::vector<std::string>>{{burger},
                                                   {burger, "可乐"},
                                                   {burger, "鸡腿"},
                                                   {burger, "薯条"},
                                                   {burger, "鸡腿", "可乐"},
                                                   {burger, "薯条", "可乐"},
                                                   {burger, "鸡腿", "薯条", "可乐"}}) {
            expected.push_back(order);
        }
    }
    EXPECT_EQ(SaleTags(catalog.Orders()), expected);
    for (const CustomerOrderDefinition& order : catalog.Orders()) {
        EXPECT_EQ(order.Title(), "午餐");
        for (std::size_t i = 0; i < order.Products().size(); ++i) {
            EXPECT_EQ(order.Products()[i].ShowThirdLevelContents(), i == 0);
        }
    }
    // The orders hold changed copies. The catalog's own product keeps its flag off and its tag
    // untrimmed.
    EXPECT_FALSE(catalog.BurgerProducts().front().ShowThirdLevelContents());
    EXPECT_EQ(catalog.BurgerProducts().front().saleTag, " 汉堡A ");

    CustomerOrderCatalog blankPrefix;
    blankPrefix.burgerProducts = {Burger("汉堡")};
    blankPrefix.generatedOrderTitlePrefix = " ";
    // With burgers alone the pool has a single order, and no warning about the empty snack and
    // drink pools comes into play.
    Configure(blankPrefix, {true, false, false, false, false});
    ASSERT_EQ(blankPrefix.PossibleOrderCount(), 1);
    // A prefix that is blank after trimming falls back to this title instead of leaving the order
    // unnamed.
    EXPECT_EQ(blankPrefix.Orders().front().Title(), "套餐");
}

TEST(CatalogLoadTest, LoadingFoldsTheSingleRequirementFormAndDefaultsTheSwitches) {
    // The loader has to know the asset types before it can turn their names in the JSON into
    // objects.
    game::GameContent::RegisterTypes();
    // Snack "a" uses only the single form, while "b" has both forms and must keep just its list.
    // Both accept the same card and need technology, yet each counts in the pool, because the
    // count ignores levels: one burger and two snacks without drinks give 1 + 2 = 3 orders.
    const char* json = R"({"assets": [
        {"type": "CardDefinition", "id": "leg", "saveId": "leg", "displayName": "鸡腿"},
        {"type": "TechnologyDefinition", "id": "fryer", "technologyId": "tech.fryer"},
        {"type": "TechnologyDefinition", "id": "drinks", "technologyId": "tech.drinks"},
        {"type": "CustomerOrderCatalog", "id": "catalog",
         "burgerProducts": [{"saleTag": "汉堡", "contents": [{"cardDefinition": "leg"}]}],
         "snackProducts": [
            {"saleTag": "a", "requireTechnology": true, "requiredTechnology": "fryer", "requiredLevel": 2,
             "contents": [{"cardDefinition": "leg"}]},
            {"saleTag": "b", "requireTechnology": true, "requiredTechnology": "fryer", "requiredLevel": 2,
             "technologyRequirements": [{"requiredTechnology": "drinks"}],
             "contents": [{"cardDefinition": "leg", "alternativeCardDefinitions": ["leg"]}]}]}
    ]})";
    engine::AssetRegistry assets;
    std::vector<engine::ContentError> errors;
    ASSERT_TRUE(engine::ContentLoader::LoadAssets({{"orders.json", json}}, assets, errors))
        << (errors.empty() ? "" : errors.front().ToString());
    const auto* catalog = assets.Find<CustomerOrderCatalog>("catalog");
    const auto* fryer = assets.Find<TechnologyDefinition>("fryer");
    const auto* drinks = assets.Find<TechnologyDefinition>("drinks");
    ASSERT_NE(catalog, nullptr);
    const CustomerOrderProductDefinition& single = catalog->SnackProducts()[0];
    const CustomerOrderProductDefinition& both = catalog->SnackProducts()[1];
    // The raw fields are read here because TechnologyRequirements() would fold them itself and
    // hide whether loading had done so.
    EXPECT_EQ(single.requiredTechnology, nullptr);
    EXPECT_EQ(single.requiredLevel, 1);
    ASSERT_EQ(single.technologyRequirements.size(), 1u);
    EXPECT_EQ(single.technologyRequirements[0].requiredTechnology, fryer);
    EXPECT_EQ(single.technologyRequirements[0].requiredLevel, 2);
    EXPECT_EQ(both.requiredTechnology, nullptr);
    ASSERT_EQ(both.technologyRequirements.size(), 1u);
    EXPECT_EQ(both.technologyRequirements[0].requiredTechnology, drinks);
    // The entry in the JSON gives no level, and a missing level reads as 1.
    EXPECT_EQ(both.technologyRequirements[0].RequiredLevel(), 1);
    // No product in the JSON has a display name, so the default name shows through.
    EXPECT_EQ(catalog->BurgerProducts()[0].DisplayName(), "汉堡");
    // Every switch is on by default.
    EXPECT_EQ(catalog->PossibleOrderCount(), 1 + 0 + 2 + 0 + 0);
}

// Ties the shipped content to fixed numbers, so adding or removing a product, or changing what it
// requires, means updating the sums here.
TEST(CatalogContentTest, TheShippedCatalogOffersBurgersFirstAndMoreWithEachTechnology) {
    engine::AssetRegistry assets;
    ASSERT_TRUE(testing_support::GameContentFiles::Read().LoadAssets(assets));
    std::vector<const CustomerOrderCatalog*> catalogs = assets.All<CustomerOrderCatalog>();
    ASSERT_EQ(catalogs.size(), 1u);
    const CustomerOrderCatalog& catalog = *catalogs.front();
    // Opened after loading but before the first count, so that warnings from building the pool are
    // caught.
    engine::LogCapture log;
    // Four burgers, three drinks, two snacks and one pair of snacks: 4 + 12 + 8 + 24 + 12 = 60
    // orders.
    ASSERT_EQ(catalog.PossibleOrderCount(), 4 + 4 * 3 + 4 * 2 + 4 * 2 * 3 + 4 * 3 * 1);
    EXPECT_TRUE(Warnings(log).empty());

    // A single card is sold under its display name, so snacks and drinks are tagged with it.
    for (const auto* pool : {&catalog.SnackProducts(), &catalog.DrinkProducts()}) {
        for (const CustomerOrderProductDefinition& product : *pool) {
            ASSERT_EQ(product.Contents().size(), 1u) << product.DisplayName();
            EXPECT_EQ(product.SaleTag(), product.Contents().front().DisplayName());
            EXPECT_EQ(product.Contents().front().CardDefinition()->Type(), game::CardType::Product);
        }
    }
    const auto* fryer = assets.Find<TechnologyDefinition>("fryer");
    const auto* drinks = assets.Find<TechnologyDefinition>("drinks");
    const auto* cheese = assets.Find<TechnologyDefinition>("cheese");
    ASSERT_NE(fryer, nullptr);
    ASSERT_NE(drinks, nullptr);
    ASSERT_NE(cheese, nullptr);
    FixedLevels fryerOnly;
    fryerOnly.levels[fryer] = 1;
    // Each set is a copy of the one before plus one technology, so the unlocked orders can only
    // grow from row to row.
    FixedLevels both = fryerOnly;
    both.levels[drinks] = 1;
    FixedLevels all = both;
    all.levels[cheese] = 1;
    // Three burgers need nothing; the cheese burger needs the cheese supply.
    struct Case {
        const char* what;
        const FixedLevels* levels;
        int unlocked;
    };
    // The fryer opens the two snacks, giving 3 + 6 = 9 orders. Drinks add three more choices: 3 +
    // 9 + 6 + 18 + 9 = 45. Cheese brings in the fourth burger and with it all 60.
    for (const Case& c :
         std::vector<Case>{{"no manager", nullptr, 3},
                           {"fryer", &fryerOnly, 3 + 3 * 2},
                           {"fryer and drinks", &both, 3 + 3 * 3 + 3 * 2 + 3 * 2 * 3 + 3 * 3 * 1},
                           {"everything", &all, catalog.PossibleOrderCount()}}) {
        std::vector<std::string> names;
        for (const CustomerOrderDefinition& order : catalog.Orders()) {
            EXPECT_FALSE(order.HasInvalidTechnologyRequirement());
            if (order.IsTechnologyUnlocked(c.levels)) {
                // The burger is the first product of an order, so this collects burger names, with
                // repeats once combinations unlock.
                names.push_back(order.Products().front().DisplayName());
            }
        }
        EXPECT_EQ(static_cast<int>(names.size()), c.unlocked) << c.what;
        // Without a manager only the three free burgers remain, each sold alone, so every name
        // appears once and in pool order.
        if (!c.levels) {
            EXPECT_EQ(names, (std::vector<std::string>{"简简单单牛肉堡", "蔬菜牛肉堡", "番茄牛肉堡"}));
        }
    }
    // The very first order must be the plain burger, with its cards listed from the bottom bread
    // up.
    const CustomerOrderDefinition& first = catalog.Orders().front();
    EXPECT_EQ(first.Title(), "套餐");
    std::vector<const CardDefinition*> cards;
    for (const CustomerOrderContentDefinition& content : first.Products().front().Contents()) {
        cards.push_back(content.CardDefinition());
    }
    EXPECT_EQ(cards, (std::vector<const CardDefinition*>{assets.Find<CardDefinition>("bread_bottom"),
                                                         assets.Find<CardDefinition>("steak"),
                                                         assets.Find<CardDefinition>("bread_top")}));
}

}  // namespace
