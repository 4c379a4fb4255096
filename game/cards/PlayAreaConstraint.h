#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/data/FieldList.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/cards/CardGroups.h"

namespace game {

class CardDraggable;

// The table: after everything else has moved in a frame, every resting card that sticks out of the
// table picture is pushed back in, cards that touch or nearly touch moving as one group.
class PlayAreaConstraint : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> playAreaRenderer;
    float stackGroupingGap = 0.05f;

    int ExecutionPriority() const override { return 1000; }
    static void DeclareFields(engine::FieldList<PlayAreaConstraint>& fields) {
        fields.Add("playAreaRenderer", &PlayAreaConstraint::playAreaRenderer)
            .Add("stackGroupingGap", &PlayAreaConstraint::stackGroupingGap).AtLeast(0);
    }

    // The table's bounds; false (and zero bounds) when there is no usable table.
    static bool TryGetAreaBounds(engine::Bounds& bounds);
    // The x/y shift that moves the content inside the area; content wider than the area is centred on
    // it, content taller than the area keeps its top edge inside it.
    static engine::Vec2 GetBoundsCorrection(const engine::Bounds& content, const engine::Bounds& area);
    static float GetAxisCorrection(float contentMin, float contentMax, float areaMin, float areaMax);
    // Where to put the collider's object instead of `targetPosition` so that its collider stays on the table.
    static engine::Vec3 ConstrainColliderTarget(engine::BoxCollider2D* targetCollider,
                                                engine::Vec3 targetPosition);
    static PlayAreaConstraint* ActiveInstance() { return activeInstance; }

    // On, the table looks only at the cards that moved since its last look; off, at every card every
    // frame. Both push the same cards alike.
    static inline bool lookOnlyAtMovedCards = true;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    bool RendererUsable() const;
    // The table below the drop line: where packs may come to rest.
    static engine::Bounds RestingArea(const engine::Bounds& table);
    void ConstrainCards(const engine::Bounds& area);
    // Whether a resting card sticks out of the table. A card that lay on it and has not moved since still
    // does, so while the same cards and colliders are live, the table stays put and the moves were listed,
    // only the cards that moved since the last look, and those that could not be looked at then, are
    // looked at.
    bool AnyCardOutside(const engine::Bounds& area);
    // Looks at one card: true when it rests and sticks out; a card that does not rest now waits to be
    // looked at again.
    bool LooksOutside(CardDraggable& card, const engine::Bounds& area);
    // Every resting card and its bounds, into `cards` and `bounds`, and every other card into `waiting`.
    void CollectRestingCards();
    // The card's collider when the card rests on the table (not carried, not held back from the
    // separation, enabled with an enabled collider); null otherwise.
    static engine::BoxCollider2D* RestingCollider(CardDraggable& card);
    // The shift of resting cards: onto the table, and hanging from the drop line when they are taller
    // than the room below it, so the line's own push and this one agree.
    static engine::Vec2 RestingCorrection(const engine::Bounds& content, const engine::Bounds& table,
                                          const engine::Bounds& resting);
    static void ConstrainPacks(const engine::Bounds& area);
    // The union of the colliders of the card's whole stack.
    static engine::Bounds StackBoundsOf(CardDraggable& card);

    // Working lists of the late step, kept between frames.
    std::vector<CardDraggable*> listedCards;
    std::vector<CardDraggable*> cards;
    std::vector<engine::Bounds> bounds;
    CardGroups groups;
    std::vector<engine::Vec2> shifts;
    // What the last look saw: the frame, the table, which cards and colliders were live, and the cards
    // that did not rest then.
    std::uint64_t lookedFrame = 0;
    engine::Bounds lookedArea;
    std::uint64_t lookedCardsVersion = 0;
    std::uint64_t lookedCollidersVersion = 0;
    std::vector<engine::Ref<CardDraggable>> waiting;
    std::vector<engine::Ref<CardDraggable>> rechecked;

    static inline PlayAreaConstraint* activeInstance = nullptr;
};

}  // namespace game
