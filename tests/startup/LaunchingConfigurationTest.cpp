// The launching configuration: its address from the settings, the reply reader and the record a
// device language picks.
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "startup/LaunchingConfiguration.h"

namespace plumvale {
namespace {

// Reads the sample shipped in the source tree, so the test does not depend on the working
// directory. If the file cannot be opened the text stays empty, and the entry count expected by
// the test fails.
std::string ReadSample() {
    std::ifstream in(std::string(PLUMVALE_SOURCE_DIR) + "/data/services/launching_image_notice.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The base address is given once with and once without its closing slash; both must join to a
// single slash before "launching". The sub key alone selects notice or banner.
TEST(LaunchingConfigurationUrl, FromTheSettings) {
    LaunchingServiceSettings settings{"https://launching.example/", "Ab12Cd34Ef56Gh78"};
    EXPECT_EQ(LaunchingConfiguration::ConfigurationUrl(settings, LaunchingConfiguration::kNoticeSubKey),
              "https://launching.example/launching/v3.0/appkeys/Ab12Cd34Ef56Gh78/configurations?subKey="
              "launching.client.ImageNotice");
    settings.baseAddress = "https://launching.example";
    EXPECT_EQ(LaunchingConfiguration::ConfigurationUrl(settings, LaunchingConfiguration::kBannerSubKey),
              "https://launching.example/launching/v3.0/appkeys/Ab12Cd34Ef56Gh78/configurations?subKey="
              "launching.client.ImageBanner");
}

// A key is accepted only with exactly 16 letters or digits. Among these are one with 15 characters
// and one with 17; the others have the right length but contain slashes and dots, a question mark
// or a byte outside ASCII. Such characters would change the path or query of the address the key
// is put into.
TEST(LaunchingConfigurationUrl, NoAddressWithoutAWellFormedKey) {
    for (const char* key :
         {"", "Ab12Cd34Ef56Gh7", "Ab12Cd34Ef56Gh789", "Ab12Cd34/../Gh78", "Ab12Cd34Ef56Gh7?", "Ab12Cd34Ef56Gh7\xc3"}) {
        EXPECT_FALSE(LaunchingConfiguration::ConfigurationUrl({"https://launching.example", key},
                                                              LaunchingConfiguration::kNoticeSubKey))
            << key;
    }
    EXPECT_FALSE(
        LaunchingConfiguration::ConfigurationUrl({"", "Ab12Cd34Ef56Gh78"}, LaunchingConfiguration::kNoticeSubKey));
}

// The service value may be an array or a string that holds the same array as JSON text, which
// needs a second parse. Both must produce equal entries in the same order.
TEST(LaunchingConfigurationRead, ArrayAndStringFormsAlike) {
    const std::string array =
        R"({"launching":[{"default":{"imageurl":"https://cdn.example/a.png","link":"UIJump://Theme"}},)"
        R"({"Korean":{"imageurl":"https://cdn.example/k.png","link":""}}]})";
    const std::string string =
        R"({"launching":"[{\"default\":{\"imageurl\":\"https://cdn.example/a.png\",\"link\":\"UIJump://Theme\"}},)"
        R"({\"Korean\":{\"imageurl\":\"https://cdn.example/k.png\",\"link\":\"\"}}]"})";
    auto fromArray = LaunchingConfiguration::ReadEntries(array);
    auto fromString = LaunchingConfiguration::ReadEntries(string);
    // Both results are optional, so they are checked before they are dereferenced below.
    ASSERT_TRUE(fromArray && fromString);
    ASSERT_EQ(fromArray->size(), 2u);
    EXPECT_EQ(*fromArray, *fromString);
    EXPECT_EQ(fromArray->at(0).at("default"), (ImageNoticeData{"https://cdn.example/a.png", "UIJump://Theme"}));
}

TEST(LaunchingConfigurationRead, TheSampleReply) {
    auto entries = LaunchingConfiguration::ReadEntries(ReadSample());
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), 3u);
    EXPECT_EQ(entries->at(0).size(), 2u);
    EXPECT_EQ(entries->at(1).at("default").link, "UIJump://Gacha/Character/1");
}

// The result is present but empty, which differs from the absent result for a missing member. One
// bad element spoils the whole list: the row with a valid record followed by 3 keeps nothing of
// the valid one.
TEST(LaunchingConfigurationRead, MalformedBodiesGiveNoEntries) {
    for (const char* body : {
             "",
             "not json",
             R"({"launching":[{"default":{"imageurl":"a"}})",  // cut short
             "[]",
             R"("launching")",
             R"({"launching":7})",
             R"({"launching":{"default":{"imageurl":"a"}}})",
             R"({"launching":"[{\"default\":"})",
             R"({"launching":"\"text\""})",
             R"({"launching":[{"default":{"imageurl":"a"}}, 3]})",
             R"({"launching":[{"default":"a"}]})",
             R"({"launching":[{"default":{"imageurl":5}}]})",
             R"({"launching":[{"default":{"imageurl":"a","link":["b"]}}]})",
         }) {
        auto entries = LaunchingConfiguration::ReadEntries(body);
        ASSERT_TRUE(entries) << body;
        EXPECT_TRUE(entries->empty()) << body;
    }
}

// No value at all, as opposed to an empty list, lets a caller tell a reply without the member from
// one that has it but cannot be used.
TEST(LaunchingConfigurationRead, WithoutTheMemberNothingIsReplaced) {
    EXPECT_FALSE(LaunchingConfiguration::ReadEntries(R"({"header":{"isSuccessful":false}})"));
    EXPECT_FALSE(LaunchingConfiguration::ReadEntries("{}"));
}

// A missing or null text reads as empty, whereas a text of the wrong type, such as a number,
// rejects the list. The entry without records is kept as an empty one, so the entries after the
// reading still match the positions in the reply.
TEST(LaunchingConfigurationRead, MissingTextsReadEmptyAndOtherMembersAreIgnored) {
    auto entries = LaunchingConfiguration::ReadEntries(
        R"({"launching":[{"default":{"imageurl":"a","extra":1}},{"default":{"link":null}},{}]})");
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), 3u);
    EXPECT_EQ(entries->at(0).at("default"), (ImageNoticeData{"a", ""}));
    EXPECT_EQ(entries->at(1).at("default"), (ImageNoticeData{"", ""}));
    EXPECT_TRUE(entries->at(2).empty());
}

// The exact language wins over "default", whatever the order in the entry. With neither present
// the result is null, so callers must test the pointer before using it.
TEST(LaunchingConfigurationPick, LanguageThenDefault) {
    ImageNoticeEntry entry{{"Korean", {"ko.png", ""}}, {"default", {"default.png", ""}}};
    EXPECT_EQ(LaunchingConfiguration::PickRecord(entry, "Korean")->imageurl, "ko.png");
    EXPECT_EQ(LaunchingConfiguration::PickRecord(entry, "English")->imageurl, "default.png");
    ImageNoticeEntry onlyKorean{{"Korean", {"ko.png", ""}}};
    EXPECT_EQ(LaunchingConfiguration::PickRecord(onlyKorean, "English"), nullptr);
}

}  // namespace
}  // namespace plumvale
