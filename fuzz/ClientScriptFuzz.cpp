// Fuzz target: the client's input script.
//
// Input: the script's text. An accepted script has times from 0 to 86400 that never go down,
// lines that grow, verbs the action groups declare and no more words than a verb takes, each
// word without blanks and the rest of the line trimmed; a refused one says why.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/client/ClientActions.h"
#include "app/client/ClientScript.h"
#include "fuzz/support/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    plumvale::fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using plumvale::client::ScriptAction;
    using plumvale::client::Verb;
    static const std::vector<Verb> verbs = [] {
        std::vector<Verb> all;
        for (const auto& group : plumvale::client::MakeActionGroups()) {
            for (const Verb& verb : group->Verbs()) all.push_back(verb);
        }
        return all;
    }();
    std::string error;
    auto actions = plumvale::client::ReadScript(std::string_view(reinterpret_cast<const char*>(data), size), &error);
    if (!actions) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    double last = 0.0;
    int line = 0;
    for (const ScriptAction& action : *actions) {
        if (!(action.at >= last) || action.at > 86400.0 || action.line <= line) __builtin_trap();
        const Verb* verb = nullptr;
        for (const Verb& candidate : verbs) {
            if (candidate.name == action.verb) verb = &candidate;
        }
        if (verb == nullptr) __builtin_trap();
        if (verb->maxWords != Verb::kFreeText && action.words.size() > static_cast<std::size_t>(verb->maxWords)) {
            __builtin_trap();
        }
        for (const std::string& word : action.words) {
            if (word.empty() || word.find_first_of(" \t\n") != std::string::npos) __builtin_trap();
        }
        if (action.text.find('\n') != std::string::npos) __builtin_trap();
        if (!action.text.empty() && (action.text.front() == ' ' || action.text.back() == ' ')) __builtin_trap();
        if (action.words.empty() != action.text.empty() && verb->maxWords != Verb::kFreeText) __builtin_trap();
        last = action.at;
        line = action.line;
    }
    return 0;
}
