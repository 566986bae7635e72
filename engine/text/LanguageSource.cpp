// Localization terms from JSON.
#include "engine/text/LanguageSource.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/StrictJson.h"

namespace engine {

namespace {

// The place of a term's translation, e.g. terms["SystemAlert/Succeed"]["English"].
std::string TermPath(const std::string& term, const std::string* language = nullptr) {
    // dump() adds the quotes and escapes the name as JSON does, so a term A"B appears in the path
    // as terms["A\"B"].
    std::string path = "terms[" + nlohmann::json(term).dump() + "]";
    if (language != nullptr) path += "[" + nlohmann::json(*language).dump() + "]";
    return path;
}

// `languages` is the source's own list, the same one SetTranslation appends to. The declared names
// go in first, so each translation can be checked against them before it is stored.
void ReadInto(const nlohmann::json& root, LanguageSource& source, std::vector<std::string>& languages) {
    if (!root.is_object()) strict_json::Fail(root, "an object");
    // The optional tells a missing list from an empty one: without a list any language is
    // accepted, while with an empty one no translation passes the check below.
    std::optional<std::vector<std::string>> declared;
    strict_json::ReadOptionalField(root, "languages", declared);
    // A repeated name keeps its first position: Korean, English, Korean gives Korean, English.
    for (const auto& name : declared.value_or(std::vector<std::string>())) {
        if (std::find(languages.begin(), languages.end(), name) == languages.end()) languages.push_back(name);
    }
    auto terms = root.find("terms");
    if (terms == root.end() || terms->is_null()) return;
    if (!terms->is_object()) strict_json::FailField("terms", *terms, "an object");
    // nlohmann::json keeps object keys sorted, so without a declared list the languages are added
    // in key order and not in file order: a lone term with Korean before English in the file
    // yields English, Korean.
    for (const auto& [term, translations] : terms->items()) {
        if (!translations.is_object()) {
            throw DataFormatError(
                302, TermPath(term),
                std::string("expected an object of texts by language, got ") + translations.type_name());
        }
        for (const auto& [language, value] : translations.items()) {
            if (declared && std::find(languages.begin(), languages.end(), language) == languages.end()) {
                throw DataFormatError(403, TermPath(term, &language), "undeclared language");
            }
            std::string text;
            // The reader sees only the value, so the catch supplies the term and language for the
            // message.
            try {
                strict_json::Read(value, text);
            } catch (const nlohmann::json::exception& e) {
                strict_json::Rethrow(TermPath(term, &language), e);
            }
            source.SetTranslation(term, language, text);
        }
    }
}

}  // namespace

LanguageSource LanguageSource::FromJson(std::string_view json) {
    // The last argument turns parse exceptions off; a syntax error comes back as a discarded value
    // instead.
    nlohmann::json root = nlohmann::json::parse(json.begin(), json.end(), nullptr, false);
    if (root.is_discarded()) throw LanguageSourceError("language source: malformed JSON");
    LanguageSource source;
    try {
        // Declared languages come first, in their order; translations add the others.
        ReadInto(root, source, source.languages_);
    } catch (const nlohmann::json::exception& e) {
        throw LanguageSourceError(std::string("language source: ") + e.what());
    }
    return source;
}

LanguageSource LanguageSource::LoadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw LanguageSourceError("language source: cannot read \"" + path + "\"");
    // The whole file is read before parsing. An empty file gives an empty string, which FromJson
    // reports as malformed JSON.
    std::ostringstream text;
    text << file.rdbuf();
    return FromJson(text.str());
}

// The maps compare string views directly, so std::string keys are built only for a new term or
// language.
void LanguageSource::SetTranslation(std::string_view term, std::string_view language, std::string_view text) {
    if (std::find(languages_.begin(), languages_.end(), language) == languages_.end()) {
        languages_.emplace_back(language);
    }
    auto it = terms_.find(term);
    if (it == terms_.end()) it = terms_.emplace(std::string(term), Translations{}).first;
    auto entry = it->second.find(language);
    if (entry == it->second.end()) {
        it->second.emplace(std::string(language), std::string(text));
    } else {
        entry->second.assign(text);
    }
}

// A translation stored as an empty text gives a pointer to that empty string; null means only that
// there is no entry.
const std::string* LanguageSource::Find(std::string_view term, std::string_view language) const {
    auto it = terms_.find(term);
    if (it == terms_.end()) return nullptr;
    auto entry = it->second.find(language);
    return entry == it->second.end() ? nullptr : &entry->second;
}

// True whatever languages the term has. A JSON term with an empty object never reaches
// SetTranslation, so it is not counted as present.
bool LanguageSource::HasTerm(std::string_view term) const { return terms_.find(term) != terms_.end(); }

}  // namespace engine
