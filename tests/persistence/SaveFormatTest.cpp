// The save files' JSON text: exact output, float texts, defaults, missing, unknown and
// wrong-type keys, and text that cannot be a record at all.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "persistence/SaveJson.h"

namespace {

// Parses text into a record that starts from the defaults. Reports go into the caller's
// SaveProblems when one is given, otherwise into a local that is dropped. A refused text fails the
// calling test here but does not stop it, so the caller still gets a record to compare.
PlayerStats ReadStats(const std::string& text, SaveProblems* problems = nullptr) {
    PlayerStats stats;
    SaveProblems local;
    std::string error;
    EXPECT_TRUE(SaveJson::FromJson(text, stats, problems ? *problems : local, &error)) << text << ": " << error;
    return stats;
}

}  // namespace

// FormatFloat takes a double, so a float is widened first and its stored value shows: 0.3f gives
// 0.300000011920929. The double 0.1 + 0.2 differs from 0.3 only beyond the fifteenth digit, so it
// comes out as 0.3.
TEST(SaveFormat, FloatTextsHaveFifteenDigitsACapitalEAndAFullStop) {
    struct Case {
        double value;
        const char* text;
    };
    // The rows sit on both sides of the switch to exponent form. 0.0001 stays plain while 1e-05
    // becomes 1E-05; 1e14 has fifteen digits and is written out, while 1e15 would need sixteen and
    // becomes 1E+15. 16777217 has no float of its own, so the float literal already holds
    // 16777216.
    const Case cases[] = {
        {static_cast<double>(0.3f), "0.300000011920929"},
        {100.0, "100.0"},
        {7.5, "7.5"},
        {static_cast<double>(55.5f), "55.5"},
        {0.0, "0.0"},
        {-0.0, "-0.0"},
        {-2.0, "-2.0"},
        {1e-05, "1E-05"},
        {static_cast<double>(1e-05f), "9.99999974737875E-06"},
        {0.0001, "0.0001"},
        {123456789012345678.0, "1.23456789012346E+17"},
        {1e15, "1E+15"},
        {1e14, "100000000000000.0"},
        {static_cast<double>(std::numeric_limits<float>::max()), "3.40282346638529E+38"},
        {static_cast<double>(std::numeric_limits<float>::denorm_min()), "1.40129846432482E-45"},
        {static_cast<double>(16777217.0f), "16777216.0"},
        {0.1 + 0.2, "0.3"},
    };
    for (const Case& c : cases) {
        std::string text = SaveJson::FormatFloat(c.value);
        EXPECT_EQ(text, c.text) << "for " << c.value;
        // Every text must be a JSON number that reads back to the same float.
        auto parsed = nlohmann::json::parse(text, nullptr, false);
        // The parser would take "100" for an integer; the ".0" or the exponent is what makes it a
        // floating number.
        ASSERT_TRUE(parsed.is_number_float()) << text;
        // Compared as floats because fifteen digits do not bring back every double:
        // 123456789012345678 returns as 123456789012346000, which still narrows to the same float.
        EXPECT_EQ(static_cast<float>(parsed.get<double>()), static_cast<float>(c.value)) << text;
    }
}

// The same rule as printf's "%.15G" followed by ".0" where the text has neither '.' nor 'E',
// checked over floats of every magnitude.
TEST(SaveFormat, FloatTextsMatchTheGeneralFormatForAnyFloat) {
    // The fixed seed repeats the same sequence on each run with the same library, so a failure can
    // be reproduced. Drawing bit patterns rather than values gives tiny and huge exponents the
    // same chance as ordinary ones.
    std::mt19937 random(7);
    std::uniform_int_distribution<uint32_t> bits;
    int checked = 0;
    // Only finite floats are counted, so 20000 comparisons are really made however many patterns
    // are skipped.
    while (checked < 20000) {
        uint32_t pattern = bits(random);
        float f = 0;
        std::memcpy(&f, &pattern, sizeof f);
        // NaN and infinity have no JSON text. printf would give "NAN" or "INF", and the rule below
        // would add ".0" to them.
        if (!std::isfinite(f))
            continue;
        char expected[64];
        std::snprintf(expected, sizeof expected, "%.15G", static_cast<double>(f));
        std::string want = expected;
        // "-2" has neither mark and becomes "-2.0"; "1E+15" has its E and stays as it is.
        if (want.find('.') == std::string::npos && want.find('E') == std::string::npos)
            want += ".0";
        ASSERT_EQ(SaveJson::FormatFloat(f), want) << "bits " << pattern;
        ++checked;
    }
}

// The comparison covers the order of the keys and the absence of spaces as well as the values. A
// new field, a moved one or a changed default therefore has to be changed here too.
TEST(SaveFormat, ADefaultPlayerRecordIsWrittenExactly) {
    EXPECT_EQ(SaveJson::ToJson(PlayerStats{}),
              "{\"quest\":0,\"note\":0,\"foodSatiety\":100.0,\"waterSatiety\":100.0,\"health\":100.0,\"coins\":0,"
              "\"inventoryItemsCount\":10,\"day\":1,\"time\":[7,0],\"fieldOfView\":60.0,\"isFirstPlay\":true,"
              "\"isRespawning\":true,\"location\":-1,\"inventory\":[],\"hotBar\":[-1,-1,-1,-1,-1],\"noteSeed\":0}");
}

// The constructor takes id, position, rotation, parent id and parent transform, but the text puts
// parentId and parentTransform before the block's own position and rotation. Whole components
// still get their ".0", as in [1.0,0.0,0.0].
TEST(SaveFormat, OneBlockIsAnObjectWithItsTransformAndItsBuildingRoot) {
    ObjectStorage storage;
    storage.blocks.emplace_back(3, engine::Vector3{0.3f, 0.5f, -2.0f}, engine::Vector3{0, 0, 0}, 1,
                                UnitTransform({1, 0, 0}, {0, 90, 0}));
    EXPECT_EQ(SaveJson::ToJson(storage),
              "{\"blocks\":[{\"id\":3,\"parentId\":1,\"parentTransform\":{\"position\":[1.0,0.0,0.0],"
              "\"rotation\":[0.0,90.0,0.0]},\"position\":[0.300000011920929,0.5,-2.0],\"rotation\":[0.0,0.0,0.0]}]}");
    IslandObjectStorage island;
    island.blocks = storage.blocks;
    // Both storage types must give the same text for the same blocks, so a change to the block
    // format has to reach both.
    EXPECT_EQ(SaveJson::ToJson(island), SaveJson::ToJson(storage));
}

TEST(SaveFormat, HealthIsWrittenAsTheNumberWithAFullStop) {
    PlayerStats stats;
    stats.health = 55.5f;
    // The comma in the searched text marks the end of the number, so 55.5 followed by more digits
    // would not match.
    EXPECT_NE(SaveJson::ToJson(stats).find("\"health\":55.5,"), std::string::npos);
    stats.health = 100.0f;
    EXPECT_NE(SaveJson::ToJson(stats).find("\"health\":100.0,"), std::string::npos);
}

// A value lost in writing or reading would come back as its default, so the values set here all
// differ from the defaults. A new field needs a non-default value here to be covered.
TEST(SaveFormat, EveryFieldSurvivesARoundTrip) {
    PlayerStats stats;
    stats.quest = 12;
    stats.note = 3;
    stats.foodSatiety = 0.3f;
    stats.waterSatiety = 1e-05f;
    stats.health = 17.25f;
    stats.coins = 2147483647;
    stats.inventoryItemsCount = 25;
    stats.day = 40;
    stats.time = {23, 59};
    stats.fieldOfView = 75.5f;
    stats.isFirstPlay = false;
    stats.isRespawning = false;
    stats.location = 4;
    // The last count is the lowest int, written as a subtraction because 2147483648 by itself does
    // not fit an int. Together with the coins above, both ends of the int range make the trip.
    stats.inventory = {{1, 20}, {7, 1}, {-3, -2147483647 - 1}};
    stats.hotBar = {1, -1, 7, -1, 3};
    SaveProblems problems;
    EXPECT_EQ(ReadStats(SaveJson::ToJson(stats), &problems), stats);
    EXPECT_TRUE(problems.empty());

    ObjectStorage storage;
    // The factors give fractions with no exact binary form, and values small and large enough for
    // exponent form, such as 3.3e-7 and 1e20. The comparison below is on the records, not on
    // rounded text.
    for (int i = 0; i < 50; ++i)
        storage.blocks.emplace_back(i, engine::Vector3{i * 0.1f, -i * 1.7f, 3.3e-7f * i}, engine::Vector3{0, i * 7.3f, 359.99f},
                                    i % 4, UnitTransform({i * 2.5f, 0, 1e20f}, {0, 0, -45}));
    ObjectStorage back;
    ASSERT_TRUE(SaveJson::FromJson(SaveJson::ToJson(storage), back, problems));
    EXPECT_EQ(back, storage);
}

// Reading starts from the defaults and overwrites only what the text has.
TEST(SaveFormat, MissingKeysKeepDefaultsAndUnknownKeysAreSkipped) {
    struct Case {
        const char* text;
        PlayerStats expected;
    };
    // Builds an expected record from the defaults plus one change, so a row names only the fields
    // its text should alter.
    auto with = [](auto change) {
        PlayerStats s;
        change(s);
        return s;
    };
    // Only keys at their proper level count: the quest 99 inside "extra" and the 7 inside "more"
    // must not replace the outer 3. The last row starts with a UTF-8 byte order mark, which is
    // skipped.
    const Case cases[] = {
        {"{}", PlayerStats{}},
        {"{\"quest\":2,\"note\":1,\"day\":9}", with([](PlayerStats& s) { s.quest = 2; s.note = 1; s.day = 9; })},
        // A record without hotBar reads back with five empty slots.
        {"{\"quest\":5,\"inventory\":[{\"id\":2,\"count\":4}]}",
         with([](PlayerStats& s) { s.quest = 5; s.inventory = {{2, 4}}; })},
        // Floats accept numbers with or without a fraction.
        {"{\"health\":55,\"foodSatiety\":0.5,\"waterSatiety\":1E2}",
         with([](PlayerStats& s) { s.health = 55; s.foodSatiety = 0.5f; s.waterSatiety = 100; })},
        // Unknown keys, whatever they hold, are walked over.
        {"{\"extra\":{\"a\":[1,{\"b\":[[[]]]}],\"quest\":99},\"quest\":3,\"more\":[{\"quest\":7}],\"s\":\"x\",\"n\":null}",
         with([](PlayerStats& s) { s.quest = 3; })},
        // An inventory entry keeps defaults for its own missing keys.
        {"{\"inventory\":[{\"id\":5},{\"count\":2},{}]}",
         with([](PlayerStats& s) { s.inventory = {{5, 0}, {0, 2}, {0, 0}}; })},
        // A key given twice counts as its last value; lists are replaced, not appended to.
        {"{\"quest\":1,\"quest\":2,\"inventory\":[{\"id\":1}],\"inventory\":[{\"id\":2}]}",
         with([](PlayerStats& s) { s.quest = 2; s.inventory = {{2, 0}}; })},
        // Whole floating values are taken for ints; null keeps the default quietly.
        {"{\"coins\":4.0,\"location\":null,\"inventory\":null}", with([](PlayerStats& s) { s.coins = 4; })},
        {"\xEF\xBB\xBF{\"quest\":8}", with([](PlayerStats& s) { s.quest = 8; })},
    };
    for (const Case& c : cases) {
        SaveProblems problems;
        EXPECT_EQ(ReadStats(c.text, &problems), c.expected) << c.text;
        // Absent keys, unknown keys and nulls are normal input, so none of them may add a report.
        EXPECT_TRUE(problems.empty()) << c.text << ": " << (problems.lines.empty() ? "" : problems.lines[0]);
    }
}

// A key of the wrong type keeps its default and is reported; the rest of the text still counts.
TEST(SaveFormat, WrongTypesKeepTheirDefaultsAndTheRestIsRead) {
    struct Case {
        const char* member;      // the key's text inside {"quest":4, ... ,"day":6}
        const char* reported;    // the path named in the report
        PlayerStats expected;    // quest 4 and day 6 on top of these
    };
    auto with = [](auto change) {
        PlayerStats s;
        change(s);
        return s;
    };
    // 3.5 is not whole, 1e10 and -2147483649 lie outside int, and 1e39 is above the largest float,
    // about 3.4e38. Fixed-size lists fall back as a whole: [1,2,3,4,5.5] leaves all five slots at
    // -1. The inventory instead drops only entries that are not objects, and an object with a bad
    // id keeps its count, giving {0, 3}.
    const Case cases[] = {
        {"\"coins\":\"3\"", "coins", PlayerStats{}},
        {"\"coins\":3.5", "coins", PlayerStats{}},
        {"\"coins\":1e10", "coins", PlayerStats{}},
        {"\"coins\":-2147483649", "coins", PlayerStats{}},
        {"\"health\":true", "health", PlayerStats{}},
        {"\"health\":1e39", "health", PlayerStats{}},
        {"\"health\":[1]", "health", PlayerStats{}},
        {"\"isFirstPlay\":0", "isFirstPlay", PlayerStats{}},
        {"\"isRespawning\":\"false\"", "isRespawning", PlayerStats{}},
        {"\"time\":[7]", "time", PlayerStats{}},
        {"\"time\":[1,2,3]", "time", PlayerStats{}},
        {"\"time\":[7,\"x\"]", "time", PlayerStats{}},
        {"\"time\":[7,[0]]", "time", PlayerStats{}},
        {"\"hotBar\":{}", "hotBar", PlayerStats{}},
        {"\"hotBar\":[1,2,3,4,5.5]", "hotBar", PlayerStats{}},
        {"\"inventory\":{\"id\":1}", "inventory", PlayerStats{}},
        {"\"inventory\":[{\"id\":1,\"count\":2},5,{\"id\":\"x\",\"count\":3}]", "inventory[1]",
         with([](PlayerStats& s) { s.inventory = {{1, 2}, {0, 3}}; })},
        {"\"inventory\":[[1,2],{\"id\":9,\"count\":1}]", "inventory[0]",
         with([](PlayerStats& s) { s.inventory = {{9, 1}}; })},
    };
    for (const Case& c : cases) {
        // The bad member stands between two good ones, so day 6 is read only if the reader carries
        // on correctly after it.
        std::string text = std::string("{\"quest\":4,") + c.member + ",\"day\":6}";
        SaveProblems problems;
        PlayerStats expected = c.expected;
        expected.quest = 4;
        expected.day = 6;
        EXPECT_EQ(ReadStats(text, &problems), expected) << text;
        ASSERT_FALSE(problems.empty()) << text;
        // The quotes are part of the search, so a report for "inventory[1].id" would not pass for
        // "inventory[1]". The index is the entry's place in the text, not in the list that was
        // read.
        EXPECT_NE(problems.lines[0].find(std::string("\"") + c.reported + "\""), std::string::npos)
            << text << ": " << problems.lines[0];
    }
}

// The first block lacks most keys and adds no report. In the second, one bad component sends the
// whole rotation back to its default, and a position of two numbers is refused for its length.
// Reports come in the order of the text, so the rotation is first.
TEST(SaveFormat, ProblemsDeepInsideBlocksNameTheirPlace) {
    const std::string text =
        "{\"blocks\":[{\"id\":1},{\"id\":2,\"parentTransform\":{\"rotation\":[0,\"y\",0]},\"position\":[1,2]}]}";
    ObjectStorage storage;
    SaveProblems problems;
    ASSERT_TRUE(SaveJson::FromJson(text, storage, problems));
    ASSERT_EQ(storage.blocks.size(), 2u);
    EXPECT_EQ(storage.blocks[1].id, 2);
    EXPECT_EQ(storage.blocks[1].parentTransform, UnitTransform{});
    ASSERT_EQ(problems.count, 2u);
    EXPECT_NE(problems.lines[0].find("\"blocks[1].parentTransform.rotation\""), std::string::npos) << problems.lines[0];
    EXPECT_NE(problems.lines[1].find("\"blocks[1].position\""), std::string::npos) << problems.lines[1];
}

// Each string in the list is one wrong entry and one report. The count runs on to 100 while the
// kept lines stop at kKeptLines, and the record is still accepted.
TEST(SaveFormat, ManyProblemsAreCountedButOnlyTheFirstFewKept) {
    std::string text = "{\"inventory\":[";
    for (int i = 0; i < 100; ++i)
        text += (i ? ",\"x\"" : "\"x\"");
    text += "]}";
    SaveProblems problems;
    ReadStats(text, &problems);
    EXPECT_EQ(problems.count, 100u);
    EXPECT_EQ(problems.lines.size(), SaveProblems::kKeptLines);
}

// Health falls back to 100 and fieldOfView to 60, their own defaults rather than zero, which is
// why the text equals that of an untouched record.
TEST(SaveFormat, NonFiniteFloatsAreWrittenAsTheirDefaults) {
    PlayerStats stats;
    stats.health = std::numeric_limits<float>::quiet_NaN();
    stats.fieldOfView = std::numeric_limits<float>::infinity();
    SaveProblems problems;
    std::string text = SaveJson::ToJson(stats, &problems);
    EXPECT_EQ(text, SaveJson::ToJson(PlayerStats{}));
    ASSERT_EQ(problems.count, 2u);
    EXPECT_NE(problems.lines[0].find("\"health\""), std::string::npos);
    EXPECT_NE(problems.lines[1].find("\"fieldOfView\""), std::string::npos);

    ObjectStorage storage;
    storage.blocks.emplace_back(1, engine::Vector3{-std::numeric_limits<float>::infinity(), 2, 3}, engine::Vector3{0, 0, 0}, 0,
                                UnitTransform{});
    problems = {};
    text = SaveJson::ToJson(storage, &problems);
    // Writing replaces only the bad component: the infinite x becomes 0.0 while 2 and 3 stay.
    // Reading differs, as a bad component there costs the whole list.
    EXPECT_NE(text.find("\"position\":[0.0,2.0,3.0]"), std::string::npos) << text;
    ASSERT_EQ(problems.count, 1u);
    EXPECT_NE(problems.lines[0].find("\"blocks[0].position[0]\""), std::string::npos) << problems.lines[0];
}

// Text that is not one JSON object is refused as a whole and leaves the target untouched.
TEST(SaveFormat, TextThatIsNoObjectIsRefused) {
    // Opening brackets with no closing ones: the text must be refused with an error, and a reader
    // that called itself once per bracket could run out of stack first.
    const std::string deep(200000, '[');
    // 1e400 is too large even for a double and refuses the text, unlike 1e39, which costs only its
    // own key. The explicit length 12 keeps the zero byte after the eleven characters of the
    // object; without it the string would end there and be valid.
    const std::string cases[] = {
        "",
        "   ",
        "[]",
        "5",
        "\"text\"",
        "null",
        "{",
        "{\"quest\":1",
        "{\"quest\":1,}",
        "{\"quest\":}",
        "{\"health\":1e400}",
        "{}{}",
        "{} x",
        "garbage",
        std::string("{\"quest\":1}\0", 12),
        "{\"a\":\"\xff\"}",
        deep,
        "{\"x\":" + deep,
    };
    for (const std::string& text : cases) {
        PlayerStats stats;
        // 77 is neither the default nor a value in the texts, so both a reset and a partly applied
        // read would show. "{\"quest\":1," with a stray comma has a readable quest before the
        // error, and even that must not reach the target.
        stats.quest = 77;
        SaveProblems problems;
        std::string error;
        EXPECT_FALSE(SaveJson::FromJson(text, stats, problems, &error)) << text.substr(0, 40);
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(stats.quest, 77);
    }
}

// The brackets balance here, so depth alone is no reason to refuse, and the quest after them must
// still be found.
TEST(SaveFormat, DeeplyNestedValuesUnderUnknownKeysAreWalkedOver) {
    std::string text = "{\"x\":" + std::string(100000, '[') + std::string(100000, ']') + ",\"quest\":6}";
    EXPECT_EQ(ReadStats(text).quest, 6);
}

TEST(SaveFormat, TooLongListsAreRefused) {
    std::string text = "{\"blocks\":[";
    text.reserve(SaveJson::kMaxListEntries * 3 + 32);
    // The <= makes one entry more than the limit. The list is refused as a whole, not cut to the
    // permitted length.
    for (size_t i = 0; i <= SaveJson::kMaxListEntries; ++i)
        text += i ? ",{}" : "{}";
    text += "]}";
    ObjectStorage storage;
    SaveProblems problems;
    std::string error;
    EXPECT_FALSE(SaveJson::FromJson(text, storage, problems, &error));
    EXPECT_NE(error.find("blocks"), std::string::npos) << error;
}

// "blocks" is the whole of an object file: the wrong type there refuses the text, while the
// wrong type deeper down (or a null, which stands for an absent list) is read as before.
TEST(SaveFormat, ObjectFilesWhoseBlocksHoldTheWrongTypeAreRefused) {
    // The blocks column is the size expected after an accepted read; refused rows are checked
    // against the three blocks put in beforehand.
    struct Case {
        const char* text;
        bool accepted;
        size_t blocks;
    };
    // In the row with "other", the inner "blocks" lies under an unknown key and refuses nothing,
    // and of the two outer entries [1] is dropped, leaving one block. A block with a wrong
    // position is still kept.
    const Case cases[] = {
        {"{\"blocks\":{\"a\":1}}", false, 0},
        {"{\"blocks\":{}}", false, 0},
        {"{\"blocks\":5}", false, 0},
        {"{\"blocks\":\"x\"}", false, 0},
        {"{\"blocks\":false}", false, 0},
        {"{\"other\":{\"blocks\":5},\"blocks\":[[1],{\"id\":1}]}", true, 1},
        {"{\"blocks\":[{\"id\":1,\"position\":{}}]}", true, 1},
        {"{\"blocks\":null}", true, 0},
        {"{}", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ObjectStorage storage;
        // Three blocks beforehand tell the outcomes apart: a refusal leaves three, while even "{}"
        // empties the list, because an accepted read does not merge with what the target held.
        storage.blocks.resize(3);
        IslandObjectStorage island;
        island.blocks.resize(3);
        SaveProblems problems;
        std::string error;
        EXPECT_EQ(SaveJson::FromJson(c.text, storage, problems, &error), c.accepted);
        EXPECT_EQ(SaveJson::FromJson(c.text, island, problems, &error), c.accepted);
        EXPECT_EQ(storage.blocks.size(), c.accepted ? c.blocks : 3u);   // untouched when refused
        EXPECT_EQ(island.blocks.size(), c.accepted ? c.blocks : 3u);
        if (!c.accepted) {
            EXPECT_NE(error.find("\"blocks\""), std::string::npos) << error;
        }
    }
}
