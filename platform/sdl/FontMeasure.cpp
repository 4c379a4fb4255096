/*
 * Points the scene's text measuring at the drawer's font on construction and back at the fixed
 * metric on destruction; whether there was a font is settled once, so both ends act on the same
 * answer.
 */
#include "platform/sdl/FontMeasure.h"

#include "engine/ui/TextMeasurer.h"

namespace platform {

FontMeasure::FontMeasure(engine::Scene& scene, TextDrawer& texts) : scene(scene), installed(texts.HasFont()) {
    if (installed) {
        // Canvas units are measured as pixels of the same size.
        scene.Service<engine::TextMeasurer>().SetMeasure(
            [&texts](std::string_view text, float fontSize, bool bold) {
                return texts.LineWidth(text, fontSize, bold);
            });
    }
}

FontMeasure::~FontMeasure() {
    if (installed) {
        scene.Service<engine::TextMeasurer>().SetMeasure(engine::TextMeasurer::FixedWidth);
    }
}

}  // namespace platform
