#pragma once

#include <functional>
#include <utility>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

namespace game {

// One button's click bound to an action; the binding is undone by Unbind or when it goes away. A
// missing button binds nothing.
class ButtonBinding {
public:
    ButtonBinding() = default;
    ButtonBinding(const ButtonBinding&) = delete;
    ButtonBinding& operator=(const ButtonBinding&) = delete;
    ~ButtonBinding() { Unbind(); }

    // Binds the action to the button's click, in place of what this binding held.
    void Bind(engine::Button* target, std::function<void()> action) {
        Unbind();
        button = target;
        if (target) {
            handle = target->onClick.Subscribe(std::move(action));
        }
    }
    void Unbind() {
        if (button) {
            button->onClick.Unsubscribe(handle);
        }
        button = nullptr;
    }

private:
    engine::Ref<engine::Button> button;
    engine::Event<>::Handle handle = 0;
};

}  // namespace game
