#pragma once

#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace game {

// Makes `self` the scene's one instance of its type, held in `instance`. When another one already
// holds it, logs the error under `typeName`, disables `self` and returns false.
template <typename T>
bool ClaimSingleInstance(T*& instance, T& self, std::string_view typeName) {
    if (instance && instance != &self) {
        engine::Log::Error("场景中只能存在一个 " + std::string(typeName) + "。", &self);
        self.SetEnabled(false);
        return false;
    }
    instance = &self;
    return true;
}

}  // namespace game
