/*
 * Draws every number from one generator, built on first use, so Seed restarts the sequence that
 * Value and both Range overloads share. An empty range returns its minimum without advancing that
 * sequence.
 */
#include "engine/core/Random.h"

#include <chrono>
#include <random>

namespace engine {

namespace {
std::mt19937_64& Generator() {
    static std::mt19937_64 generator(
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return generator;
}
}  // namespace

void Random::Seed(std::uint64_t seed) {
    Generator().seed(seed);
}

float Random::Value() {
    // 24 random bits: exact in a float and never 1. Written out so replays match on every platform.
    return static_cast<float>(Generator()() >> 40) * (1.0f / 16777216.0f);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    // Widened to 64 bits because the span can exceed an int: from -2147483648 to 2147483647 it is
    // 4294967295.
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(Generator()() % span));
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) {
        return minInclusive;
    }
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

}  // namespace engine
