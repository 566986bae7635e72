// The engine's strict JSON reader under the game's names, for definitions, tables and settings.
#pragma once

#include "engine/core/StrictJson.h"

namespace plumvale {

using engine::DataFormatError;
namespace strict_json = engine::strict_json;

}  // namespace plumvale
