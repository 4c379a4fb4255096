#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "engine/data/FieldList.h"
#include "engine/data/Prefab.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/TextRenderer.h"
#include "game/cards/CardDefinition.h"
#include "game/save/GameSaveData.h"

namespace game {

class CardDraggable;
class CoinBoxCard;

// A shop on the table: coins, or coin boxes holding coins, dropped on it pay its price, in instalments
// if need be; once the price is paid the shop places a card pack below itself.
class ShopArea : public engine::Component {
public:
    // One line of a payment plan: the card that pays, its coin box (none for a coin card) and how many
    // coins it gives.
    struct PaymentEntry {
        CardDraggable* Card = nullptr;
        CoinBoxCard* Box = nullptr;
        int Amount = 1;
    };

    std::string shopId;
    int cardPackPrice = 4;
    const CardDefinition* coinDefinition = nullptr;
    engine::Ref<engine::TextRenderer> priceText;
    std::string priceTextObjectName = "NeedCoin";
    const engine::Prefab* cardPackPrefab = nullptr;
    engine::Ref<engine::GameObject> cardPackSpawnPoint;
    engine::Vec3 fallbackLocalSpawnOffset{0.0f, -1.5f, 0.0f};
    bool resetPriceAfterPurchase = false;
    engine::Ref<engine::BoxCollider2D> areaCollider;

    engine::Event<> onCoinsAccepted;
    engine::Event<> onCardPackPurchased;

    static void DeclareFields(engine::FieldList<ShopArea>& fields);

    // The shop the card's collider overlaps, the last enabled first; none for a missing collider.
    static ShopArea* FindOverlappingArea(engine::BoxCollider2D* cardCollider);
    // The shops' place in the drop order: the shop under the grabbed card takes the coins it needs.
    static bool ReceiveDrop(CardDraggable& grabbed, const std::vector<CardDraggable*>& carried);
    static const std::vector<engine::Ref<ShopArea>>& AllAreas() { return allAreas; }
    // Every shop that has woken, hidden or not, until it is destroyed, in the order they woke.
    static const std::vector<ShopArea*>& AllShops() { return allShops.Items(); }
    static int CompletedCardPackPurchaseCount() { return completedCardPackPurchaseCount; }
    static void SetCompletedCardPackPurchaseCount(int value) { completedCardPackPurchaseCount = value; }
    static void ResetPurchaseCount() { completedCardPackPurchaseCount = 0; }

    // Whether the cards (bottom to top) would pay something; changes nothing and logs nothing.
    bool CanAcceptPayment(const std::vector<CardDraggable*>& paymentCards);
    // Takes the coins the price still needs from the top of the stack down; false (nothing taken) when
    // the stack is refused.
    bool TryInsertCoins(const std::vector<CardDraggable*>& paymentCards);
    int RemainingPrice() const { return remainingPrice; }
    int FullPrice() const { return std::max(1, cardPackPrice); }
    bool IsSoldOut() const { return remainingPrice <= 0; }
    // The shop's title: its "Label" text, else the object's name.
    std::string Title() const;
    // The shop's id for saves: the authored id, else the object's name.
    const std::string& SaveId() const;
    ShopSaveData CaptureSaveData() const;
    // Takes a saved remaining price back, kept within 0 and the full price.
    void RestoreSaveData(const ShopSaveData& data);
    engine::BoxCollider2D* AreaCollider();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool TryBuildPaymentPlan(const std::vector<CardDraggable*>& paymentCards, std::vector<PaymentEntry>* plan,
                             int& acceptedCoinCount, bool logErrors) const;
    void CompletePurchase();
    engine::TextRenderer* ResolvePriceText();
    void WritePriceText();

    int remainingPrice = 4;
    bool isAcceptingPayment = false;
    static inline std::vector<engine::Ref<ShopArea>> allAreas;
    static inline engine::Registry<ShopArea> allShops;
    int shopSlot = -1;
    static inline int completedCardPackPurchaseCount = 0;
};

}  // namespace game
