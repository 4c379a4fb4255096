#pragma once

namespace engine {

// How much of an image is drawn: all of it, fillAmount of its width or height from the origin edge
// (a progress bar), or a pie slice of fillAmount of a full turn from the origin.
enum class FillMethod { Simple, Horizontal, Vertical, Radial360 };

// Where a fill starts: Left or Right for a horizontal fill, Bottom or Top for a vertical one, any of them
// for a radial one.
enum class FillOrigin { Bottom, Right, Top, Left };

}  // namespace engine
