#pragma once

#include <functional>

#include "engine/core/Math.h"
#include "game/cards/CardDraggable.h"

namespace game {

// A card flying in an arc from where it was made to where it lands, as packs and coin boxes release
// them. While it flies it cannot be grabbed, pushed or spent; it is drawn above the table, grows from a
// small start and overshoots a little at mid-flight.
class CardFlight {
public:
    struct Settings {
        float duration = 0.5f;
        float height = 1.5f;
        float startScale = 0.25f;
        float scaleOvershoot = 0.12f;
        int flyingSortingOrder = 1000;
        // Seconds of game time the card waits at its start before it flies.
        float startDelay = 0.0f;
    };

    static constexpr const char* CardShadowObjectName = "Card Shadow";

    // Starts the flight. The frame after the card arrives it takes part in the table again and
    // `onLanded` runs with it; `onEnded` runs once when the flight is over, also when the card was
    // destroyed on the way, so whoever counts flying cards never waits for one that is gone.
    static void Start(CardDraggable& card, engine::Vec3 start, engine::Vec3 target, engine::Vec3 finalScale,
                      const Settings& settings, std::function<void(CardDraggable&)> onLanded,
                      std::function<void()> onEnded);
    // Whether the card is on its way and not yet back on the table.
    static bool IsFlying(const CardDraggable& card) { return card.IsPointerInteractionSuppressed(); }
};

}  // namespace game
