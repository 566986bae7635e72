// Fuzz target: story script files. A file is either refused with a message or read into lines
// whose form holds what the reader promises (line numbers rising, named commands and
// parameters, every goto and choice landing on its label); every text and value then expands
// against a variable lookup, and every command line is checked against a declaration with a
// parameter of each type. Anything escaping is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/story/StoryCommand.h"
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

/// A command declaring one parameter of each type, a nameless one among them.
struct Probe final : engine::StoryCommand {
    std::string text;
    bool flag = false;
    float x = 0.0f;
    std::int32_t count = 0;
    std::vector<std::string> params;
    engine::Task<void> ExecuteAsync(engine::CancellationToken) override { return {}; }
};

const engine::StoryCommandType& ProbeType() {
    static const engine::StoryCommandType type = [] {
        engine::StoryCommandType made("Probe", [] { return std::make_unique<Probe>(); });
        engine::StoryCommandBuilder<Probe>(made)
            .Nameless(&Probe::text)
            .Parameter("flag", &Probe::flag)
            .Parameter("x", &Probe::x)
            .Parameter("count", &Probe::count)
            .Parameter("params", &Probe::params);
        return made;
    }();
    return type;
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
            // A line the declaration accepts makes a command unless a variable may still change a
            // value; a refusal says why.
            bool variable = line.value.find('{') != std::string::npos;
            for (const auto& [name, value] : line.params) variable = variable || value.find('{') != std::string::npos;
            bool checked = false;
            try {
                ProbeType().Check(line);
                checked = true;
                (void)ProbeType().Create(line);
            } catch (const engine::StoryScriptError& error) {
                if (std::string_view(error.what()).empty() || (checked && !variable)) std::abort();
            }
        } else if (line.kind == engine::StoryLine::Kind::Label) {
            if (script.Lines()[static_cast<std::size_t>(script.LabelIndex(line.label))].number != line.number)
                std::abort();
        } else if (line.kind == engine::StoryLine::Kind::Goto || line.kind == engine::StoryLine::Kind::Choice) {
            const int target = script.LabelIndex(line.label);
            if (target < 0 || script.Lines()[static_cast<std::size_t>(target)].kind != engine::StoryLine::Kind::Label ||
                script.Lines()[static_cast<std::size_t>(target)].label != line.label) {
                std::abort();
            }
        } else if (!line.author.empty() && !IsName(line.author)) {
            std::abort();
        }
        (void)engine::ExpandStoryVariables(line.text, lookup);
    }
    return 0;
}
