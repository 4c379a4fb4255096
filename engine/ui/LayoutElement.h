#pragma once

#include "engine/core/Component.h"
#include "engine/data/FieldList.h"

namespace engine {

// Overrides the sizes a layout group reads from an object; -1 leaves a size to the object's content.
class LayoutElement : public Component {
public:
    bool ignoreLayout = false;
    float minWidth = -1.0f;
    float minHeight = -1.0f;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
    float flexibleWidth = -1.0f;
    float flexibleHeight = -1.0f;

    static void DeclareFields(FieldList<LayoutElement>& fields) {
        fields.Add("ignoreLayout", &LayoutElement::ignoreLayout)
            .Add("minWidth", &LayoutElement::minWidth)
            .Add("minHeight", &LayoutElement::minHeight)
            .Add("preferredWidth", &LayoutElement::preferredWidth)
            .Add("preferredHeight", &LayoutElement::preferredHeight)
            .Add("flexibleWidth", &LayoutElement::flexibleWidth)
            .Add("flexibleHeight", &LayoutElement::flexibleHeight);
    }
};

}  // namespace engine
