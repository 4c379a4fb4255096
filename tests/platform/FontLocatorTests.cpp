/*
 * Checks the order in which a font is looked for: the option, the environment variable, the
 * content's fonts folder, then the system fonts. FontLocator::Locate also records the places it
 * tried, which the tests read back. The environment belongs to the whole process, so the fixture
 * clears the variable before each test and restores it afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/sdl/FontLocator.h"
#include "tests/support/TempFolder.h"

namespace {

using platform::FontLocator;

// Lays out fonts in the places the locator looks, and puts QUILLMOOR_FONT back afterwards.
class FontLocatorTest : public ::testing::Test {
protected:
    FontLocatorTest() {
        if (const char* value = std::getenv(FontLocator::EnvironmentVariable)) {
            // Copied into a string because a later setenv or unsetenv may invalidate the pointer
            // from getenv. An empty optional means the variable was not set.
            saved = value;
        }
        unsetenv(FontLocator::EnvironmentVariable);
        folder.Write("option.ttf", "font");
        folder.Write("environment.otf", "font");
        // The names make c.TTF the right answer: it sorts before z.otf, its extension is in upper
        // case, and a-notes.txt sorts first but is no font.
        folder.Write("content/fonts/z.otf", "font");
        folder.Write("content/fonts/c.TTF", "font");
        folder.Write("content/fonts/a-notes.txt", "not a font");
    }
    ~FontLocatorTest() override {
        if (saved) {
            setenv(FontLocator::EnvironmentVariable, saved->c_str(), 1);
        } else {
            unsetenv(FontLocator::EnvironmentVariable);
        }
    }

    std::string Content() const { return folder / "content"; }

    testing_support::TempFolder folder;
    std::optional<std::string> saved;
};

TEST_F(FontLocatorTest, TheOptionComesFirstThenTheEnvironmentThenTheContent) {
    setenv(FontLocator::EnvironmentVariable, (folder / "environment.otf").c_str(), 1);
    platform::FontChoice choice = FontLocator::Locate(folder / "option.ttf", Content());
    EXPECT_TRUE(choice.found);
    EXPECT_EQ(choice.path, folder / "option.ttf");

    choice = FontLocator::Locate(folder / "missing.ttf", Content());
    EXPECT_EQ(choice.path, folder / "environment.otf");
    // The missing option and the environment's font: the place that succeeds is listed too.
    ASSERT_EQ(choice.tried.size(), 2u);
    EXPECT_EQ(choice.tried[0], "--font " + (folder / "missing.ttf"));

    unsetenv(FontLocator::EnvironmentVariable);
    choice = FontLocator::Locate("", Content());
    EXPECT_EQ(choice.path, (folder.Path() / "content/fonts/c.TTF").string()) << "the first font file by name";
    EXPECT_EQ(choice.faceIndex, 0);
}

TEST_F(FontLocatorTest, WithNothingShippedItTriesTheSystemFontsAndNamesEveryPlace) {
    platform::FontChoice choice = FontLocator::Locate("", folder / "empty");
    ASSERT_GE(choice.tried.size(), 4u);
    EXPECT_EQ(choice.tried[0], "--font (not given)");
    EXPECT_EQ(choice.tried[1], "QUILLMOOR_FONT (not set)");
    EXPECT_NE(choice.tried[2].find("fonts (no .ttf, .otf or .ttc file)"), std::string::npos)
        << choice.tried[2];
    EXPECT_EQ(choice.tried[3], "system font /usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc");
    // Whether a system font exists depends on the machine, so both outcomes are checked.
    if (choice.found) {
        EXPECT_EQ(choice.tried.back(), "system font " + choice.path);
        // A .ttc file holds several faces counted from 0, so the third has index 2.
        EXPECT_EQ(choice.faceIndex, choice.path.find("NotoSansCJK") != std::string::npos ? 2 : 0)
            << "Noto's Simplified Chinese face is the third";
    } else {
        const std::string message = FontLocator::NotFoundMessage(choice);
        for (const std::string& place : choice.tried) {
            EXPECT_NE(message.find(place), std::string::npos) << place;
        }
    }
}

}  // namespace
