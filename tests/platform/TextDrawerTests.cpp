#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "platform/sdl/FontLocator.h"
#include "platform/sdl/TextDrawer.h"
#include "tests/support/TempFolder.h"

namespace {

// A copy of the system's CJK font in a folder of the test's own, so the test may spoil the file.
class TextDrawerFontTest : public testing::Test {
protected:
    void SetUp() override {
        platform::FontChoice system = platform::FontLocator::Locate("", folder.Path().string());
        if (!system.found) {
            GTEST_SKIP() << "no CJK font is installed (fonts-noto-cjk or fonts-wqy-microhei)";
        }
        copy = system;
        copy.path = folder / ("font" + std::filesystem::path(system.path).extension().string());
        std::filesystem::copy_file(system.path, copy.path);
    }

    testing_support::TempFolder folder;
    platform::FontChoice copy;
};

TEST_F(TextDrawerFontTest, EverySizeComesFromTheFileReadOnceAtTheStart) {
    platform::TextDrawer drawer(nullptr, copy);
    ASSERT_TRUE(drawer.HasFont());
    float small = drawer.LineWidth("时间", 20.0f, false);
    // Once open, the file on disk no longer matters: new sizes and the bold style need its glyphs again.
    std::ofstream(copy.path, std::ios::binary | std::ios::trunc).close();
    ASSERT_EQ(0u, std::filesystem::file_size(copy.path));
    float large = drawer.LineWidth("时间", 60.0f, false);
    float bold = drawer.LineWidth("汉堡餐厅", 33.0f, true);
    EXPECT_GT(small, 0.0f);
    EXPECT_NEAR(large, small * 3.0f, small * 0.2f) << "a size three times larger is about three times wider";
    EXPECT_GT(bold, 0.0f);
}

TEST_F(TextDrawerFontTest, AnEmptyFontFileIsReportedAndDrawsNothing) {
    std::ofstream(copy.path, std::ios::binary | std::ios::trunc).close();
    engine::LogCapture log;
    platform::TextDrawer drawer(nullptr, copy);
    EXPECT_FALSE(drawer.HasFont());
    EXPECT_EQ(0.0f, drawer.LineWidth("时间", 20.0f, false));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "The font " + copy.path + " could not be read, so text is not drawn"));
}

}  // namespace
