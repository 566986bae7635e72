// The customer-contact button's component: opens the platform's contact page.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace plumvale {

class EmailSender : public engine::Component {
public:
    /// Opens the platform SDK's customer-contact page; its answer is ignored.
    void OpenEmail();
    /// `url` form-escaped by the engine, with each "+" (an escaped blank) written "%20".
    static std::string EscapeURL(std::string_view url);
};

}  // namespace plumvale
