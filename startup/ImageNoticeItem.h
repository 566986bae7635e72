// ImageNoticeItem: one slide of the image banner or notice: the picture for the device language
// and what a tap on it opens.
#pragma once

#include <optional>

#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/RawImage.h"
#include "startup/LaunchingConfiguration.h"

namespace plumvale {

class ImageNotice;

/// Main thread only.
class ImageNoticeItem : public engine::Copyable<ImageNoticeItem> {
public:
    static constexpr const char* kComponentName = "ImageNoticeItem";

    /// The scene's image notice, found on first use.
    engine::Ref<ImageNotice> inn;
    /// The slide's picture, looked up on this object on first use.
    engine::Ref<engine::RawImage> ri;
    /// The record shown; none until `Set`, or when the entry has no record for the device.
    std::optional<ImageNoticeData> curdata;

    /// Takes the record for the device language, else "default", and loads its picture: the
    /// slide is transparent white until the picture has arrived and decoded (its texture has the
    /// picture's size and alpha), then opaque; a failed download leaves it transparent, and so
    /// does a damaged picture, which is logged as an error.
    void Set(const ImageNoticeEntry& entry);
    /// The tap: an in-app jump link runs and closes the scene's image notice; any other link
    /// opens in the platform SDK's web view.
    void OnClick();

    engine::RawImage* RawImageOf();
    void OnCloned(const engine::CloneMap& map) override;

private:
    engine::Routine LoadImage(std::string url);
};

}  // namespace plumvale
