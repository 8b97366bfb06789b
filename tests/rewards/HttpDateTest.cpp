/*
 * Holds ParseHttpDate to a single fixed date form: a match fills the caller's std::tm, any other
 * text in the list returns false and leaves it untouched.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "rewards/HttpDate.h"

using namespace std::string_view_literals;

TEST(HttpDate, TheFixedFormReadsIntoTheDateAndTimeFields) {
    std::tm out{};
    // A non-zero start value makes the 0 below prove that the parse overwrote this field.
    out.tm_wday = 5;
    ASSERT_TRUE(ParseHttpDate("Sun, 06 Nov 1994 08:49:37 GMT", out));
    // std::tm counts years from 1900 and months from 0, so 1994 reads as 94 and November as 10.
    EXPECT_EQ(out.tm_year, 94);
    EXPECT_EQ(out.tm_mon, 10);
    EXPECT_EQ(out.tm_mday, 6);
    EXPECT_EQ(out.tm_hour, 8);
    EXPECT_EQ(out.tm_min, 49);
    EXPECT_EQ(out.tm_sec, 37);
    EXPECT_EQ(out.tm_wday, 0) << "the other fields are cleared";
    ASSERT_TRUE(ParseHttpDate("Thu, 31 Dec 2026 23:59:60 GMT", out)) << "a leap second";
    EXPECT_EQ(out.tm_sec, 60);
}

TEST(HttpDate, EveryOtherTextIsRefusedAndLeavesTheFieldsAlone) {
    // The sv suffix keeps the full length, so a zero byte stays part of the text instead of ending
    // it.
    const std::string_view refused[] = {
        "Sunday, 06-Nov-94 08:49:37 GMT"sv,   // the older dash form
        "Sun Nov  6 08:49:37 1994"sv,         // the C library's form
        "sun, 06 nov 1994 08:49:37 GMT"sv,
        "Sun, 6 Nov 1994 08:49:37 GMT"sv,
        "Sun, 06 Nov 1994 08:49:37 UTC"sv,
        "Sun, 00 Nov 1994 08:49:37 GMT"sv,
        "Sun, 06 Nov 1994 24:00:00 GMT"sv,
        "Sun, 06 Nov 1994 08:60:00 GMT"sv,
        "Sun, 06 Nov 1994 08:49:61 GMT"sv,
        "Sun, 06 Nov 19x4 08:49:37 GMT"sv,
        "Sun, 06 Nov 1994 08:49:37 GM\0"sv,
        "Sun\0 06 Nov 1994 08:49:37 GMT"sv,
        ""sv,
    };
    for (std::string_view text : refused) {
        std::tm out{};
        // No month has a day 99, so a partial write before the refusal would show.
        out.tm_mday = 99;
        EXPECT_FALSE(ParseHttpDate(text, out)) << std::string(text);
        EXPECT_EQ(out.tm_mday, 99) << std::string(text);
    }
}
