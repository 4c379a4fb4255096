/*
 * Checks the arithmetic of frame timing, and with one real wait that the pacer holds a frame back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/sdl/FramePacer.h"

namespace {

using platform::FramePacer;

TEST(FramePacer, SleepsWhatIsLeftOfTheFrameRoundedDown) {
    struct Case {
        double elapsed;
        int rate;
        unsigned milliseconds;
    };
    // At 60 per second a frame lasts 16.67 ms, so 16 are slept, or 6 once 10 ms have passed.
    // Negative elapsed time counts as 0, and a rate of 0 or less means no sleep.
    const Case cases[] = {
        {0.0, 60, 16}, {0.010, 60, 6}, {0.0166, 60, 0}, {0.05, 60, 0},
        {0.0, 30, 33}, {-1.0, 60, 16}, {0.0, 0, 0},     {0.0, -1, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FramePacer::SleepMilliseconds(c.elapsed, c.rate), c.milliseconds)
            << c.elapsed << " s at " << c.rate << " per second";
    }
}

TEST(FramePacer, AFrameNeverCountsForMoreThanATenthOfASecond) {
    EXPECT_FLOAT_EQ(FramePacer::ClampFrame(0.016), 0.016f);
    EXPECT_FLOAT_EQ(FramePacer::ClampFrame(3.0), FramePacer::MaxFrameSeconds);
    EXPECT_EQ(FramePacer::ClampFrame(-0.5), 0.0f);
    EXPECT_EQ(FramePacer::ClampFrame(std::numeric_limits<double>::quiet_NaN()), 0.0f);
}

TEST(FramePacer, WaitingForTheTargetMakesTheNextFrameAtLeastThatLong) {
    FramePacer pacer;
    pacer.BeginFrame();
    pacer.WaitForTarget(50);
    // 50 per second is 20 ms a frame; the bound of 19 ms leaves room for rounding.
    EXPECT_GE(pacer.BeginFrame(), 0.019f);
}

}  // namespace
