// libFuzzer target for the network clock's reader of the time server's Date header
// (rewards/HttpDate), the header's text as the server sent it. A header it accepts has every field
// in range and writes back, weekday aside, as the very text it was read from; its instant turns
// into a local time of day as the clock does it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string_view>

#include "rewards/HttpDate.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static constexpr const char* months[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::tm utc{};
    utc.tm_isdst = 7;   // a refused header must leave the fields alone
    if (!ParseHttpDate(text, utc)) {
        if (utc.tm_isdst != 7) __builtin_trap();
        return 0;
    }
    if (utc.tm_mon < 0 || utc.tm_mon > 11 || utc.tm_mday < 1 || utc.tm_mday > 31 || utc.tm_hour < 0 ||
        utc.tm_hour > 23 || utc.tm_min < 0 || utc.tm_min > 59 || utc.tm_sec < 0 || utc.tm_sec > 60 ||
        utc.tm_year < -1900 || utc.tm_year > 9999 - 1900 || utc.tm_isdst != 0)
        __builtin_trap();
    char again[32];
    const int written = std::snprintf(again, sizeof again, "%02d %s %04d %02d:%02d:%02d GMT", utc.tm_mday,
                                      months[utc.tm_mon], utc.tm_year + 1900, utc.tm_hour, utc.tm_min, utc.tm_sec);
    if (written != 24 || text.substr(5) != std::string_view(again, 24)) __builtin_trap();
    const std::time_t instant = timegm(&utc);
    std::tm local{};
    if (!localtime_r(&instant, &local)) __builtin_trap();
    return 0;
}
