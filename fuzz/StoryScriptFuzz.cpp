// Fuzz target: story script files. A file is either refused with a message or read into lines
// whose form holds what the reader promises (line numbers rising, named commands and
// parameters); every text and value then expands against a variable lookup. Anything escaping
// is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/story/StoryScript.h"
#include "fuzz/support/FuzzSupport.h"

namespace {

bool IsName(std::string_view name) {
    if (name.empty()) return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    plumvale::fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::StoryScript script;
    try {
        script = engine::StoryScript::Parse(text);
    } catch (const engine::StoryScriptError& error) {
        if (std::string_view(error.what()).empty()) std::abort();  // a refusal always says why
        return 0;
    }
    auto lookup = [](const std::string& name) { return "{" + name + "}"; };
    int previous = 0;
    for (const engine::StoryLine& line : script.Lines()) {
        if (line.number <= previous) std::abort();
        previous = line.number;
        if (line.kind == engine::StoryLine::Kind::Command) {
            if (!IsName(line.command)) std::abort();
            for (const auto& [name, value] : line.params) {
                if (!IsName(name)) std::abort();
                // A variable kept as it is expands back to the same text.
                if (engine::ExpandStoryVariables(value, lookup) != value) std::abort();
            }
            (void)engine::ExpandStoryVariables(line.value, lookup);
        } else if (!line.author.empty() && !IsName(line.author)) {
            std::abort();
        }
        (void)engine::ExpandStoryVariables(line.text, lookup);
    }
    return 0;
}
