/*
 * Checks how command-line arguments become LaunchOptions: the values read, the defaults, the
 * message for each mistake and the limits of the ranges. Parse returns whether it accepted the
 * arguments, fills in the options it is given, and explains a refusal in the error string. The
 * argument list starts at the first option, without the program's name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/LaunchOptions.h"

namespace {

using app::LaunchOptions;

TEST(LaunchOptions, ReadsEveryOption) {
    LaunchOptions options;
    std::string error;
    // The seed is 2^64 - 1, the largest unsigned 64-bit number, which a signed type could not
    // hold. --screenshot and --frames are both given because either one alone is refused.
    ASSERT_TRUE(LaunchOptions::Parse(
        {"--headless", "--dt", "0.02", "--seed", "18446744073709551615", "--save-dir", "saves", "--content",
         "data", "--font", "f.ttc", "--screenshot", "a.png", "--frames", "3", "--size", "1920x1080",
         "--store", "scripted"},
        options, error))
        << error;
    EXPECT_TRUE(options.headless);
    EXPECT_FLOAT_EQ(options.dt, 0.02f);
    // Asserted, since reading an empty optional on the next line would be undefined.
    ASSERT_TRUE(options.seed.has_value());
    EXPECT_EQ(*options.seed, 18446744073709551615u);
    EXPECT_EQ(options.saveDir, "saves");
    EXPECT_EQ(options.contentDir, "data");
    EXPECT_EQ(options.fontPath, "f.ttc");
    EXPECT_EQ(options.screenshotPath, "a.png");
    EXPECT_EQ(options.frames, 3);
    EXPECT_EQ(options.screenWidth, 1920);
    EXPECT_EQ(options.screenHeight, 1080);
    EXPECT_TRUE(options.scriptedStore);
}

TEST(LaunchOptions, NothingGivenMeansAWindowInRealTime) {
    LaunchOptions options;
    std::string error;
    ASSERT_TRUE(LaunchOptions::Parse({}, options, error));
    EXPECT_FALSE(options.headless);
    // Zero can only mean that no frame time was given, because Parse refuses "--dt 0".
    EXPECT_EQ(options.dt, 0.0f);
    EXPECT_FALSE(options.seed.has_value());
    EXPECT_TRUE(options.screenshotPath.empty());
    EXPECT_FALSE(options.scriptedStore);
}

TEST(LaunchOptions, MistakesAreNamed) {
    struct Case {
        std::vector<std::string> arguments;
        const char* error;
    };
    // Each text is looked for anywhere in the message, so an entry may hold just a part of it, as
    // those ending in "from 1 to" do. "nan" has a message of its own because it reads as a number
    // but is not finite. The seed ending in 616 is 2^64, one more than fits.
    const Case cases[] = {
        {{"--fullscreen"}, "unknown option --fullscreen"},
        {{"content"}, "unexpected argument content"},
        {{"--dt"}, "--dt needs a value"},
        {{"--dt", "fast"}, "--dt: \"fast\" is not a number"},
        {{"--dt", "nan"}, "--dt: \"nan\" is not a finite number"},
        {{"--dt", "0"}, "--dt: the frame time must be more than 0 and at most 1 second, not 0"},
        {{"--dt", "-0.1"}, "more than 0"},
        {{"--dt", "2"}, "at most 1 second"},
        {{"--seed", "-1"}, "--seed: \"-1\" is not a non-negative whole number"},
        {{"--seed", "18446744073709551616"}, "--seed: \"18446744073709551616\" is out of range"},
        {{"--frames", "0", "--screenshot", "a.png"}, "--frames: \"0\" is not from 1 to"},
        {{"--frames", "2"}, "--screenshot PATH and --frames N go together"},
        {{"--screenshot", "a.png"}, "--screenshot PATH and --frames N go together"},
        {{"--content", ""}, "--content needs a value"},
        {{"--font"}, "--font needs a value"},
        {{"--store"}, "--store needs a value"},
        {{"--store", "phone"}, "--store: \"phone\" is not desktop or scripted"},
        {{"--size", "1920"}, "--size: \"1920\" is not WIDTHxHEIGHT"},
        {{"--size", "0x720"}, "--size: \"0\" is not from 1 to"},
        {{"--size", "1280x"}, "--size: "},
    };
    for (const Case& c : cases) {
        LaunchOptions options;
        // Set before the call, so that a write to this field during a refused parse would show.
        options.fontPath = "untouched";
        std::string error;
        EXPECT_FALSE(LaunchOptions::Parse(c.arguments, options, error)) << c.arguments.front();
        EXPECT_NE(error.find(c.error), std::string::npos) << "got: " << error;
        EXPECT_EQ(options.fontPath, "untouched") << "a refused command line changes nothing";
    }
}

TEST(LaunchOptions, FramesAndSizeTakeBothEndsOfTheirRange) {
    struct Case {
        std::vector<std::string> arguments;
        bool accepted;
    };
    // Frames go up to 2147483647, the largest 32-bit signed number. Width and height each go up to
    // 8192 and are checked separately, so one side too large is enough to refuse the size.
    const Case cases[] = {
        {{"--screenshot", "a.png", "--frames", "1"}, true},
        {{"--screenshot", "a.png", "--frames", "2147483647"}, true},
        {{"--screenshot", "a.png", "--frames", "2147483648"}, false},
        {{"--size", "1x1"}, true},
        {{"--size", "8192x8192"}, true},
        {{"--size", "8193x720"}, false},
        {{"--size", "1280x8193"}, false},
    };
    for (const Case& c : cases) {
        LaunchOptions options;
        std::string error;
        EXPECT_EQ(LaunchOptions::Parse(c.arguments, options, error), c.accepted)
            << c.arguments[0] << " " << c.arguments.back() << ": " << error;
    }
}

}  // namespace
