// Reading the client's input script.
#include "app/client/ClientScript.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <utility>

#include "app/client/ClientActions.h"

namespace plumvale::client {
namespace {

// Turns script text into a list of timed actions, and an action back into text for messages. A
// script file is read whole and handed to the text reader, which checks it against the verbs the
// action groups declare. Each line that is not blank or a comment is consumed from the front:
// seconds, verb, then arguments. The first line refused ends the read with a numbered reason and
// no actions at all.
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
    // substr throws when its start lies past the end, so a last word without a blank after it
    // needs its own case. Once the text is used up the word returned is empty, which ends the
    // caller's loop.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end);
    return word;
}

bool ReadSeconds(std::string_view word, double& out) {
    if (word.empty() || word.front() == '+' || word.front() == '-') return false;
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, out, std::chars_format::fixed);
    // Requiring the parse to reach the end refuses "1.5s" and "1e3"; the finite test refuses "inf"
    // and "nan", which from_chars accepts. The upper bound is also spelled out in ReadScript's
    // message.
    return ec == std::errc() && ptr == end && std::isfinite(out) && out >= 0.0 && out <= kLatest;
}

/// Every group's verbs, in list order.
const std::vector<Verb>& AllVerbs() {
    // Built on first use and kept. The groups die with the loop while the verbs copied from them
    // stay, so a verb's name must view text that outlives its group, such as a literal.
    static const std::vector<Verb> verbs = [] {
        std::vector<Verb> all;
        for (const auto& group : MakeActionGroups()) {
            for (const Verb& verb : group->Verbs()) all.push_back(verb);
        }
        return all;
    }();
    return verbs;
}

// The result points into `verbs` and is valid only as long as that vector is unchanged. Of two
// verbs with one name, the first wins.
const Verb* FindVerb(const std::vector<Verb>& verbs, std::string_view name) {
    for (const Verb& verb : verbs) {
        if (verb.name == name) return &verb;
    }
    return nullptr;
}

/// "unknown action (tap, press, ... or defeat)".
std::string UnknownAction(const std::vector<Verb>& verbs) {
    std::string list;
    for (std::size_t i = 0; i < verbs.size(); ++i) {
        // Three verbs a, b and c give "a, b or c".
        if (i > 0) list += i + 1 == verbs.size() ? " or " : ", ";
        list += verbs[i].name;
    }
    return "unknown action (" + list + ")";
}

// `most` must be at least 1, as it indexes the array less one; ReadScript raises 0 to 1 before
// calling. From 5 on the count is printed in digits.
std::string TooMany(int most) {
    static const char* const kCounts[] = {"one", "two", "three", "four"};
    const std::string count = most <= 4 ? kCounts[most - 1] : std::to_string(most);
    return "more than " + count + (most == 1 ? " argument" : " arguments");
}

}  // namespace

std::optional<std::vector<ScriptAction>> ReadScript(std::string_view text, std::string* error) {
    return ReadScript(text, AllVerbs(), error);
}

std::optional<std::vector<ScriptAction>> ReadScript(std::string_view text, const std::vector<Verb>& verbs,
                                                    std::string* error) {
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
        // Skipped lines have already been counted, so reported numbers match the file as an editor
        // shows it.
        if (line.empty() || line.front() == '#') {
            if (text.empty()) break;
            continue;
        }
        // A "#" ends the line only after a space: "a#b" stays whole, while "a #b" becomes "a".
        // This holds for free text too.
        if (std::size_t comment = line.find(" #"); comment != std::string_view::npos) line = line.substr(0, comment);
        std::string_view rest = line;
        ScriptAction action;
        action.line = lineNumber;
        if (!ReadSeconds(NextWord(rest), action.at)) return fail("expected the seconds from 0 to 86400 first");
        // Equal times are accepted and keep their order in the script. The run looks only at its
        // next action, so an earlier time further down could not be met.
        if (!actions.empty() && action.at < actions.back().at) return fail("the time goes back");
        const std::string_view verbName = NextWord(rest);
        const Verb* verb = FindVerb(verbs, verbName);
        if (verb == nullptr) return fail(UnknownAction(verbs));
        action.verb.assign(verbName);
        // Taken before the loop below splits words off, because NextWord shortens `rest`.
        action.text.assign(Trim(rest));
        if (verb->maxWords != Verb::kFreeText) {
            for (std::string_view word = NextWord(rest); !word.empty(); word = NextWord(rest)) {
                action.words.emplace_back(word);
            }
            // One word too many for a verb without words is left to the check, which says so.
            const int most = verb->maxWords < 1 ? 1 : verb->maxWords;
            // With `maxWords` 0, one word gets past this line and two are refused as "more than
            // one argument".
            if (action.words.size() > static_cast<std::size_t>(most)) return fail(TooMany(most));
            if (verb->maxWords == 0 && verb->check == nullptr && !action.words.empty()) {
                return fail(action.verb + " takes no argument");
            }
        }
        // Runs last, so the check sees the time, text and words already filled in and the word
        // count within its limit.
        if (verb->check != nullptr) {
            if (std::string refused = verb->check(action); !refused.empty()) return fail(refused);
        }
        actions.push_back(std::move(action));
        if (text.empty()) break;
    }
    return actions;
}

// Words are joined by single blanks, so wider gaps in the script are not reproduced. A free-text
// action has no words and shows its text instead.
std::string ActionText(const ScriptAction& action) {
    std::string text = action.verb;
    if (!action.words.empty()) {
        for (const std::string& word : action.words) text += " " + word;
    } else if (!action.text.empty()) {
        text += " " + action.text;
    }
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
