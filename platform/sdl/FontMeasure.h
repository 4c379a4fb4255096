#pragma once

#include "engine/core/Scene.h"
#include "platform/sdl/TextDrawer.h"

namespace platform {

// While it lives, the scene's UI text is measured with the text drawer's font, so that texts are laid
// out as they are drawn; afterwards the fixed metric measures it again. Without a font it changes
// nothing. The drawer must outlive it.
class FontMeasure {
public:
    FontMeasure(engine::Scene& scene, TextDrawer& texts);
    ~FontMeasure();
    FontMeasure(const FontMeasure&) = delete;
    FontMeasure& operator=(const FontMeasure&) = delete;

    // True when the font measures the text.
    bool Installed() const { return installed; }

private:
    engine::Scene& scene;
    bool installed = false;
};

}  // namespace platform
