#pragma once

#include "engine/data/FieldList.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace engine {

// Lines up its children in a column, top to bottom.
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    static void DeclareFields(FieldList<VerticalLayoutGroup>& fields) { DeclareGroupFields(fields); }

protected:
    bool IsVertical() const override { return true; }
};

}  // namespace engine
