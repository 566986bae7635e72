// The sprite animation, the sprite grid, the page dots and the check slot.
#include <algorithm>

#include "engine/core/CloneMap.h"
#include "engine/core/Transform.h"
#include "engine/ui/Layout.h"
#include "ui/PageSpots.h"
#include "ui/SpriteAnimation.h"
#include "ui/SpriteGridLayout.h"

namespace plumvale {

// Runs several small display widgets that share no state. SpriteAnimation steps through its
// sprites on a repeating timer. SpriteGridLayout keeps its copies in objs, where the position in
// the list decides the cell, so each removal places the rest again. PageSpots builds a row of Spot
// copies with SetSpots, lights one with SelectSpot and empties the row with Clear. Slot shows or
// hides a check mark.
void SpriteAnimation::Start() {
    LoopAnimation();
    engine::Ref<SpriteAnimation> self(this);
    InvokeRepeating(
        [self] {
            if (SpriteAnimation* a = self.Get()) a->LoopAnimation();
        },
        speed, speed);
}

void SpriteAnimation::LoopAnimation() {
    engine::Image* image = imgicon.Get();
    if (image == nullptr || sprites.empty()) return;
    // Past the last sprite the image is mirrored and the list starts over. With 3 sprites, indices
    // 0, 1 and 2 are shown, then index 3 turns an x scale of 1 into -1 and shows sprite 0; the
    // next pass turns it back.
    if (curindex < 0 || curindex >= static_cast<int>(sprites.size())) {
        engine::Transform& transform = image->GetTransform();
        transform.SetLocalScale({-transform.LocalScale().x, 1.0f, 1.0f});
        curindex = 0;
    }
    image->sprite = sprites[static_cast<std::size_t>(curindex)];
    ++curindex;
}

void SpriteAnimation::OnCloned(const engine::CloneMap& map) { imgicon = map.Remap(imgicon); }

void SpriteGridLayout::Set(float w, float h, float x, float y, int fixValue) {
    // One negative size or spacing rejects the whole call and keeps the earlier values.
    if (w < 0 || h < 0 || x < 0 || y < 0) return;
    width = w;
    height = h;
    space_x = x;
    space_y = y;
    fix = fixValue;
}

// Callers must make sure fixCount is above 0, since it divides here. With fixCount 3, k 7 gives
// along 1 and across 2: for fix 0 that is one space_x and two space_y from this object, otherwise
// two space_x and one space_y.
void SpriteGridLayout::Place(engine::GameObject& copy, int k) const {
    const engine::Vector3 p = GetTransform().Position();
    const float along = static_cast<float>(k % fixCount);
    const float across = static_cast<float>(k / fixCount);
    const engine::Vector3 cell = fix == 0 ? engine::Vector3{p.x + space_x * along, p.y + space_y * across, p.z}
                                          : engine::Vector3{p.x + space_x * across, p.y + space_y * along, p.z};
    copy.GetTransform().SetPosition(cell);
}

engine::GameObject* SpriteGridLayout::AddSprite() {
    engine::SpriteRenderer* source = prefab.Get();
    if (source == nullptr) return nullptr;
    engine::GameObject& copy = engine::Instantiate(source->GetGameObject(), &GetGameObject());
    copy.GetTransform().SetLocalScale({width, height, 1.0f});
    objs.emplace_back(&copy);
    if (fixCount <= 0) return nullptr;
    Place(copy, static_cast<int>(objs.size()) - 1);
    // Copies over the limit stay in objs but hidden: with MaxCount 5 the sixth is switched off
    // until a removal moves it forward.
    if (static_cast<int>(objs.size()) > MaxCount) copy.SetActive(false);
    return &copy;
}

void SpriteGridLayout::RemoveSprite(engine::GameObject* copy) {
    // A null argument matches the first entry whose object is already gone, which is then just
    // dropped from the list.
    auto at = std::find_if(objs.begin(), objs.end(), [copy](const auto& o) { return o.Get() == copy; });
    if (at == objs.end()) return;
    objs.erase(at);
    if (copy != nullptr) engine::Destroy(*copy);
    RefreshAllShowSprites();
}

void SpriteGridLayout::RemoveSprite(int index) {
    if (index < 0 || index >= static_cast<int>(objs.size())) return;
    engine::GameObject* copy = objs[static_cast<std::size_t>(index)].Get();
    objs.erase(objs.begin() + index);
    if (copy != nullptr) engine::Destroy(*copy);
    RefreshAllShowSprites();
}

void SpriteGridLayout::RefreshAllShowSprites() {
    if (fixCount <= 0) return;
    for (std::size_t k = 0; k < objs.size(); ++k) {
        engine::GameObject* copy = objs[k].Get();
        // An entry whose object is gone still takes up its cell.
        if (copy == nullptr) continue;
        Place(*copy, static_cast<int>(k));
        // This only switches copies on. After one of six is removed with MaxCount 5, the last
        // moves from index 5 to 4 and appears.
        if (static_cast<int>(k) < MaxCount) copy->SetActive(true);
    }
}

void SpriteGridLayout::OnCloned(const engine::CloneMap& map) {
    prefab = map.Remap(prefab);
    for (auto& o : objs) o = map.Remap(o);
}

void Spot::Set(bool lit) {
    // Only the image component is switched here, while Slot switches the whole object of its check
    // image.
    if (engine::Image* image = image_highlight.Get()) image->SetEnabled(lit);
}

void Spot::OnCloned(const engine::CloneMap& map) { image_highlight = map.Remap(image_highlight); }

void PageSpots::SetSpots(int count) {
    engine::GameObject* prefab = prefab_spot.Get();
    if (prefab == nullptr) return;
    // Spots are added to those already there: 3 and then 2 give 5, so call Clear first for a new
    // row.
    for (int i = 0; i < count; ++i) {
        engine::GameObject& copy = engine::Instantiate(*prefab, &GetGameObject());
        if (auto* spot = copy.GetComponent<Spot>()) list_spots.emplace_back(spot);
    }
}

void PageSpots::SelectSpot(int index) {
    for (std::size_t i = 0; i < list_spots.size(); ++i) {
        // An index outside the list, such as -1, leaves every spot unlit.
        if (Spot* spot = list_spots[i].Get()) spot->Set(static_cast<int>(i) == index);
    }
    if (engine::RectTransform* rect = myrect.Get()) engine::Layout::RebuildNow(*rect);
}

void PageSpots::Clear() {
    list_spots.clear();
    // All children go, not just the spots, so a prefab kept under this object would go too.
    for (engine::GameObject* child : GetGameObject().Children()) engine::Destroy(*child);
}

void PageSpots::OnCloned(const engine::CloneMap& map) {
    myrect = map.Remap(myrect);
    prefab_spot = map.Remap(prefab_spot);
    for (auto& spot : list_spots) spot = map.Remap(spot);
}

void Slot::CheckContent() {
    if (engine::Image* check = image_check.Get()) check->GetGameObject().SetActive(true);
}

void Slot::UncheckContent() {
    if (engine::Image* check = image_check.Get()) check->GetGameObject().SetActive(false);
}

void Slot::OnCloned(const engine::CloneMap& map) {
    image_content = map.Remap(image_content);
    image_check = map.Remap(image_check);
}

}  // namespace plumvale
