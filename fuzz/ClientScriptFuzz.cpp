// Fuzz target: the client's input script.
//
// Input: the script's text. An accepted script has times from 0 to 86400 that never go down,
// lines that grow, and arguments only where their action takes one (two for place); a refused
// one says why.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/client/ClientScript.h"
#include "fuzz/support/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    plumvale::fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using plumvale::client::ScriptAction;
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
        using Kind = ScriptAction::Kind;
        const bool wantsArgument =
            action.kind != Kind::Tap && action.kind != Kind::Start && action.kind != Kind::Continue;
        if (action.argument.empty() == wantsArgument) __builtin_trap();
        if (action.second.empty() == (action.kind == Kind::Place)) __builtin_trap();
        if (action.argument.find_first_of(" \t\n") != std::string::npos) __builtin_trap();
        if (action.second.find_first_of(" \t\n") != std::string::npos) __builtin_trap();
        last = action.at;
        line = action.line;
    }
    return 0;
}
