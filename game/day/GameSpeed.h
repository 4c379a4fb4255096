#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/data/FieldList.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/common/ButtonBinding.h"

namespace game {

// Why the game flow holds the table's time still, whatever speed the player chose.
enum class TimeStopReason { AccountGate, PauseMenu };

// The one owner of the engine's time scale: the speed the player chose with the speed key, multiplied
// by the stops the game flow holds (each stop freezes time). Nothing else writes the time scale, so the
// speed label always shows the speed the table runs at whenever no stop holds it.
class GameSpeed : public engine::Component {
public:
    std::string speedShortcutKey = "Tab";
    // The speeds the speed key cycles through, as time scales; the first is the starting speed.
    std::vector<float> gameSpeeds{1.0f, 2.0f, 3.0f};
    engine::Ref<engine::Text> speedText;
    // Pressing it changes the speed as the speed key does.
    engine::Ref<engine::Button> speedButton;
    std::string speedTextFormat = "×{0}";

    static void DeclareFields(engine::FieldList<GameSpeed>& fields);
    static GameSpeed* Instance() { return instance; }

    // The speed the player chose.
    float PlayerSpeed() const;
    // The time scale the table runs at: the player's speed, or 0 while any stop holds.
    float TimeScale() const { return IsStopped() ? 0.0f : PlayerSpeed(); }
    bool IsStopped() const { return stops != 0; }
    bool IsStopped(TimeStopReason reason) const { return (stops & Bit(reason)) != 0; }
    // Next speed of the list, after the last the first again.
    void CycleGameSpeed();
    // Holds or releases one stop; the others are left as they are.
    void SetStopped(TimeStopReason reason, bool stopped);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static unsigned Bit(TimeStopReason reason) { return 1u << static_cast<unsigned>(reason); }
    void Apply();

    ButtonBinding speedBinding;
    size_t gameSpeedIndex = 0;
    unsigned stops = 0;
    static inline GameSpeed* instance = nullptr;
};

}  // namespace game
