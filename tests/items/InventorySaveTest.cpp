// The enciphered inventory save: the cipher against the openssl tool, the tagged text and its
// strict reader, and the save system's test bar operations on a small inventory scene.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "content/items/InventoryUi.h"
#include "content/items/ItemContent.h"
#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/io/DataFolder.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "items/InventorySaveText.h"
#include "items/USecurity.h"
#include "items/UI_SaveSystem.h"
#include "tests/items/CommaLocale.h"
#include "tests/items/InventoryFixture.h"

using namespace engine;
using items_test::InventoryFixture;

namespace {

// The phrase a save system uses when no setting is stored. SaveScene clears the setting, so texts
// stored with this phrase can be read there.
const std::string kPhrase = UI_SaveSystem::kDefaultPassPhrase;

// Two lower-case digits per byte, high half first, because the result is compared as text with
// what the openssl tool prints. The byte 0xaf gives 10 and 15, so "af".
std::string Hex(const USecurity::Bytes& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (auto b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

// Runs a shell command built from fixed test values and returns what it printed.
std::string Shell(const std::string& command) {
    // Stays empty if the command cannot be started. The exit status is not looked at, so callers
    // judge a failure by the output.
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[512];
        while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
        ::pclose(pipe);
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    // Trailing line ends are gone by now, so a caller expecting one has to add it back.
    return out;
}

// The shell's own lookup exits with 0 only when the command is found.
bool HaveOpenssl() { return std::system("command -v openssl >/dev/null 2>&1") == 0; }

// An unknown id gets a stack limit of 0, which is how the reader is told that the id is not in the
// catalogue.
InventorySaveText::MaxStackOf Catalogue() {
    // Ids 0 to 9, stacks of 10 and a single-unit tool at 7.
    return [](int id) { return id >= 0 && id < 10 ? (id == 7 ? 1 : 10) : 0; };
}

}  // namespace

// --- The cipher ---

TEST(InventoryCipher, MatchesTheOpensslToolInBothDirections) {
    // Without the tool there is nothing to compare with, so the test is skipped and not failed.
    if (!HaveOpenssl()) GTEST_SKIP() << "the openssl command-line tool is not installed";
    const std::string text = "[ver]5.2[/ver]\n[force_ver]False[/force_ver]\n[items]\n12\n-1\n[/items]\n";
    const auto tmp = std::filesystem::temp_directory_path() / ("raft-cipher-" + std::to_string(::getpid()));
    std::filesystem::create_directories(tmp);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the tool reads it. Binary mode keeps the line ends as they are.
    std::ofstream(tmp / "plain.txt", std::ios::binary) << text;

    // The key material the tool derives: SHA-256 of the phrase, then PBKDF2-HMAC-SHA1.
    const std::string digest = Shell("printf %s '" + kPhrase + "' | openssl dgst -sha256 -hex | awk '{print $NF}'");
    EXPECT_EQ(digest, Hex(USecurity::PasswordBytes(kPhrase)));
    // Asks for 48 bytes, enough for a 32-byte key and a 16-byte initial vector. The tool prints
    // them as upper-case pairs joined by colons, and the two tr calls bring them into the form
    // that Hex uses.
    std::string derived = Shell("openssl kdf -keylen 48 -kdfopt digest:SHA1 -kdfopt hexpass:" + digest +
                              " -kdfopt hexsalt:" + Hex(USecurity::Bytes(std::begin(USecurity::kSalt), std::end(USecurity::kSalt))) +
                              " -kdfopt iter:1000 PBKDF2 | tr -d ':' | tr 'A-F' 'a-f'");
    // 48 bytes make 96 digits: the first 64 are the key and the other 32 the initial vector.
    // Stopping here matters, because taking a substring from position 64 of a shorter output would
    // throw.
    ASSERT_EQ(derived.size(), 96u) << derived;
    const std::string key = derived.substr(0, 64), iv = derived.substr(64);

    // Passing the key and vector directly keeps the tool from deriving its own from a password. -A
    // puts the Base64 on one line, as EncryptString does.
    const std::string tool = Shell("openssl enc -aes-256-cbc -K " + key + " -iv " + iv + " -a -A -in " + (tmp / "plain.txt").string());
    EXPECT_EQ(USecurity::EncryptString(text, kPhrase), tool);
    std::ofstream(tmp / "ours.b64", std::ios::binary) << USecurity::EncryptString(text, kPhrase) << "\n";
    // Shell strips the final line end that the plain text has, so it is added back before
    // comparing.
    EXPECT_EQ(Shell("openssl enc -d -aes-256-cbc -K " + key + " -iv " + iv + " -a -A -in " + (tmp / "ours.b64").string()) + "\n",
              text);
    EXPECT_EQ(USecurity::DecryptString(tool, kPhrase).value_or("<refused>"), text);
    std::filesystem::remove_all(tmp);
}

// The lengths sit around the 16-byte cipher block. Padding always adds at least one byte, so 15
// characters fill one block, 16 need a second, and even the empty text becomes a whole block. The
// accented text checks that multi-byte characters survive.
TEST(InventoryCipher, AnyTextComesBackUnderItsPhraseAndNotUnderAnother) {
    for (const std::string& text : {std::string(), std::string("x"), std::string(15, 'a'), std::string(16, 'b'),
                                   std::string("Kelp \xc3\xa9t\xc3\xa9 \xe2\x9c\x93\n-1\n"), std::string(5000, 'z')}) {
        const std::string stored = USecurity::EncryptString(text, kPhrase);
        // Base64 comes in groups of four characters, so any other length would mean missing
        // padding.
        EXPECT_EQ(stored.size() % 4, 0u);
        EXPECT_EQ(USecurity::DecryptString(stored, kPhrase).value_or("<refused>"), text);
        // The reason is an optional last argument; the successful call above leaves it out.
        std::string why;
        EXPECT_FALSE(USecurity::DecryptString(stored, "another phrase", &why).has_value()) << text.size();
        EXPECT_FALSE(why.empty());
    }
}

TEST(InventoryCipher, MalformedStoredTextsAreRefusedWithAReason) {
    // These 14 bytes pad to one 16-byte block, which is 24 characters in Base64. Cutting one off
    // leaves 23, which is no longer a multiple of four.
    const std::string good = USecurity::EncryptString("[ver]5.2[/ver]", kPhrase);
    const struct {
        const char* what;
        std::string stored;
    } cases[] = {
        {"empty", ""},
        {"not whole groups", good.substr(0, good.size() - 1)},
        {"a character outside the alphabet", "ab$d" + good},
        {"a line break inside", good.substr(0, 4) + "\n" + good.substr(4, good.size() - 5)},
        {"padding in the middle", "QQ==" + good},
        {"padding only", "===="},
        {"not whole cipher blocks", USecurity::ToBase64({1, 2, 3, 4, 5})},
        {"a block short", USecurity::ToBase64(USecurity::FromBase64(good).value()).substr(0, good.size() - 24)},
        {"not UTF-8 once deciphered", USecurity::ToBase64(USecurity::AES_Encrypt({0xff, 0xfe, 0x41}, USecurity::PasswordBytes(kPhrase)))},
    };
    // The last case is enciphered correctly under the right phrase, so it passes the Base64 and
    // cipher steps and is refused only because 0xff cannot occur in UTF-8. The five-byte case is
    // sound Base64 but no multiple of the block size.
    for (const auto& c : cases) {
        std::string why;
        EXPECT_FALSE(USecurity::DecryptString(c.stored, kPhrase, &why).has_value()) << c.what;
        EXPECT_FALSE(why.empty()) << c.what;
    }
}

// The closing tag is looked for after the opening one, so a stray closing tag in front does no
// harm. An empty section and a missing tag give the same answer, nothing, and a caller cannot tell
// them apart.
TEST(InventoryCipher, ExtractBetweenTakesTheFirstSectionAndNothingWhenATagIsMissingOrItIsEmpty) {
    const struct {
        const char* input;
        bool inclusive;
        const char* expected;   // nullptr: nothing
    } cases[] = {
        {"[a]x[/a]", false, "x"},
        {"[a]x[/a]", true, "[a]x[/a]"},
        {"--[a]one[/a][a]two[/a]", false, "one"},
        {"[/a][a]x[/a]", false, "x"},
        {"[a][/a]", false, nullptr},
        {"[a]x", false, nullptr},
        {"x[/a]", false, nullptr},
        {"", false, nullptr},
    };
    for (const auto& c : cases) {
        const auto got = USecurity::ExtractBetween(c.input, "[a]", "[/a]", c.inclusive);
        // Cases that expect nothing end here, because a string cannot be compared with a null
        // pointer.
        if (!c.expected) {
            EXPECT_FALSE(got.has_value()) << c.input;
            continue;
        }
        EXPECT_EQ(got.value_or("<nothing>"), c.expected) << c.input;
    }
}

// --- The tagged text ---

TEST(InventorySaveText, WritesTheSlotsOneLinePerSlotInEachList) {
    // The middle slot is left at its defaults, which means empty. It still takes a line of -1 in
    // each of the three lists, so line n belongs to slot n everywhere; dropping it would shift the
    // slots after it.
    const std::vector<InventorySlot> slots = {{12, 5, 0.0f}, {}, {38, 1, 87.5f}};
    EXPECT_EQ(InventorySaveText::Inventory("5.2", false, slots),
              "[ver]5.2[/ver]\n[force_ver]False[/force_ver]\n[items]\n12\n-1\n38\n[/items]\n[stack]\n5\n-1\n1\n[/stack]\n"
              "[dur]\n0\n-1\n87.5\n[/dur]\n");
    // With false as the second argument the text ends right at the closing tag, without a line
    // break. The tag is six characters long, hence the 6.
    EXPECT_EQ(InventorySaveText::Lists(slots, false).substr(InventorySaveText::Lists(slots, false).size() - 6), "[/dur]");

    const std::string empty = InventorySaveText::Inventory("5.2", true, std::vector<InventorySlot>(10));
    EXPECT_NE(empty.find("[force_ver]True[/force_ver]"), std::string::npos);
    for (const char* tag : {"items", "stack", "dur"}) {
        const auto section = USecurity::ExtractBetween(empty, std::string("[") + tag + "]", std::string("[/") + tag + "]");
        ASSERT_TRUE(section.has_value()) << tag;
        // The section begins with a line break because the opening tag stands on its own line. A
        // reader has to allow for it when counting lines.
        EXPECT_EQ(*section, "\n-1\n-1\n-1\n-1\n-1\n-1\n-1\n-1\n-1\n-1\n") << tag;
    }
}

TEST(InventorySaveText, DurabilityIsWrittenAndReadWithAFullStopWhateverTheLocale) {
    items_test::CommaLocale comma;
    // Under a full-stop locale the checks below would pass without proving anything, so the test
    // is skipped.
    if (comma.name().empty()) GTEST_SKIP() << "no decimal-comma locale is installed (the locales package makes one)";
    EXPECT_EQ(InventorySaveText::FormatNumber(87.5f), "87.5");
    EXPECT_EQ(InventorySaveText::FormatNumber(100.0f), "100");
    // 87.5 and the 12.25 below are exact in binary, so they can be compared with plain equality.
    EXPECT_EQ(InventorySaveText::ParseNumber("87.5").value_or(-1), 87.5f);
    EXPECT_FALSE(InventorySaveText::ParseNumber("87,5").has_value());
    const std::vector<InventorySlot> slots = {{3, 1, 12.25f}};
    const auto back = InventorySaveText::ReadListsOf(InventorySaveText::Lists(slots), 1, Catalogue());
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ((*back)[0].durability, 12.25f);
}

// Every case is read against three slots and the ten-id catalogue above, where id 7 stacks to 1
// and the rest to 10. So a count of 2 is refused for id 7 but would be fine for id 1. Number
// parsers commonly accept "nan" and "inf", so the reader has to turn those down itself, and
// 99999999999 does not fit a 32-bit int.
TEST(InventorySaveText, ListsThatDoNotMatchTheSlotsAreRefusedWithTheReason) {
    const struct {
        const char* what;
        const char* items;
        const char* stacks;
        const char* durs;
    } cases[] = {
        {"one line too few", "1\n2\n", "1\n1\n", "0\n0\n"},
        {"one line too many", "1\n2\n3\n4\n", "1\n1\n1\n1\n", "0\n0\n0\n0\n"},
        {"lists of different lengths", "1\n2\n3\n", "1\n1\n", "0\n0\n0\n"},
        {"an id outside the catalogue", "1\n99\n3\n", "1\n1\n1\n", "0\n0\n0\n"},
        {"a negative id", "1\n-5\n3\n", "1\n1\n1\n", "0\n0\n0\n"},
        {"a count of zero", "1\n2\n3\n", "1\n0\n1\n", "0\n0\n0\n"},
        {"a count above maxStack", "1\n7\n3\n", "1\n2\n1\n", "0\n0\n0\n"},
        {"a count on an empty slot", "1\n-1\n3\n", "1\n4\n1\n", "0\n0\n0\n"},
        {"an empty count on a filled slot", "1\n2\n3\n", "1\n-1\n1\n", "0\n0\n0\n"},
        {"a word for an id", "1\nrope\n3\n", "1\n1\n1\n", "0\n0\n0\n"},
        {"a number with a tail", "1\n2x\n3\n", "1\n1\n1\n", "0\n0\n0\n"},
        {"an id past int", "1\n99999999999\n3\n", "1\n1\n1\n", "0\n0\n0\n"},
        {"a durability that is not a number", "1\n2\n3\n", "1\n1\n1\n", "0\nnan\n0\n"},
        {"an endless durability", "1\n2\n3\n", "1\n1\n1\n", "0\ninf\n0\n"},
        {"a comma durability", "1\n2\n3\n", "1\n1\n1\n", "0\n87,5\n0\n"},
    };
    for (const auto& c : cases) {
        std::string why;
        EXPECT_FALSE(InventorySaveText::ReadLists(c.items, c.stacks, c.durs, 3, Catalogue(), &why).has_value()) << c.what;
        EXPECT_FALSE(why.empty()) << c.what;
    }
    // The accepted counterpart shows that limits are inclusive: 10 of id 1 and 1 of id 7 are both
    // full stacks. The empty slot has -1 in all three lists.
    const auto good = InventorySaveText::ReadLists("1\n-1\n7\n", "10\n-1\n1\n", "0\n-1\n87.5\n", 3, Catalogue());
    ASSERT_TRUE(good.has_value());
    EXPECT_EQ((*good)[0].item, 1);
    EXPECT_EQ((*good)[0].count, 10);
    EXPECT_FALSE((*good)[1].Filled());
    EXPECT_EQ((*good)[2].durability, 87.5f);
}

// --- The save system on a scene ---

namespace {

// An inventory scene with a save system on its root, plus helpers to copy, compare and store
// states.
struct SaveScene : InventoryFixture {
    UI_SaveSystem* save = nullptr;
    SaveScene() {
        // Has to come before the component is added, since that is when the phrase setting is
        // taken up. A setting left by another test would make every text stored with the default
        // phrase unreadable.
        PlayerPrefs::DeleteKey(UI_SaveSystem::kPassPhraseKey);
        save = root->AddComponent<UI_SaveSystem>();
    }
    // Copies the slots by value, so the result stays as it was while the test goes on changing the
    // inventory.
    std::vector<InventorySlot> Snapshot() const {
        std::vector<InventorySlot> s;
        for (int i = 0; i < inventory->SlotCount(); ++i) s.push_back(inventory->Slots().At(i));
        return s;
    }
    // Durability counts only on filled slots. An emptied slot may keep its old wear while a loaded
    // one need not have the same, and that difference means nothing.
    static bool Same(const std::vector<InventorySlot>& a, const std::vector<InventorySlot>& b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (a[i].item != b[i].item || a[i].count != b[i].count || (a[i].Filled() && a[i].durability != b[i].durability))
                return false;
        return true;
    }
    // Puts a text where LoadInventory looks for it without going through SaveInventory, so a test
    // can store versions and contents that the writer would not produce from this scene.
    void Store(const std::string& text) { PlayerPrefs::SetString(save->saveName, USecurity::EncryptString(text, kPhrase)); }
};

}  // namespace

TEST(InventorySaveSystem, TheTestBarSavesAndRestoresTheInventoryAndTheHotbar) {
    SaveScene scene;
    scene.Put(0, InventoryFixture::kWood, 30);
    scene.Put(2, InventoryFixture::kAxe, 1, 6.5f);
    scene.Put(4, InventoryFixture::kRope, 10);
    scene.Slot(2)->ToHotBar(0);
    scene.Slot(4)->ToHotBar(3);
    // Put changes only the model, so the drawn state and the hotbar counts are brought up to date
    // before saving.
    scene.inventory->UpdateInventoryUI();
    const auto saved = scene.Snapshot();
    scene.save->SaveInventory();
    EXPECT_TRUE(PlayerPrefs::HasKey("UI_Save"));
    // The hotbar is kept under a key of its own, the save name with ".htb" added, and is loaded by
    // a call of its own below.
    EXPECT_TRUE(PlayerPrefs::HasKey("UI_Save.htb"));
    EXPECT_EQ(scene.hotbar->hotbarStack[3], 10);

    // Everything changes, then the saved state comes back.
    for (int i = 0; i < scene.inventory->SlotCount(); ++i) scene.inventory->ClearSlot(i);
    scene.Put(1, InventoryFixture::kStone, 3);
    // Button 0 now points at another slot, so the load has to replace a reference and not just
    // fill in an unused button.
    scene.Slot(1)->ToHotBar(0);
    engine::LogCapture log;
    ASSERT_TRUE(scene.save->LoadInventory());
    ASSERT_TRUE(scene.save->LoadHotbar());
    EXPECT_TRUE(SaveScene::Same(scene.Snapshot(), saved));
    EXPECT_EQ(scene.inventory->allDur(2), 6.5f);
    EXPECT_EQ(scene.Button(0)->SlotReference.Reference.get(), scene.Slot(2));
    EXPECT_EQ(scene.Button(3)->SlotReference.Reference.get(), scene.Slot(4));
    EXPECT_EQ(scene.Button(1)->SlotReference.Reference.get(), nullptr);
    // No redraw is asked for after the load, so the text shows that loading draws the slots
    // itself.
    EXPECT_EQ(scene.SlotText(0), "30");
    EXPECT_FALSE(log.Contains("refused"));
}

// The stored text says 5.1 while the save system expects 5.2, so the forced flag alone decides.
// Each pass builds a new scene, so the first result cannot help the second.
TEST(InventorySaveSystem, AForcedTextLoadsWhateverItsVersionAndAnUnforcedOtherVersionIsRefused) {
    for (bool forced : {true, false}) {
        SaveScene scene;
        scene.Put(0, InventoryFixture::kWood, 5);
        const auto before = scene.Snapshot();
        std::vector<InventorySlot> slots(10);
        slots[3] = {InventoryFixture::kStone, 7, 0.0f};
        scene.Store(InventorySaveText::Inventory("5.1", forced, slots));
        engine::LogCapture log;
        EXPECT_EQ(scene.save->LoadInventory(), forced);
        if (forced) {
            EXPECT_TRUE(log.Contains("Save file's version is forced!"));
            EXPECT_EQ(scene.Id(3), InventoryFixture::kStone);
            // The wood put in beforehand is gone: a load replaces the whole row and does not merge
            // into it.
            EXPECT_EQ(scene.Id(0), -1);
            continue;
        }
        // Exactly one message, and the loop below checks that it is logged as an error.
        ASSERT_EQ(log.Count("Save version is incompatible!"), 1u);
        for (const LogLine& line : log.lines())
            if (line.text == "Save version is incompatible!") {
                EXPECT_EQ(line.level, LogLevel::Error);
            }
        // The version is refused before any slot is changed.
        EXPECT_TRUE(SaveScene::Same(scene.Snapshot(), before));
    }
}

// A load is all or nothing: the text must pass every check before the first slot is written. Each
// case expects a false result, an unchanged inventory and one error in the log.
TEST(InventorySaveSystem, ADamagedSaveIsRefusedWithOneErrorAndLeavesTheInventoryAsItWas) {
    const auto versioned = [](std::vector<InventorySlot> slots) { return InventorySaveText::Inventory("5.2", false, slots); };
    // The scene has ten slots, so nine is one line short and the others have the right length with
    // a fault inside.
    std::vector<InventorySlot> nine(9), tooMany(10), outside(10), mixed(10);
    tooMany[0] = {InventoryFixture::kRope, 11, 0.0f};   // rope stacks to 10
    // The catalogue of the scene ends at id 49.
    outside[5] = {400, 1, 0.0f};
    mixed[0] = {InventoryFixture::kStone, 2, 0.0f};
    const struct {
        const char* what;
        std::optional<std::string> stored;   // nothing: no key at all
        // False for texts that go in as they stand: one that is not Base64 at all, and one already
        // enciphered under another phrase.
        bool encipher = true;
    } cases[] = {
        {"no saved text", std::nullopt},
        {"not Base64", std::string("this is not base64!"), false},
        {"another pass phrase", USecurity::EncryptString(versioned(std::vector<InventorySlot>(10)), "another"), false},
        {"nine lines for ten slots", versioned(nine)},
        {"a count above maxStack", versioned(tooMany)},
        {"an id outside the catalogue", versioned(outside)},
        {"no count section", std::string("[ver]5.2[/ver]\n[force_ver]False[/force_ver]\n[items]\n1\n[/items]\n")},
        {"a forced line that is no boolean", std::string("[ver]5.2[/ver]\n[force_ver]Maybe[/force_ver]\n")},
    };
    for (const auto& c : cases) {
        SaveScene scene;
        // The slots are filled first, so a load that cleared or overwrote them before finding the
        // fault would show up in the comparison.
        scene.Put(0, InventoryFixture::kWood, 12);
        scene.Put(1, InventoryFixture::kAxe, 1, 4.0f);
        const auto before = scene.Snapshot();
        if (c.stored) {
            if (c.encipher)
                scene.Store(*c.stored);
            else
                PlayerPrefs::SetString(scene.save->saveName, *c.stored);
        }
        // Capturing starts after the scene is built and the text stored, so only messages from the
        // load are counted.
        engine::LogCapture log;
        EXPECT_FALSE(scene.save->LoadInventory()) << c.what;
        EXPECT_TRUE(SaveScene::Same(scene.Snapshot(), before)) << c.what;
        size_t errors = 0;
        for (const LogLine& line : log.lines()) errors += line.level == LogLevel::Error ? 1 : 0;
        // One, not at least one: a refusal passed up through several steps must not be reported by
        // each of them.
        EXPECT_EQ(errors, 1u) << c.what;
        EXPECT_FALSE(log.Contains(kPhrase)) << c.what;
    }
}

TEST(InventorySaveSystem, ThePassPhraseIsASettingWithTheBuiltInDefaultAndNeverReachesTheLog) {
    SaveScene scene;
    // SaveScene removed the setting before adding its save system, so the default applies.
    EXPECT_EQ(scene.save->encryptPassword, kPhrase);
    PlayerPrefs::SetString(UI_SaveSystem::kPassPhraseKey, "tide and gull");
    GameObject* other = scene.Create("Other");
    // Added after the setting is stored, so this one takes the new phrase, while the system
    // already in the scene keeps the default. Both use the same save name, which lets each try to
    // read the same text.
    auto* configured = other->AddComponent<UI_SaveSystem>();
    EXPECT_EQ(configured->encryptPassword, "tide and gull");

    engine::LogCapture log;
    // This save system sits on an object of its own, away from the inventory root, so its
    // references are set by hand.
    configured->inv = scene.inventory;
    configured->itemsList = scene.list;
    scene.Put(0, InventoryFixture::kWood, 3);
    configured->SaveInventory();
    const std::string stored = PlayerPrefs::GetString("UI_Save");
    EXPECT_TRUE(USecurity::DecryptString(stored, "tide and gull").has_value());
    EXPECT_FALSE(USecurity::DecryptString(stored, kPhrase).has_value());
    // The default-phrase reader refuses it, and says so without naming either phrase.
    EXPECT_FALSE(scene.save->LoadInventory());
    // The refused attempt just before left the stored text alone, so the right phrase still opens
    // it.
    EXPECT_TRUE(configured->LoadInventory());
    EXPECT_FALSE(log.Contains("tide and gull"));
    EXPECT_FALSE(log.Contains(kPhrase));
    // Removes the setting again so that it does not reach save systems made later.
    PlayerPrefs::DeleteKey(UI_SaveSystem::kPassPhraseKey);
}

TEST(InventorySaveSystem, TheSaveSystemMakesTheInventorysSlotsAndShowsItsBarOnlyInDeveloperMode) {
    for (bool developer : {false, true}) {
        // A plain scene and not InventoryFixture, because here the inventory comes from the
        // content code. The data folder and its cleanup are therefore handled by hand in this
        // loop.
        testing_support::SceneFixture scene;
        const auto folder = std::filesystem::temp_directory_path() / ("raft-save-slots-" + std::to_string(::getpid()));
        SetDataFolderOverride(folder);
        engine::LogCapture quiet;
        std::string problem;
        // The catalogue is loaded before the interface is built. A failure ends the test with the
        // reason, as nothing after it would mean much.
        ASSERT_TRUE(content::LoadItemCatalogue(problem)) << problem;
        Application::set_developerMode(developer);
        GameObject* canvas = scene.Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        GameObject* root = content::BuildInventoryUi(canvas->transform(), nullptr, 12);
        // The flag is on only during the build. It is already off when testGUI is checked, so the
        // value must have been taken while the interface was being made.
        Application::set_developerMode(false);
        scene.StepFrames(2);
        auto* save = root->GetComponent<UI_SaveSystem>();
        ASSERT_NE(save, nullptr);
        EXPECT_EQ(save->testGUI, developer);
        auto* inventory = root->GetComponent<UI_Inventory>();
        // Stops the test if the count is wrong, because the loop below indexes slotGOs from 0 to
        // 11.
        ASSERT_EQ(inventory->SlotCount(), 12);
        EXPECT_EQ(inventory->slotGOHolder->childCount(), 12);
        for (int i = 0; i < 12; ++i) EXPECT_TRUE(inventory->slotGOs[static_cast<size_t>(i)]->activeSelf());
        // Same order as in the fixture's destructor: the scene goes first, while the override
        // still points at the test folder. Both passes use the same folder name, so removing it
        // keeps the second from finding files of the first.
        Runtime::Get().Reset();
        SetDataFolderOverride({});
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
}
