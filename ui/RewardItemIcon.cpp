// The reward list's goods icon.
#include "ui/RewardItemIcon.h"

#include <utility>

#include "engine/core/CloneMap.h"
#include "gamedata/tables/GameDataManager.h"
#include "ui/AudioFXManager.h"

namespace plumvale {

// Adds a delayed entrance to the goods icon. Each setter follows one order: stop the old effect,
// let ItemIcon fill in the content, then call PopIn, which on request hides the icon and schedules
// PlayAnimation. The id of that scheduled call is kept in pending_, with 0 for none.
void RewardItemIcon::StopParticle() {
    if (engine::ParticleSystem* effect = particle.Get()) effect->Stop(true);
}

void RewardItemIcon::PopIn(bool animation, float delaySeconds) {
    if (!animation) return;
    SetVisible(false);
    // Setting the icon again before its delay is over replaces the waiting pop-in, so it does not
    // play twice.
    if (pending_ != 0) CancelInvoke(pending_);
    pending_ = Invoke([this] { PlayAnimation(); }, delaySeconds, engine::ClockType::Scaled);
}

void RewardItemIcon::Set(const GoodsInfo::Item& newItem, bool animation, float delaySeconds) {
    StopParticle();
    if (newItem.type == GoodsInfo::GoodsType::Character) {
        ItemIcon::Set(GameDataManager::Get_PathCharacterItemCard(newItem.id), newItem.qty);
    } else {
        ItemIcon::Set(newItem);
    }
    PopIn(animation, delaySeconds);
}

void RewardItemIcon::Set(const std::string& address, std::int64_t amount, bool animation, float delaySeconds) {
    StopParticle();
    ItemIcon::Set(address, amount);
    PopIn(animation, delaySeconds);
}

void RewardItemIcon::SetWithName(const GoodsInfo::Item& newItem, bool animation, float delaySeconds) {
    StopParticle();
    ItemIcon::SetWithName(newItem);
    PopIn(animation, delaySeconds);
}

void RewardItemIcon::PlayAnimation() {
    // Cleared first because onPlay may set the icon again; clearing it afterwards would lose the
    // id of the new call.
    pending_ = 0;
    SetVisible(true);
    PlaySoundFX();
    if (engine::ParticleSystem* effect = particle.Get()) effect->Play(true);
    if (onPlay) onPlay();
}

void RewardItemIcon::PlaySoundFX() {
    if (!clip.empty()) AudioFXManager::Instance()->PlayOneShot(clip, 0.0f);
}

void RewardItemIcon::OnCloned(const engine::CloneMap& map) {
    ItemIcon::OnCloned(map);
    particle = map.Remap(particle);
    // A copied id would belong to the original's scheduled call, so the clone starts with none.
    pending_ = 0;
}

}  // namespace plumvale
