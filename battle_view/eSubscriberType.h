// eSubscriberType: a subscriber's role in one skill cut-in.
#pragma once

namespace plumvale {

enum class eSubscriberType { Caster = 0, Target = 1, Extra = 2, End = 3 };

}  // namespace plumvale
