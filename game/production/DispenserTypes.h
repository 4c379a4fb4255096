#pragma once

namespace game {

// The dispensers' and the collector's types content may name, and what they report to the tasks.
struct DispenserTypes {
    // Registers them with the engine's registries and sets the task counts they own.
    static void Register();
    // Clears what the machines count over a run of the program; once, before the first scene loads.
    static void ResetRuntimeState();
};

}  // namespace game
