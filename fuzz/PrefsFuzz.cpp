// libFuzzer target for the preference store (engine/prefs/PlayerPrefs) reading "prefs.json": the
// input is the file's text, written into a data folder of this process's own before each run.
// Whatever the store makes of the file, a save that succeeds must write a file that reads back to
// the same store: saving it once more writes the same text.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "engine/io/DataFolder.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"

namespace fs = std::filesystem;
using engine::PlayerPrefs;

namespace {

// The folder's name lives in a plain array, so that the clean-up at exit can still read it.
char folderName[] = "/tmp/raft-prefs-fuzz-XXXXXX";

const fs::path& Folder() {
    static const fs::path folder = [] {
        engine::SetLogQuiet(true);
        if (!::mkdtemp(folderName)) std::abort();
        engine::SetDataFolderOverride(folderName);
        std::atexit([] {
            std::error_code ignored;
            fs::remove_all(folderName, ignored);
        });
        return fs::path(folderName);
    }();
    return folder;
}

std::string Text(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path& folder = Folder();
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path());
    const fs::path file = folder / "prefs.json";
    {
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    PlayerPrefs::ResetForTests();
    // The keys the settings use, read as every type.
    for (const char* key : {"musicVolume", "soundVolume", "quality", "language", "a", ""}) {
        (void)PlayerPrefs::HasKey(key);
        (void)PlayerPrefs::GetInt(key, 7);
        (void)PlayerPrefs::GetFloat(key, 0.5f);
        (void)PlayerPrefs::GetString(key, "x");
    }
    PlayerPrefs::SetString("fuzz", "mark");
    const bool saved = PlayerPrefs::Save();
    if (saved != PlayerPrefs::Unreadable().empty() && saved) __builtin_trap();
    if (saved) {
        const std::string once = Text(file);
        PlayerPrefs::ResetForTests();
        if (PlayerPrefs::GetString("fuzz") != "mark") __builtin_trap();
        PlayerPrefs::SetString("fuzz", "mark");
        if (!PlayerPrefs::Save() || Text(file) != once) __builtin_trap();
    }
    PlayerPrefs::ResetForTests();
    return 0;
}
