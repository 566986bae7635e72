// Fuzz target: the development server's reward files, the stage EXP file and the story file.
//
// Input: a selector byte (even: "dev_server/stage_exp.json", odd: "dev_server/story.json"), then
// the file's JSON text. A refused text says why; an accepted one holds only amounts in range.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "app/dev_server/DevServerRewardFiles.h"
#include "fuzz/support/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    plumvale::fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace plumvale::devserver;
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string error;
    if ((data[0] & 1) == 0) {
        const auto exp = ParseStageExp(text, &error);
        if (!exp) {
            if (error.empty()) __builtin_trap();
            return 0;
        }
        for (const auto& [stage, amount] : *exp) {
            if (amount < 0) __builtin_trap();
        }
        return 0;
    }
    const auto story = ParseStoryRewards(text, &error);
    if (!story) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    using Category = StoryRewards::Category;
    for (Category category : {Category::Main, Category::Sub}) {
        for (std::int32_t chapter = 0; chapter < 4; ++chapter) {
            for (std::int32_t episode = 0; episode < 4; ++episode) {
                if (story->Diamonds(category, chapter, episode) < 0) __builtin_trap();
            }
        }
    }
    return 0;
}
