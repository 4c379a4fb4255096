#pragma once

#include <vector>

#include "game/cards/DashedOutline.h"

namespace game {

class CardDraggable;

// The dashed ring round an area that would take the stack being carried now. Each kind of area says
// when it would.
class AreaSelectionOutline : public DashedOutline {
protected:
    // The bin's and the shops' look: long, thick dashes that run a little faster.
    void UseBoldDashes();

    // Whether the area this outline rings is there to ask.
    virtual bool HasArea() const = 0;
    // Whether the area would take the carried cards (never empty).
    virtual bool Accepts(const std::vector<CardDraggable*>& carried) = 0;

    void LateUpdate() override;
};

}  // namespace game
