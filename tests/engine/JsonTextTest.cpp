// The strict JSON reader: what it takes, and the one-line reason for what it refuses.
#include <gtest/gtest.h>

#include "engine/io/JsonText.h"

namespace {

TEST(JsonText, ReadsJsonAndRefusesBrokenTextAndRepeatedKeysWithAReason) {
    struct Case {
        const char* text;
        bool ok;
        const char* reason;   // a part of the reason given
    };
    const Case cases[] = {
        {R"({"a":1,"b":{"a":2}})", true, ""},            // one key in two different objects
        {R"([{"a":1},{"a":2}])", true, ""},               // sibling objects each have their own keys
        {R"({"a":1,"a":2})", false, "the key \"a\" is given twice"},
        {R"({"o":{"k":1,"k":1}})", false, "the key \"k\" is given twice"},
        {R"({"a":1,)", false, "not valid JSON (reading stopped at byte 8)"},
        {"", false, "not valid JSON"},
        {R"({"a":[1e9999]})", false, "a number is too large"},
        {"-9999999.99999999999e9999", false, "a number is too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        nlohmann::json out = 5;
        std::string problem;
        EXPECT_EQ(engine::ParseJsonStrict(c.text, out, problem), c.ok);
        EXPECT_NE(problem.find(c.reason), std::string::npos) << problem;
        if (!c.ok) {
            EXPECT_TRUE(out.is_null());
        }
    }
}

}  // namespace
