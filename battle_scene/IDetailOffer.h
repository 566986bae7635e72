// IDetailOffer: what the character detail panel reads of a recruiting-shop offer.
#pragma once

#include <memory>

namespace plumvale {

class CharacterSettingData;

/// Implemented by the component of an offer's node (the parent of the offer's object tagged
/// "UserCharacter"). Main thread only.
class IDetailOffer {
public:
    virtual ~IDetailOffer() = default;
    /// The owned record offered, or null for an empty offer.
    virtual std::shared_ptr<const CharacterSettingData> OfferData() const = 0;
    /// The rank offered, from 1.
    virtual int OfferRank() const = 0;
};

}  // namespace plumvale
