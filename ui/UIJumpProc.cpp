// In-app jump links.
#include "ui/UIJumpProc.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/ResetHooks.h"

namespace plumvale {

namespace {

class NoJumpTargets final : public IUIJumpTargets {
public:
    bool OpenShopCategory(int) override { return false; }
    bool OpenGachaDefault() override { return false; }
    int GachaPageCount(std::string_view) override { return -1; }
    bool OpenGacha(std::string_view, int) override { return false; }
    bool OpenTheme() override { return false; }
};

std::shared_ptr<IUIJumpTargets>& Registered() {
    // The initializer runs once, on first use, so the reset hook is registered a single time and
    // before a target can be stored.
    static std::shared_ptr<IUIJumpTargets>& targets = []() -> std::shared_ptr<IUIJumpTargets>& {
        static std::shared_ptr<IUIJumpTargets> created;
        engine::ResetHooks::Register("game_ui.UIJumpProc", [] { UIJumpProc::SetTargets(nullptr); });
        return created;
    }();
    return targets;
}

// A whole 32-bit integer with an optional sign, else 0.
int ParseIndex(std::string_view text) {
    // from_chars takes a minus sign but no plus, so a leading plus is removed first: "+2" gives 2
    // and "-1" gives -1, while "2x" fails the end check below.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    std::int32_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return 0;
    return value;
}

std::vector<std::string> Segments(std::string_view link) {
    std::string rest;
    rest.reserve(link.size());
    for (std::size_t at = 0; at < link.size();) {
        if (link.substr(at, UIJumpProc::tag.size()) == UIJumpProc::tag) {
            at += UIJumpProc::tag.size();
        } else {
            rest += link[at++];
        }
    }
    std::vector<std::string> segments;
    std::size_t start = 0;
    while (true) {
        std::size_t slash = rest.find('/', start);
        // For the last segment slash is npos, and substr cuts the oversized length to what
        // remains. "Gacha/Character/1" gives three segments, and "Shop/" gives "Shop" and an empty
        // one.
        segments.push_back(rest.substr(start, slash - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return segments;
}

}  // namespace

bool UIJumpProc::Process(std::string_view link) {
    if (link.find(tag) == std::string_view::npos) return false;
    std::vector<std::string> segments = Segments(link);
    auto segment = [&](std::size_t i) {
        return i < segments.size() ? std::string_view(segments[i]) : std::string_view();
    };
    // Index 0 is valid even for a bare marker, because Segments returns at least one entry; later
    // segments that are absent read as empty.
    if (segments[0] == "Shop") {
        Jump_Shop(segment(1));
    } else if (segments[0] == "Gacha") {
        Jump_Gacha(segment(1), segment(2));
    } else if (segments[0] == "Theme") {
        Jump_Theme();
    }
    return true;
}

void UIJumpProc::Jump_Shop(std::string_view strindex) { Targets().OpenShopCategory(ParseIndex(strindex)); }

void UIJumpProc::Jump_Gacha(std::string_view strcategory, std::string_view strindex) {
    IUIJumpTargets& targets = Targets();
    if (strindex.empty()) {
        targets.OpenGachaDefault();
        return;
    }
    const int pages = targets.GachaPageCount(strcategory);
    if (pages < 0) return;  // no gacha panel
    // The gacha screen expects a page that exists; a link may name any number.
    const int index = std::clamp(ParseIndex(strindex), 0, std::max(pages - 1, 0));
    // With 3 pages, a link naming 7 arrives here as 2 and one naming -4 as 0. With no pages the
    // upper bound is held at 0, which keeps the clamp range valid.
    targets.OpenGacha(strcategory, index);
}

void UIJumpProc::Jump_Theme() { Targets().OpenTheme(); }

void UIJumpProc::SetTargets(std::shared_ptr<IUIJumpTargets> targets) { Registered() = std::move(targets); }

std::shared_ptr<IUIJumpTargets> UIJumpProc::RegisteredTargets() { return Registered(); }

IUIJumpTargets& UIJumpProc::Targets() {
    static NoJumpTargets none;
    auto& registered = Registered();
    return registered ? *registered : none;
}

}  // namespace plumvale
