// OpenUrlButton: a button that opens its link in the platform's web view.
#pragma once

#include <string>

#include "engine/core/Copyable.h"

namespace plumvale {

class OpenUrlButton : public engine::Copyable<OpenUrlButton> {
public:
    std::string url;

    /// Opens `url` in the platform SDK's web view.
    void OnClick();
};

}  // namespace plumvale
