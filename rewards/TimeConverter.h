#pragma once
// Times of day as the reward cooldown and the network clock count them: whole seconds since
// local midnight, written "h:m:s".
#include <string>
#include <string_view>

class TimeConverter {
public:
    TimeConverter() = delete;
    // Decimal text of i, with a leading "0" when i is 9 or less.
    static std::string IntToTime(int i);
    // "hh:mm:ss"; the hours are not limited to 24.
    static std::string IntToStringTime(int secs);
    // h * 3600 + m * 60 + s from "h:m:s"; a part that is missing or not a number counts as 0.
    static int TimeToSeconds(std::string_view time);
    // -1 if either is empty, else TimeToSeconds(a) - TimeToSeconds(b).
    static int DeltaTime(std::string_view a, std::string_view b);
    // -1 if a or b is -1, else a - b.
    static int DeltaTime(int a, int b);
};
