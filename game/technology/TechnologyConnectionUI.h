#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/data/FieldList.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

class TechnologyManager;
class TechnologyNodeUI;

// A line on the technology screen from a prerequisite's node to the node that needs it, coloured by
// whether that link is met.
class TechnologyConnectionUI : public engine::Component {
public:
    engine::Ref<TechnologyNodeUI> fromNode;       // the prerequisite
    engine::Ref<TechnologyNodeUI> toNode;         // the technology that needs it
    engine::Ref<engine::Image> lineImage;         // empty: its own
    engine::Ref<engine::RectTransform> lineRect;  // empty: its own
    float lineThickness = 10.0f;
    engine::Color lockedColor{70.0f / 255.0f, 70.0f / 255.0f, 70.0f / 255.0f, 180.0f / 255.0f};
    engine::Color unlockedColor{214.0f / 255.0f, 214.0f / 255.0f, 214.0f / 255.0f, 1.0f};

    static void DeclareFields(engine::FieldList<TechnologyConnectionUI>& fields);

    TechnologyNodeUI* FromNode() const { return fromNode.Get(); }
    TechnologyNodeUI* ToNode() const { return toNode.Get(); }
    void Bind(TechnologyManager* owner);
    // The colour again.
    void Refresh();
    void SetNodes(TechnologyNodeUI* newFromNode, TechnologyNodeUI* newToNode);

protected:
    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    void SetUp();
    // Stretches the line from one node's centre to the other's.
    void Place();

    engine::Ref<TechnologyManager> manager;
};

}  // namespace game
