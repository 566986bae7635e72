// The in-battle voice lines of a character; a member name is the file name of its clip.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "gamedata/definitions/EnumText.h"

namespace plumvale {

enum class eIngameVoice : std::int32_t {
    Spawn = 0,
    SkillCast = 1,
    SkillHit = 2,
    Die = 3,
    Affinity1_1 = 4,
    End = 5,
};

using enum_text::operator<<;

template <>
struct EnumMembers<eIngameVoice> {
    using E = eIngameVoice;
    static constexpr std::array<std::pair<E, std::string_view>, 6> kMembers = {{
        {E::Spawn, "Spawn"},
        {E::SkillCast, "SkillCast"},
        {E::SkillHit, "SkillHit"},
        {E::Die, "Die"},
        {E::Affinity1_1, "Affinity1_1"},
        {E::End, "End"},
    }};
};

}  // namespace plumvale
