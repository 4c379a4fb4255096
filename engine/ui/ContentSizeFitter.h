#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/FieldList.h"

namespace engine {

struct LayoutNode;

// Sizes its own object to its content's minimum or preferred size, per axis.
class ContentSizeFitter : public Component {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    // Resizes the node's object along an axis (0 = width, 1 = height); run by the layout pass.
    void SetLayout(const LayoutNode& node, int axis) const;

    static void DeclareFields(FieldList<ContentSizeFitter>& fields) {
        const std::vector<std::string> modes{"Unconstrained", "MinSize", "PreferredSize"};
        fields.AddEnum("horizontalFit", &ContentSizeFitter::horizontalFit, modes)
            .AddEnum("verticalFit", &ContentSizeFitter::verticalFit, modes);
    }
};

}  // namespace engine
