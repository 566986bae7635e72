// The animated wallet counter.
#include "shop/WealthEffect.h"

#include "engine/core/Color.h"
#include "engine/text/NumberFormat.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "ui/AudioFXManager.h"

namespace plumvale {
namespace {

constexpr engine::Color kGain = engine::Color::FromBytes(255, 72, 72, 255);
// Also the colour of a difference of 0, since the gain colour needs more than 0.
constexpr engine::Color kLoss = engine::Color::FromBytes(74, 168, 255, 255);

std::string N0(std::int64_t amount) { return engine::NumberFormat::Format(amount, "N0"); }

}  // namespace

void WealthEffect::Set(std::int64_t value, bool /*effect*/) {
    const float seconds = AudioFXManager::Instance()->PlayOneShot(sfx_clipName, 0.0f);

    engine::Text* amount = txt_wealth.Get();
    if (amount != nullptr) {
        // Ends the running count at its target first. If 150 is set while 100 is showing, and 180
        // follows midway, the text jumps to 150 and the new count runs from 150 to 180.
        engine::Tweens::Kill(*amount, true);
        if (seconds > 0.0f) {
            engine::Ref<WealthEffect> self(this);
            // Reads `wealth` when it runs rather than capturing `value`. By the time this count
            // ends, the last line of Set has stored the new amount, so the text settles on exactly
            // that.
            auto settle = [self] {
                WealthEffect* counter = self.Get();
                if (engine::Text* text = counter != nullptr ? counter->txt_wealth.Get() : nullptr) {
                    text->text = N0(counter->wealth);
                }
            };
            engine::Tweens::FromTo(
                *amount, [](engine::Text& text, std::int64_t shown) { text.text = N0(shown); }, wealth, value, seconds)
                .OnCompleted(settle)
                .OnKilled(settle);
        } else {
            amount->text = N0(value);
        }
    }

    // Taken while `wealth` still holds the old amount: 500 to 350 gives -150, which carries its
    // own minus sign, so only gains need a prefix.
    const std::int64_t difference = value - wealth;
    if (engine::Text* add = txt_add.Get()) {
        add->text = difference > 0 ? "+" : "";
        add->SetColor(difference > 0 ? kGain : kLoss);
        add->text += N0(difference);
        engine::GameObject& object = add->GetGameObject();
        // The fade belongs to the text and the rise to its object, so both must be stopped before
        // a new float starts.
        engine::Tweens::Kill(*add);
        engine::Tweens::Kill(object);
        // Back to the start, or a change during a rise would float on from partway up.
        object.GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
        engine::Tweens::MoveLocalAxis(object, engine::Axis::Y, kRise, kRiseSeconds);
        // SetColor above has restored full alpha for this fade. With a 1 s sound it lasts 1.5 s,
        // while the rise is done after 0.5 s.
        engine::UiTweens::Fade(*add, 0.0f, seconds + kRiseSeconds);
    }
    // Must stay last: the count's starting value and the difference both need the old amount.
    wealth = value;
}

}  // namespace plumvale
