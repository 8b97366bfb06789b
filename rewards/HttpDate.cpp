/*
 * Parses a fixed-width date text by position, checking length, names and separators, then digits
 * and ranges, and fills the result only once everything has passed.
 */
#include "rewards/HttpDate.h"

#include <array>

bool ParseHttpDate(std::string_view text, std::tm& out) {
    static constexpr std::array<std::string_view, 7> days{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr std::array<std::string_view, 12> months{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // The fixed offsets below rely on this length: the month name at 8, the year at 12, the time
    // from 17 and the zone from 25.
    if (text.size() != 29) return false;
    auto digits = [&](size_t at, size_t count, int& value) {
        value = 0;
        for (size_t i = 0; i < count; ++i) {
            const char c = text[at + i];
            if (c < '0' || c > '9') return false;
            value = value * 10 + (c - '0');
        }
        return true;
    };
    int day = -1, month = -1;
    for (size_t i = 0; i < days.size(); ++i)
        if (text.substr(0, 3) == days[i]) day = static_cast<int>(i);
    for (size_t i = 0; i < months.size(); ++i)
        if (text.substr(8, 3) == months[i]) month = static_cast<int>(i);
    int mday = 0, year = 0, hour = 0, minute = 0, second = 0;
    // The weekday has to be a known name but is not passed on, so tm_wday stays 0.
    if (day < 0 || month < 0 || text.substr(3, 2) != ", " || text[7] != ' ' || text[11] != ' ' || text[16] != ' ' ||
        text[19] != ':' || text[22] != ':' || text.substr(25) != " GMT")
        return false;
    if (!digits(5, 2, mday) || !digits(12, 4, year) || !digits(17, 2, hour) || !digits(20, 2, minute) ||
        !digits(23, 2, second))
        return false;
    // digits() yields no negative values, so the time fields need only an upper bound; second 60
    // admits a leap second.
    if (mday < 1 || mday > 31 || hour > 23 || minute > 59 || second > 60) return false;
    out = {};
    // The tm fields count years from 1900 and months from 0, so 2024 is stored as 124 and Mar as
    // 2.
    out.tm_year = year - 1900;
    out.tm_mon = month;
    out.tm_mday = mday;
    out.tm_hour = hour;
    out.tm_min = minute;
    out.tm_sec = second;
    return true;
}
