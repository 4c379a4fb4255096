#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldList.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/cards/CardSnapArea.h"

namespace game {

class CardDraggable;
class FinalBurgerSellArea;
class GarbageArea;
class SellArea;
class ShopArea;

// Makes a transaction area pull in a carried stack it would take: the stack glides to the area's snap
// place while the pointer is over the area, glides back under the pointer when it leaves, and is handed
// to the area when released there. Glides run on unscaled time, so they run while the clock is paused.
class TransactionAreaSnap : public CardSnapArea {
public:
    engine::Ref<engine::BoxCollider2D> targetCollider;
    engine::Vec2 snapOffset;
    float enterDuration = 0.08f;
    float exitDuration = 0.08f;
    engine::Ref<ShopArea> shop;
    engine::Ref<SellArea> sell;
    engine::Ref<GarbageArea> garbage;
    engine::Ref<FinalBurgerSellArea> finalBurgerSellArea;

    static void DeclareFields(engine::FieldList<TransactionAreaSnap>& fields);

    // The nearest area under the pointer that would take the cards, now beginning a snap; or none.
    static TransactionAreaSnap* FindTarget(engine::Vec2 pointer, const std::vector<CardDraggable*>& cards);
    // Every enabled snap area, in order of enabling.
    static const std::vector<engine::Ref<TransactionAreaSnap>>& Areas() { return areas; }

    // Records the pointer; the next position asked for starts a new snap.
    void BeginSnap(engine::Vec2 pointer);
    // Whether the area is usable and its served area would take the cards now.
    bool CanAccept(const std::vector<CardDraggable*>& cards);
    bool CanKeepSnap(engine::Vec2 pointer, const std::vector<CardDraggable*>& cards) override;
    engine::Vec3 GetSnappedPosition(const engine::Transform& card) override;
    // Hands the cards to the served area when it takes them and the pointer was last over the area.
    bool TryCommit(const std::vector<CardDraggable*>& cards);
    // Forgets the snap under way.
    void ResetSnap();

    engine::BoxCollider2D* Collider() const { return targetCollider.Get(); }

    bool IsReleasing() const override { return isReleasing; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ResolveReferences();
    bool ColliderContains(engine::Vec2 point) const;
    // The drop receiver: the released stack goes to the area its grabbed card was snapped to.
    static bool ReceiveDrop(CardDraggable& grabbed, const std::vector<CardDraggable*>& carried);
    static CardSnapArea* Find(engine::Vec2 pointer, const std::vector<CardDraggable*>& cards);

    engine::Ref<engine::GameObject> activeCard;
    engine::Vec3 pointerToCardOffset;
    engine::Vec3 transitionStartPosition;
    engine::Vec2 lastPointerPosition;
    float transitionElapsed = 0.0f;
    bool isReleasing = false;
    bool beginSnapRequested = false;

    static inline std::vector<engine::Ref<TransactionAreaSnap>> areas;
};

}  // namespace game
