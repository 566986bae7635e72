// DirectingTypeName: a directing type's name, which is also the animator state a directed object
// plays for it and the directing graph's event.
#pragma once

#include "battle_scene/eDirectingType.h"

namespace plumvale {

/// "StageInit", "RoundStart", "SetNextRound", "Defeat", "Victory", "End".
inline const char* DirectingTypeName(eDirectingType type) {
    switch (type) {
        case eDirectingType::StageInit:
            return "StageInit";
        case eDirectingType::RoundStart:
            return "RoundStart";
        case eDirectingType::SetNextRound:
            return "SetNextRound";
        case eDirectingType::Defeat:
            return "Defeat";
        case eDirectingType::Victory:
            return "Victory";
        case eDirectingType::End:
            return "End";
    }
    return "";
}

}  // namespace plumvale
