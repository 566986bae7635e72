// The process-wide localization: the current language, the term sources and lookups.
#pragma once

#include "engine/text/LanguageSource.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

/// Translates terms into the current language from the added sources, consulted in the
/// order they were added (the first with a translation wins). Until a language is set, the
/// current language is the first one the first source declares. Main thread only.
class Localization {
public:
    using SourceId = std::uint64_t;
    using HandlerId = std::uint64_t;

    /// Adds a source after the existing ones; the id removes exactly that source.
    static SourceId AddSource(std::shared_ptr<const LanguageSource> source);
    static bool RemoveSource(SourceId id);
    static void RemoveAllSources();

    /// Sets the language by name ("Korean"); handlers run only when it changes.
    static void SetCurrentLanguage(std::string_view language);
    static std::string CurrentLanguage();

    /// The term's text in the current language. A term no source translates gives "" and
    /// logs the warning "\"<term>\" is not exist." (once per lookup).
    static std::string GetTranslation(std::string_view term);
    /// Like GetTranslation without the warning; false when no source translates the term.
    static bool TryGetTranslation(std::string_view term, std::string& text);

    /// Handlers of a language change, run in the order they were added.
    static HandlerId AddLanguageChangedHandler(std::function<void()> handler);
    static bool RemoveLanguageChangedHandler(HandlerId id);

    /// Forgets every source, handler and the language; `engine::ResetHooks::RunAll` does too.
    static void ResetForTests();
};

}  // namespace engine
