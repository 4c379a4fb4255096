#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/data/FieldList.h"
#include "engine/ui/Button.h"

namespace game {

// Switches between two panels with four buttons, two on each panel.
class TwoPanelSwitcher : public engine::Component {
public:
    engine::Ref<engine::GameObject> firstPanel;
    engine::Ref<engine::GameObject> secondPanel;
    engine::Ref<engine::Button> firstPanelShowFirstButton;
    engine::Ref<engine::Button> firstPanelShowSecondButton;
    engine::Ref<engine::Button> secondPanelShowFirstButton;
    engine::Ref<engine::Button> secondPanelShowSecondButton;
    bool showFirstPanelOnStart = true;
    bool disableSelectedButton = true;  // the button for the panel already shown is not clickable

    static void DeclareFields(engine::FieldList<TwoPanelSwitcher>& fields);

    void ShowFirstPanel() { Show(true); }
    void ShowSecondPanel() { Show(false); }
    void TogglePanel() { Show(!isShowingFirstPanel); }
    bool IsShowingFirstPanel() const { return isShowingFirstPanel; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // Whether both panels are set and different; logs why not.
    bool ArePanelsValid() const;
    void Show(bool first);
    void Listen(const engine::Ref<engine::Button>& button, bool first);

    struct Binding {
        engine::Ref<engine::Button> button;
        engine::Event<>::Handle handle;
    };
    std::vector<Binding> bindings;
    bool isShowingFirstPanel = true;
};

}  // namespace game
