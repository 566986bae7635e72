// The generated wire messages, with a short alias for their package namespace.
#pragma once

#include "protocol/protocol.pb.h"

namespace plumvale {

/// The generated protocol types (`pt::PtUserResp`, `pt::PtResultCode`, `pt::TokenExpired`, ...).
namespace pt = ::com::norventas::plumvale;

}  // namespace plumvale
