// Localization terms from JSON.
#include "engine/text/LanguageSource.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace engine {

LanguageSource LanguageSource::FromJson(std::string_view json) {
    nlohmann::json root = nlohmann::json::parse(json.begin(), json.end(), nullptr, false);
    if (root.is_discarded()) throw LanguageSourceError("language source: malformed JSON");
    if (!root.is_object()) throw LanguageSourceError("language source: the root must be an object");

    LanguageSource source;
    bool declared = false;
    if (auto it = root.find("languages"); it != root.end()) {
        if (!it->is_array()) throw LanguageSourceError("language source: \"languages\" must be a list");
        declared = true;
        for (const auto& language : *it) {
            if (!language.is_string()) throw LanguageSourceError("language source: a language name must be text");
            const auto& name = language.get_ref<const std::string&>();
            if (std::find(source.languages_.begin(), source.languages_.end(), name) == source.languages_.end()) {
                source.languages_.push_back(name);
            }
        }
    }
    auto terms = root.find("terms");
    if (terms == root.end()) return source;
    if (!terms->is_object()) throw LanguageSourceError("language source: \"terms\" must be an object");
    for (const auto& [term, translations] : terms->items()) {
        if (!translations.is_object()) {
            throw LanguageSourceError("language source: term \"" + term + "\" must map languages to texts");
        }
        for (const auto& [language, text] : translations.items()) {
            if (!text.is_string()) {
                throw LanguageSourceError("language source: \"" + term + "\" in " + language + " must be text");
            }
            if (declared &&
                std::find(source.languages_.begin(), source.languages_.end(), language) == source.languages_.end()) {
                throw LanguageSourceError("language source: \"" + term + "\" uses undeclared language " + language);
            }
            source.SetTranslation(term, language, text.get_ref<const std::string&>());
        }
    }
    return source;
}

LanguageSource LanguageSource::LoadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw LanguageSourceError("language source: cannot read \"" + path + "\"");
    std::ostringstream text;
    text << file.rdbuf();
    return FromJson(text.str());
}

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

const std::string* LanguageSource::Find(std::string_view term, std::string_view language) const {
    auto it = terms_.find(term);
    if (it == terms_.end()) return nullptr;
    auto entry = it->second.find(language);
    return entry == it->second.end() ? nullptr : &entry->second;
}

bool LanguageSource::HasTerm(std::string_view term) const { return terms_.find(term) != terms_.end(); }

}  // namespace engine
