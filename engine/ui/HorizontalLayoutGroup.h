#pragma once

#include "engine/data/FieldList.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace engine {

// Lines up its children in a row, left to right.
class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    static void DeclareFields(FieldList<HorizontalLayoutGroup>& fields) { DeclareGroupFields(fields); }

protected:
    bool IsVertical() const override { return false; }
};

}  // namespace engine
