#include <gtest/gtest.h>

#include "engine/core/Text.h"

namespace {

TEST(BlankTextTest, UnicodeSpacesAreBlankAndTrimmedLikeAsciiOnes) {
    struct Case {
        const char* text;
        bool blank;
        const char* trimmed;
    };
    const Case cases[] = {
        {"", true, ""},
        {" \t\r\n", true, ""},
        {"\u3000", true, ""},         // ideographic space
        {"\u00A0 \u3000", true, ""},  // no-break space, space, ideographic space
        {"\u2003\u202F", true, ""},   // em space, narrow no-break space
        {"\u3000汉堡\u00A0", false, "汉堡"},
        {"  a b  ", false, "a b"},
        {"汉\u3000堡", false, "汉\u3000堡"},  // spaces inside are kept
        {"\u200B", false, "\u200B"},          // a zero-width space is not white space
        {"\xE3\x80", false, "\xE3\x80"},      // a cut-off ideographic space is not one
        {"牛肉", false, "牛肉"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::IsBlank(c.text), c.blank) << '"' << c.text << '"';
        EXPECT_EQ(engine::Trimmed(c.text), c.trimmed) << '"' << c.text << '"';
    }
}

}  // namespace
