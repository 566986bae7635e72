// Fuzz target: a localization source, added to the localization state and read back.
//
// Input: the source's JSON text. Every language it declares is made current in turn and every
// term looked up, then each translation is used as a pattern with three arguments, as screens do.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/text/LanguageSource.h"
#include "engine/text/Localization.h"
#include "engine/text/TextFormat.h"
#include "fuzz/support/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    plumvale::fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::shared_ptr<engine::LanguageSource> source;
    try {
        source = std::make_shared<engine::LanguageSource>(engine::LanguageSource::FromJson(text));
    } catch (const engine::LanguageSourceError&) {
        return 0;
    }
    // The source has no term list of its own; its document has.
    std::vector<std::string> terms;
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_object() && document.contains("terms")) {
        for (const auto& item : document["terms"].items()) terms.push_back(item.key());
    }

    engine::Localization::ResetForTests();
    engine::Localization::AddSource(source);
    std::vector<std::string> languages = source->Languages();
    languages.push_back("");  // the first declared language
    for (const std::string& language : languages) {
        engine::Localization::SetCurrentLanguage(language);
        for (const std::string& term : terms) {
            std::string translation;
            if (engine::Localization::TryGetTranslation(term, translation)) {
                (void)engine::Format(translation, 1.5f, "two", std::int64_t{-3});
            }
        }
    }
    engine::Localization::ResetForTests();
    return 0;
}
