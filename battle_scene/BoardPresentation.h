// The presentation seams of the spawner: the rank-up effect, the hand view's slot fade and the
// making of a piece's visual; each has a headless stand-in.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace plumvale {

class CharacterSettingData;
class IBoardPiece;
struct CharacterCheckList;

/// The rank-up effect (a scene component, found by type). Main thread only.
class IRankUpEffect {
public:
    virtual ~IRankUpEffect() = default;
    /// Shoots the trails from `tfBuyNode` (may be null) and from every copy's tile or hand slot
    /// to `targetCharacter`, calls `action(copies)` once, then plays the evolution burst. The
    /// copies are off the board model already and still stand where they were.
    virtual void InitRankUpEffect(const CharacterCheckList& copies, IBoardPiece& targetCharacter,
                                  engine::RectTransform* tfBuyNode,
                                  std::function<void(const CharacterCheckList&)> action) = 0;
};

/// The hand view (a scene component, found by type). Main thread only.
class IUserHandView {
public:
    virtual ~IUserHandView() = default;
    /// Fades the slot's card and name out; `done` runs once the fade has ended (not at all when
    /// the view goes first).
    virtual void FadeOutSlot(int index, std::function<void()> done) = 0;
};

/// Makes the piece component on a freshly instantiated piece object. Main thread only.
class IPieceFactory {
public:
    virtual ~IPieceFactory() = default;
    /// The object template of a user or enemy piece; empty: a bare object with a "Spine" child.
    virtual std::string TemplateAddress(bool isEnemy) const = 0;
    /// Gives `object` its user or enemy piece component and returns it (owned by the object).
    virtual IBoardPiece& AddPiece(engine::GameObject& object, bool isEnemy) = 0;
};

/// Calls the action at once and shows nothing.
class HeadlessRankUpEffect final : public engine::Component, public IRankUpEffect {
public:
    void InitRankUpEffect(const CharacterCheckList& copies, IBoardPiece& targetCharacter,
                          engine::RectTransform* tfBuyNode,
                          std::function<void(const CharacterCheckList&)> action) override;
};

/// Adds a HeadlessPiece to a bare object.
class HeadlessPieceFactory final : public IPieceFactory {
public:
    std::string TemplateAddress(bool /*isEnemy*/) const override { return {}; }
    IBoardPiece& AddPiece(engine::GameObject& object, bool isEnemy) override;
};

}  // namespace plumvale
