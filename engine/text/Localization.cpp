// The process-wide localization state.
#include "engine/text/Localization.h"

#include "engine/core/Log.h"
#include "engine/core/ResetHooks.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace engine {
namespace {

// Holds the one set of sources, handlers and language that the static methods below work on, with
// no locking. A lookup first settles the effective language, then asks the sources in the order
// they were added until one has the term in it. A language change stores the new name before it
// runs the handlers, so they already read the new texts. Sources and handlers draw their ids from
// one counter that starts at 1, which leaves 0 to mean that nothing was added.
struct State {
    std::vector<std::pair<Localization::SourceId, std::shared_ptr<const LanguageSource>>> sources;
    // Held by shared pointer so that a handler removing itself stays alive in the copied list
    // until its call returns.
    std::vector<std::pair<Localization::HandlerId, std::shared_ptr<std::function<void()>>>> handlers;
    std::string language;
    std::uint64_t nextId = 1;
};

// Built on first use, so it is ready even for calls made during static initialization.
State& Get() {
    static State state;
    return state;
}

const bool kResetRegistered = [] {
    ResetHooks::Register("engine.Localization", [] { Localization::ResetForTests(); });
    return true;
}();

// Sources without languages are skipped. As this is worked out on every call, adding or removing a
// source can change the result without any handler running.
std::string EffectiveLanguage(const State& s) {
    if (!s.language.empty()) return s.language;
    for (const auto& [id, source] : s.sources) {
        if (!source->Languages().empty()) return source->Languages().front();
    }
    return std::string();
}

}  // namespace

Localization::SourceId Localization::AddSource(std::shared_ptr<const LanguageSource> source) {
    if (!source) return 0;
    State& s = Get();
    SourceId id = s.nextId++;
    s.sources.emplace_back(id, std::move(source));
    return id;
}

bool Localization::RemoveSource(SourceId id) {
    return std::erase_if(Get().sources, [id](const auto& entry) { return entry.first == id; }) > 0;
}

void Localization::RemoveAllSources() { Get().sources.clear(); }

// Compares with the stored name, not the effective one: setting "Korean" while Korean is merely
// the fallback still runs the handlers. An empty name returns to the fallback.
void Localization::SetCurrentLanguage(std::string_view language) {
    State& s = Get();
    if (s.language == language) return;
    s.language.assign(language);
    auto handlers = s.handlers;  // handlers may add or remove handlers
    for (const auto& [id, handler] : handlers) {
        const HandlerId wanted = id;  // clang 14 cannot capture a structured binding
        // Looks in the live list, so a handler removed earlier in this round is skipped; one added
        // during it waits for the next change.
        bool attached = std::any_of(s.handlers.begin(), s.handlers.end(),
                                    [wanted](const auto& entry) { return entry.first == wanted; });
        if (attached) (*handler)();
    }
}

std::string Localization::CurrentLanguage() { return EffectiveLanguage(Get()); }

// Leaves `text` untouched on failure, and does not try other languages.
bool Localization::TryGetTranslation(std::string_view term, std::string& text) {
    const State& s = Get();
    std::string language = EffectiveLanguage(s);
    for (const auto& [id, source] : s.sources) {
        if (const std::string* found = source->Find(term, language)) {
            text = *found;
            return true;
        }
    }
    return false;
}

std::string Localization::GetTranslation(std::string_view term) {
    std::string text;
    if (TryGetTranslation(term, text)) return text;
    Log::Warning("\"" + std::string(term) + "\" is not exist.");
    return std::string();
}

Localization::HandlerId Localization::AddLanguageChangedHandler(std::function<void()> handler) {
    if (!handler) return 0;
    State& s = Get();
    HandlerId id = s.nextId++;
    s.handlers.emplace_back(id, std::make_shared<std::function<void()>>(std::move(handler)));
    return id;
}

bool Localization::RemoveLanguageChangedHandler(HandlerId id) {
    return std::erase_if(Get().handlers, [id](const auto& entry) { return entry.first == id; }) > 0;
}

void Localization::ResetForTests() {
    (void)kResetRegistered;
    // The id counter keeps running, so an id from before the reset cannot remove a later entry.
    State& s = Get();
    s.sources.clear();
    s.handlers.clear();
    s.language.clear();
}

}  // namespace engine
