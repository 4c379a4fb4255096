/*
 * Generates the possible customer orders by combining each configured burger with snacks and
 * drinks, as the allow switches permit. FinishLoading marks the list dirty, and the next call to
 * Orders rebuilds it once and keeps it for later calls. A rebuild gathers the usable products,
 * then appends the enabled combinations burger by burger. A burger is required in every order, so
 * without one the list stays empty, while an empty snack or drink pool only removes the
 * combinations that need it.
 */
#include "game/orders/CustomerOrderCatalog.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Text.h"

namespace game {

namespace {

using Products = std::vector<const CustomerOrderProductDefinition*>;

constexpr const char* NoCombinationWarning = "没有启用任何订单组合，请至少勾选一种。";
constexpr const char* NoBurgerWarning = "汉堡池中没有有效商品，无法生成订单。";
constexpr const char* NoSnackWarning = "小食池中没有有效商品，已跳过包含小食的组合。";
constexpr const char* NoDrinkWarning = "饮料池中没有有效商品，已跳过包含饮料的组合。";

Products CollectConfiguredProducts(const std::vector<CustomerOrderProductDefinition>& pool) {
    Products configured;
    for (const CustomerOrderProductDefinition& product : pool) {
        if (product.IsConfigured()) {
            // These pointers refer into the pool itself, so they hold only while that vector is
            // not changed; here they live no longer than one rebuild.
            configured.push_back(&product);
        }
    }
    return configured;
}

// Whether both are made of the same cards, in any order: each content of `first` claims an unclaimed content
// of `second` that accepts the same kinds.
bool HaveSameCardContents(const CustomerOrderProductDefinition& first,
                          const CustomerOrderProductDefinition& second) {
    const auto& wanted = first.Contents();
    const auto& offered = second.Contents();
    if (wanted.size() != offered.size()) {
        return false;
    }
    // Claiming makes repeated cards count. For contents A, A, B against A, B, B, the first A
    // claims the only A on the other side, the second finds none left, and the products differ.
    std::vector<bool> claimed(offered.size(), false);
    for (const CustomerOrderContentDefinition& content : wanted) {
        std::size_t match = 0;
        // The bounds test must stay first, as the other two index by `match`.
        while (match < offered.size() && (claimed[match] || !content.HasSameAcceptedCards(offered[match]))) {
            ++match;
        }
        if (match == offered.size()) {
            return false;
        }
        claimed[match] = true;
    }
    return true;
}

// The snacks in order, each kept only when no earlier kept snack has the same cards.
Products CollectDistinctSnacks(const Products& snacks) {
    Products distinct;
    for (const CustomerOrderProductDefinition* snack : snacks) {
        // Comparing with the kept snacks only means that the earliest of several equal ones is the
        // survivor.
        if (std::ranges::none_of(distinct, [snack](const CustomerOrderProductDefinition* kept) {
                return HaveSameCardContents(*kept, *snack);
            })) {
            distinct.push_back(snack);
        }
    }
    return distinct;
}

// Appends the order of a burger with the optional snacks and drink, in that order.
void AddGeneratedOrder(std::vector<CustomerOrderDefinition>& orders, const std::string& title,
                       const CustomerOrderProductDefinition& burger,
                       std::initializer_list<const CustomerOrderProductDefinition*> others) {
    // The burger entry is the only one created with true. Entries are held by value, so the order
    // does not point back into the pools for them.
    std::vector<CustomerOrderProductDefinition> entries{burger.CreateOrderEntry(true)};
    for (const CustomerOrderProductDefinition* other : others) {
        entries.push_back(other->CreateOrderEntry(false));
    }
    orders.emplace_back(title, std::move(entries));
}

}  // namespace

const std::vector<CustomerOrderDefinition>& CustomerOrderCatalog::Orders() const {
    // Rebuilding clears and refills the same vector, so references and pointers to its orders are
    // good only until the next rebuild.
    if (generatedOrdersDirty) {
        RebuildGeneratedOrders();
    }
    return generatedOrders;
}

bool CustomerOrderCatalog::FinishLoading(std::string& error) {
    (void)error;
    // Products are migrated before the list is marked dirty, so the next rebuild works from the
    // migrated ones. This step has no failing path; unusable pools show up later as warnings from
    // the rebuild.
    for (const auto* pool : {&burgerProducts, &snackProducts, &drinkProducts}) {
        for (const CustomerOrderProductDefinition& product : *pool) {
            product.MigrateLegacyTechnologyRequirement();
        }
    }
    generatedOrdersDirty = true;
    return true;
}

void CustomerOrderCatalog::RebuildGeneratedOrders() const {
    generatedOrders.clear();
    // The flag is cleared before the early returns, so a catalog that yields no orders warns once
    // per load and not at every call to Orders.
    generatedOrdersDirty = false;
    // A combination with both kinds sets both flags, so an empty pool is warned about only when an
    // enabled combination needs it.
    bool withSnack = allowBurgerWithSnack || allowBurgerWithSnackAndDrink || allowBurgerWithTwoSnacksAndDrink;
    bool withDrink = allowBurgerWithDrink || allowBurgerWithSnackAndDrink || allowBurgerWithTwoSnacksAndDrink;
    if (!allowBurgerOnly && !withSnack && !withDrink) {
        engine::Log::Warning(NoCombinationWarning);
        return;
    }
    Products burgers = CollectConfiguredProducts(burgerProducts);
    Products snacks = CollectConfiguredProducts(snackProducts);
    Products drinks = CollectConfiguredProducts(drinkProducts);
    if (burgers.empty()) {
        engine::Log::Warning(NoBurgerWarning);
        return;
    }
    if (snacks.empty() && withSnack) {
        engine::Log::Warning(NoSnackWarning);
    }
    if (drinks.empty() && withDrink) {
        engine::Log::Warning(NoDrinkWarning);
    }
    // Only the two-snack combination uses this reduced list. Single-snack orders use the full one,
    // so two snacks with the same cards still get an order each.
    Products distinctSnacks = CollectDistinctSnacks(snacks);
    std::string title = engine::Trimmed(generatedOrderTitlePrefix);
    // A prefix of nothing but whitespace is empty after trimming and falls back to the default
    // title.
    if (title.empty()) {
        title = DefaultOrderTitle;
    }
    for (const CustomerOrderProductDefinition* burger : burgers) {
        if (allowBurgerOnly) {
            AddGeneratedOrder(generatedOrders, title, *burger, {});
        }
        if (allowBurgerWithDrink) {
            for (const CustomerOrderProductDefinition* drink : drinks) {
                AddGeneratedOrder(generatedOrders, title, *burger, {drink});
            }
        }
        if (allowBurgerWithSnack) {
            for (const CustomerOrderProductDefinition* snack : snacks) {
                AddGeneratedOrder(generatedOrders, title, *burger, {snack});
            }
        }
        if (allowBurgerWithSnackAndDrink) {
            for (const CustomerOrderProductDefinition* snack : snacks) {
                for (const CustomerOrderProductDefinition* drink : drinks) {
                    AddGeneratedOrder(generatedOrders, title, *burger, {snack, drink});
                }
            }
        }
        // Starting j after i gives each pair once and never pairs a snack with itself. With
        // everything enabled, 3 distinct snacks and 2 drinks give each burger 1 + 2 + 3 + 6 orders
        // from the combinations above and 3 pairs x 2 drinks = 6 here, 18 in all.
        for (std::size_t i = 0; allowBurgerWithTwoSnacksAndDrink && i < distinctSnacks.size(); ++i) {
            for (std::size_t j = i + 1; j < distinctSnacks.size(); ++j) {
                for (const CustomerOrderProductDefinition* drink : drinks) {
                    AddGeneratedOrder(generatedOrders, title, *burger,
                                      {distinctSnacks[i], distinctSnacks[j], drink});
                }
            }
        }
    }
}

void CustomerOrderCatalog::DeclareFields(engine::FieldList<CustomerOrderCatalog>& fields) {
    // The generated orders and their dirty flag are not declared, since they are derived from
    // these fields.
    fields.Add("burgerProducts", &CustomerOrderCatalog::burgerProducts)
        .Add("snackProducts", &CustomerOrderCatalog::snackProducts)
        .Add("drinkProducts", &CustomerOrderCatalog::drinkProducts)
        .Add("allowBurgerOnly", &CustomerOrderCatalog::allowBurgerOnly)
        .Add("allowBurgerWithDrink", &CustomerOrderCatalog::allowBurgerWithDrink)
        .Add("allowBurgerWithSnack", &CustomerOrderCatalog::allowBurgerWithSnack)
        .Add("allowBurgerWithSnackAndDrink", &CustomerOrderCatalog::allowBurgerWithSnackAndDrink)
        .Add("allowBurgerWithTwoSnacksAndDrink", &CustomerOrderCatalog::allowBurgerWithTwoSnacksAndDrink)
        .Add("generatedOrderTitlePrefix", &CustomerOrderCatalog::generatedOrderTitlePrefix);
}

}  // namespace game
