// AttendancyEventPanel: the event window's attendance page: the player's current sheet with its
// stamped days, without the landing stamp and without a check-in of its own.
#pragma once

#include "engine/core/Copyable.h"
#include "engine/core/Ref.h"
#include "shop/AttendancyContent.h"
#include "shop/BaseEventPanel.h"

namespace plumvale {

/// Main thread only.
class AttendancyEventPanel : public engine::Copyable<AttendancyEventPanel, PageEventPanel> {
public:
    static constexpr const char* kComponentName = "AttendancyEventPanel";

    /// This page shows the attendance sheet.
    bool main = false;
    engine::Ref<AttendancyContent> content;

    /// The page's opening; with `main` and the player's sheet in the table, the sheet shows days
    /// 0 to `step` stamped at once, and its reward popup closes into nothing.
    void Open() override;
    /// Nothing: the page sends no check-in.
    void RequestEventAttendanceCheck();
};

}  // namespace plumvale
