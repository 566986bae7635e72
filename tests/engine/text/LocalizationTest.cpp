// Localization: sources in order, the current language, missing terms, JSON sources.
#include "engine/text/Localization.h"

#include "engine/core/Log.h"
#include "engine/core/ResetHooks.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::LanguageSource;
using engine::LanguageSourceError;
using engine::Localization;
using engine::LogLevel;

// Runs LanguageSource and Localization over JSON texts and sources built in code, checking which
// source answers a lookup, how a miss is reported and which inputs are refused. A text is parsed
// into a source, the source is added to Localization, and lookups then go through the current
// language. The sources, the language and the handlers are reached through static calls, so the
// fixture resets around every test. The two texts here share two terms, which lets a result tell
// its source.
constexpr const char* kMain = R"({
  "languages": ["Korean", "English"],
  "terms": {
    "UI_Lobby/Stat_Second": { "Korean": "{0}초", "English": "{0} s" },
    "SystemAlert/Succeed": { "Korean": "성공", "English": "Done" },
    "Only/Korean": { "Korean": "한국어" }
  }
})";

// Has no languages list and is still accepted. For SystemAlert/Succeed its English competes with
// kMain's, while for Only/Korean it supplies the English that kMain lacks.
constexpr const char* kExternal = R"({
  "terms": {
    "CharacterName/C001": { "English": "Rin", "Korean": "린" },
    "SystemAlert/Succeed": { "English": "shadowed" },
    "Only/Korean": { "English": "from the external source" }
  }
})";

class LocalizationTest : public ::testing::Test {
protected:
    // Static state outlives a single test, so without a reset the result of a test would depend on
    // which ones ran before it.
    void SetUp() override { engine::ResetHooks::RunAll(); }
    void TearDown() override { Localization::ResetForTests(); }
};

TEST_F(LocalizationTest, SourcesAreConsultedInOrderForTheCurrentLanguage) {
    Localization::AddSource(std::make_shared<LanguageSource>(LanguageSource::FromJson(kMain)));
    // The returned handle is kept because RemoveSource needs it further down.
    auto external = Localization::AddSource(std::make_shared<LanguageSource>(LanguageSource::FromJson(kExternal)));

    EXPECT_EQ(Localization::CurrentLanguage(), "Korean");  // first declared language
    EXPECT_EQ(Localization::GetTranslation("SystemAlert/Succeed"), "성공");

    Localization::SetCurrentLanguage("English");
    // Both sources have an English text for this term; the one added first wins, so "shadowed"
    // must not appear.
    EXPECT_EQ(Localization::GetTranslation("SystemAlert/Succeed"), "Done");
    EXPECT_EQ(Localization::GetTranslation("CharacterName/C001"), "Rin");
    // kMain knows the term but has no English for it. The search goes on to the next source
    // instead of stopping at the first one that holds the term.
    EXPECT_EQ(Localization::GetTranslation("Only/Korean"), "from the external source");

    EXPECT_TRUE(Localization::RemoveSource(external));
    std::string text = "untouched";
    // Only kMain is left and it lacks this term. On failure the output argument keeps its former
    // value, so a caller can preset a fallback.
    EXPECT_FALSE(Localization::TryGetTranslation("CharacterName/C001", text));
    EXPECT_EQ(text, "untouched");
}

TEST_F(LocalizationTest, MissingTermLogsOncePerLookupAndGivesEmptyText) {
    Localization::AddSource(std::make_shared<LanguageSource>(LanguageSource::FromJson(kMain)));
    Localization::SetCurrentLanguage("English");
    engine::LogCapture log;
    EXPECT_EQ(Localization::GetTranslation("UI_Lobby/Nowhere"), "");
    EXPECT_EQ(Localization::GetTranslation("UI_Lobby/Nowhere"), "");
    EXPECT_EQ(Localization::GetTranslation("Only/Korean"), "");  // no English text
    // Three failed lookups give three records: the repeated term is logged again, not suppressed.
    ASSERT_EQ(log.Records().size(), 3u);
    EXPECT_EQ(log.Records()[0].message, "\"UI_Lobby/Nowhere\" is not exist.");
    EXPECT_EQ(log.Records()[0].level, LogLevel::Warning);
    // A term that exists only in another language is reported with the same message as an unknown
    // term.
    EXPECT_EQ(log.Count(LogLevel::Warning, "\"Only/Korean\" is not exist."), 1u);

    std::string text;
    // The Try form reports a miss through its return value alone, so the record count stays at
    // three.
    EXPECT_FALSE(Localization::TryGetTranslation("UI_Lobby/Nowhere", text));
    EXPECT_EQ(log.Records().size(), 3u);
}

TEST_F(LocalizationTest, LanguageChangeNotifiesOnlyOnChange) {
    std::vector<std::string> seen;
    // The handler reads the language back inside the call, so the recorded names also show that
    // the new language is already in place when handlers run.
    auto id = Localization::AddLanguageChangedHandler([&] { seen.push_back(Localization::CurrentLanguage()); });
    // No source has been added, so a language can be selected without any source declaring it.
    Localization::SetCurrentLanguage("Japanese");
    Localization::SetCurrentLanguage("Japanese");
    Localization::SetCurrentLanguage("English");
    EXPECT_TRUE(Localization::RemoveLanguageChangedHandler(id));
    // The handler is gone by now, so Korean must be missing from the expected list.
    Localization::SetCurrentLanguage("Korean");
    EXPECT_EQ(seen, (std::vector<std::string>{"Japanese", "English"}));
}

TEST_F(LocalizationTest, MalformedSourcesAreRejected) {
    const char* bad[] = {
        "not json",
        "[]",
        R"({"languages": "English"})",
        R"({"terms": {"A": "text"}})",
        R"({"terms": {"A": {"English": 5}}})",
        R"({"languages": ["English"], "terms": {"A": {"Engilsh": "typo"}}})",
    };
    for (const char* json : bad) {
        EXPECT_THROW(LanguageSource::FromJson(json), LanguageSourceError) << json;
    }
    // An unreadable file raises the same exception type as bad content, so one catch covers both.
    EXPECT_THROW(LanguageSource::LoadFile("/nonexistent/terms.json"), LanguageSourceError);

    // Both top-level keys are optional: an empty object is a valid source with no terms.
    auto empty = LanguageSource::FromJson("{}");
    EXPECT_EQ(empty.TermCount(), 0u);
}

TEST_F(LocalizationTest, AWrongTypeIsNamedWithItsPath) {
    struct Case {
        const char* json;
        const char* error;
    };
    // The message gives the path to the faulty value: list items by index from zero, as in
    // languages[1], and term and language names quoted in brackets.
    const Case cases[] = {
        {"[]", "language source: expected an object, got array"},
        {R"({"languages": "English"})", "language source: languages: expected a list, got string"},
        {R"({"languages": ["English", 3]})", "language source: languages[1]: expected a text, got number"},
        {R"({"terms": ["A"]})", "language source: terms: expected an object, got array"},
        {R"({"terms": {"A/B": "text"}})",
         "language source: terms[\"A/B\"]: expected an object of texts by language, got string"},
        {R"({"terms": {"A/B": {"English": 5}}})",
         "language source: terms[\"A/B\"][\"English\"]: expected a text, got number"},
        {R"({"languages": ["English"], "terms": {"A": {"Engilsh": "typo"}}})",
         "language source: terms[\"A\"][\"Engilsh\"]: undeclared language"},
    };
    for (const auto& c : cases) {
        try {
            LanguageSource::FromJson(c.json);
            // Reached only when nothing was thrown. The failure is not fatal, so the remaining
            // cases still run.
            ADD_FAILURE() << c.json << " was accepted";
        } catch (const LanguageSourceError& e) {
            // Compares the characters; EXPECT_EQ on two C strings would compare their addresses.
            EXPECT_STREQ(e.what(), c.error);
        }
    }
}

TEST_F(LocalizationTest, SourcesCanBeBuiltInCode) {
    auto source = std::make_shared<LanguageSource>();
    source->SetTranslation("MessageBox/Confirm", "English", "OK");
    // Setting the same term and language again replaces the earlier text.
    source->SetTranslation("MessageBox/Confirm", "English", "Confirm");
    Localization::AddSource(source);
    // English becomes current although there is neither a languages list nor a call to
    // SetCurrentLanguage.
    EXPECT_EQ(Localization::CurrentLanguage(), "English");
    EXPECT_EQ(Localization::GetTranslation("MessageBox/Confirm"), "Confirm");
}

}  // namespace
