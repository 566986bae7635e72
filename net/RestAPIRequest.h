// The game-server client: headers, the send routine, standard alerts and one operation per endpoint.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/MonoSingleton.h"
#include "engine/net/HttpOperation.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"
#include "net/RetryAction.h"
#include "protocol/Messages.h"

namespace google::protobuf {
class Message;
}

namespace plumvale {

/// The client's only road to the game server. Every operation sends one HTTP exchange with a
/// raw protocol-buffer body and returns at once; the outcome arrives only through its
/// callback, on the main thread, in the frame in which the exchange completes, and never more
/// than once. Any number may be in flight; replies come in no particular order.
///
/// Every `Req_` operation but `Req_Authorization` and `Req_ResetUserData` takes its request
/// (if any), `response`, `loadscreen` and `autoerrormsg`:
/// - `response` may be empty: the exchange happens, but nothing is decoded and no alert shows.
/// - `loadscreen`: a loading-overlay ticket is held until the reply has been handled, on
///   every path.
/// - `autoerrormsg`: a non-zero code goes to `ErrorAlert` and `response` is not called; when
///   off, `response` receives a fresh reply whose only set field is `code`.
/// Transport failures, time-outs and unreadable replies arrive as code `Unknown` (3).
/// Applying a successful reply to the player state is the caller's work.
///
/// Calling order: `SetServerUrl`, then `Req_Authorization`, then anything.
///
/// A scene-independent component singleton: `RestAPIRequest::Instance()->Req_...`. Destroying
/// it drops every request in flight without calling back and returns their overlay tickets.
class RestAPIRequest : public MonoSingleton<RestAPIRequest> {
public:
    template <class Reply>
    using Callback = std::function<void(const Reply&)>;
    using ResponseBytes = std::function<void(const std::string&)>;

    static constexpr std::string_view Accept = "Accept";
    static constexpr std::string_view AcceptContent = "application/x-protobuf";
    static constexpr std::string_view ContentType = "Content-Type";
    static constexpr std::string_view ContentTypeContent = "application/x-protobuf";
    static constexpr std::string_view Authorization = "Authorization";
    static constexpr std::string_view AuthorizationContent = "Bearer {0}";

    /// Seconds a request may take, connection included, before it fails as a transport failure.
    static constexpr double kDefaultRequestTimeout = 30.0;

    RestAPIRequest() = default;
    ~RestAPIRequest() override;

    /// Sets the server address that endpoint paths are appended to, with no separator added
    /// (so it normally ends in "/"). Only "https://" addresses are accepted, and "http://" for
    /// loopback hosts (127.0.0.1, localhost, [::1]); any other address is refused with an
    /// error line and the previous one is kept. Returns whether it was accepted.
    bool SetServerUrl(std::string_view serverUrl);
    /// The accepted server address; empty until one was set.
    const std::string& ServerUrl() const { return url; }

    /// Seconds allowed per request (default 30); a request that runs longer fails as a
    /// transport failure. Values of 0 or less restore the default.
    void SetRequestTimeout(double seconds);
    double RequestTimeout() const { return requestTimeout_; }

    /// True once an authorization reply has stored a server token.
    bool HasServerToken() const { return servertoken.has_value(); }

    /// Sets, in order, "Content-Type" and "Accept" to "application/x-protobuf" and
    /// "Authorization" to "Bearer <servertoken>". Does nothing for a null request.
    void SetBasicHeader(engine::HttpRequest* request, std::string_view servertoken) const;

    /// The send routine: takes an overlay ticket when `loadscreen` is set, sends `uwr` with the
    /// request time-out, and hands `onResponse` the reply bytes, or the encoding of a local
    /// `PtError` {Unknown, error text} when no readable reply came. HTTP 418 shows the
    /// inaccessible-area dialog, whose answer quits, and does not call `onResponse`.
    void Request(engine::HttpRequest uwr, ResponseBytes onResponse, bool loadscreen);

    /// The standard reaction to a non-zero result code: logs the code's name; 24 shows the
    /// system message whose confirm quits; 22 re-authorizes silently (joining one already
    /// running) and drops the failed request; any other code shows the system message with
    /// `onresult` as its answer callback.
    void ErrorAlert(int resultcode, std::function<void(bool)> onresult = nullptr);

    /// Like `ErrorAlert`, but offers to run `action` again: three retries of the same action
    /// in a row, then the reconnect prompt. Another action starts the count again. Logs
    /// nothing. `action` must stay valid until the dialog is answered.
    void RetryAlert(int resultcode, RetryAction action);
    /// Retries confirmed for the remembered action.
    int RetryCount() const { return retrycount; }

    /// Requests sent and not yet handled.
    std::size_t PendingCount() const { return pending_.size(); }
    /// From an expired token's alert until the authorization request that follows it is answered.
    bool IsReauthorizing() const { return reauthorizing_; }

    // Endpoints. See the class comment for `response`, `loadscreen` and `autoerrormsg`.

    /// GET "api/auth/" with "Authorization" = "toast userId=<toastid>,token=<toasttoken>" and
    /// no body. When either text is empty nothing is sent and `response` never runs. On code
    /// 0 with a non-empty token the token is stored before `response` runs, so `response` may
    /// send authorized requests at once; an empty token counts as a failure (code 3).
    void Req_Authorization(std::string_view toastid, std::string_view toasttoken, Callback<pt::PtStringResp> response,
                           bool loadscreen = true, bool autoerrormsg = true);
    /// POST "api/game/user/info" with `PtUserReq` {contain = flag}; logs the analytics event
    /// "ReqUserInfo" with "Flag" = `flag` first.
    void Req_UserInfo(std::int32_t flag, Callback<pt::PtUserResp> response, bool loadscreen = true,
                      bool autoerrormsg = true);
    void Req_ChangeNickname(const pt::PtString& request, Callback<pt::PtResponse> response, bool loadscreen = true,
                            bool autoerrormsg = true);
    void Req_ChangeProfilePicture(const pt::PtString& request, Callback<pt::PtResponse> response,
                                  bool loadscreen = true, bool autoerrormsg = true);
    void Req_ChangeRepresentCharacter(const pt::PtString& request, Callback<pt::PtResponse> response,
                                      bool loadscreen = true, bool autoerrormsg = true);
    void Req_ChangePartyPreset(const pt::PtSetPreset& request, Callback<pt::PtResponse> response,
                               bool loadscreen = true, bool autoerrormsg = true);
    /// The reply's value is the stage token.
    void Req_StageStart(const pt::PtStage& request, Callback<pt::PtStringResp> response, bool loadscreen = true,
                        bool autoerrormsg = true);
    void Req_StageComplete(const pt::PtString& request, Callback<pt::PtStageClearRewards> response,
                           bool loadscreen = true, bool autoerrormsg = true);
    void Req_StageQuickPass(const pt::PtStageQuickPass& request, Callback<pt::PtStageQuickPassRewards> response,
                            bool loadscreen = true, bool autoerrormsg = true);
    void Req_BuyItem(const pt::PtShopReq& request, Callback<pt::PtGachaCharacterResult> response,
                     bool loadscreen = true, bool autoerrormsg = true);
    void Req_SellItem(const pt::PtShopReq& request, Callback<pt::PtIntResp> response, bool loadscreen = true,
                      bool autoerrormsg = true);
    void Req_GachaCharacter(const pt::PtString& request, Callback<pt::PtGachaCharacterResult> response,
                            bool loadscreen = true, bool autoerrormsg = true);
    void Req_GachaStarcandy(const pt::PtString& request, Callback<pt::PtGachaStarCandyResult> response,
                            bool loadscreen = true, bool autoerrormsg = true);
    void Req_AdsReward(Callback<pt::PtAdResult> response, bool loadscreen = true, bool autoerrormsg = true);
    void Req_AdsGacha(Callback<pt::PtGachaCharacterResult> response, bool loadscreen = true, bool autoerrormsg = true);
    void Req_AttendanceCheck(Callback<pt::PtAttendResult> response, bool loadscreen = true, bool autoerrormsg = true);
    void Req_MailReward(const pt::PtInt& request, Callback<pt::PtGoodsPackageResp> response, bool loadscreen = true,
                        bool autoerrormsg = true);
    void Req_CouponReward(const pt::PtString& request, Callback<pt::PtGoodsPackageResp> response,
                          bool loadscreen = true, bool autoerrormsg = true);
    /// GET "api/game/character/<characterid>"; characters outside letters, digits and "-._~"
    /// are percent-encoded so an id can never leave its path segment.
    void Req_CharacterInfo(std::string_view characterid, Callback<pt::PtUserCharacterResp> response,
                           bool loadscreen = true, bool autoerrormsg = true);
    void Req_CharacterEnhanceSkill(const pt::PtEnhanceSkill& request, Callback<pt::PtResponse> response,
                                   bool loadscreen = true, bool autoerrormsg = true);
    void Req_CharacterAffinityUpgrade(const pt::PtString& request, Callback<pt::PtResponse> response,
                                      bool loadscreen = true, bool autoerrormsg = true);
    void Req_CharacterEnhanceArtifact(const pt::PtEnhanceArtifact& request, Callback<pt::PtBoolResp> response,
                                      bool loadscreen = true, bool autoerrormsg = true);
    void Req_BuyCostume(const pt::PtCostumeReq& request, Callback<pt::PtResponse> response, bool loadscreen = true,
                        bool autoerrormsg = true);
    void Req_ChangeCostume(const pt::PtCostumeReq& request, Callback<pt::PtResponse> response, bool loadscreen = true,
                           bool autoerrormsg = true);
    void Req_Achievement(const pt::PtStringList& request, Callback<pt::PtAchievementResult> response,
                         bool loadscreen = true, bool autoerrormsg = true);
    /// POST "api/game/sp/recharge" with `PtBool` {value = type}: true is a paid recharge;
    /// false refreshes the timed stamina and goes without a body.
    void Req_RechargeSP(bool type, Callback<pt::PtStaminaResult> response, bool loadscreen = true,
                        bool autoerrormsg = true);
    /// The hidden account reset: no callback, no overlay; a non-zero code always alerts.
    void Req_ResetUserData();
    void Req_MazeStart(Callback<pt::PtMazeStartResp> response, bool loadscreen = true, bool autoerrormsg = true);
    void Req_MazeGiveup(Callback<pt::PtResponse> response, bool loadscreen = true, bool autoerrormsg = true);
    void Req_MazeLineup(const pt::PtString& request, Callback<pt::PtResponse> response, bool loadscreen = true,
                        bool autoerrormsg = true);
    void Req_MazeBuyTicket(Callback<pt::PtResponse> response, bool loadscreen = true, bool autoerrormsg = true);
    /// The reply's value is the maze stage's token.
    void Req_MazeStageStart(Callback<pt::PtStringResp> response, bool loadscreen = true, bool autoerrormsg = true);
    void Req_MazeStageClear(const pt::PtString& request, Callback<pt::PtMazeResult> response, bool loadscreen = true,
                            bool autoerrormsg = true);
    void Req_CharacterEnhancePiece(const pt::PtString& request, Callback<pt::PtResponse> response,
                                   bool loadscreen = true, bool autoerrormsg = true);
    void Req_UnprocessedGacha(Callback<pt::PtResponse> response, bool loadscreen = true, bool autoerrormsg = true);
    void Req_TutorialComplete(Callback<pt::PtGachaCharacterResult> response, bool loadscreen = true,
                              bool autoerrormsg = true);
    void Req_ChangeBackground(const pt::PtString& request, Callback<pt::PtResponse> response, bool loadscreen = true,
                              bool autoerrormsg = true);

protected:
    void OnDestroy() override;

private:
    /// How a request message goes out: always (even as zero bytes), only when its encoding
    /// is non-empty, or never.
    enum class BodyRule { Always, IfNonEmpty, None };

    struct Pending {
        std::shared_ptr<engine::HttpOperation> operation;
        std::string address;
        ResponseBytes onResponse;
        std::string loadticket;
        bool endsReauthorization = false;
    };

    template <class Reply>
    void Send(std::string_view verb, std::string_view path, const google::protobuf::Message* body, BodyRule rule,
              Callback<Reply> response, bool loadscreen, bool autoerrormsg);
    template <class Reply>
    ResponseBytes ReplyHandler(Callback<Reply> response, bool autoerrormsg);

    void SendRoutine(engine::HttpRequest uwr, ResponseBytes onResponse, bool loadscreen, bool endsReauthorization);
    engine::HttpRequest Build(std::string_view verb, std::string_view path, const google::protobuf::Message* body,
                              BodyRule rule) const;
    void OnTransferDone(std::uint64_t id, const engine::HttpResponse& reply);
    void Finish(Pending& pending);
    void DropPending();
    void StartReauthorization();
    void QuitOnAnswer(int resultcode);

    std::string url;
    std::optional<std::string> servertoken;
    std::int32_t retrycount = 0;
    std::optional<RetryAction> lastretryaction;

    double requestTimeout_ = kDefaultRequestTimeout;
    std::unordered_map<std::uint64_t, Pending> pending_;
    bool reauthorizing_ = false;
    bool awaitingReauthRequest_ = false;
};

}  // namespace plumvale
