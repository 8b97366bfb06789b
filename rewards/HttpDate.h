#pragma once
// The network clock's reader of an HTTP Date header, kept apart from the clock so that it can be
// tried on any text without a web request.
#include <ctime>
#include <string_view>

// Reads "ddd, dd MMM yyyy HH:mm:ss GMT" exactly (English names, two-digit fields, a four-digit
// year) into the date and time fields of `out` (the rest zero); false, `out` untouched, for any
// other text, the two older header forms included.
bool ParseHttpDate(std::string_view text, std::tm& out);
