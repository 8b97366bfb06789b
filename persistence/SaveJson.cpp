/*
 * Turns save records into JSON text and back without hand-written code for each record. A table of
 * field descriptors per record type, built on first use by Describe, gives names, kinds and
 * type-erased accessors. ToJson hands a record to Writer, which walks the table recursively and
 * appends to one string. FromJson goes through Read, where nlohmann's SAX parser feeds events to
 * Reader; Reader keeps a stack of open containers and stores values into a scratch record through
 * the same accessors. Only after a complete parse is that record moved to the caller, together
 * with the problems found on the way.
 */
#include "persistence/SaveJson.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include <nlohmann/json.hpp>

void SaveProblems::Add(std::string line) {
    // count goes up even when the line is dropped: after a 17th call, with kKeptLines at 16, count
    // is 17 and lines still has 16 entries.
    ++count;
    if (lines.size() < kKeptLines)
        lines.push_back(std::move(line));
}

namespace {

// Every record is described once, as a list of fields; writing and reading both walk that list,
// so the two can never disagree about a key.
enum class Kind : uint8_t { Int, Float, Bool, IntArray, FloatArray, Record, RecordList };

struct RecordDesc;

// One field with its C++ type erased. The function pointers take void* and cast back to the type
// Field was instantiated with, so passing them a record of another type is undefined behaviour.
// The list functions are set only for Kind::RecordList, and sub only for that and Kind::Record.
struct FieldDesc {
    std::string_view name;
    Kind kind = Kind::Int;
    uint8_t count = 0;                          // length of a fixed array
    void* (*at)(void* record) = nullptr;        // the field inside a record of the owning type
    const RecordDesc* sub = nullptr;            // nested record, or a list's element
    // The key that holds the whole record (the object files' "blocks"): when it holds the wrong
    // type nothing of the file can be used, so the text is refused instead of read as empty.
    bool main = false;
    // Lists of records.
    void* (*append)(void* list) = nullptr;      // a new default element at the end
    size_t (*size)(const void* list) = nullptr;
    const void* (*element)(const void* list, size_t index) = nullptr;
    void (*clear)(void* list) = nullptr;
};

struct RecordDesc {
    std::vector<FieldDesc> fields;
    const void* defaults = nullptr;             // a record holding every default

    // Returned pointers stay valid for the whole run, since the tables are function-local statics
    // that are const once built; Reader keeps such pointers in its frames. Null means the key is
    // unknown.
    const FieldDesc* Find(std::string_view key) const {
        for (const FieldDesc& f : fields)
            if (f.name == key)
                return &f;
        return nullptr;
    }
};

// Has no general definition: each record type needs its own specialisation, and the one for a
// nested or listed type must be declared before the table that mentions it, because Field calls
// Describe for it.
template <class T> const RecordDesc& Describe();

template <class T> struct ArrayOf : std::false_type {};
template <class E, size_t N> struct ArrayOf<std::array<E, N>> : std::true_type {
    using element = E;
    static constexpr size_t length = N;
};
template <class T> struct ListOf : std::false_type {};
template <class E> struct ListOf<std::vector<E>> : std::true_type { using element = E; };

// The accessor takes a mutable pointer so that one function serves both directions. It only
// computes an address, so nothing is written through the cast pointer.
const void* ConstAt(const FieldDesc& f, const void* record) { return f.at(const_cast<void*>(record)); }

// Builds the descriptor from the member's own C++ type, so the kind in the table cannot disagree
// with the struct. The member pointer is a template argument, which lets the lambdas stay
// captureless and convert to plain function pointers.
template <class Rec, auto Member>
FieldDesc Field(std::string_view name) {
    using M = std::remove_reference_t<decltype(std::declval<Rec&>().*Member)>;
    FieldDesc f;
    f.name = name;
    f.at = [](void* r) -> void* { return &(static_cast<Rec*>(r)->*Member); };
    if constexpr (std::is_same_v<M, int>) {
        f.kind = Kind::Int;
    } else if constexpr (std::is_same_v<M, float>) {
        f.kind = Kind::Float;
    } else if constexpr (std::is_same_v<M, bool>) {
        f.kind = Kind::Bool;
    } else if constexpr (ArrayOf<M>::value) {
        using E = typename ArrayOf<M>::element;
        static_assert(std::is_same_v<E, int> || std::is_same_v<E, float>, "arrays hold ints or floats");
        // Reader::Frame::values has room for 8 numbers, so a longer array needs both limits
        // raised; the length also has to fit the uint8_t count.
        static_assert(ArrayOf<M>::length <= 8, "fixed arrays are short");
        f.kind = std::is_same_v<E, int> ? Kind::IntArray : Kind::FloatArray;
        f.count = static_cast<uint8_t>(ArrayOf<M>::length);
    } else if constexpr (ListOf<M>::value) {
        using E = typename ListOf<M>::element;
        f.kind = Kind::RecordList;
        f.sub = &Describe<E>();
        f.append = [](void* list) -> void* { return &static_cast<M*>(list)->emplace_back(); };
        f.size = [](const void* list) { return static_cast<const M*>(list)->size(); };
        f.element = [](const void* list, size_t i) -> const void* { return &(*static_cast<const M*>(list))[i]; };
        f.clear = [](void* list) { static_cast<M*>(list)->clear(); };
    } else {
        // Whatever matched no branch above is taken for a nested record, so a member of an
        // unsupported type, such as double, fails to build for want of a Describe specialisation.
        f.kind = Kind::Record;
        f.sub = &Describe<M>();
    }
    return f;
}

FieldDesc Main(FieldDesc f) {
    f.main = true;
    return f;
}

template <> const RecordDesc& Describe<InventoryItem>() {
    static const InventoryItem defaults;
    static const RecordDesc d{{Field<InventoryItem, &InventoryItem::id>("id"),
                               Field<InventoryItem, &InventoryItem::count>("count")},
                              &defaults};
    return d;
}

template <> const RecordDesc& Describe<UnitTransform>() {
    static const UnitTransform defaults;
    static const RecordDesc d{{Field<UnitTransform, &UnitTransform::position>("position"),
                               Field<UnitTransform, &UnitTransform::rotation>("rotation")},
                              &defaults};
    return d;
}

template <> const RecordDesc& Describe<ObjectTransform>() {
    static const ObjectTransform defaults;
    static const RecordDesc d{{Field<ObjectTransform, &ObjectTransform::id>("id"),
                               Field<ObjectTransform, &ObjectTransform::parentId>("parentId"),
                               Field<ObjectTransform, &ObjectTransform::parentTransform>("parentTransform"),
                               Field<ObjectTransform, &ObjectTransform::position>("position"),
                               Field<ObjectTransform, &ObjectTransform::rotation>("rotation")},
                              &defaults};
    return d;
}

template <> const RecordDesc& Describe<ObjectStorage>() {
    static const ObjectStorage defaults;
    static const RecordDesc d{{Main(Field<ObjectStorage, &ObjectStorage::blocks>("blocks"))}, &defaults};
    return d;
}

template <> const RecordDesc& Describe<IslandObjectStorage>() {
    static const IslandObjectStorage defaults;
    static const RecordDesc d{{Main(Field<IslandObjectStorage, &IslandObjectStorage::blocks>("blocks"))}, &defaults};
    return d;
}

template <> const RecordDesc& Describe<PlayerStats>() {
    static const PlayerStats defaults;
    using P = PlayerStats;
    // The order here is the key order of the written text; reading looks keys up by name, so
    // reordering does not affect it. Renaming a key makes the old one unknown in existing texts,
    // so its value is skipped and the default stays. A newly added field likewise starts at its
    // default.
    static const RecordDesc d{{Field<P, &P::quest>("quest"),
                               Field<P, &P::note>("note"),
                               Field<P, &P::foodSatiety>("foodSatiety"),
                               Field<P, &P::waterSatiety>("waterSatiety"),
                               Field<P, &P::health>("health"),
                               Field<P, &P::coins>("coins"),
                               Field<P, &P::inventoryItemsCount>("inventoryItemsCount"),
                               Field<P, &P::day>("day"),
                               Field<P, &P::time>("time"),
                               Field<P, &P::fieldOfView>("fieldOfView"),
                               Field<P, &P::isFirstPlay>("isFirstPlay"),
                               Field<P, &P::isRespawning>("isRespawning"),
                               Field<P, &P::location>("location"),
                               Field<P, &P::inventory>("inventory"),
                               Field<P, &P::hotBar>("hotBar"),
                               Field<P, &P::noteSeed>("noteSeed")},
                              &defaults};
    return d;
}

// Where in a record a value sits, for messages: a chain of names and indexes on the stack.
struct PathStep {
    // Points into the caller's stack frame, so a step must not outlive the call that made it. The
    // text is built only when a problem is reported.
    const PathStep* parent;
    std::string_view name;   // empty for a list element
    size_t index;
};

// Collects the steps from leaf to root, then joins them in reverse. The steps blocks, 3, position
// and 1 give "blocks[3].position[1]": a dot goes before a name unless the text is still empty, and
// none goes before an index.
std::string PathText(const PathStep* step) {
    std::vector<const PathStep*> chain;
    for (; step; step = step->parent)
        chain.push_back(step);
    std::string text;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if ((*it)->name.empty()) {
            text += "[" + std::to_string((*it)->index) + "]";
            continue;
        }
        if (!text.empty())
            text += '.';
        text += (*it)->name;
    }
    return text;
}

// ---- Writing ----

void AppendInt(std::string& out, int value) {
    // A 32-bit int needs at most 11 characters, as in -2147483648, so to_chars cannot run out of
    // room here.
    char buffer[16];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

// Writes by recursion: Record emits the keys and calls Value, which calls Record again for nested
// records and list elements. The value and fallback pointers move down in step, so each float has
// its own default at hand.
class Writer {
public:
    Writer(std::string& out, SaveProblems* problems) : out_(out), problems_(problems) {}

    void Record(const RecordDesc& d, const void* record, const void* defaults, const PathStep* path) {
        out_ += '{';
        bool first = true;
        for (const FieldDesc& f : d.fields) {
            if (!first)
                out_ += ',';
            first = false;
            out_ += '"';
            out_.append(f.name);
            out_ += "\":";
            PathStep step{path, f.name, 0};
            Value(f, ConstAt(f, record), ConstAt(f, defaults), &step);
        }
        out_ += '}';
    }

private:
    // Infinity and NaN have no JSON form. The fallback is written unchecked, so the defaults in
    // the records must themselves be finite or the text would not parse.
    void Float(float value, float fallback, const PathStep* path) {
        if (std::isfinite(value)) {
            SaveJson::AppendFloat(out_, value);
            return;
        }
        std::string fallbackText = SaveJson::FormatFloat(fallback);
        if (problems_)
            problems_->Add("\"" + PathText(path) + "\" is not a finite number; writing " + fallbackText + " instead");
        out_ += fallbackText;
    }

    void Value(const FieldDesc& f, const void* value, const void* fallback, const PathStep* path) {
        switch (f.kind) {
        case Kind::Int:
            AppendInt(out_, *static_cast<const int*>(value));
            return;
        case Kind::Bool:
            out_ += *static_cast<const bool*>(value) ? "true" : "false";
            return;
        case Kind::Float:
            Float(*static_cast<const float*>(value), *static_cast<const float*>(fallback), path);
            return;
        case Kind::IntArray:
        case Kind::FloatArray:
            out_ += '[';
            for (size_t i = 0; i < f.count; ++i) {
                if (i > 0)
                    out_ += ',';
                if (f.kind == Kind::IntArray) {
                    AppendInt(out_, static_cast<const int*>(value)[i]);
                } else {
                    PathStep step{path, {}, i};
                    Float(static_cast<const float*>(value)[i], static_cast<const float*>(fallback)[i], &step);
                }
            }
            out_ += ']';
            return;
        case Kind::Record:
            // The fallback is the same member inside the owner's defaults, which may differ from
            // the nested type's own defaults. No step is added, as path already ends with this
            // field's name.
            Record(*f.sub, value, fallback, path);
            return;
        case Kind::RecordList: {
            out_ += '[';
            const size_t n = f.size(value);
            for (size_t i = 0; i < n; ++i) {
                if (i > 0)
                    out_ += ',';
                PathStep step{path, {}, i};
                // The default list need not have an element at this index, so elements fall back
                // to the element type's own defaults.
                Record(*f.sub, f.element(value, i), f.sub->defaults, &step);
            }
            out_ += ']';
            return;
        }
        }
    }

    std::string& out_;
    SaveProblems* problems_;
};

template <class T>
std::string Write(const T& record, SaveProblems* problems) {
    std::string out;
    out.reserve(256);
    Writer(out, problems).Record(Describe<T>(), &record, Describe<T>().defaults, nullptr);
    return out;
}

// ---- Reading ----

using json = nlohmann::json;

// Receives the parser's events and fills the record as the keys go by. Values under unknown
// keys, and values of the wrong type, are walked over without being kept, so a file's size
// bounds the work and the records bound the memory.
class Reader {
public:
    Reader(const RecordDesc& root, void* target, SaveProblems& problems)
        : root_(root), target_(target), problems_(problems) {}

    const std::string& error() const { return error_; }

    // nlohmann's SAX interface.
    bool null() { return Scalar(Token::Null, 0, 0); }
    bool boolean(bool value) { return Scalar(Token::Bool, value ? 1 : 0, 0); }
    bool number_integer(json::number_integer_t value) { return Integer(static_cast<long double>(value)); }
    bool number_unsigned(json::number_unsigned_t value) { return Integer(static_cast<long double>(value)); }
    bool number_float(json::number_float_t value, const json::string_t&) { return Scalar(Token::Float, 0, value); }
    bool string(json::string_t&) { return Scalar(Token::String, 0, 0); }
    bool binary(json::binary_t&) { return Scalar(Token::String, 0, 0); }
    bool start_object(std::size_t) { return Open(true); }
    bool end_object() { return Close(); }
    bool start_array(std::size_t) { return Open(false); }
    bool end_array() { return Close(); }
    // Keys arrive only inside an object, so the top frame is a Record or a Skip. The field found
    // is parked in pending until the value event that follows takes it; null there marks an
    // unknown key.
    bool key(json::string_t& key) {
        Frame& top = frames_.back();
        if (top.type == FrameType::Skip)
            return true;
        top.pending = top.record->Find(key);
        return true;
    }
    // Called by the parser for malformed text. Returning false from any event also stops the
    // parse, which is how a refusal by Scalar, Open or WrongType ends it with error_ already set.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        error_ = e.what();
        return false;
    }

private:
    enum class Token { Null, Bool, Integer, Float, String };
    enum class FrameType { Record, List, Array, Skip };

    // One open container; which members mean something depends on type, as noted beside each. name
    // views the descriptor's key text, which lasts for the whole run, and not the parser's
    // temporary string.
    struct Frame {
        explicit Frame(FrameType type) : type(type) {}
        FrameType type;
        const RecordDesc* record = nullptr;     // Record
        void* target = nullptr;                 // Record: the record; List, Array: the field
        const FieldDesc* field = nullptr;       // List, Array: the field
        const FieldDesc* pending = nullptr;     // Record: the field of the last key, if known
        std::string_view name;                  // how the parent calls this value
        size_t index = 0;                       // List: entries so far; Array: values so far
        size_t depth = 0;                       // Skip: nesting below the skipped value
        bool bad = false;                       // Array: a value of the wrong type was seen
        double values[8] = {};                  // Array: the values, kept until the array ends
    };

    // Paths for messages, such as "blocks[3].position": the frames below the top, then a key
    // or an element index.
    std::string FramesPath(size_t count) const {
        std::string text;
        // Frame 0 is the root and has no name. While the fourth element of a list is open, the
        // list's index is already 4, so index - 1 gives 3. The frames root, blocks, element and
        // position thus become "blocks[3].position".
        for (size_t i = 1; i < count; ++i) {
            const Frame& up = frames_[i - 1];
            if (up.type == FrameType::List) {
                text += "[" + std::to_string(up.index - 1) + "]";
                continue;
            }
            if (!text.empty())
                text += '.';
            text += frames_[i].name;
        }
        return text;
    }
    std::string KeyPath(std::string_view key) const {
        std::string text = FramesPath(frames_.size());
        if (!text.empty())
            text += '.';
        text += key;
        return text;
    }
    std::string ElementPath(size_t index) const {
        return FramesPath(frames_.size()) + "[" + std::to_string(index) + "]";
    }

    static const char* TokenText(Token token) {
        switch (token) {
        case Token::Null: return "null";
        case Token::Bool: return "a boolean";
        case Token::Integer: return "an integer";
        case Token::Float: return "a number with a fraction";
        case Token::String: return "a string";
        }
        return "a value";
    }

    static const char* Expected(Kind kind) {
        switch (kind) {
        case Kind::Int: return "an integer";
        case Kind::Float: return "a number";
        case Kind::Bool: return "true or false";
        case Kind::IntArray: return "an array of integers";
        case Kind::FloatArray: return "an array of numbers";
        case Kind::Record: return "an object";
        case Kind::RecordList: return "an array of objects";
        }
        return "another value";
    }

    // Returns false, ending the read, when the key is the record's main key.
    bool WrongType(const FieldDesc& f, const char* found) {
        const std::string where = KeyPath(f.name);
        // A frame count of 1 means the key sits directly in the root object. For ObjectStorage,
        // {"blocks": 5} therefore fails with an error, while a wrong type on another key is only
        // noted.
        if (f.main && frames_.size() == 1) {
            error_ = "\"" + where + "\" holds " + found + ", not " + Expected(f.kind);
            return false;
        }
        problems_.Add("\"" + where + "\" holds " + found + ", not " + Expected(f.kind) + "; keeping the default");
        return true;
    }

    // A number that fits an int field: an integer in range, or a whole floating value in range.
    static bool AsInt(Token token, long double integer, double real, int& out) {
        long double v = token == Token::Integer ? integer : static_cast<long double>(real);
        if (token != Token::Integer && token != Token::Float)
            return false;
        // The tests come before the cast because converting an out-of-range value to int is
        // undefined. 3.0 gives 3, while 3.5 fails on floor and 3000000000 on INT_MAX; out is
        // untouched on failure.
        if (!std::isfinite(static_cast<double>(v)) || v != std::floor(v) || v < INT_MIN || v > INT_MAX)
            return false;
        out = static_cast<int>(v);
        return true;
    }
    static bool AsFloat(Token token, long double integer, double real, float& out) {
        if (token != Token::Integer && token != Token::Float)
            return false;
        float f = static_cast<float>(token == Token::Integer ? integer : static_cast<long double>(real));
        // A double may be finite and still too large for a float: 1e39 turns infinite in the cast
        // and is refused, leaving out alone.
        if (!std::isfinite(f))
            return false;
        out = f;
        return true;
    }

    bool Integer(long double value) { return Scalar(Token::Integer, value, 0); }

    // Handles every value that is not a container, according to what encloses it. integer carries
    // the number for Token::Integer and 0 or 1 for Token::Bool, real carries it for Token::Float,
    // and the other tokens use neither.
    bool Scalar(Token token, long double integer, double real) {
        if (frames_.empty()) {
            error_ = "the file holds no JSON object";
            return false;
        }
        Frame& top = frames_.back();
        switch (top.type) {
        case FrameType::Skip:
            return true;
        case FrameType::List:
            // A list takes only objects, so even a null entry is reported and dropped. It is still
            // counted, which keeps the indexes in later messages equal to positions in the text.
            problems_.Add("\"" + ElementPath(top.index) + "\" holds " + TokenText(token) + ", not an object; entry skipped");
            ++top.index;
            return true;
        case FrameType::Array: {
            // Values past the field's length are counted without being stored, so values never
            // overflows and FinishArray can report the real number. A null within that length sets
            // bad, unlike a null given for a whole field.
            if (top.index < top.field->count) {
                int i = 0;
                float f = 0;
                if (top.field->kind == Kind::IntArray && AsInt(token, integer, real, i))
                    top.values[top.index] = i;
                else if (top.field->kind == Kind::FloatArray && AsFloat(token, integer, real, f))
                    top.values[top.index] = f;
                else
                    top.bad = true;
            }
            ++top.index;
            return true;
        }
        case FrameType::Record:
            break;
        }
        const FieldDesc* f = top.pending;
        top.pending = nullptr;
        if (!f)
            return true;   // an unknown key
        void* field = f->at(top.target);
        bool taken = false;
        switch (f->kind) {
        case Kind::Int: taken = AsInt(token, integer, real, *static_cast<int*>(field)); break;
        case Kind::Float: taken = AsFloat(token, integer, real, *static_cast<float*>(field)); break;
        case Kind::Bool:
            if (token == Token::Bool) {
                *static_cast<bool*>(field) = integer != 0;
                taken = true;
            }
            break;
        default:
            break;
        }
        // null stands for an absent value: the default stays, and nothing is wrong with that.
        if (token == Token::Null)
            taken = true;
        if (!taken)
            return WrongType(*f, TokenText(token));
        return true;
    }

    // Pushes a frame for the new container, deepens the current Skip, or refuses the text. top is
    // a reference into frames_, so each change to it has to come before push_back, which may move
    // the frames.
    bool Open(bool object) {
        if (frames_.empty()) {
            if (!object || rootSeen_) {
                error_ = "the file holds no JSON object";
                return false;
            }
            rootSeen_ = true;
            Frame root(FrameType::Record);
            root.record = &root_;
            root.target = target_;
            frames_.push_back(root);
            return true;
        }
        Frame& top = frames_.back();
        const char* found = object ? "an object" : "an array";
        switch (top.type) {
        case FrameType::Skip:
            ++top.depth;
            return true;
        case FrameType::Array:
            top.bad = true;
            ++top.index;
            return Skip();
        case FrameType::List: {
            if (!object) {
                problems_.Add("\"" + ElementPath(top.index) + "\" holds an array, not an object; entry skipped");
                ++top.index;
                return Skip();
            }
            // Entries skipped earlier count too. With the limit at 1000000, an object at index
            // 1000000, the 1000001st entry, is refused, and that ends the whole read.
            if (top.index >= SaveJson::kMaxListEntries) {
                error_ = "\"" + FramesPath(frames_.size()) + "\" holds more than " + std::to_string(SaveJson::kMaxListEntries) + " entries";
                return false;
            }
            Frame element(FrameType::Record);
            element.record = top.field->sub;
            // The address stays good while this element is open: the next append to the same list
            // can only come after its frame is popped.
            element.target = top.field->append(top.target);
            ++top.index;
            frames_.push_back(element);
            return true;
        }
        case FrameType::Record:
            break;
        }
        const FieldDesc* f = top.pending;
        top.pending = nullptr;
        if (!f)
            return Skip();
        void* field = f->at(top.target);
        if (object && f->kind == Kind::Record) {
            Frame nested(FrameType::Record);
            nested.record = f->sub;
            nested.target = field;
            nested.name = f->name;
            frames_.push_back(nested);
            return true;
        }
        if (!object && (f->kind == Kind::IntArray || f->kind == Kind::FloatArray || f->kind == Kind::RecordList)) {
            Frame list(f->kind == Kind::RecordList ? FrameType::List : FrameType::Array);
            list.field = f;
            list.target = field;
            list.name = f->name;
            // A key given twice is read as its last value, as for every other key.
            if (f->kind == Kind::RecordList)
                f->clear(field);
            frames_.push_back(list);
            return true;
        }
        if (!WrongType(*f, found))
            return false;
        return Skip();
    }

    // A skipped subtree takes one frame however deep it is. For an unknown key holding [[1]],
    // depth starts at 1, goes to 2 at the inner bracket and back to 1 when that closes; at 0 Close
    // pops the frame.
    bool Skip() {
        Frame skip(FrameType::Skip);
        skip.depth = 1;
        frames_.push_back(skip);
        return true;
    }

    bool Close() {
        Frame& top = frames_.back();
        if (top.type == FrameType::Skip && --top.depth > 0)
            return true;
        if (top.type == FrameType::Array)
            FinishArray(top);
        frames_.pop_back();
        return true;
    }

    // Copies the values only when the array is complete and of the right type, so a faulty one
    // never leaves the field half overwritten. For a field of 3, a text with 2 values ends with
    // index 2 and is reported. Must run before the frame is popped, as the path needs it.
    void FinishArray(const Frame& array) {
        const FieldDesc& f = *array.field;
        if (array.bad || array.index != f.count) {
            // The array frame is still on the stack, so the path ends with the key.
            std::string where = FramesPath(frames_.size());
            if (array.bad)
                problems_.Add("\"" + where + "\" holds a value that is not " +
                              (f.kind == Kind::IntArray ? "an integer" : "a number") + "; keeping the default");
            else
                problems_.Add("\"" + where + "\" holds " + std::to_string(array.index) + " values, not " +
                              std::to_string(f.count) + "; keeping the default");
            return;
        }
        // A double holds every 32-bit int and every float exactly, so keeping both kinds in values
        // loses nothing.
        for (size_t i = 0; i < f.count; ++i) {
            if (f.kind == Kind::IntArray)
                static_cast<int*>(array.target)[i] = static_cast<int>(array.values[i]);
            else
                static_cast<float*>(array.target)[i] = static_cast<float>(array.values[i]);
        }
    }

    const RecordDesc& root_;
    void* target_;
    SaveProblems& problems_;
    std::vector<Frame> frames_;
    bool rootSeen_ = false;
    std::string error_;
};

template <class T>
bool Read(std::string_view text, T& out, SaveProblems& problems, std::string* error) {
    // JSON text never holds a raw NUL, and the parser would take one for the end of the text.
    if (std::memchr(text.data(), '\0', text.size())) {
        if (error)
            *error = "the text holds a NUL byte";
        return false;
    }
    T record;   // filled apart from `out`, which changes only when the whole text is good
    // Collected apart from the caller's list, so a refused text adds nothing to problems and
    // reports its reason through error alone.
    SaveProblems found;
    Reader reader(Describe<T>(), &record, found);
    bool ok = json::sax_parse(text.begin(), text.end(), &reader);
    if (!ok) {
        if (error)
            *error = reader.error().empty() ? "the text is not JSON" : reader.error();
        return false;
    }
    out = std::move(record);
    // Problems from earlier reads stay in front, and the limit covers both. With 10 lines there
    // and 9 found, lines ends at 16 while count rises by 9.
    for (std::string& line : found.lines)
        if (problems.lines.size() < SaveProblems::kKeptLines)
            problems.lines.push_back(std::move(line));
    problems.count += found.count;
    return true;
}

}  // namespace

std::string SaveJson::FormatFloat(double value) {
    std::string out;
    AppendFloat(out, value);
    return out;
}

void SaveJson::AppendFloat(std::string& out, double value) {
    // printf's %.15G: 15 significant digits, trailing zeros dropped, exponent from 1E15 and
    // below 1E-4, written with a capital E so that ".0" is never added to an exponent.
    char buffer[40];
    // A float needs at most 9 significant digits to survive a round trip, so 15 lose nothing for
    // record fields. The longest finite result is well below the buffer's 40 characters.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    bool fraction = false;
    for (char* p = buffer; p != result.ptr; ++p) {
        if (*p == 'e') {
            *p = 'E';
            fraction = true;
        } else if (*p == '.' || *p == 'E') {
            fraction = true;
        }
    }
    out.append(buffer, result.ptr);
    if (!fraction)
        out += ".0";
}

std::string SaveJson::ToJson(const PlayerStats& record, SaveProblems* problems) { return Write(record, problems); }
std::string SaveJson::ToJson(const ObjectStorage& record, SaveProblems* problems) {
    std::string out;
    // Room for about 160 characters a block, so 100 blocks reserve 16032 up front. A low estimate
    // costs only extra allocations, since the string grows as needed.
    out.reserve(32 + record.blocks.size() * 160);
    Writer(out, problems).Record(Describe<ObjectStorage>(), &record, Describe<ObjectStorage>().defaults, nullptr);
    return out;
}
std::string SaveJson::ToJson(const IslandObjectStorage& record, SaveProblems* problems) {
    std::string out;
    out.reserve(32 + record.blocks.size() * 160);
    Writer(out, problems).Record(Describe<IslandObjectStorage>(), &record, Describe<IslandObjectStorage>().defaults, nullptr);
    return out;
}
std::string SaveJson::ToJson(const ObjectTransform& record, SaveProblems* problems) { return Write(record, problems); }
std::string SaveJson::ToJson(const UnitTransform& record, SaveProblems* problems) { return Write(record, problems); }
std::string SaveJson::ToJson(const InventoryItem& record, SaveProblems* problems) { return Write(record, problems); }

// The overloads differ only in the record type, which selects the table; Read does the work. A new
// record type needs a Describe specialisation and its own ToJson and FromJson overloads.
bool SaveJson::FromJson(std::string_view text, PlayerStats& out, SaveProblems& problems, std::string* error) {
    return Read(text, out, problems, error);
}
bool SaveJson::FromJson(std::string_view text, ObjectStorage& out, SaveProblems& problems, std::string* error) {
    return Read(text, out, problems, error);
}
bool SaveJson::FromJson(std::string_view text, IslandObjectStorage& out, SaveProblems& problems, std::string* error) {
    return Read(text, out, problems, error);
}
bool SaveJson::FromJson(std::string_view text, ObjectTransform& out, SaveProblems& problems, std::string* error) {
    return Read(text, out, problems, error);
}
bool SaveJson::FromJson(std::string_view text, UnitTransform& out, SaveProblems& problems, std::string* error) {
    return Read(text, out, problems, error);
}
bool SaveJson::FromJson(std::string_view text, InventoryItem& out, SaveProblems& problems, std::string* error) {
    return Read(text, out, problems, error);
}
