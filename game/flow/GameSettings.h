#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/data/FieldList.h"
#include "game/flow/PlayerSettings.h"

namespace game {

// The player's settings for this run: read from the settings file in the player's folder when the
// scene starts, put into effect (the volumes, full screen, the HUD's size, the frames-per-second
// overlay) and written back whenever one changes. F11 changes full screen too, and is kept the same way.
class GameSettings : public engine::Component {
public:
    static void DeclareFields(engine::FieldList<GameSettings>&) {}
    static GameSettings* Instance() { return instance; }

    const PlayerSettings& Settings() const { return settings; }
    // Puts the settings into effect and writes them, when they differ from the current ones.
    void Change(const PlayerSettings& changed);

    // Raised after the settings changed.
    engine::Event<> changed;

    static constexpr const char* DamagedFileWarning = "[GameSettings] 设置文件无法使用，已恢复默认设置：";
    static constexpr const char* WriteFailedWarning = "[GameSettings] 设置未能保存：";

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Apply();
    void Write();

    PlayerSettings settings;
    static inline GameSettings* instance = nullptr;
};

}  // namespace game
