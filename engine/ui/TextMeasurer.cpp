/*
 * Supplies the fixed text metric, stepping by code point so multi-byte characters count once.
 */
#include "engine/ui/TextMeasurer.h"

#include "engine/ui/Utf8.h"

namespace engine {

float TextMeasurer::FixedWidth(std::string_view text, float fontSize, bool) {
    float width = 0.0f;
    for (std::size_t i = 0; i < text.size(); i = Utf8Next(text, i)) {
        // At size 24, "A" adds 12.
        width += static_cast<unsigned char>(text[i]) < 0x80 ? fontSize * 0.5f : fontSize;
    }
    return width;
}

}  // namespace engine
