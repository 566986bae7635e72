// LogType: the kinds of battle statistics a unit's visual is told about.
#pragma once

#include <cstdint>

namespace plumvale {

enum class LogType : std::int32_t {
    Deal = 0,    ///< HP removed from others by the unit
    Damage = 1,  ///< HP the unit lost
    Heal = 2,    ///< the planned amount of a heal the unit cast
    End = 3,     ///< the count of kinds; never passed
};

}  // namespace plumvale
