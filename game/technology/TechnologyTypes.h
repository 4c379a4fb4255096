#pragma once

namespace game {

// The technology screen's and the technology add-on cards' types content may name.
struct TechnologyTypes {
    // Registers them with the engine's registries.
    static void Register();
};

}  // namespace game
