#pragma once

#include <cstddef>
#include <string_view>

namespace engine {

// Byte offset of the code point after the one starting at `index` (malformed bytes count as one each).
std::size_t Utf8Next(std::string_view text, std::size_t index);

}  // namespace engine
