/*
 * Converts between a count of seconds and colon-separated text, and takes the difference of two
 * times, with -1 as the result when either is missing.
 */
#include "rewards/TimeConverter.h"

#include <charconv>

std::string TimeConverter::IntToTime(int i) { return (i <= 9 ? "0" : "") + std::to_string(i); }

std::string TimeConverter::IntToStringTime(int secs) {
    return IntToTime(secs / 3600) + ":" + IntToTime(secs % 3600 / 60) + ":" + IntToTime(secs % 60);
}

int TimeConverter::TimeToSeconds(std::string_view time) {
    int parts[3] = {0, 0, 0};
    for (int& part : parts) {
        const size_t colon = time.find(':');
        std::string_view piece = time.substr(0, colon);
        std::from_chars(piece.data(), piece.data() + piece.size(), part);
        // Pieces fill from the left as hours, minutes, then seconds, so "5:30" is 5 hours 30
        // minutes, or 19800 seconds.
        if (colon == std::string_view::npos) break;
        time.remove_prefix(colon + 1);
    }
    return parts[0] * 3600 + parts[1] * 60 + parts[2];
}

int TimeConverter::DeltaTime(std::string_view a, std::string_view b) {
    if (a.empty() || b.empty()) return -1;
    return TimeToSeconds(a) - TimeToSeconds(b);
}

int TimeConverter::DeltaTime(int a, int b) {
    if (a == -1 || b == -1) return -1;
    return a - b;
}
