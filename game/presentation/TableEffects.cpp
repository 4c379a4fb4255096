/*
 * Turns table events into short-lived objects made from prefabs: particle bursts for sales and
 * discards, and coloured notices for rewards and refusals. The public calls pick prefab, wording
 * and colour, while ShowNotice and PlayBurst do the spawning. A prefab that is not set silently
 * drops just its own effect. Bursts are removed here by a timer, whereas a notice relies on a
 * component of its prefab to end it.
 */
#include "game/presentation/TableEffects.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/TextFormat.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/TextRenderer.h"
#include "game/common/SingleInstance.h"

namespace game {

void TableEffects::DeclareFields(engine::FieldList<TableEffects>& fields) {
    fields.Add("noticePrefab", &TableEffects::noticePrefab)
        .Add("sellEffectPrefab", &TableEffects::sellEffectPrefab)
        .Add("discardEffectPrefab", &TableEffects::discardEffectPrefab)
        .Add("refusalColor", &TableEffects::refusalColor)
        .Add("rewardColor", &TableEffects::rewardColor)
        .Add("rewardFormat", &TableEffects::rewardFormat)
        .Add("noticeOffset", &TableEffects::noticeOffset)
        .Add("effectLifetime", &TableEffects::effectLifetime).AtLeast(0.1);
}

void TableEffects::Awake() {
    ClaimSingleInstance(instance, *this, "TableEffects");
}

void TableEffects::OnDestroy() {
    // Only the registered component clears the pointer, so destroying a duplicate leaves the
    // active one reachable.
    if (instance == this) {
        instance = nullptr;
    }
}

void TableEffects::PlaySell(engine::Vec3 where, int coins) {
    PlayBurst(sellEffectPrefab, where);
    // A sale that paid nothing still plays its burst but shows no "+0".
    if (coins > 0) {
        ShowNotice(where, engine::FormatText(rewardFormat, {std::to_string(coins)}), rewardColor);
    }
}

void TableEffects::PlayDiscard(engine::Vec3 where) {
    PlayBurst(discardEffectPrefab, where);
}

void TableEffects::ShowRefusal(engine::Vec3 where, const std::string& reason) {
    ShowNotice(where, reason, refusalColor);
}

// Can be called without checking the instance first: the reason is logged in either case and only
// the notice is left out.
void TableEffects::Refuse(const engine::Component& where, const std::string& reason) {
    engine::Log::Info(reason, &where);
    if (instance) {
        instance->ShowRefusal(where.GetTransform().Position(), reason);
    }
}

void TableEffects::ShowNotice(engine::Vec3 where, const std::string& text, const engine::Color& color) {
    if (!noticePrefab) {
        return;
    }
    engine::Vec3 at = where + engine::Vec3{noticeOffset, 0.0f};
    engine::GameObject& notice = noticePrefab->Instantiate(GetScene(), at, engine::Quat::Identity());
    // The search includes inactive children, and text and colour are set on the copy, leaving the
    // prefab as it is.
    auto* label = notice.GetComponentInChildren<engine::TextRenderer>(true);
    if (!label) {
        return;
    }
    label->text = text;
    label->color = color;
    // A notice by the screen's edge moves in until its whole width shows.
    if (const engine::Camera* camera = engine::Camera::Main(GetScene()); camera && label->maxWidth > 0.0f) {
        // The limits are for the notice's centre, hence half the width on each side. With a view
        // from -8 to 8 and a width of 4 the centre may lie between -6 and 6, so a notice at 7
        // moves to 6.
        const float left = camera->ViewportToWorldPoint({0.0f, 0.5f, 0.0f}).x + label->maxWidth * 0.5f;
        const float right = camera->ViewportToWorldPoint({1.0f, 0.5f, 0.0f}).x - label->maxWidth * 0.5f;
        // In a view narrower than the text the limits cross, for which std::clamp is undefined;
        // the notice then stays where it is.
        if (left <= right) {
            at.x = std::clamp(at.x, left, right);
            notice.GetTransform().SetPosition(at);
        }
    }
}

void TableEffects::PlayBurst(const engine::Prefab* effect, engine::Vec3 where) {
    if (!effect) {
        return;
    }
    engine::GameObject& copy = effect->Instantiate(GetScene(), where, engine::Quat::Identity());
    for (engine::ParticleBurst* burst : copy.GetComponentsInChildren<engine::ParticleBurst>()) {
        burst->Play();
    }
    // Counted in unscaled time, so a burst is also cleared away while the game is paused. The copy
    // is destroyed as a whole, however many bursts it holds, and no sooner than 0.1 s after it
    // starts.
    GetScene().GetRoutines().AfterUnscaledSeconds(copy, std::max(0.1f, effectLifetime),
                                                  [&copy] { copy.GetScene().Destroy(copy); });
}

}  // namespace game
