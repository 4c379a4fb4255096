#pragma once

namespace game {

class TechnologyDefinition;

// Where the current level of each technology is read from (the technology manager of a running game).
class TechnologyLevels {
public:
    virtual ~TechnologyLevels() = default;

    // The technology's current level; 0 when it was never bought or for no technology.
    virtual int GetLevel(const TechnologyDefinition* technology) const = 0;
};

}  // namespace game
