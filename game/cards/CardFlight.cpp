/*
 * Flies a card along an arc by a chain of next-frame routines that share one flight record.
 * Starting suppresses the card's interaction, raises its sorting orders and places it at the
 * start; each step then waits, moves the card or lands it. Landing restores the orders, and one
 * frame later the card is released and the landing callback runs before the end callback. The
 * routines' closures hold the record, so dropping them destroys it, and its destructor still
 * reports the end.
 */
#include "game/cards/CardFlight.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Renderer.h"

namespace game {

using engine::Vec3;

namespace {

// One card's flight. It lives as long as a routine of the card waits to move it on, so when the card
// is destroyed mid-flight its routine is dropped, the flight with it, and the end is still told.
struct Flight {
    engine::Ref<CardDraggable> card;
    Vec3 start;
    Vec3 target;
    Vec3 initialScale;
    Vec3 finalScale;
    CardFlight::Settings settings;
    float delayLeft = 0.0f;
    float elapsed = 0.0f;
    std::vector<engine::Ref<engine::Renderer>> renderers;
    // Runs parallel to the renderers: entry i is the sorting order renderer i had before the
    // flight.
    std::vector<int> orders;
    std::function<void(CardDraggable&)> onLanded;
    std::function<void()> onEnded;

    Flight() = default;
    Flight(const Flight&) = delete;
    Flight& operator=(const Flight&) = delete;
    ~Flight() { End(); }

    // Tells the end of the flight, once.
    void End() {
        // The callback is emptied before it is called, so the destructor's later call finds
        // nothing to run.
        if (std::function<void()> ended = std::exchange(onEnded, nullptr)) {
            ended();
        }
    }

    void RestoreOrders() {
        for (std::size_t i = 0; i < renderers.size(); ++i) {
            // A renderer may be gone by the time the card lands, so each is looked up again
            // through its reference.
            if (engine::Renderer* renderer = renderers[i].Get()) {
                renderer->sortingOrder = orders[i];
            }
        }
    }
};

// After the landing frame: the card takes part in the table again and joins what it landed on.
void Settle(const std::shared_ptr<Flight>& flight) {
    if (CardDraggable* card = flight->card.Get()) {
        engine::Physics2D::SyncTransforms();
        // Both flags are cleared before the landing callback, so it receives a card that no longer
        // counts as flying.
        card->SetSeparationSuppressed(false);
        card->SetPointerInteractionSuppressed(false);
        if (flight->onLanded) {
            flight->onLanded(*card);
        }
    }
    flight->End();
}

// One frame of the wait or of the arc; the routine belongs to the card, so it goes on when whatever
// released the card is gone.
void FlyStep(const std::shared_ptr<Flight>& flight) {
    CardDraggable* card = flight->card.Get();
    if (!card) {
        flight->End();
        return;
    }
    engine::Routines& routines = card->GetScene().GetRoutines();
    float delta = card->GetScene().GetTime().DeltaTime();
    // The frame that uses up the delay does not move the card, and any overshoot is not carried
    // into the arc.
    if (flight->delayLeft > 0.0f) {
        flight->delayLeft -= delta;
        routines.NextFrame(card->Owner(), [flight] { FlyStep(flight); });
        return;
    }
    engine::Transform& transform = card->GetTransform();
    // The floor keeps the division below valid when the duration is set to zero or less.
    const float duration = std::max(0.01f, flight->settings.duration);
    if (flight->elapsed < duration) {
        flight->elapsed += delta;
        float t = std::clamp(flight->elapsed / duration, 0.0f, 1.0f);
        // Cubic ease-out, fast at first and slow at the end: at t = 0.5 the card has covered 1 -
        // 0.125 = 0.875 of the way.
        float eased = std::clamp(1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t), 0.0f, 1.0f);
        float arc = std::sin(3.14159265358979f * t);
        Vec3 position = flight->start + (flight->target - flight->start) * eased;
        position.y += arc * std::max(0.0f, flight->settings.height);
        transform.SetPosition(position);
        // The overshoot follows the same sine as the height, so it is gone at both ends. With a
        // final scale of 1, a start scale of 0.25 and an overshoot of 0.12, t = 0.5 gives 0.25 +
        // 0.75 * 0.875 + 0.12, about 1.03.
        transform.SetLocalScale(flight->initialScale + (flight->finalScale - flight->initialScale) * eased +
                                flight->finalScale * (arc * std::max(0.0f, flight->settings.scaleOvershoot)));
        transform.SetRotation(engine::Quat::Identity());
        routines.NextFrame(card->Owner(), [flight] { FlyStep(flight); });
        return;
    }
    // Reached on the step after the elapsed time fills the duration; setting the exact values
    // removes any rounding left by the arc.
    transform.SetPosition(flight->target);
    transform.SetLocalScale(flight->finalScale);
    transform.SetRotation(engine::Quat::Identity());
    // The orders go back before the landing callback runs, so orders it sets for a stack are not
    // overwritten.
    flight->RestoreOrders();
    CardDraggable::InvalidatePointerTargetCache();
    routines.NextFrame(card->Owner(), [flight] { Settle(flight); });
}

}  // namespace

void CardFlight::Start(CardDraggable& card, Vec3 start, Vec3 target, Vec3 finalScale, const Settings& settings,
                       std::function<void(CardDraggable&)> onLanded, std::function<void()> onEnded) {
    card.SetSeparationSuppressed(true);
    card.SetPointerInteractionSuppressed(true);
    auto flight = std::make_shared<Flight>();
    flight->card = &card;
    flight->start = start;
    flight->target = target;
    flight->initialScale = finalScale * std::clamp(settings.startScale, 0.01f, 1.0f);
    flight->finalScale = finalScale;
    flight->settings = settings;
    flight->delayLeft = settings.startDelay;
    flight->onLanded = std::move(onLanded);
    flight->onEnded = std::move(onEnded);
    int reference = 0;
    bool haveReference = false;
    for (engine::Renderer* renderer : card.Owner().GetComponentsInChildren<engine::Renderer>(true)) {
        flight->renderers.emplace_back(renderer);
        flight->orders.push_back(renderer->sortingOrder);
        // The first renderer that is not the shadow becomes the reference; if there is none, the
        // reference stays 0.
        if (!haveReference && renderer->Owner().Name() != CardShadowObjectName) {
            reference = renderer->sortingOrder;
            haveReference = true;
        }
    }
    for (std::size_t i = 0; i < flight->renderers.size(); ++i) {
        // Subtracting the reference keeps the card's parts in their order: with orders 4, 5 and 6,
        // reference 5 and a flying order of 1000, they become 999, 1000 and 1001.
        flight->renderers[i]->sortingOrder = settings.flyingSortingOrder + flight->orders[i] - reference;
    }
    CardDraggable::InvalidatePointerTargetCache();
    card.GetTransform().SetPosition(start);
    card.GetTransform().SetLocalScale(flight->initialScale);
    card.GetTransform().SetRotation(engine::Quat::Identity());
    card.GetScene().GetRoutines().NextFrame(card.Owner(), [flight] { FlyStep(flight); });
}

}  // namespace game
