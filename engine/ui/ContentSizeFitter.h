#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/FieldList.h"
#include "engine/ui/LayoutField.h"

namespace engine {

struct LayoutNode;

// Sizes its own object to its content's minimum or preferred size, per axis.
class ContentSizeFitter : public Component {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode HorizontalFit() const { return horizontalFit; }
    FitMode VerticalFit() const { return verticalFit; }
    // Each setter marks the UI's layout for a rebuild when the value changes.
    void SetHorizontalFit(FitMode value) { SetLayoutField(*this, horizontalFit, value); }
    void SetVerticalFit(FitMode value) { SetLayoutField(*this, verticalFit, value); }

    // Resizes the node's object along an axis (0 = width, 1 = height); run by the layout pass.
    void SetLayout(const LayoutNode& node, int axis) const;

    static void DeclareFields(FieldList<ContentSizeFitter>& fields) {
        const std::vector<std::string> modes{"Unconstrained", "MinSize", "PreferredSize"};
        fields.AddEnum("horizontalFit", &ContentSizeFitter::horizontalFit, modes)
            .AddEnum("verticalFit", &ContentSizeFitter::verticalFit, modes);
    }

private:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
};

}  // namespace engine
