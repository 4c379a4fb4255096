#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "platform/sdl/SdlRuntime.h"

// Starts SDL on its dummy drivers once for every test of this program.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    engine::Log::SetStandardErrorEnabled(false);
    platform::SdlRuntime sdl(platform::SdlRuntime::Mode::Headless);
    if (!sdl.Ok()) {
        std::fprintf(stderr, "%s\n", sdl.Error().c_str());
        return 1;
    }
    return RUN_ALL_TESTS();
}
