#pragma once

#include <cstdint>

namespace engine {

// The game's one uniform random generator: seeded from the clock unless a seed is given.
class Random {
public:
    static void Seed(std::uint64_t seed);
    // Uniform in [0, 1).
    static float Value();
    // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Uniform float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
};

}  // namespace engine
