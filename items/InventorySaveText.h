#pragma once
// The tagged text of the enciphered inventory save: what UI_SaveSystem writes and reads, as
// plain functions so that a test or the fuzzer can run them without a scene.
//
// The inventory text is a version line, a forced line and three lists (item ids, counts,
// durabilities), one line per slot in slot order, "-1" for an empty slot:
//   [ver]5.2[/ver]            [force_ver]False[/force_ver]
//   [items] 12 -1 38 [/items] [stack] 5 -1 1 [/stack] [dur] 0 -1 87.5 [/dur]
// (each value and each tag on a line of its own). The hotbar text holds the three lists alone
// and ends without a line break. Durabilities are written and read with a full stop whatever
// the process locale, so a text saved under one locale reads the same under another.
//
// The reader takes the text as outside input. It parses into a fresh list and gives it back
// only when the three lists have exactly the expected number of lines, every id is -1 or lies
// in the catalogue, every filled slot's count is 1 to that item's maxStack, every empty slot's
// count is -1, and every durability is a finite number. Anything else is refused with the reason.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "items/InventoryModel.h"

namespace InventorySaveText {

inline constexpr std::string_view NL = "\n";

// The lists of `slots` as three tagged sections; the last "[/dur]" is followed by NL unless
// `finalLineBreak` is off (the hotbar text).
std::string Lists(const std::vector<InventorySlot>& slots, bool finalLineBreak = true);
// The whole inventory text.
std::string Inventory(std::string_view version, bool forced, const std::vector<InventorySlot>& slots);

// A durability as the shortest decimal that reads back the same ("100", "87.5"), full stop.
std::string FormatNumber(float value);
// A decimal number with a full stop (an optional sign, digits, fraction and exponent), the whole
// text; nothing for anything else or a value that is not finite.
std::optional<float> ParseNumber(std::string_view text);
// A whole decimal int, the whole text; nothing otherwise.
std::optional<int> ParseInt(std::string_view text);
// "True" or "False" in any case, surrounding blanks ignored; nothing otherwise.
std::optional<bool> ParseBool(std::string_view text);

// The version and forced flag of an inventory text.
struct Header {
    std::string version;
    bool forced = false;
};
std::optional<Header> ReadHeader(std::string_view text, std::string* why = nullptr);

// The largest stack of a catalogue id, or 0 when the id is not in the catalogue.
using MaxStackOf = std::function<int(int id)>;
// The three sections' lines read into slots (see the rules above).
std::optional<std::vector<InventorySlot>> ReadLists(std::string_view items, std::string_view stacks,
                                                    std::string_view durabilities, int expectedSlots,
                                                    const MaxStackOf& maxStackOf, std::string* why = nullptr);
// The same, taking the sections out of a whole text first (a missing section is refused).
std::optional<std::vector<InventorySlot>> ReadListsOf(std::string_view text, int expectedSlots,
                                                      const MaxStackOf& maxStackOf, std::string* why = nullptr);

}  // namespace InventorySaveText
