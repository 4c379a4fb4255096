#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace game {

class CardDraggable;

// An area on the table that a carried stack can snap to: while it would take the stack, the stack
// leaves the pointer and rests in the area, and releasing it there hands it over. The areas register
// how to find one, so cards need not know what kinds of area there are.
class CardSnapArea : public engine::Component {
public:
    using Finder = CardSnapArea* (*)(engine::Vec2 pointer, const std::vector<CardDraggable*>& cards);

    // Makes `finder` the way a carried stack looks for an area to snap to.
    static void RegisterFinder(Finder finder) { finderFunction = finder; }
    // The area under the pointer that would take the cards (grabbed card first), now beginning a snap.
    static CardSnapArea* FindTarget(engine::Vec2 pointer, const std::vector<CardDraggable*>& cards) {
        return finderFunction ? finderFunction(pointer, cards) : nullptr;
    }

    // Whether an active, enabled snap area serves the area's object: drops there go through the snap alone.
    static bool HasOwnSnap(const engine::Component& area) {
        const auto* snap = area.Owner().GetComponent<CardSnapArea>();
        return snap && snap->IsActiveAndEnabled();
    }

    // Asked every drag step while snapped: whether the snap holds with the pointer here.
    virtual bool CanKeepSnap(engine::Vec2 pointer, const std::vector<CardDraggable*>& cards) = 0;
    // Whether the snapped stack is gliding back under the pointer, having left the area.
    virtual bool IsReleasing() const = 0;
    // Where the snapped card is to be this step.
    virtual engine::Vec3 GetSnappedPosition(const engine::Transform& card) = 0;

private:
    static inline Finder finderFunction = nullptr;
};

}  // namespace game
