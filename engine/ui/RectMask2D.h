#pragma once

#include "engine/core/Component.h"
#include "engine/data/FieldList.h"

namespace engine {

// Clips the drawing and the pointer hits of everything below its object to its object's rectangle
// (a scroll view's viewport).
class RectMask2D : public Component {
public:
    static void DeclareFields(FieldList<RectMask2D>&) {}
};

}  // namespace engine
