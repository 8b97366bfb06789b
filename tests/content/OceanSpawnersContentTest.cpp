// The water spawners' reader: the shipped spawners.json is taken, and a number a field cannot
// hold is refused with the field's name instead of being cut to fit (or, past an int's range,
// converted with undefined behaviour).
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "content/ContentFiles.h"
#include "content/items/ItemContent.h"
#include "content/ocean/OceanSpawners.h"

namespace {

std::string Shipped() {
    std::ifstream in(content::ContentDataDir() / "spawners.json");
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The shipped text with the first `"key": value` given another value.
std::string With(const std::string& key, const std::string& value) {
    std::string text = Shipped();
    const size_t at = text.find("\"" + key + "\": ");
    EXPECT_NE(at, std::string::npos) << key;
    const size_t begin = at + key.size() + 4;
    const size_t end = text.find_first_of(",\n}", begin);
    return text.replace(begin, end - begin, value);
}

TEST(OceanSpawnersContent, NumbersAFieldCannotHoldAreRefusedByName) {
    std::string problem;
    ASSERT_TRUE(content::LoadItemCatalogue(problem)) << problem;   // the spawners name its bundles
    std::vector<content::WaterSpawnerDefinition> spawners;
    ASSERT_TRUE(content::ParseWaterSpawners(Shipped(), "spawners.json", spawners, problem)) << problem;
    ASSERT_FALSE(spawners.empty());

    struct Case {
        const char* key;
        const char* value;
        const char* reason;
    };
    const Case cases[] = {
        {"lifetime", "33333333333333333333333333110", "lifetime is not a whole number an int can hold"},
        {"lifetime", "110.5", "lifetime is not a whole number an int can hold"},
        {"minAtTime", "-3000000000", "minAtTime is not a whole number an int can hold"},
        {"maxAtTime", "\"4\"", "maxAtTime is not a whole number an int can hold"},
        {"speed", "1e39", "speed is not a number a float can hold"},
        {"spawnPercent", "true", "spawnPercent is not a number a float can hold"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.value);
        problem.clear();
        spawners.clear();
        EXPECT_FALSE(content::ParseWaterSpawners(With(c.key, c.value), "spawners.json", spawners, problem));
        EXPECT_NE(problem.find(c.reason), std::string::npos) << problem;
        EXPECT_TRUE(spawners.empty());
    }
}

}  // namespace
