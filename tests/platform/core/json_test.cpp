/*
 * Checks that a struct whose fields are listed through the macro survives a trip to JSON text and
 * back, and how parsing treats missing fields and bad input. Parsing returns an optional-like
 * result that is empty on failure, so the tests check it before reading fields.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Json.h"

namespace Cubrix {
namespace {
struct BannerEntry {
    std::string url;
    int version = 1;
    float weight = 0.5f;
    std::vector<int> ids;
};
CUBRIX_JSON_FIELDS(BannerEntry, url, version, weight, ids)
}  // namespace

TEST(JsonFields, PublicFieldsRoundTrip) {
    const BannerEntry entry{"https://example.org/a.png", 3, 2.0f, {1, 2}};
    const auto back = FromJson<BannerEntry>(ToJson(entry));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->url, entry.url);
    EXPECT_EQ(back->version, 3);
    // Exact comparison works because 2.0 and 0.5 are exactly representable in binary.
    EXPECT_EQ(back->weight, 2.0f);
    EXPECT_EQ(back->ids, entry.ids);
}

TEST(JsonFields, MissingFieldsKeepTheirStartingValues) {
    const auto entry = FromJson<BannerEntry>(R"({"url": "x"})");
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->url, "x");
    EXPECT_EQ(entry->version, 1);
    EXPECT_EQ(entry->weight, 0.5f);
}

TEST(JsonFields, BadTextOrWrongTypesGiveNothing) {
    // Covers empty text, cut-off text, an array where an object is expected, and two fields of the
    // wrong type.
    for (const char* text : {"", "{", "[1]", R"({"version": "three"})", R"({"ids": 5})"})
        EXPECT_FALSE(FromJson<BannerEntry>(text)) << text;
}

TEST(JsonFields, BrokenUtf8IsReplacedNotThrown) {
    BannerEntry entry;
    // The byte 0xFF cannot occur in valid UTF-8. The three bytes searched for below are the UTF-8
    // form of U+FFFD, the replacement character.
    entry.url = "bad \xff byte";
    EXPECT_NE(ToJson(entry).find("\xEF\xBF\xBD"), std::string::npos);
}

}  // namespace Cubrix
