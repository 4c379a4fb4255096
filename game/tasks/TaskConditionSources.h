#pragma once

#include <functional>

namespace game {

// Counts the task conditions read from subsystems that report them: each subsystem sets its reader when
// it starts. A reader left empty reads 0 (or false), so the tasks that need it wait.
struct TaskConditionSources {
    static inline std::function<int()> beefDispenserSuccessCount;
    static inline std::function<int()> stackerSuccessCount;
    static inline std::function<bool()> drinkDispenserWorkingWithStacker;
    static inline std::function<bool()> beefDispenserWorkingWithStacker;

    // The reader's value, or 0 without one.
    static int Read(const std::function<int()>& reader) { return reader ? reader() : 0; }
    // The reader's answer, or false without one.
    static bool Holds(const std::function<bool()>& reader) { return reader && reader(); }
};

}  // namespace game
