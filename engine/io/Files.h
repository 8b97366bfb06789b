#pragma once
// File helpers for everything that saves. A save never destroys the player's only good copy:
// writes go to a temporary file in the same folder and are renamed over the target only once
// every byte is on disk, and damaged files are moved aside instead of deleted.
// Failures are reported through the return value and an optional reason (from strerror); these
// functions do not log, so the caller can say what the file was for.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Whether WriteFileAtomic keeps the file it replaces as "<name>.bak".
enum class WriteBackup { None, KeepPrevious };

// Replaces the file at path with contents, atomically: a reader sees either the old file or the
// new one, never a mix. Writes "<name>.tmp.<pid>.<n>" beside the target, fsyncs it, renames it
// over the target and fsyncs the folder. With WriteBackup::KeepPrevious an existing target is
// first linked (or copied) to "<name>.bak", itself replaced atomically; if that fails nothing is
// written. Before the first write to a path in a process, the temporaries that dead writers left
// beside it are removed (see RemoveStaleTemporaries). On failure returns false, removes the
// temporary, leaves the old file untouched and fills *error (when given) with the reason. The
// folder must exist. A replaced file's permissions carry over to the new one.
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view contents,
                     std::string* error = nullptr, WriteBackup backup = WriteBackup::None);
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view contents, WriteBackup backup,
                     std::string* error = nullptr);

// Files larger than this are refused by ReadFile unless the caller allows more.
inline constexpr std::uintmax_t kReadFileDefaultLimit = 256u * 1024u * 1024u;

// Why ReadFile gave nothing. Unreadable covers every failure of the system to open, examine or
// read the file (missing, permission denied, out of descriptors, an I/O error): the file may be
// perfectly good and readable later. The other two describe what was found: something that is
// not a regular file, or more bytes than allowed.
enum class ReadFailure { None, Unreadable, NotARegularFile, TooLarge };

// Reads the whole file. Returns nullopt with *error filled when it cannot be opened or read, is
// not a regular file, or holds more than maxBytes bytes (so a huge file cannot exhaust memory);
// *failure (when given) says which of these it was, and is None on success.
std::optional<std::string> ReadFile(const std::filesystem::path& path, std::string* error = nullptr,
                                    std::uintmax_t maxBytes = kReadFileDefaultLimit,
                                    ReadFailure* failure = nullptr);

// Removes the temporary files that a WriteFileAtomic killed mid-write left beside `path`
// ("<name>.tmp.<pid>.<n>", and "<name>.bak.tmp.<pid>.<n>" from keeping the backup), when the
// process that made them no longer runs. Returns how many were removed; errors are ignored.
// WriteFileAtomic calls this itself before its first write to a path in each process, so
// callers only need it to tidy without writing.
int RemoveStaleTemporaries(const std::filesystem::path& path);

// Renames a damaged file to "<name>.<suffix>-<UTC time YYYYMMDDTHHMMSSZ>" in the same folder,
// adding "-1", "-2", ... when that name is taken; never replaces or deletes anything. Returns the
// new path, or an empty path with *error filled when the file is missing, the suffix is empty or
// holds a '/', or the rename fails.
std::filesystem::path MoveAside(const std::filesystem::path& path, std::string_view suffix,
                                std::string* error = nullptr);

}  // namespace engine
