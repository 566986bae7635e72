// A table of localization terms with their text per language, loadable from JSON.
#pragma once

#include <cstddef>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Raised when a language source cannot be read or has the wrong shape.
class LanguageSourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Terms ("UI_Lobby/Stat_Second") and their translations by language name ("English").
///
/// JSON form:
///
///     { "languages": ["Korean", "English"],
///       "terms": { "SystemAlert/Succeed": { "Korean": "...", "English": "..." } } }
///
/// "languages" may be left out; when present, every translation must use one of them.
class LanguageSource {
public:
    LanguageSource() = default;

    /// Throws LanguageSourceError on malformed JSON, a wrong shape or an undeclared language;
    /// the message names the place, e.g. `terms["A/B"]["English"]: expected a text, got number`.
    /// As everywhere the strict JSON reader reads, a null list or text reads as empty.
    static LanguageSource FromJson(std::string_view json);
    /// Reads a JSON file; throws LanguageSourceError when it cannot be read or parsed.
    static LanguageSource LoadFile(const std::string& path);

    /// Adds or replaces one translation (declaring the language when it is new).
    void SetTranslation(std::string_view term, std::string_view language, std::string_view text);

    /// The term's text in `language`, or null when the term or that translation is absent.
    /// The pointer stays valid until this source is changed.
    const std::string* Find(std::string_view term, std::string_view language) const;
    bool HasTerm(std::string_view term) const;

    /// Declared languages, in declaration order.
    const std::vector<std::string>& Languages() const { return languages_; }
    std::size_t TermCount() const { return terms_.size(); }

private:
    using Translations = std::map<std::string, std::string, std::less<>>;
    std::vector<std::string> languages_;
    std::map<std::string, Translations, std::less<>> terms_;
};

}  // namespace engine
