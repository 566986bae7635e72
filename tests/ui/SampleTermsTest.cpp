// The sample localization: every term of the client's own system terms and of the catalogue's
// source has a text in both sample languages, and so has every term the game's code names.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/text/LanguageSource.h"
#include "protocol/Messages.h"

namespace plumvale::test {
namespace {

namespace fs = std::filesystem;

const fs::path kSource = PLUMVALE_SOURCE_DIR;
const char* const kLanguages[] = {"English", "Korean"};

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/// `text` without its comments ("//" outside a string, to the end of the line).
std::string WithoutComments(const std::string& text) {
    std::string out;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted && c == '\\' && i + 1 < text.size()) {
            out += c;
            out += text[++i];
            continue;
        }
        if (c == '"') quoted = !quoted;
        if (c == '\n') quoted = false;
        if (!quoted && c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            while (i < text.size() && text[i] != '\n') ++i;
            if (i < text.size()) out += '\n';
            continue;
        }
        out += c;
    }
    return out;
}

/// The two sample sources, searched as the client searches them: the built-in one first.
class SampleTerms {
public:
    SampleTerms() {
        for (const char* file :
             {"data/builtin/Localization/SystemTerms.json", "data/catalogue/GameDatas/ExternalLocalizationData.json"}) {
            sources_.push_back(engine::LanguageSource::FromJson(ReadAll(kSource / file)));
        }
    }
    /// The languages of `term` that have no text, or "missing" when no source holds it.
    std::string Untranslated(const std::string& term) const {
        std::string out;
        bool held = false;
        for (const char* language : kLanguages) {
            const std::string* text = nullptr;
            for (const auto& source : sources_) {
                if (source.HasTerm(term)) held = true;
                if (text == nullptr) text = source.Find(term, language);
            }
            if (text == nullptr || text->empty()) out += (out.empty() ? "" : " ") + std::string(language);
        }
        return held ? out : "missing";
    }

private:
    std::vector<engine::LanguageSource> sources_;
};

TEST(SampleTermsTest, EverySampleTermHasATextInBothLanguages) {
    for (const char* file :
         {"data/builtin/Localization/SystemTerms.json", "data/catalogue/GameDatas/ExternalLocalizationData.json"}) {
        const nlohmann::json source = nlohmann::json::parse(ReadAll(kSource / file));
        ASSERT_FALSE(source.at("terms").empty()) << file;
        for (const auto& [term, texts] : source.at("terms").items()) {
            for (const char* language : kLanguages) {
                EXPECT_FALSE(texts.value(language, "").empty()) << file << ": " << term << " in " << language;
            }
        }
    }
}

/// The names a term pattern's {0} takes in the code: the alert of every result code but success,
/// the notification ids, the roster's sort orders.
std::map<std::string, std::vector<std::string>> PatternValues() {
    std::vector<std::string> codes;
    const google::protobuf::EnumDescriptor* results = pt::PtResultCode_descriptor();
    for (int i = 0; i < results->value_count(); ++i) {
        if (results->value(i)->number() != pt::SUCCEED) codes.push_back(results->value(i)->name());
    }
    return {{"SystemAlert/{0}", codes},
            {"Notification/Title_{0}", {"StaminaNoti", "MorningAlarm"}},
            {"Notification/Desc_{0}", {"StaminaNoti", "MorningAlarm"}},
            {"UI_Lobby/CharacterSort_{0}", {"Grade", "Overall", "PATK", "MATK", "PDEF", "MDEF"}},
            {"UI_Lobby/{0}", {"Grade", "Overall", "PATK", "MATK", "PDEF", "MDEF"}}};
}

TEST(SampleTermsTest, EveryTermTheCodeNamesHasATextInBothLanguages) {
    SampleTerms terms;
    // Term categories of the game; a quoted "<category>/<name>" in the code is a term lookup.
    const std::string categories =
        "SystemAlert|SystemText|UI_Lobby|Ui_Lobby|UI_Ingame|MessageBox|Notification|Stats|Synergy|Job_Tribe|"
        "Ability|Grade_Rank|CharacterName|SkillName|SkillDesc|StoryTitle|MapName|VillageName|Background";
    const std::regex literal("\"((?:" + categories + ")/[A-Za-z0-9_{}]*)\"");
    const std::map<std::string, std::vector<std::string>> patterns = PatternValues();
    std::set<std::string> named;
    std::size_t files = 0;
    for (const char* folder : {"ui", "startup", "net", "assets", "core", "player", "gamedata", "battle_view",
                               "battle_scene", "characters", "lobby", "shop"}) {
        if (!fs::is_directory(kSource / folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(kSource / folder)) {
            const std::string extension = entry.path().extension().string();
            if (extension != ".cpp" && extension != ".h") continue;
            ++files;
            const std::string text = WithoutComments(ReadAll(entry.path()));
            for (std::sregex_iterator at(text.begin(), text.end(), literal), end; at != end; ++at) {
                const std::string term = (*at)[1];
                // A prefix the code completes from data or an enumeration ("Stats/", "Synergy/Desc_").
                if (term.back() == '/' || term.back() == '_') continue;
                if (term.find('{') == std::string::npos) {
                    named.insert(term);
                    continue;
                }
                auto values = patterns.find(term);
                ASSERT_NE(values, patterns.end())
                    << "a pattern this test does not know the values of: " << term << " in " << entry.path();
                for (const std::string& value : values->second) {
                    named.insert(term.substr(0, term.find("{0}")) + value + term.substr(term.find("{0}") + 3));
                }
            }
        }
    }
    ASSERT_GT(files, 100u);
    // The fixed forms of the dialogs and the alerts by result code among them.
    for (const char* term : {"SystemAlert/Title", "Ui_Lobby/Confirm", "UI_Lobby/Confirm", "SystemAlert/Unknown",
                             "SystemAlert/LimitOver", "SystemAlert/ConnDuplicated", "UI_Lobby/ThemaTheater"}) {
        EXPECT_TRUE(named.contains(term)) << term;
    }
    for (const std::string& term : named) {
        const std::string missing = terms.Untranslated(term);
        EXPECT_TRUE(missing.empty()) << term << ": " << missing;
    }
}

}  // namespace
}  // namespace plumvale::test
