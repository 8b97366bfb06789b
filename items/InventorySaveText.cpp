/*
 * Writes an inventory as tagged text and reads it back. Inventory puts a version and a forced flag
 * before the three lists, and Lists writes items, counts and durabilities in the same slot order,
 * so the same line in each list describes one slot. Reading goes from ReadHeader for the flags to
 * ReadListsOf, which cuts out the sections and gives them to ReadLists for checking. A reader
 * returns either a complete result or nothing, with the reason in `why` when the caller passed
 * one.
 */
#include "items/InventorySaveText.h"

#include <charconv>
#include <cmath>

#include "items/USecurity.h"

namespace InventorySaveText {

namespace {

void Say(std::string* why, std::string text) {
    if (why) *why = std::move(text);
}

// An item 7 followed by an empty slot gives the opening tag, 7, -1 and the closing tag, each on
// its own line. No line break follows the closing tag; Lists adds those.
void Section(std::string& out, std::string_view tag, const std::vector<InventorySlot>& slots,
             std::string (*value)(const InventorySlot&)) {
    out += "[";
    out += tag;
    out += "]";
    out += NL;
    for (const InventorySlot& s : slots) {
        out += s.Filled() ? value(s) : std::string("-1");
        out += NL;
    }
    out += "[/";
    out += tag;
    out += "]";
}

// The non-empty lines of a section; a carriage return before a line break is dropped, so a
// text written with two-character line breaks reads the same.
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t from = 0;
    // The last piece has no break after it, so `end` becomes the text's size and `from` then steps
    // past it, which ends the loop. "7\n-1" is cut at 0 to 1 and at 2 to 4.
    while (from <= text.size()) {
        size_t end = text.find('\n', from);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(from, end - from);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Section puts a break after the opening tag and before the closing one, which leaves
        // empty pieces at both ends; keeping them would throw off the line count in ReadLists.
        if (!line.empty()) lines.push_back(line);
        from = end + 1;
    }
    return lines;
}

// Keeps a damaged line from spoiling a message: at most 24 characters are shown, and anything
// outside printable ASCII becomes a question mark.
std::string Quote(std::string_view line) {
    constexpr size_t kShown = 24;
    std::string shown(line.substr(0, kShown));
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F) c = '?';
    return "\"" + shown + (line.size() > kShown ? "...\"" : "\"");
}

}  // namespace

std::string FormatNumber(float value) {
    char buffer[32];
    // Gives the shortest text that reads back as the same float, with a point whatever the locale.
    // It writes no terminating zero, so the string is built from the end pointer.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::optional<float> ParseNumber(std::string_view text) {
    if (text.empty() || text.front() == '+') return std::nullopt;
    float value = 0.0f;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // The whole text has to be used up, so "1.5x" fails; "inf" and "nan" do parse, and the finite
    // check turns them away.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<int> ParseInt(std::string_view text) {
    int value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // "12a" stops early at the letter and a number too large for int sets an error; both give
    // nothing.
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<bool> ParseBool(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
    auto same = [&](std::string_view word) {
        if (text.size() != word.size()) return false;
        // Setting bit 0x20 turns an ASCII capital into its small letter, as T (0x54) into t
        // (0x74), so "TRUE" and "True" both match.
        for (size_t i = 0; i < word.size(); ++i)
            if ((text[i] | 0x20) != (word[i] | 0x20)) return false;
        return true;
    };
    if (same("true")) return true;
    if (same("false")) return false;
    return std::nullopt;
}

std::string Lists(const std::vector<InventorySlot>& slots, bool finalLineBreak) {
    std::string out;
    Section(out, "items", slots, [](const InventorySlot& s) { return std::to_string(s.item); });
    out += NL;
    Section(out, "stack", slots, [](const InventorySlot& s) { return std::to_string(s.count); });
    out += NL;
    Section(out, "dur", slots, [](const InventorySlot& s) { return FormatNumber(s.durability); });
    if (finalLineBreak) out += NL;
    return out;
}

std::string Inventory(std::string_view version, bool forced, const std::vector<InventorySlot>& slots) {
    std::string out = "[ver]";
    out += version;
    out += "[/ver]";
    out += NL;
    out += "[force_ver]";
    out += forced ? "True" : "False";
    out += "[/force_ver]";
    out += NL;
    return out + Lists(slots);
}

std::optional<Header> ReadHeader(std::string_view text, std::string* why) {
    auto version = USecurity::ExtractBetween(text, "[ver]", "[/ver]");
    auto forced = USecurity::ExtractBetween(text, "[force_ver]", "[/force_ver]");
    if (!version || !forced) {
        Say(why, "the text has no version or no forced line");
        return std::nullopt;
    }
    auto flag = ParseBool(*forced);
    if (!flag) {
        Say(why, "the forced line " + Quote(*forced) + " is neither True nor False");
        return std::nullopt;
    }
    return Header{*version, *flag};
}

// One bad line refuses the whole inventory, so a caller never gets a partly filled row. Messages
// count lines from 1, leaving out empty ones.
std::optional<std::vector<InventorySlot>> ReadLists(std::string_view items, std::string_view stacks,
                                                    std::string_view durabilities, int expectedSlots,
                                                    const MaxStackOf& maxStackOf, std::string* why) {
    const auto ids = Lines(items), counts = Lines(stacks), durs = Lines(durabilities);
    // A negative count converted straight to size_t would become huge, so it is taken as 0.
    const size_t expected = static_cast<size_t>(expectedSlots < 0 ? 0 : expectedSlots);
    if (ids.size() != expected || counts.size() != expected || durs.size() != expected) {
        Say(why, "the lists hold " + std::to_string(ids.size()) + ", " + std::to_string(counts.size()) + " and " +
                     std::to_string(durs.size()) + " lines for " + std::to_string(expected) + " slots");
        return std::nullopt;
    }
    std::vector<InventorySlot> slots(expected);
    for (size_t i = 0; i < expected; ++i) {
        const std::string where = "line " + std::to_string(i + 1) + ": ";
        const auto id = ParseInt(ids[i]);
        const auto count = ParseInt(counts[i]);
        const auto dur = ParseNumber(durs[i]);
        if (!id || !count || !dur) {
            Say(why, where + "a value is not a number (" + Quote(ids[i]) + ", " + Quote(counts[i]) + ", " +
                         Quote(durs[i]) + ")");
            return std::nullopt;
        }
        InventorySlot& slot = slots[i];
        if (*id == InventorySlot::kEmpty) {
            // Section writes -1 in all three lists for an empty slot, so another count here means
            // the lists disagree about this slot.
            if (*count != -1) {
                Say(why, where + "an empty slot has a count of " + std::to_string(*count));
                return std::nullopt;
            }
            // An empty slot's durability is not read; "-1" stands for none.
            slot.durability = *dur == -1.0f ? 0.0f : *dur;
            continue;
        }
        // Ids below -1 and an unset maxStackOf give 0 as well, so they are refused like an id
        // without a stack limit.
        const int maxStack = *id >= 0 && maxStackOf ? maxStackOf(*id) : 0;
        if (maxStack <= 0) {
            Say(why, where + "item " + std::to_string(*id) + " is not in the catalogue");
            return std::nullopt;
        }
        if (*count < 1 || *count > maxStack) {
            Say(why, where + "item " + std::to_string(*id) + " has a count of " + std::to_string(*count) +
                         " outside 1.." + std::to_string(maxStack));
            return std::nullopt;
        }
        slot.item = *id;
        slot.count = *count;
        // As with an empty slot, -1 stands for no durability and is stored as 0.
        slot.durability = *dur == -1.0f ? 0.0f : *dur;
    }
    return slots;
}

std::optional<std::vector<InventorySlot>> ReadListsOf(std::string_view text, int expectedSlots,
                                                      const MaxStackOf& maxStackOf, std::string* why) {
    const auto items = USecurity::ExtractBetween(text, "[items]", "[/items]");
    const auto stacks = USecurity::ExtractBetween(text, "[stack]", "[/stack]");
    const auto durs = USecurity::ExtractBetween(text, "[dur]", "[/dur]");
    if (!items || !stacks || !durs) {
        Say(why, "a list section is missing or empty");
        return std::nullopt;
    }
    return ReadLists(*items, *stacks, *durs, expectedSlots, maxStackOf, why);
}

}  // namespace InventorySaveText
