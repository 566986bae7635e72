// eDirectingType: the staged presentations of the battle scene. A type's name is also the
// animator state a directed object plays for it and the directing graph's event; receivers of
// the message "PlayDirecting" get the type as its argument.
#pragma once

namespace plumvale {

enum class eDirectingType { StageInit = 0, RoundStart = 1, SetNextRound = 2, Defeat = 3, Victory = 4, End = 5 };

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
