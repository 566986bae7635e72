// The launcher's narrow views of screens that come with other parts of the client.
#pragma once

namespace plumvale {

/// The push-consent popup as the launcher opens it. The popup shows itself only while the
/// push-consent choice ("PushInit") was never made; opening never waits for the answer.
class IPushAgreePopup {
public:
    virtual ~IPushAgreePopup() = default;
    virtual void Open() = 0;
};

/// The headless stand-in for the popup: while no choice was made it logs that it would show
/// and answers "later": nothing is stored or sent, so the next run asks again.
class HeadlessPushAgreePopup final : public IPushAgreePopup {
public:
    void Open() override;
};

}  // namespace plumvale
