#pragma once

#include <algorithm>

namespace game {

class TechnologyDefinition;
class TechnologyManager;

// What an effect learns about the level change it runs for.
struct TechnologyEffectContext {
    TechnologyManager* manager = nullptr;
    const TechnologyDefinition* technology = nullptr;
    int previousLevel = 0;
    int currentLevel = 0;

    TechnologyManager* Manager() const { return manager; }
    const TechnologyDefinition* Technology() const { return technology; }
    int PreviousLevel() const { return previousLevel; }
    int CurrentLevel() const { return currentLevel; }
    // Levels gained; 0 when the level fell or stayed.
    int AddedLevels() const { return std::max(0, currentLevel - previousLevel); }
};

}  // namespace game
