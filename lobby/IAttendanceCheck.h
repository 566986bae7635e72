// IAttendanceCheck: the lobby's attendance popup as the lobby entry asks for the day's check-in
// (the attendance popup implements it).
#pragma once

namespace plumvale {

/// A component of the lobby scene. Main thread only.
class IAttendanceCheck {
public:
    virtual ~IAttendanceCheck() = default;
    /// The daily check-in when one is due, else the image notice.
    virtual void Set() = 0;
};

}  // namespace plumvale
