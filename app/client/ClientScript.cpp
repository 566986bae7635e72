// Reading the client's input script.
#include "app/client/ClientScript.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <utility>

namespace plumvale::client {
namespace {

constexpr double kLatest = 86400.0;

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

/// Splits off the first word of `text` (blank separated).
std::string_view NextWord(std::string_view& text) {
    text = Trim(text);
    std::size_t end = text.find_first_of(" \t");
    std::string_view word = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end);
    return word;
}

bool ReadSeconds(std::string_view word, double& out) {
    if (word.empty() || word.front() == '+' || word.front() == '-') return false;
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, out, std::chars_format::fixed);
    return ec == std::errc() && ptr == end && std::isfinite(out) && out >= 0.0 && out <= kLatest;
}

/// A decimal whole number from `low` to `high`, digits only.
bool ReadWhole(std::string_view word, std::uint64_t low, std::uint64_t high) {
    if (word.empty() || word.front() < '0' || word.front() > '9') return false;
    std::uint64_t value = 0;
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, value);
    return ec == std::errc() && ptr == end && value >= low && value <= high;
}

bool OneOf(std::string_view word, std::initializer_list<std::string_view> choices) {
    for (std::string_view choice : choices) {
        if (word == choice) return true;
    }
    return false;
}

}  // namespace

std::optional<std::vector<ScriptAction>> ReadScript(std::string_view text, std::string* error) {
    std::vector<ScriptAction> actions;
    int lineNumber = 0;
    auto fail = [&](const std::string& reason) -> std::optional<std::vector<ScriptAction>> {
        if (error != nullptr) *error = "line " + std::to_string(lineNumber) + ": " + reason;
        return std::nullopt;
    };
    while (!text.empty() || lineNumber == 0) {
        ++lineNumber;
        std::size_t newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        text = newline == std::string_view::npos ? std::string_view() : text.substr(newline + 1);
        line = Trim(line);
        if (line.empty() || line.front() == '#') {
            if (text.empty()) break;
            continue;
        }
        if (std::size_t comment = line.find(" #"); comment != std::string_view::npos) line = line.substr(0, comment);
        std::string_view rest = line;
        ScriptAction action;
        action.line = lineNumber;
        if (!ReadSeconds(NextWord(rest), action.at)) return fail("expected the seconds from 0 to 86400 first");
        if (!actions.empty() && action.at < actions.back().at) return fail("the time goes back");
        std::string_view verb = NextWord(rest);
        std::string_view argument = NextWord(rest);
        std::string_view second = verb == "place" ? NextWord(rest) : std::string_view();
        if (!Trim(rest).empty()) return fail(verb == "place" ? "more than two arguments" : "more than one argument");
        using Kind = ScriptAction::Kind;
        if (verb == "tap" || verb == "start" || verb == "continue") {
            if (!argument.empty()) return fail(std::string(verb) + " takes no argument");
            action.kind = verb == "tap" ? Kind::Tap : verb == "start" ? Kind::Start : Kind::Continue;
        } else if (verb == "press") {
            if (argument.empty()) return fail("press needs the name of an object");
            action.kind = Kind::Press;
        } else if (verb == "answer") {
            if (!OneOf(argument, {"yes", "no", "confirm"})) return fail("answer takes yes, no or confirm");
            action.kind = Kind::Answer;
        } else if (verb == "seed") {
            if (!ReadWhole(argument, 0, UINT64_MAX)) return fail("seed takes a whole number");
            action.kind = Kind::Seed;
        } else if (verb == "enter") {
            if (!ReadWhole(argument, 1, INT32_MAX)) return fail("enter takes a stage id");
            action.kind = Kind::Enter;
        } else if (verb == "buy") {
            if (!ReadWhole(argument, 1, 6)) return fail("buy takes an offer from 1 to 6");
            action.kind = Kind::Buy;
        } else if (verb == "place") {
            if (!ReadWhole(argument, 1, 6) || !ReadWhole(second, 1, 12)) {
                return fail("place takes a hand slot from 1 to 6 and a tile from 1 to 12");
            }
            action.kind = Kind::Place;
            action.second.assign(second);
        } else if (verb == "victory") {
            if (!OneOf(argument, {"lobby", "next", "retry"})) return fail("victory takes lobby, next or retry");
            action.kind = Kind::Victory;
        } else if (verb == "defeat") {
            if (!OneOf(argument, {"lobby", "retry", "characters"})) {
                return fail("defeat takes lobby, retry or characters");
            }
            action.kind = Kind::Defeat;
        } else {
            return fail(
                "unknown action (tap, press, answer, seed, enter, buy, place, start, continue, victory or defeat)");
        }
        action.argument.assign(argument);
        actions.push_back(std::move(action));
        if (text.empty()) break;
    }
    return actions;
}

std::string ActionText(const ScriptAction& action) {
    using Kind = ScriptAction::Kind;
    static const std::pair<Kind, const char*> kVerbs[] = {
        {Kind::Tap, "tap"},           {Kind::Press, "press"},     {Kind::Answer, "answer"}, {Kind::Seed, "seed"},
        {Kind::Enter, "enter"},       {Kind::Buy, "buy"},         {Kind::Place, "place"},   {Kind::Start, "start"},
        {Kind::Continue, "continue"}, {Kind::Victory, "victory"}, {Kind::Defeat, "defeat"},
    };
    std::string text = "?";
    for (const auto& [kind, verb] : kVerbs) {
        if (kind == action.kind) text = verb;
    }
    if (!action.argument.empty()) text += " " + action.argument;
    if (!action.second.empty()) text += " " + action.second;
    return text;
}

std::optional<std::vector<ScriptAction>> ReadScriptFile(const std::filesystem::path& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error != nullptr) *error = "cannot read " + path.string();
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string reason;
    auto actions = ReadScript(text.str(), &reason);
    if (!actions && error != nullptr) *error = path.string() + ": " + reason;
    return actions;
}

}  // namespace plumvale::client
