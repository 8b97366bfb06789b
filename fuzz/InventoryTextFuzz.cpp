// libFuzzer target for the enciphered inventory text: the stored-form reader (Base64, AES-CBC
// with its padding, the UTF-8 check) and the tagged-text parser that checks the lists against
// the slots. The first byte picks what the rest is:
//   0: a stored (Base64) text, deciphered with the built-in pass phrase, then parsed;
//   1: raw cipher bytes, deciphered, then parsed;
//   2: a plain tagged text, parsed.
// Anything the parser accepts must write back to a text that parses to the same slots (an empty
// slot's durability is written as "-1" and so is not compared).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "items/InventorySaveText.h"
#include "items/USecurity.h"

namespace {

constexpr std::string_view kPhrase = "KelpRiverHarbor9Mango_Qx71_Dune_Wobble_Zed";

int MaxStack(int id) { return id >= 0 && id < 60 ? (id % 7 == 0 ? 1 : 64) : 0; }

void Parse(std::string_view text, int slots) {
    (void)InventorySaveText::ReadHeader(text);
    auto parsed = InventorySaveText::ReadListsOf(text, slots, MaxStack);
    if (!parsed) return;
    const std::string again = InventorySaveText::Lists(*parsed);
    auto back = InventorySaveText::ReadListsOf(again, slots, MaxStack);
    if (!back || back->size() != parsed->size()) __builtin_trap();
    for (size_t i = 0; i < parsed->size(); ++i) {
        const InventorySlot &a = (*parsed)[i], &b = (*back)[i];
        if (a.item != b.item || a.count != b.count || (a.Filled() && a.durability != b.durability)) __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const int mode = data[0] % 3;
    const int slots = data[1] % 16;
    const std::string_view rest(reinterpret_cast<const char*>(data + 2), size - 2);
    switch (mode) {
    case 0:
        if (auto plain = USecurity::DecryptString(rest, kPhrase)) Parse(*plain, slots);
        break;
    case 1: {
        static const USecurity::Bytes password = USecurity::PasswordBytes(kPhrase);
        const USecurity::Bytes cipher(rest.begin(), rest.end());
        if (auto plain = USecurity::AES_Decrypt(cipher, password))
            Parse(std::string_view(reinterpret_cast<const char*>(plain->data()), plain->size()), slots);
        break;
    }
    default:
        Parse(rest, slots);
    }
    return 0;
}
