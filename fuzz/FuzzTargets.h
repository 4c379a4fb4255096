#pragma once

#include <cstddef>
#include <cstdint>

namespace fuzz_targets {

// Reads the bytes as a save file's text; whatever they hold, it must neither crash nor hang.
void SaveReader(const std::uint8_t* data, std::size_t size);
// Loads the bytes as one content file of the game's assets; every fault must come back as an error.
void ContentAssets(const std::uint8_t* data, std::size_t size);

}  // namespace fuzz_targets
