#pragma once
// The preference store: small typed settings kept between runs in one file, "prefs.json" in the
// persistent data folder (see engine/io/DataFolder.h).
//
// Values are typed: a key holds an int, a float or a string, and reading it as another type gives
// the caller's default, as game code expects. Setting a key replaces its value and its type.
//
// The file is a JSON object with one member per key, each naming its type and value:
//   {"musicVolume": {"t": "float", "v": 0.5}, "runs": {"t": "int", "v": 3},
//    "playerName": {"t": "string", "v": "Ana"}}
// Strings are stored as UTF-8; bytes that are not valid UTF-8 are saved as U+FFFD.
//
// The file is read on first access. Changes stay in memory until Save() (or Flush() at quit),
// which writes the whole file atomically and does nothing when nothing changed.
// A damaged file (not JSON, truncated, not an object, not a regular file, too large, or holding a
// number too large for a float, which the reader cannot represent) is moved aside as
// "prefs.json.corrupt-<UTC time>", one warning is logged and the store starts empty; if it cannot
// be moved aside, Save() refuses to write over it. A file that exists but cannot be opened or
// read (permission denied, out of file descriptors, an I/O error) is not damage: it stays where
// it is, an error is logged, the store starts empty and Save() refuses to write over it while
// this folder is in use; Unreadable() says why. Entries of the wrong shape inside a good file
// are skipped, each with a warning, and disappear from the file on the next save.
// When the data folder changes (SetDataFolderOverride), the next access saves unsaved changes to
// the old folder if it still exists and then reads the new folder's file.
// Safe to call from any thread.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

class PlayerPrefs {
public:
    PlayerPrefs() = delete;

    static void SetInt(std::string_view key, int value);                  // stores an int
    static int GetInt(std::string_view key, int defaultValue = 0);         // default if absent or not an int
    static void SetFloat(std::string_view key, float value);              // refuses NaN and infinities (logged)
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);  // default if absent or not a float
    static void SetString(std::string_view key, std::string_view value);  // stores a string
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");  // default if absent or not a string
    static bool HasKey(std::string_view key);                             // true whatever the value's type
    static void DeleteKey(std::string_view key);                          // nothing happens if absent
    static void DeleteAll();                                              // empties the store (saved on Save)

    // Writes the store if it changed since it was read or last saved. Returns false, logging the
    // reason, when the write fails (the changes stay in memory for the next try) or when a damaged
    // file could not be moved aside.
    static bool Save();
    // Save() under the name the runtime uses at quit.
    static bool Flush();
    // How many saves failed or were refused in this process, so that the window can tell the
    // player that changed settings were not kept.
    static size_t FailedSaves();
    // Why the preference file could not be read (one line, for the window to show), or empty
    // when it was read or is missing.
    static std::string Unreadable();

    // Drops the in-memory store without saving, so the next access reads the file again from the
    // data folder of that moment. For tests that switch data folders.
    static void ResetForTests();
};

}  // namespace engine
