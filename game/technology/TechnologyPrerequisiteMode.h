#pragma once

namespace game {

// How a technology's prerequisites combine; stored as its number.
enum class TechnologyPrerequisiteMode : int { All = 0, Any = 1 };

}  // namespace game
