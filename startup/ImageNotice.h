// ImageNotice: the full-screen popup of the launching service's pictures, shown once per run
// after the lobby's attendance popup, with a toggle that hides it for a day.
#pragma once

#include <string_view>

#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "engine/ui/Toggle.h"
#include "startup/ImageSlides.h"

namespace plumvale {

/// The fetch holds a ticket of the loading overlay until it ends. The hide time is the local
/// setting "ImageNoticeHide" (`LocalSaveDataManager`). Main thread only.
class ImageNotice : public engine::Copyable<ImageNotice, ImageSlides> {
public:
    static constexpr const char* kComponentName = "ImageNotice";

    /// The toggle that hides the notice for a day.
    engine::Ref<engine::Toggle> toggle_hide;

    /// Whether the notice has been opened in this run; false at start and after a test reset.
    static bool first();

    /// Nothing once opened in this run or while hidden for the day; otherwise the fetch, and
    /// the notice counts as opened (also when the fetch then fails).
    void Open();
    /// The fetch, whatever the two tests of `Open`.
    void ForceOpen();
    /// Destroys the slides, removes the dots, forgets the entries and the pending slide; with
    /// the toggle on stores now as the hide time; then invisible.
    void Close();

protected:
    std::string_view SubKey() const override { return LaunchingConfiguration::kNoticeSubKey; }
    bool HoldsOverlayTicket() const override { return true; }
    void OnNothingToShow() override { SetVisible(false); }
    void OnShown() override;
};

}  // namespace plumvale
