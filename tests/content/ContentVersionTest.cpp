/*
 * Feeds manifest texts to the version reader: only a complete JSON object whose version is a
 * non-empty string gives that string, and anything else, even a valid object followed by stray
 * text, gives "unknown", which the shipped data must not.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "content/ContentFiles.h"

using namespace std::string_view_literals;

TEST(ContentVersion, TheManifestsVersionTextOrUnknown) {
    struct Case {
        std::string_view manifest;
        const char* version;
    };
    const Case cases[] = {
        {R"({"version": "1.4.2", "notes": "x"})"sv, "1.4.2"},
        {R"({"version": ""})"sv, "unknown"},
        {R"({"version": 3})"sv, "unknown"},
        {R"(["version", "1.0"])"sv, "unknown"},
        {R"({"version": "1.0")"sv, "unknown"},
        {R"({"version": "1.0"} trailing)"sv, "unknown"},
        {""sv, "unknown"},
    };
    for (const Case& c : cases) EXPECT_EQ(content::ContentVersionOf(c.manifest), c.version) << c.manifest;
}

TEST(ContentVersion, TheShippedDataHasAVersion) {
    EXPECT_NE(content::ContentVersion(), "unknown");
}
