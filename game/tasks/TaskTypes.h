#pragma once

namespace game {

// The task list's and the task panel's types content may name.
struct TaskTypes {
    // Registers them with the engine's registries.
    static void Register();
};

}  // namespace game
