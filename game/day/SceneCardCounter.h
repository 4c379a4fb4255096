#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/data/FieldList.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Text.h"
#include "game/orders/HoverInfoPanel.h"
#include "game/orders/HoverInfoTarget.h"

namespace game {

class CardDraggable;
class CoinBoxCard;

// Counts, several times a second, the coins (coin cards and what coin boxes hold) and the ingredient cards
// on the table, knows the warehouse capacity, and pays coin amounts from coin cards first, then from the
// boxes. Every card counts, alone or in a stack.
class SceneCardCounter : public engine::Component,
                         public engine::IPointerEnterHandler,
                         public engine::IPointerExitHandler {
public:
    engine::Ref<engine::Text> coinCountText;
    engine::Ref<engine::Text> ingredientCountText;
    std::string coinTextFormat = "金币：{0}";
    std::string ingredientTextFormat = "食材：{0}/{1}";
    engine::Ref<HoverInfoPanel> hoverInfoPanel;
    std::string hoverTitle = "统计信息";
    std::string hoverDescriptionFormat = "金币：{0}枚\n仓库：目前容量{1}，最大容量{2}";
    int ingredientCardLimit = 10;
    float refreshInterval = 0.1f;

    static void DeclareFields(engine::FieldList<SceneCardCounter>& fields);
    static SceneCardCounter* Instance() { return instance; }

    int CoinCount() const { return coinCount; }
    int LooseCoinCount() const { return looseCoinCount; }
    int StoredCoinCount() const { return storedCoinCount; }
    int IngredientCount() const { return ingredientCount; }
    int BaseIngredientCardLimit() const { return ingredientCardLimit; }
    int BonusIngredientCapacity() const { return bonusIngredientCapacity; }
    int IngredientCardLimit() const { return ingredientCardLimit + bonusIngredientCapacity; }
    bool IsIngredientLimitReached() const { return ingredientCount >= IngredientCardLimit(); }

    // Recounts the table now.
    void RefreshCounts();
    // Whether that many more ingredient cards still fit in the warehouse.
    bool CanAddIngredientCards(int amount) const;
    // Whether the last count holds that many coins.
    bool CanSpendCoins(int amount) const;
    // Pays the amount in coins, all or nothing: false (nothing taken) when the table cannot pay it whole.
    // Coins still flying to their place are not spent.
    bool TrySpendCoins(int amount);

    void OnPointerEnter(const engine::PointerEventData& data) override;
    void OnPointerExit(const engine::PointerEventData& data) override;

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // The coin cards at rest, tops of piles first, and the boxes holding coins; their total.
    int CollectSpendableCoins();
    // The counts into the texts, when they differ from those last written there.
    void Redraw();
    void RefreshHoverInformation();
    void PostponeRefresh();

    int looseCoinCount = 0;
    int storedCoinCount = 0;
    int coinCount = 0;
    int ingredientCount = 0;
    // Capacity that the capacity cards on the table add.
    int bonusIngredientCapacity = 0;
    double nextRefreshTime = 0.0;
    // The coins, ingredients and limit last written into the texts (none yet: -1).
    int drawnCoins = -1;
    int drawnIngredients = -1;
    int drawnLimit = -1;
    HoverInfoTarget hover{*this, hoverInfoPanel};
    std::vector<CardDraggable*> spendableCoinCards;
    std::vector<CoinBoxCard*> spendableCoinBoxes;

    static inline SceneCardCounter* instance = nullptr;
};

}  // namespace game
