#pragma once
// The save files' JSON text, both ways, with no file access (FileManager does that).
//
// Writing: one JSON object per record, no whitespace, one key per field named as the field, in
// field order. int and bool as JSON integers and true/false; arrays and lists as JSON arrays;
// nested records as objects. A float is widened to double and written with up to 15 significant
// digits, a capital E in exponents, and ".0" appended when the text has neither a full stop nor
// an E (100 -> 100.0, 0.3f -> 0.300000011920929, 1e-05 -> 1E-05). A float that is not finite is
// never written: the field's default goes out instead and the problem is reported.
//
// Reading: the record starts with its defaults and each known key overwrites its field; unknown
// keys (whatever they hold) are skipped and missing keys keep the default. Numbers with or without
// a fraction are taken for floats; ints take integers in range (or whole floating values). A key
// whose value has the wrong type (or an array of the wrong length, or a float out of range) keeps
// its default and is reported; the rest of the text is still read. A null stands for an absent
// value and keeps the default without a report. Text that is not one JSON object (or holds a NUL
// byte), whose lists exceed kMaxListEntries, or whose main key holds the wrong type (the object
// files' "blocks" holding anything but an array or null), is refused as a whole.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/SaveRecords.h"

// What went wrong while writing or reading one text: the first few problems as sentences, and
// how many there were in all.
struct SaveProblems {
    static constexpr size_t kKeptLines = 16;
    std::vector<std::string> lines;
    size_t count = 0;

    void Add(std::string line);
    bool empty() const { return count == 0; }
};

class SaveJson {
public:
    // Longest list a read accepts; a raft far larger than any played one still fits.
    static constexpr size_t kMaxListEntries = 1000000;

    // The text of one float field's value (see above). The value must be finite.
    static std::string FormatFloat(double value);
    static void AppendFloat(std::string& out, double value);

    // The JSON text of a record; non-finite floats are written as their defaults and reported in
    // *problems when given.
    static std::string ToJson(const PlayerStats& record, SaveProblems* problems = nullptr);
    static std::string ToJson(const ObjectStorage& record, SaveProblems* problems = nullptr);
    static std::string ToJson(const IslandObjectStorage& record, SaveProblems* problems = nullptr);
    static std::string ToJson(const ObjectTransform& record, SaveProblems* problems = nullptr);
    static std::string ToJson(const UnitTransform& record, SaveProblems* problems = nullptr);
    static std::string ToJson(const InventoryItem& record, SaveProblems* problems = nullptr);

    // Reads a record from JSON text. Returns true with *out filled (keys of the wrong type kept at
    // their defaults and listed in *problems). Returns false when the text is not one JSON object,
    // is too large a document or its main key has the wrong type; *error then says why and *out
    // is left as it was.
    static bool FromJson(std::string_view text, PlayerStats& out, SaveProblems& problems, std::string* error = nullptr);
    static bool FromJson(std::string_view text, ObjectStorage& out, SaveProblems& problems, std::string* error = nullptr);
    static bool FromJson(std::string_view text, IslandObjectStorage& out, SaveProblems& problems,
                         std::string* error = nullptr);
    static bool FromJson(std::string_view text, ObjectTransform& out, SaveProblems& problems,
                         std::string* error = nullptr);
    static bool FromJson(std::string_view text, UnitTransform& out, SaveProblems& problems, std::string* error = nullptr);
    static bool FromJson(std::string_view text, InventoryItem& out, SaveProblems& problems, std::string* error = nullptr);
};
