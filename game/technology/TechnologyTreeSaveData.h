#pragma once

#include <climits>
#include <string>
#include <vector>

namespace game {

// One technology's level in a save file.
struct TechnologyLevelSaveData {
    std::string technologyId;
    int level = 0;
    bool operator==(const TechnologyLevelSaveData&) const = default;
};

// The technology levels and today's infinite purchases, as a save file keeps them.
struct TechnologyTreeSaveData {
    int infinitePurchaseMoonYear = INT_MIN;
    std::vector<TechnologyLevelSaveData> levels;
    std::vector<std::string> infiniteTechnologiesPurchasedToday;
    bool operator==(const TechnologyTreeSaveData&) const = default;
};

}  // namespace game
