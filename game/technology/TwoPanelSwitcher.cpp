/*
 * Shows one of two panels and hides the other. Awake subscribes the buttons, and their clicks as
 * well as the initial choice in Start end in Show, where true stands for the first panel. The
 * subscriptions are kept in bindings until OnDestroy takes them back.
 */
#include "game/technology/TwoPanelSwitcher.h"

#include "engine/core/Log.h"

namespace game {

void TwoPanelSwitcher::DeclareFields(engine::FieldList<TwoPanelSwitcher>& fields) {
    fields.Add("firstPanel", &TwoPanelSwitcher::firstPanel)
        .Add("secondPanel", &TwoPanelSwitcher::secondPanel)
        .Add("firstPanelShowFirstButton", &TwoPanelSwitcher::firstPanelShowFirstButton)
        .Add("firstPanelShowSecondButton", &TwoPanelSwitcher::firstPanelShowSecondButton)
        .Add("secondPanelShowFirstButton", &TwoPanelSwitcher::secondPanelShowFirstButton)
        .Add("secondPanelShowSecondButton", &TwoPanelSwitcher::secondPanelShowSecondButton)
        .Add("showFirstPanelOnStart", &TwoPanelSwitcher::showFirstPanelOnStart)
        .Add("disableSelectedButton", &TwoPanelSwitcher::disableSelectedButton);
}

void TwoPanelSwitcher::Awake() {
    Listen(firstPanelShowFirstButton, true);
    Listen(secondPanelShowFirstButton, true);
    Listen(firstPanelShowSecondButton, false);
    Listen(secondPanelShowSecondButton, false);
}

// An unset button is skipped, so a panel may do without some of them. The callback captures this,
// which is why the handle is kept for unsubscribing.
void TwoPanelSwitcher::Listen(const engine::Ref<engine::Button>& button, bool first) {
    if (engine::Button* target = button.Get()) {
        bindings.push_back({button, target->onClick.Subscribe([this, first] { Show(first); })});
    }
}

void TwoPanelSwitcher::Start() {
    // Tests the same conditions as ArePanelsValid but without logging, so wrongly set panels are
    // reported on a click and not at start.
    if (firstPanel && secondPanel && firstPanel.Get() != secondPanel.Get()) {
        Show(showFirstPanelOnStart);
    }
}

void TwoPanelSwitcher::OnDestroy() {
    for (const Binding& binding : bindings) {
        // A button may be gone before the switcher, so its reference is checked again.
        if (engine::Button* button = binding.button.Get()) {
            button->onClick.Unsubscribe(binding.handle);
        }
    }
    bindings.clear();
}

bool TwoPanelSwitcher::ArePanelsValid() const {
    if (!firstPanel || !secondPanel) {
        engine::Log::Error("TwoPanelSwitcher 尚未指定两个需要切换的面板。", this);
        return false;
    }
    // One object in both places would be switched on and straight off again, or the reverse, by
    // Show.
    if (firstPanel.Get() == secondPanel.Get()) {
        engine::Log::Error("TwoPanelSwitcher 的 First Panel 和 Second Panel 不能是同一个物体。", this);
        return false;
    }
    return true;
}

void TwoPanelSwitcher::Show(bool first) {
    // Returning here leaves isShowingFirstPanel and the buttons as they were.
    if (!ArePanelsValid()) {
        return;
    }
    isShowingFirstPanel = first;
    firstPanel->SetActive(first);
    secondPanel->SetActive(!first);
    auto setClickable = [](const engine::Ref<engine::Button>& button, bool clickable) {
        if (engine::Button* target = button.Get()) {
            target->interactable = clickable;
        }
    };
    // Only the button for the panel it sits on can be disabled. With disableSelectedButton set and
    // the first panel showing, its own first button is off; the two buttons that lead to the other
    // panel stay clickable, so there is a way back.
    setClickable(firstPanelShowFirstButton, !(disableSelectedButton && first));
    setClickable(secondPanelShowSecondButton, !(disableSelectedButton && !first));
    setClickable(firstPanelShowSecondButton, true);
    setClickable(secondPanelShowFirstButton, true);
}

}  // namespace game
