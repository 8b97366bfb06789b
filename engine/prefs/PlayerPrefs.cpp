/*
 * Keeps typed settings in one in-memory map behind a mutex and mirrors them to a JSON file. Calls
 * that touch the values take the lock and go through Access(), which loads the file on first use
 * and again when the data folder differs from the one the values came from. Setting and deleting
 * only raise `dirty`; SaveLocked() turns the map back into JSON and lowers the flag once the write
 * has succeeded. When Load() meets a file it can neither use nor move aside, `blocked` stops
 * SaveLocked() from overwriting it, while the values in memory stay usable.
 */
#include "engine/prefs/PlayerPrefs.h"

#include "engine/io/DataFolder.h"
#include "engine/io/Files.h"
#include "engine/log/Log.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <system_error>
#include <variant>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Floats are held as float by the JSON layer too, so a value reads back bit for bit and the file
// shows the short form ("0.1", not "0.10000000149011612").
using PrefsJson = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t,
                                       std::uint64_t, float>;

using Value = std::variant<int, float, std::string>;

constexpr const char* kFileName = "prefs.json";
// Preferences are a few kilobytes; anything near this size is not a preference file.
constexpr std::uintmax_t kFileLimit = 16u * 1024u * 1024u;

// `mutex` guards all the other members. `folder` is where `values` were loaded from and where they
// are saved, which can differ from the current data folder until the next Access().
struct Store {
    std::mutex mutex;
    bool loaded = false;
    fs::path folder;
    // The transparent comparator lets find() and contains() take a string_view without building a
    // std::string.
    std::map<std::string, Value, std::less<>> values;
    bool dirty = false;
    // A damaged file that could not be moved aside, or a file that could not be read at all:
    // writing over it would destroy what may be the only copy.
    bool blocked = false;
    std::string unreadable;   // why the file could not be read, when it could not
};

// Saves that failed or were refused, for the window to tell; read without the store's lock.
std::atomic<size_t> failedSaves{0};

// A function-local static is built on first use, under the language's own locking, so calls made
// during static initialisation also find a ready store.
Store& TheStore() {
    static Store store;
    return store;
}

// Dumping the key as a JSON string adds the quotes and escapes control characters, so a key with a
// line break still logs on one line. The replace handler keeps invalid UTF-8 from throwing.
std::string Quoted(std::string_view key) {
    return PrefsJson(std::string(key)).dump(-1, ' ', false, PrefsJson::error_handler_t::replace);
}

// Reads one entry; returns nullopt with a reason when it has the wrong shape.
std::optional<Value> ParseEntry(const PrefsJson& entry, std::string& why) {
    if (!entry.is_object() || !entry.contains("t") || !entry.contains("v")) {
        why = "not an object with \"t\" and \"v\"";
        return std::nullopt;
    }
    const PrefsJson& type = entry["t"];
    const PrefsJson& value = entry["v"];
    if (type == "int") {
        // True for signed and unsigned integers alike: the parser holds 3 as unsigned and -3 as
        // signed, hence the two range checks. 2147483648 is refused as out of range, and 3.0
        // because it is a floating-point number.
        if (value.is_number_integer()) {
            // Unsigned values above the int64 range would wrap on a signed read.
            if (value.is_number_unsigned() ? value.get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<int>::max())
                                           : (value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                              value.get<std::int64_t>() <= std::numeric_limits<int>::max()))
                return Value(static_cast<int>(value.get<std::int64_t>()));
        }
        why = "not an int in range";
        return std::nullopt;
    }
    if (type == "float") {
        // Whole numbers pass too, so a hand-written 1 under "float" reads as 1.0f.
        if (value.is_number()) {
            float number = value.get<float>();
            if (std::isfinite(number))
                return Value(number);
        }
        why = "not a finite float";
        return std::nullopt;
    }
    if (type == "string") {
        if (value.is_string())
            return Value(value.get<std::string>());
        why = "not a string";
        return std::nullopt;
    }
    // A "t" that is not a string equals none of the three names and ends here as well.
    why = "unknown type";
    return std::nullopt;
}

// After a successful move `blocked` stays false, so the next save may create a fresh file under
// the old name. Callers return straight afterwards, with `values` still empty.
void SetAside(Store& store, const fs::path& file, const std::string& reason) {
    std::string moveError;
    fs::path aside = MoveAside(file, "corrupt", &moveError);
    if (aside.empty()) {
        store.blocked = true;
        Log::Error("PlayerPrefs: the preference file '" + file.string() + "' is damaged (" + reason +
                   ") and cannot be moved aside (" + moveError + "); using defaults and not saving over it");
        return;
    }
    Log::Warning("PlayerPrefs: the preference file '" + file.string() + "' is damaged (" + reason +
                 "); moved it to '" + aside.filename().string() + "' and using defaults");
}

void Load(Store& store, const fs::path& folder) {
    // Set before anything can fail, so a bad file is examined and logged once per load, not again
    // on each access.
    store.loaded = true;
    store.folder = folder;
    store.values.clear();
    store.dirty = false;
    store.blocked = false;
    store.unreadable.clear();

    fs::path file = folder / kFileName;
    std::error_code failed;
    // Looks at the entry itself without following links: a dangling link counts as existing and
    // goes on to ReadFile() instead of passing for a first run.
    fs::file_status status = fs::symlink_status(file, failed);
    if (failed && failed != std::errc::no_such_file_or_directory && failed != std::errc::not_a_directory) {
        store.blocked = true;
        store.unreadable = "cannot examine '" + file.string() + "': " + failed.message();
        Log::Error("PlayerPrefs: " + store.unreadable + "; using defaults and not saving over it in this run");
        return;
    }
    if (!fs::exists(status))
        return;  // first run: nothing saved yet

    std::string readError;
    ReadFailure failure = ReadFailure::None;
    std::optional<std::string> text = ReadFile(file, &readError, kFileLimit, &failure);
    if (failure == ReadFailure::Unreadable) {
        // Nothing is known about the contents, so they are not damaged: the file stays as it is.
        store.blocked = true;
        store.unreadable = readError;
        Log::Error("PlayerPrefs: the preference file could not be read (" + readError +
                   "); using defaults and not saving over it in this run");
        return;
    }
    // Failures other than Unreadable count as damage to the file, so it is moved aside.
    if (!text) {
        SetAside(store, file, readError);
        return;
    }
    // With exceptions off, a syntax error yields a discarded value, which the next check catches.
    PrefsJson document = PrefsJson::parse(*text, nullptr, /*allow_exceptions=*/false);
    if (document.is_discarded()) {
        SetAside(store, file, text->empty() ? "empty" : "not valid JSON");
        return;
    }
    if (!document.is_object()) {
        SetAside(store, file, "not a JSON object");
        return;
    }
    for (const auto& [key, entry] : document.items()) {
        // A skipped entry does not raise `dirty`, so it stays in the file until some other change
        // causes a save.
        std::string why;
        if (std::optional<Value> value = ParseEntry(entry, why)) {
            store.values.emplace(key, std::move(*value));
            continue;
        }
        Log::Warning("PlayerPrefs: skipped the entry " + Quoted(key) + " in '" + file.string() + "': " + why);
    }
}

// The caller must hold the lock; the mutex is not recursive, so taking it again here would
// deadlock. True also means there was nothing to write.
bool SaveLocked(Store& store) {
    if (!store.loaded || !store.dirty)
        return true;
    fs::path file = store.folder / kFileName;
    // Comes after the `dirty` check, so a blocked store without changes neither fails nor adds to
    // `failedSaves`.
    if (store.blocked) {
        ++failedSaves;
        Log::Error("PlayerPrefs: not saving over the " + std::string(store.unreadable.empty() ? "damaged" : "unreadable") +
                   " preference file '" + file.string() + "'");
        return false;
    }
    PrefsJson document = PrefsJson::object();
    for (const auto& [key, value] : store.values) {
        PrefsJson entry;
        if (const int* number = std::get_if<int>(&value))
            entry = {{"t", "int"}, {"v", *number}};
        else if (const float* real = std::get_if<float>(&value))
            entry = {{"t", "float"}, {"v", *real}};
        else
            entry = {{"t", "string"}, {"v", std::get<std::string>(value)}};
        document[key] = std::move(entry);
    }
    // The default error handler would throw on invalid UTF-8, and one bad string would then stop
    // the whole save.
    std::string text = document.dump(2, ' ', false, PrefsJson::error_handler_t::replace) + "\n";
    std::string error;
    if (!WriteFileAtomic(file, text, &error)) {
        ++failedSaves;
        Log::Error("PlayerPrefs: cannot save the preferences: " + error);
        return false;
    }
    // Lowered only here, so a failed write leaves the flag up and the next Save() tries again.
    store.dirty = false;
    return true;
}

// Makes sure the store holds the current data folder's preferences. Called with the lock held.
Store& Access(Store& store) {
    // Asked for on each access, which is how a changed data folder gets noticed.
    fs::path folder = PersistentDataPath();
    if (store.loaded && folder == store.folder)
        return store;
    // Must run before Load(), which replaces both `store.folder` and the values; afterwards the
    // changes would be gone and the path would name the new folder.
    if (store.loaded && store.dirty) {
        std::error_code failed;
        if (fs::is_directory(store.folder, failed))
            SaveLocked(store);
    }
    Load(store, folder);
    return store;
}

template <typename T>
void Set(std::string_view key, T value) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    Access(store);
    auto found = store.values.find(key);
    if (found == store.values.end()) {
        store.values.emplace(std::string(key), Value(std::move(value)));
        store.dirty = true;
        return;
    }
    // get_if gives null when the stored type differs, so setting int 3 over float 3.0 counts as a
    // change and replaces the type. Setting an equal value of the same type leaves `dirty` alone
    // and spares a file write.
    if (const T* current = std::get_if<T>(&found->second); current && *current == value)
        return;
    found->second = Value(std::move(value));
    store.dirty = true;
}

// Returns by value: the copy is made while the lock is held, so no caller keeps a reference into
// the map that another thread could change.
template <typename T>
T Get(std::string_view key, T defaultValue) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    Access(store);
    auto found = store.values.find(key);
    if (found == store.values.end())
        return defaultValue;
    if (const T* value = std::get_if<T>(&found->second))
        return *value;
    return defaultValue;
}

}  // namespace

void PlayerPrefs::SetInt(std::string_view key, int value) { Set<int>(key, value); }

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) { return Get<int>(key, defaultValue); }

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    // JSON has no form for NaN or infinity, so such a value could not be read back as a float
    // after a save.
    if (!std::isfinite(value)) {
        Log::Warning("PlayerPrefs: refused a value that is not a finite number for " + Quoted(key));
        return;
    }
    Set<float>(key, value);
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) { return Get<float>(key, defaultValue); }

// The text is copied into an owned string, so the caller's buffer need not outlive the call.
void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Set<std::string>(key, std::string(value)); }

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Get<std::string>(key, std::string(defaultValue));
}

bool PlayerPrefs::HasKey(std::string_view key) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    return Access(store).values.contains(key);
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    // Access() returns the same store it was given, so the iterator may be compared with
    // `store.values.end()` below.
    auto found = Access(store).values.find(key);
    if (found == store.values.end())
        return;
    store.values.erase(found);
    store.dirty = true;
}

void PlayerPrefs::DeleteAll() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    Access(store);
    if (store.values.empty())
        return;
    // The file is left alone until a save, which then writes an empty object.
    store.values.clear();
    store.dirty = true;
}

bool PlayerPrefs::Save() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    // Without this check Access() would read the file just to find nothing to save.
    if (!store.loaded)
        return true;  // nothing was read, so nothing changed
    return SaveLocked(Access(store));
}

bool PlayerPrefs::Flush() { return Save(); }

size_t PlayerPrefs::FailedSaves() { return failedSaves.load(); }

// Goes through Access(), so asking before any other call still loads the file first. It stays
// empty for a damaged file, even one that blocks saving.
std::string PlayerPrefs::Unreadable() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    return Access(store).unreadable;
}

// `failedSaves` is not reset, so tests should compare its growth and not expect zero.
void PlayerPrefs::ResetForTests() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    store.loaded = false;
    store.folder.clear();
    store.values.clear();
    store.dirty = false;
    store.blocked = false;
    store.unreadable.clear();
}

}  // namespace engine
