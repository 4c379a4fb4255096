/*
 * Checks that NumberParser::Integer accepts whole numbers from the lowest to the highest allowed,
 * and that a number outside is refused with a message naming the range.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "platform/headless/NumberParser.h"

namespace {

using platform::NumberParser;

TEST(NumberParser, WholeNumbersAreAcceptedUpToAndIncludingBothEndsOfTheirRange) {
    struct Case {
        const char* text;
        long long min;
        long long max;
        bool accepted;
    };
    // The pairs sit on a limit and one step beyond it. The last range holds a single value.
    const Case cases[] = {
        {"0", 0, 1000000, true},
        {"1000000", 0, 1000000, true},
        {"-1", 0, 1000000, false},
        {"1000001", 0, 1000000, false},
        {"1", 1, 8192, true},
        {"8192", 1, 8192, true},
        {"0", 1, 8192, false},
        {"8193", 1, 8192, false},
        {"-2147483648", INT_MIN, INT_MAX, true},
        {"2147483647", INT_MIN, INT_MAX, true},
        {"-2147483649", INT_MIN, INT_MAX, false},
        {"2147483648", INT_MIN, INT_MAX, false},
        {"7", 7, 7, true},
    };
    for (const Case& c : cases) {
        // No accepted case equals -42, so a match below proves that Integer wrote the result.
        long long value = -42;
        std::string error;
        EXPECT_EQ(NumberParser::Integer(c.text, c.min, c.max, value, error), c.accepted)
            << c.text << " in [" << c.min << ", " << c.max << "]";
        if (c.accepted) {
            EXPECT_EQ(value, std::stoll(c.text));
            EXPECT_TRUE(error.empty()) << error;
        } else {
            // For example, 8193 in 1 to 8192 gives: "8193" is not from 1 to 8192.
            EXPECT_EQ(error, std::string("\"").append(c.text).append("\" is not from ").append(std::to_string(c.min))
                                 .append(" to ").append(std::to_string(c.max)));
        }
    }
}

}  // namespace
