/*
 * Holds one object's layout overrides, which a layout pass reads through the getters.
 * LayoutUtility::GetSizes lets a value of zero or more replace the size taken from the object's
 * group or text, and lets a negative one fall through to it. The setters go through
 * SetLayoutField, so writing the value already held costs no rebuild.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/data/FieldList.h"
#include "engine/ui/LayoutField.h"

namespace engine {

// Overrides the sizes a layout group reads from an object; -1 leaves a size to the object's content.
// Each setter marks the UI's layout for a rebuild when the value changes.
class LayoutElement : public Component {
public:
    bool IgnoreLayout() const { return ignoreLayout; }
    float MinWidth() const { return minWidth; }
    float MinHeight() const { return minHeight; }
    float PreferredWidth() const { return preferredWidth; }
    float PreferredHeight() const { return preferredHeight; }
    float FlexibleWidth() const { return flexibleWidth; }
    float FlexibleHeight() const { return flexibleHeight; }

    void SetIgnoreLayout(bool value) { SetLayoutField(*this, ignoreLayout, value); }
    void SetMinWidth(float value) { SetLayoutField(*this, minWidth, value); }
    // A minimum above the preferred size wins: GetSizes turns min 80 and preferred 50 into a
    // preferred 80.
    void SetMinHeight(float value) { SetLayoutField(*this, minHeight, value); }
    void SetPreferredWidth(float value) { SetLayoutField(*this, preferredWidth, value); }
    void SetPreferredHeight(float value) { SetLayoutField(*this, preferredHeight, value); }
    void SetFlexibleWidth(float value) { SetLayoutField(*this, flexibleWidth, value); }
    void SetFlexibleHeight(float value) { SetLayoutField(*this, flexibleHeight, value); }

    static void DeclareFields(FieldList<LayoutElement>& fields) {
        fields.Add("ignoreLayout", &LayoutElement::ignoreLayout)
            .Add("minWidth", &LayoutElement::minWidth)
            .Add("minHeight", &LayoutElement::minHeight)
            .Add("preferredWidth", &LayoutElement::preferredWidth)
            .Add("preferredHeight", &LayoutElement::preferredHeight)
            .Add("flexibleWidth", &LayoutElement::flexibleWidth)
            .Add("flexibleHeight", &LayoutElement::flexibleHeight);
    }

private:
    // LayoutNode::IgnoresLayout reads this.
    bool ignoreLayout = false;
    // Unset is -1 and not 0 because 0 is a real override: preferredWidth 0 discards a text's own
    // width of 120, while -1 keeps it.
    float minWidth = -1.0f;
    float minHeight = -1.0f;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
    float flexibleWidth = -1.0f;
    float flexibleHeight = -1.0f;
};

}  // namespace engine
