/*
 * Runs FormatText over a table of formats and compares whole results, including placeholders that
 * stay in the text because they cannot be filled or read.
 */
#include <gtest/gtest.h>

#include "engine/core/TextFormat.h"

namespace {

using engine::FormatText;

TEST(TextFormatTest, FillsPlaceholdersWithNumbersAndTexts) {
    struct Case {
        const char* format;
        std::vector<engine::FormatValue> values;
        const char* expected;
    };
    // Decimals are rounded: 119.96 carries over to 120.0, while 1.005 gives 1.00 because its
    // nearest binary value lies just below it.
    std::vector<Case> cases{
        {"{0}月亮天", {3.0}, "3月亮天"},
        {"还剩{0:F1}秒", {2.26}, "还剩2.3秒"},
        {"还剩{0:F1}秒", {0.0}, "还剩0.0秒"},
        {"这个月亮年还剩下\n{0:0.0}秒。使用[{1}]暂停",
         {119.96, std::string("Space")},
         "这个月亮年还剩下\n120.0秒。使用[Space]暂停"},
        {"{1}{0}", {std::string("a"), std::string("b")}, "ba"},
        {"×{0}", {2.0}, "×2"},
        {"{0} and {2}", {1.0}, "1 and {2}"},
        {"{x} {0:bad}", {1.0}, "{x} {0:bad}"},
        {"{0", {1.0}, "{0"},
        {"{0:0.00}", {1.005}, "1.00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatText(c.format, c.values), c.expected) << c.format;
    }
}

}  // namespace
