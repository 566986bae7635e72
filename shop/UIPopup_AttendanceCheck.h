// UIPopup_AttendanceCheck: the lobby's daily attendance: the check-in of the first lobby visit of
// each local day, its sheet with the landing stamp, then the image notice.
#pragma once

#include <cstdint>

#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "lobby/IAttendanceCheck.h"
#include "protocol/Messages.h"
#include "shop/AttendancyContent.h"
#include "startup/ImageNotice.h"
#include "ui/CanvasGroupControl.h"
#include "ui/PanelButtonDirecting.h"

namespace plumvale {

/// A fading popup of the lobby scene, which the lobby's entry asks for the day
/// (`IAttendanceCheck`); it opens only after a successful check-in, and each close hands over to
/// the image notice. Days are those of `DayRule` (the trusted clock). Main thread only.
class UIPopup_AttendanceCheck : public engine::Copyable<UIPopup_AttendanceCheck, CanvasGroupControl>,
                                public IAttendanceCheck {
public:
    static constexpr const char* kComponentName = "UIPopup_AttendanceCheck";

    /// The image notice; the scene's one (found by type on first use) when left empty.
    engine::Ref<ImageNotice> imagenotice;
    engine::Ref<AttendancyContent> content;
    /// The lobby buttons' entry animation, replayed at each close; the scene's lobby animation
    /// (found on first use) when left empty, none without a lobby.
    engine::Ref<PanelButtonDirecting> lobbyDirecting;

    /// The daily decision: nothing to ask once the last sheet's last day is stamped; otherwise a
    /// check-in (`Req_AttendanceCheck`, with the overlay and the standard alert) when the last one
    /// lies before today's local midnight. Whatever is not asked opens the image notice.
    void Set() override;
    /// The check-in's reply (code 0): the day's goods credited, the check-in kept as the reply's
    /// sheet and day at today's midnight, then the popup with the day's stamp landing and its
    /// reward popup, whose close closes this one. Without goods nothing changes (logged). Without
    /// the sheet's row, or a cell for the day, the reward popup opens at once.
    void Resp_AttendanceCheck(const pt::PtAttendResult& reply);
    /// The fade-out, the lobby buttons' animation and the image notice.
    void Close() override;

    /// The image notice to open; none when the scene has none.
    ImageNotice* Notice();
    /// The animation to replay; none when the scene has no lobby.
    PanelButtonDirecting* Directing();

private:
    void OpenNotice();
    /// Today's local midnight as the decision saw it, in Unix milliseconds.
    std::int64_t today_ = 0;
};

}  // namespace plumvale
