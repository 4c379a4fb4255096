/*
 * Keeps a running count of coins and ingredient cards, shows it in two texts and a hover panel,
 * and takes coins off the table to pay. Update calls RefreshCounts at an interval; that stores the
 * counts in the members the getters read and ends in Redraw. Between two recounts the getters and
 * the Can checks answer from those members, so they can lag behind the table. TrySpendCoins does
 * not rely on them: it gathers the coins afresh, spends them and recounts at once.
 */
#include "game/day/SceneCardCounter.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/TextFormat.h"
#include "game/cards/CardDefinition.h"
#include "game/cards/CardDraggable.h"
#include "game/cards/CardFlight.h"
#include "game/production/CoinBoxCard.h"
#include "game/production/IngredientCapacityProvider.h"

namespace game {

namespace {

// A card that still takes part in the table: enabled, active and not about to be destroyed.
bool IsOnTable(const CardDraggable* card) {
    return card && card->IsActiveAndEnabled() && !card->Owner().IsDestroyed();
}

bool IsOfType(const CardDraggable* card, CardType type) {
    return card->Definition() && card->Definition()->Type() == type;
}

// A box whose card takes part in the table; its store counts and pays.
bool IsBoxOnTable(const CoinBoxCard* box) {
    return box->IsActiveAndEnabled() && IsOnTable(box->OwnCard());
}

// How many cards lie below the card in its stack.
int DepthInStack(const CardDraggable* card) {
    // The cap ends the walk even if the links ever formed a loop, so the result is at most
    // StepCap.
    int depth = 0;
    for (const CardDraggable* below = card->CardBelow(); below && depth < CardDraggable::StepCap();
         below = below->CardBelow()) {
        ++depth;
    }
    return depth;
}

}  // namespace

void SceneCardCounter::DeclareFields(engine::FieldList<SceneCardCounter>& fields) {
    fields.Add("coinCountText", &SceneCardCounter::coinCountText)
        .Add("ingredientCountText", &SceneCardCounter::ingredientCountText)
        .Add("coinTextFormat", &SceneCardCounter::coinTextFormat)
        .Add("ingredientTextFormat", &SceneCardCounter::ingredientTextFormat)
        .Add("hoverInfoPanel", &SceneCardCounter::hoverInfoPanel)
        .Add("hoverTitle", &SceneCardCounter::hoverTitle)
        .Add("hoverDescriptionFormat", &SceneCardCounter::hoverDescriptionFormat)
        .Add("ingredientCardLimit", &SceneCardCounter::ingredientCardLimit).AtLeast(0)
        .Add("refreshInterval", &SceneCardCounter::refreshInterval).AtLeast(0.05);
}

void SceneCardCounter::Awake() {
    // The first counter to wake stays the Instance; a later one warns and leaves without this
    // initial count.
    if (instance && instance != this) {
        engine::Log::Warning("场景中存在多个 SceneCardCounter，请只保留一个。", this);
        return;
    }
    instance = this;
    RefreshCounts();
}

void SceneCardCounter::Update() {
    // Unscaled time keeps the counts fresh whatever the time scale is. nextRefreshTime starts at
    // 0, so the first Update recounts.
    double now = GetScene().GetTime().UnscaledTime();
    if (now >= nextRefreshTime) {
        nextRefreshTime = now + std::max(0.02f, refreshInterval);
        RefreshCounts();
    }
}

void SceneCardCounter::OnDisable() {
    hover.Hide();
}

void SceneCardCounter::OnDestroy() {
    // Only the registered counter clears the pointer, so destroying a duplicate leaves the other
    // one reachable.
    if (instance == this) {
        instance = nullptr;
    }
}

void SceneCardCounter::RefreshCounts() {
    int coins = 0;
    int ingredients = 0;
    if (!GetScene().IsDestroyingObjects()) {
        // Every enabled card is on the table: the kinds' lists count them.
        ingredients = CardDraggable::CountOfType(CardType::Ingredient);
        coins = CardDraggable::CountOfType(CardType::Coin);
    } else {
        // While objects are being destroyed, a listed card may already be marked for it, so each
        // card is tested here instead of taking the kinds' totals.
        for (const CardDraggable* card : CardDraggable::AllCards()) {
            if (!IsOnTable(card)) {
                continue;
            }
            ingredients += IsOfType(card, CardType::Ingredient) ? 1 : 0;
            coins += IsOfType(card, CardType::Coin) ? 1 : 0;
        }
    }
    int stored = 0;
    for (const CoinBoxCard* box : CoinBoxCard::EnabledBoxes()) {
        // A negative store counts as empty, so it cannot lower the total.
        stored += IsBoxOnTable(box) ? std::max(0, box->StoredCoins()) : 0;
    }
    looseCoinCount = coins;
    storedCoinCount = stored;
    ingredientCount = ingredients;
    bonusIngredientCapacity = IngredientCapacityProvider::TotalBonus(GetScene());
    coinCount = looseCoinCount + storedCoinCount;
    Redraw();
}

bool SceneCardCounter::CanAddIngredientCards(int amount) const {
    // With a base limit of 10, a bonus of 5 and 12 cards, 3 more fit (15 >= 15) and 4 do not (15
    // >= 16). When the count is already over the limit, even an amount of 0 is refused.
    return amount >= 0 && IngredientCardLimit() >= ingredientCount + amount;
}

bool SceneCardCounter::CanSpendCoins(int amount) const {
    // This reads the last count, while TrySpendCoins collects again and leaves out flying coins,
    // so a yes here does not guarantee the payment.
    return amount >= 0 && (amount == 0 || coinCount >= amount);
}

int SceneCardCounter::CollectSpendableCoins() {
    spendableCoinCards.clear();
    // A pile of three coins has depths 0, 1 and 2 and a lone coin has 0, so the sorted depths are
    // 2, 1, 0, 0 and paying one coin takes the top of the pile. Equal depths keep their list
    // order.
    for (CardDraggable* card : CardDraggable::AllCards()) {
        if (IsOnTable(card) && IsOfType(card, CardType::Coin) && !CardFlight::IsFlying(*card)) {
            spendableCoinCards.push_back(card);
        }
    }
    // Take coins off the tops of their piles first, so no pile is left split with a gap.
    std::ranges::stable_sort(spendableCoinCards, std::greater<>{}, DepthInStack);
    spendableCoinBoxes.clear();
    int total = static_cast<int>(spendableCoinCards.size());
    for (CoinBoxCard* box : CoinBoxCard::EnabledBoxes()) {
        if (IsBoxOnTable(box) && box->StoredCoins() > 0) {
            spendableCoinBoxes.push_back(box);
            total += box->StoredCoins();
        }
    }
    return total;
}

bool SceneCardCounter::TrySpendCoins(int amount) {
    if (amount < 0) {
        return false;
    }
    if (amount == 0) {
        return true;
    }
    if (CollectSpendableCoins() < amount) {
        spendableCoinCards.clear();
        spendableCoinBoxes.clear();
        return false;
    }
    int loose = static_cast<int>(spendableCoinCards.size());
    // Paying 7 with 5 loose coins and 3 in a box destroys all 5 cards, leaves a rest of 2 and
    // takes min(2, 3) = 2 from the box.
    int fromCards = std::min(amount, loose);
    for (int i = 0; i < fromCards; ++i) {
        engine::GameObject& coin = spendableCoinCards[static_cast<size_t>(i)]->Owner();
        coin.SetActive(false);
        GetScene().Destroy(coin);
    }
    int rest = amount - fromCards;
    int fromBoxes = 0;
    for (CoinBoxCard* box : spendableCoinBoxes) {
        int take = std::min(rest - fromBoxes, box->StoredCoins());
        // Only a withdrawal the box confirms counts towards the rest; after a refusal the next
        // boxes are asked for the same share.
        if (take > 0 && box->TrySpendCoins(take)) {
            fromBoxes += take;
        }
    }
    // Some of these pointers now name destroyed cards, so the lists must not outlive the payment.
    spendableCoinCards.clear();
    spendableCoinBoxes.clear();
    // The spent coin cards are inactive already and the boxes hold less, so a count now is exact.
    RefreshCounts();
    PostponeRefresh();
    if (fromBoxes < rest) {
        engine::Log::Error("[SceneCardCounter] 支付过程中金币数量发生变化，未能完整扣除金币。", this);
        return false;
    }
    return true;
}

void SceneCardCounter::PostponeRefresh() {
    // The counts are fresh, so the next periodic recount waits a full interval.
    nextRefreshTime = GetScene().GetTime().UnscaledTime() + std::max(0.02f, refreshInterval);
}

void SceneCardCounter::Redraw() {
    if (coinCountText && coinCount != drawnCoins) {
        coinCountText->SetText(engine::FormatText(coinTextFormat, {static_cast<double>(coinCount)}));
        drawnCoins = coinCount;
    }
    if (ingredientCountText && (ingredientCount != drawnIngredients || IngredientCardLimit() != drawnLimit)) {
        ingredientCountText->SetText(engine::FormatText(
            ingredientTextFormat,
            {static_cast<double>(ingredientCount), static_cast<double>(IngredientCardLimit())}));
        drawnIngredients = ingredientCount;
        drawnLimit = IngredientCardLimit();
    }
    RefreshHoverInformation();
}

void SceneCardCounter::RefreshHoverInformation() {
    if (!hover.IsHovering()) {
        return;
    }
    hover.Show(hoverTitle,
               engine::FormatText(hoverDescriptionFormat,
                                  {static_cast<double>(coinCount), static_cast<double>(ingredientCount),
                                   static_cast<double>(IngredientCardLimit())}));
}

void SceneCardCounter::OnPointerEnter(const engine::PointerEventData&) {
    // Enter has to come first, because RefreshHoverInformation gives up unless the hover reports
    // that it is hovering.
    hover.Enter();
    RefreshHoverInformation();
}

void SceneCardCounter::OnPointerExit(const engine::PointerEventData&) {
    hover.Exit();
}

}  // namespace game
