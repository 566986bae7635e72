// Reading the development server's stage EXP and story reward files.
#include "app/dev_server/DevServerRewardFiles.h"

#include <charconv>
#include <limits>

#include <nlohmann/json.hpp>

#include "app/dev_server/DevServerReplies.h"

namespace plumvale::devserver {
namespace {

// Thrown by the checks below and caught in `ParseWith`. It does not derive from `std::exception`,
// so thrown anywhere else it would pass by handlers that catch only that.
struct Unreadable {
    std::string why;
};

/// A member name that is a decimal 32-bit number, all of it.
std::int32_t KeyNumber(const std::string& key, std::string_view what) {
    std::int32_t number = 0;
    // `from_chars` stops at the first character that does not fit and reports overflow as an
    // error. Comparing `end` with the end of the key therefore refuses "12a", while "-5" is
    // accepted and "007" is the same number as "7".
    auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), number);
    if (key.empty() || error != std::errc() || end != key.data() + key.size()) {
        throw Unreadable{"\"" + key + "\" is no " + std::string(what)};
    }
    return number;
}

/// A whole number from 0 to `max`.
std::int64_t Amount(const nlohmann::json& value, std::int64_t max, const std::string& where) {
    // The parser keeps whole numbers without a minus sign as unsigned. Comparing them as unsigned
    // means that 2^63 and above cannot turn negative before the check.
    if (value.is_number_unsigned() && value.get<std::uint64_t>() <= static_cast<std::uint64_t>(max)) {
        return static_cast<std::int64_t>(value.get<std::uint64_t>());
    }
    // `is_number_integer` holds for unsigned values too, so one refused above is tested again and
    // fails again: 3000000000 exceeds a `max` of 2^31 - 1. A number written as 5.0 is a float and
    // matches neither test.
    if (value.is_number_integer() && value.get<std::int64_t>() >= 0 && value.get<std::int64_t>() <= max) {
        return value.get<std::int64_t>();
    }
    throw Unreadable{where + ": expected a whole number from 0 to " + std::to_string(max)};
}

// Returns the very value it was given, so a loop can check and iterate in one expression; the
// reference lives as long as the document held by `ParseWith`.
const nlohmann::json& Object(const nlohmann::json& value, const std::string& where) {
    if (!value.is_object()) throw Unreadable{where + ": expected an object"};
    return value;
}

// Turns the exceptions of the checks into a result: `parse` may throw `Unreadable` at any depth,
// and the entries gathered until then are dropped, so a file is taken whole or not at all.
template <class Value, class Parse>
std::optional<Value> ParseWith(std::string_view text, std::string* error, Parse parse) {
    // The last argument turns the parser's exceptions off; bad text then gives a discarded value,
    // which is tested below.
    const nlohmann::json file = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    try {
        if (file.is_discarded()) throw Unreadable{"not JSON"};
        return parse(file);
    } catch (const Unreadable& failure) {
        if (error != nullptr) *error = failure.why;
        return std::nullopt;
    }
}

// Keeps a missing file, which is a valid empty `Value`, apart from an unreadable one, which is
// none.
template <class Value, class Parse>
std::optional<Value> ReadOrEmpty(const std::filesystem::path& file, std::string* error, Parse parse) {
    std::error_code ignored;
    if (!std::filesystem::exists(file, ignored)) return Value{};
    std::optional<std::string> text = ReadFile(file);
    std::string why = "cannot be read";
    // `why` keeps its first text when the file gives no bytes; otherwise a failing `parse`
    // replaces it with its own reason.
    std::optional<Value> value = text ? parse(*text, &why) : std::nullopt;
    if (!value && error != nullptr) *error = file.string() + ": " + why;
    return value;
}

}  // namespace

// A stored 0 and a missing entry look alike here, though `operator==` still tells them apart.
std::int64_t StoryRewards::Diamonds(Category category, std::int32_t chapter, std::int32_t episode) const {
    auto it = diamonds_.find({category, chapter, episode});
    return it == diamonds_.end() ? 0 : it->second;
}

void StoryRewards::Set(Category category, std::int32_t chapter, std::int32_t episode, std::int64_t diamonds) {
    diamonds_[{category, chapter, episode}] = diamonds;
}

std::optional<StageExp> ParseStageExp(std::string_view json, std::string* error) {
    return ParseWith<StageExp>(json, error, [](const nlohmann::json& file) {
        StageExp exp;
        for (const auto& [key, value] : Object(file, "the file").items()) {
            // The bound given to `Amount` is what makes the narrowing cast lossless.
            exp[KeyNumber(key, "stage id")] =
                static_cast<std::int32_t>(Amount(value, std::numeric_limits<std::int32_t>::max(), key));
        }
        return exp;
    });
}

std::optional<StoryRewards> ParseStoryRewards(std::string_view json, std::string* error) {
    return ParseWith<StoryRewards>(json, error, [](const nlohmann::json& file) {
        StoryRewards rewards;
        for (const auto& [name, chapters] : Object(file, "the file").items()) {
            // Left unset on purpose: each branch below either assigns it or throws.
            StoryRewards::Category category;
            if (name == "main") {
                category = StoryRewards::Category::Main;
            } else if (name == "sub") {
                category = StoryRewards::Category::Sub;
            } else {
                throw Unreadable{"\"" + name + "\" is no story category (main or sub)"};
            }
            for (const auto& [chapter, episodes] : Object(chapters, name).items()) {
                const std::string where = name + "." + chapter;
                for (const auto& [episode, diamonds] : Object(episodes, where).items()) {
                    // {"main": {"1": {"2": 30}}} arrives here as Main, 1, 2, 30. A bad amount in
                    // that place is reported under "main.1.2".
                    rewards.Set(category, KeyNumber(chapter, "chapter"), KeyNumber(episode, "episode"),
                                Amount(diamonds, std::numeric_limits<std::int64_t>::max(), where + "." + episode));
                }
            }
        }
        return rewards;
    });
}

// Nothing is kept between calls, so the file is read and checked anew each time.
std::optional<StageExp> ReadStageExp(const std::filesystem::path& dataFolder, std::string* error) {
    return ReadOrEmpty<StageExp>(dataFolder / "dev_server" / "stage_exp.json", error,
                                 [](std::string_view text, std::string* why) { return ParseStageExp(text, why); });
}

std::optional<StoryRewards> ReadStoryRewards(const std::filesystem::path& dataFolder, std::string* error) {
    return ReadOrEmpty<StoryRewards>(
        dataFolder / "dev_server" / "story.json", error,
        [](std::string_view text, std::string* why) { return ParseStoryRewards(text, why); });
}

}  // namespace plumvale::devserver
