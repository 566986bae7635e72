// Fuzz target: in-app jump links, as screens hand them over and as the launching service's picture
// configuration reply carries them.
//
// Input: a selector byte (bits 0 to 2: the gacha's page count; bit 3: no gacha panel; bit 4: the
// rest is a launching configuration reply whose every record's link is processed, else the rest
// is one link), then the rest. A link is handled exactly when it holds "UIJump://"; a handled
// link opens at most one screen, a page of the gacha only one that exists, and any other link
// opens nothing.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "fuzz/support/FuzzSupport.h"
#include "startup/LaunchingConfiguration.h"
#include "ui/IUIJumpTargets.h"
#include "ui/UIJumpProc.h"

namespace {

using plumvale::UIJumpProc;

class RecordingTargets final : public plumvale::IUIJumpTargets {
public:
    explicit RecordingTargets(int pages) : pages_(pages) {}

    bool OpenShopCategory(int) override { return Opened(); }
    bool OpenGachaDefault() override { return Opened(); }
    int GachaPageCount(std::string_view) override { return pages_; }
    bool OpenGacha(std::string_view, int index) override {
        // The screen expects one of its pages; with none it is asked for the first.
        if (pages_ < 0 || index < 0 || index > std::max(pages_ - 1, 0)) __builtin_trap();
        return Opened();
    }
    bool OpenTheme() override { return Opened(); }

    int opened = 0;

private:
    bool Opened() {
        ++opened;
        return pages_ >= 0;
    }
    int pages_;
};

void Check(std::string_view link, RecordingTargets& targets) {
    targets.opened = 0;
    const bool handled = UIJumpProc::Process(link);
    if (handled != (link.find(UIJumpProc::tag) != std::string_view::npos)) __builtin_trap();
    if (targets.opened > (handled ? 1 : 0)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    plumvale::fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    plumvale::fuzz::Input input(data, size);
    const std::uint8_t selector = input.Byte();
    const int pages = (selector & 8) != 0 ? -1 : selector & 7;
    auto targets = std::make_shared<RecordingTargets>(pages);
    UIJumpProc::SetTargets(targets);
    if ((selector & 16) == 0) {
        Check(input.Rest(), *targets);
    } else if (auto entries = plumvale::LaunchingConfiguration::ReadEntries(input.Rest())) {
        for (const plumvale::ImageNoticeEntry& entry : *entries) {
            for (const auto& [language, record] : entry) Check(record.link, *targets);
        }
    }
    UIJumpProc::SetTargets(nullptr);
    return 0;
}
