// A component the screens' assets carry that does nothing.
#pragma once

#include "engine/core/Component.h"

namespace plumvale {

class csAnimationChange : public engine::Component {};

}  // namespace plumvale
