// libFuzzer target for the save files' reader (persistence/SaveJson), the text FileManager hands
// it from "PlayerStats.json", "ObjectStorage.json" and "IslandsObjectStorage.json". The first
// byte picks the record; the rest is the file's text. Whatever the reader accepts must write out
// as a text that reads back without a problem and writes out the same again: a save of a record
// read from a damaged file must itself be a good save.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "persistence/SaveJson.h"

namespace {

template <class T>
void RoundTrip(std::string_view text) {
    T record;
    SaveProblems problems;
    std::string error;
    if (!SaveJson::FromJson(text, record, problems, &error)) {
        if (error.empty()) __builtin_trap();   // a refusal always says why
        return;
    }
    SaveProblems written;
    const std::string once = SaveJson::ToJson(record, &written);
    if (!written.empty()) __builtin_trap();    // a read never yields a float that cannot be written
    T again;
    SaveProblems reread;
    if (!SaveJson::FromJson(once, again, reread, &error) || !reread.empty()) __builtin_trap();
    if (SaveJson::ToJson(again) != once) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 3) {
    case 0: RoundTrip<PlayerStats>(text); break;
    case 1: RoundTrip<ObjectStorage>(text); break;
    default: RoundTrip<IslandObjectStorage>(text); break;
    }
    return 0;
}
