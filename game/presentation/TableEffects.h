#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/FieldList.h"
#include "engine/data/Prefab.h"

namespace game {

// What the table shows when something happens on it: a burst where cards were sold or thrown away,
// the coins a delivery paid rising from its area, and the reason a drop was refused, where it was
// dropped. Callers check that Instance exists; without it the table stays quiet.
class TableEffects : public engine::Component {
public:
    const engine::Prefab* noticePrefab = nullptr;  // a TextRenderer with a FloatingText
    const engine::Prefab* sellEffectPrefab = nullptr;
    const engine::Prefab* discardEffectPrefab = nullptr;
    engine::Color refusalColor{1.0f, 0.85f, 0.8f, 1.0f};
    engine::Color rewardColor{1.0f, 0.84f, 0.25f, 1.0f};
    std::string rewardFormat = "+{0}";
    engine::Vec2 noticeOffset{0.0f, 0.8f};
    float effectLifetime = 1.5f;

    static TableEffects* Instance() { return instance; }
    static void DeclareFields(engine::FieldList<TableEffects>& fields);

    // The sale's burst and, when coins were paid, "+N" rising from the area.
    void PlaySell(engine::Vec3 where, int coins);
    void PlayDiscard(engine::Vec3 where);
    // The reason a drop was refused, shown briefly where it happened.
    void ShowRefusal(engine::Vec3 where, const std::string& reason);

    // Logs the refusal for the developer and shows it to the player at the component's place.
    static void Refuse(const engine::Component& where, const std::string& reason);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ShowNotice(engine::Vec3 where, const std::string& text, const engine::Color& color);
    void PlayBurst(const engine::Prefab* effect, engine::Vec3 where);

    static inline TableEffects* instance = nullptr;
};

}  // namespace game
