#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/data/FieldList.h"
#include "engine/data/Prefab.h"
#include "engine/physics/BoxCollider2D.h"

namespace game {

class CardDraggable;

// A bin on the table: a card or a whole stack dropped on it is thrown away and every card pays back
// its sell price as coin cards. A stack holding one card that may not be discarded is refused whole.
class GarbageArea : public engine::Component {
public:
    const engine::Prefab* coinPrefab = nullptr;
    engine::Ref<engine::GameObject> coinSpawnPoint;
    engine::Vec2 coinSpawnOffset{0.0f, -1.0f};
    engine::Ref<engine::BoxCollider2D> areaCollider;

    engine::Event<> onClicked;
    engine::Event<> onDiscarded;

    static void DeclareFields(engine::FieldList<GarbageArea>& fields);

    // The area the card's collider overlaps, or none.
    static GarbageArea* FindOverlappingArea(engine::BoxCollider2D* cardCollider);
    // The bin's place in the drop order: the bin under the grabbed card throws the carried cards away.
    static bool ReceiveDrop(CardDraggable& grabbed, const std::vector<CardDraggable*>& carried);
    static const std::vector<engine::Ref<GarbageArea>>& AllAreas() { return allAreas; }
    bool CanAcceptCards(const std::vector<CardDraggable*>& cards);
    // Throws the cards away and pays their sell prices back; false (nothing changed) when refused.
    bool DiscardCards(const std::vector<CardDraggable*>& cards);
    engine::BoxCollider2D* AreaCollider();
    bool IsDiscarding() const { return isDiscarding; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void SpawnRefundCoins(long long amount);

    bool isDiscarding = false;
    static inline std::vector<engine::Ref<GarbageArea>> allAreas;
};

}  // namespace game
