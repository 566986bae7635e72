// Load handles.
#include "engine/assets/AssetHandle.h"

namespace engine {

namespace detail {
// Defined with the per-engine asset state (Assets.cpp).
void ReleaseTicket(HandleTicket& ticket);
}  // namespace detail

void AssetHandle::Release() {
    if (ticket_ != nullptr && !ticket_->released) {
        ticket_->released = true;
        detail::ReleaseTicket(*ticket_);
    }
    object_.reset();
    type_ = std::type_index(typeid(void));
}

}  // namespace engine
