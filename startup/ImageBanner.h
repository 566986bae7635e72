// ImageBanner: a small slider of the launching service's pictures on a screen.
#pragma once

#include <string_view>

#include "engine/core/Copyable.h"
#include "startup/ImageSlides.h"

namespace plumvale {

/// Fetches its configuration when it starts; removes its object when there is nothing to show.
/// A failed fetch leaves it visible and empty. Main thread only.
class ImageBanner : public engine::Copyable<ImageBanner, ImageSlides> {
public:
    static constexpr const char* kComponentName = "ImageBanner";

    /// Starts the fetch, shows the banner (alpha 1, blocks input) and arms the automatic sliding.
    void Open();
    /// Destroys the banner's object.
    void Close();

protected:
    void Start() override;
    std::string_view SubKey() const override { return LaunchingConfiguration::kBannerSubKey; }
    void OnNothingToShow() override { Close(); }
};

}  // namespace plumvale
