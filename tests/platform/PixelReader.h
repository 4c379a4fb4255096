#pragma once

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <string>

namespace testing_support {

// A PNG read back into RGBA bytes, to look at single pixels.
class PixelReader {
public:
    struct Rgba {
        int r = 0, g = 0, b = 0, a = 0;
    };

    explicit PixelReader(const std::string& path) {
        if (SDL_Surface* loaded = IMG_Load(path.c_str())) {
            surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~PixelReader() {
        if (surface) {
            SDL_FreeSurface(surface);
        }
    }
    PixelReader(const PixelReader&) = delete;
    PixelReader& operator=(const PixelReader&) = delete;

    bool Loaded() const { return surface != nullptr; }
    int Width() const { return surface->w; }
    int Height() const { return surface->h; }

    // The pixel in image coordinates (origin top-left).
    Rgba At(int x, int y) const {
        const auto* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    // Success when every channel is within `tolerance` of the expected colour (alpha ignored).
    ::testing::AssertionResult Near(int x, int y, Rgba expected, int tolerance = 2) const {
        Rgba p = At(x, y);
        if (std::abs(p.r - expected.r) <= tolerance && std::abs(p.g - expected.g) <= tolerance &&
            std::abs(p.b - expected.b) <= tolerance) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure()
               << "pixel (" << x << ", " << y << ") is " << p.r << " " << p.g << " " << p.b << ", not "
               << expected.r << " " << expected.g << " " << expected.b;
    }
    // The number of pixels in a rectangle whose channels are all below `limit`.
    int CountDark(int left, int top, int right, int bottom, int limit) const {
        int count = 0;
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                Rgba p = At(x, y);
                count += p.r < limit && p.g < limit && p.b < limit ? 1 : 0;
            }
        }
        return count;
    }

private:
    SDL_Surface* surface = nullptr;
};

}  // namespace testing_support
