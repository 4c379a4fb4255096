#pragma once

#include <string>
#include <vector>

namespace engine {

// Where text sits in its rectangle, or where a layout group packs its children.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// The anchor names content uses, by value.
inline std::vector<std::string> TextAnchorNames() {
    return {"UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
            "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};
}

// 0, 0.5 or 1 along an axis: axis 0 runs left to right, axis 1 top to bottom (as layouts fill).
inline float AnchorFraction(TextAnchor anchor, int axis) {
    int value = static_cast<int>(anchor);
    return static_cast<float>(axis == 0 ? value % 3 : value / 3) * 0.5f;
}

}  // namespace engine
