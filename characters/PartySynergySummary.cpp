// The party's class summary and its badges.
#include <algorithm>
#include <utility>

#include "assets/AddressablesManager.h"
#include "characters/StagePartySynergy.h"
#include "characters/SynergyManager.h"
#include "engine/core/CloneMap.h"
#include "engine/text/TextFormat.h"

namespace plumvale {

// Tallies the party's members by job and shows the tallies as a row of badges, largest count
// first. A refresh switches the badges off, counts the definitions, hands one tally to each badge
// and then sorts. The sort reads the quantity stored in the badge, so switching a badge off also
// zeroes it, which puts it behind the badges in use.
void StagePartySynergy::SetOff() {
    qty = 0;
    tj.clear();
    type = TJ::None;
    GetGameObject().SetActive(false);
}

// Any kind other than `Job` takes the tribe folder. A job named N with a count of 3 loads
// "GUI/Icons/Job/N.png" and reads "x3".
void StagePartySynergy::Show(TJ kind, const std::string& name, std::int32_t count) {
    GetGameObject().SetActive(true);
    const char* folder = kind == TJ::Job ? "GUI/Icons/Job/{0}.png" : "GUI/Icons/Tribe/{0}.png";
    if (engine::Image* icon = image_icon.Get()) {
        AddressablesManager::Instance()->LoadAsset_Image(engine::Format(folder, name), *icon, false);
    }
    tj = name;
    type = kind;
    qty = count;
    if (engine::Text* text = text_qty.Get()) text->text = engine::Format("x{0}", count);
}

void StagePartySynergy::Set(CharacterDatas::JobType job, std::int32_t count) { Show(TJ::Job, MemberName(job), count); }

void StagePartySynergy::Set(CharacterDatas::TribeType tribe, std::int32_t count) {
    Show(TJ::Tribe, MemberName(tribe), count);
}

void StagePartySynergy::OnCloned(const engine::CloneMap& map) {
    image_icon = map.Remap(image_icon);
    text_qty = map.Remap(text_qty);
}

void SynergyManager::Set() {
    for (const auto& badge : synergys) {
        if (StagePartySynergy* b = badge.Get()) b->SetOff();
    }
}

void SynergyManager::Refresh(const std::vector<const CharacterDatas::CharacterInfo*>& definitions) {
    using CharacterDatas::JobType;
    Set();
    if (definitions.empty()) return;
    // Tallies stand in order of first appearance: jobs A, B, B give (A, 1), (B, 2). Jobs beyond
    // the number of badges are not shown.
    std::vector<std::pair<JobType, std::int32_t>> counts;
    for (const CharacterDatas::CharacterInfo* info : definitions) {
        if (info == nullptr) continue;
        const JobType job = info->Job();
        auto found = std::find_if(counts.begin(), counts.end(), [job](const auto& c) { return c.first == job; });
        if (found != counts.end()) {
            ++found->second;
        } else {
            counts.emplace_back(job, 1);
        }
    }
    for (std::size_t i = 0; i < counts.size() && i < synergys.size(); ++i) {
        if (StagePartySynergy* badge = synergys[i].Get()) badge->Set(counts[i].first, counts[i].second);
    }
    SortByQty();
}

void SynergyManager::SortByQty() {
    auto qtyOf = [](const engine::Ref<StagePartySynergy>& badge) {
        const StagePartySynergy* b = badge.Get();
        return b != nullptr ? b->qty : 0;
    };
    // Stable, so equal counts keep their order; A x1, B x2 becomes B x2, A x1. The vector itself
    // is reordered, and the next refresh fills it in that new order.
    std::stable_sort(synergys.begin(), synergys.end(),
                     [&qtyOf](const auto& a, const auto& b) { return qtyOf(a) > qtyOf(b); });
    for (std::size_t i = 0; i < synergys.size(); ++i) {
        if (StagePartySynergy* badge = synergys[i].Get()) badge->GetGameObject().SetSiblingIndex(static_cast<int>(i));
    }
}

void SynergyManager::OnCloned(const engine::CloneMap& map) {
    for (auto& badge : synergys) badge = map.Remap(badge);
}

}  // namespace plumvale
