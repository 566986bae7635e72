// The game-server client: building requests, the send routine, reply handling and alerts.
#include "net/RestAPIRequest.h"

#include <algorithm>
#include <exception>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/PrintLog.h"
#include "engine/core/Application.h"
#include "engine/core/Ref.h"
#include "engine/net/HttpClient.h"
#include "engine/net/UrlEscape.h"
#include "engine/text/TextFormat.h"
#include "net/LoadTicketCounter.h"
#include "net/RestAPIHooks.h"
#include "protocol/MessageIo.h"
#include "protocol/ResultCode.h"

namespace plumvale {
namespace {

constexpr int kUnknown = pt::Unknown;
constexpr int kTokenExpired = pt::TokenExpired;
constexpr int kConnDuplicated = pt::ConnDuplicated;
constexpr long kInaccessibleArea = 418;
constexpr double kConnectTimeout = 10.0;

// Packs a local failure into the same byte form as a server reply. Reply handlers therefore need
// only one path: they read the code from these bytes just as they would from a real answer.
std::string ErrorBytes(int code, std::string_view debugMsg) {
    pt::PtError error;
    error.set_code(static_cast<pt::PtResultCode>(code));
    error.set_debugmsg(std::string(debugMsg));
    return error.SerializeAsString();
}

// Loopback hosts may use plain http; everything else must be https.
bool IsAcceptedServerUrl(std::string_view address) {
    auto startsWith = [&](std::string_view prefix) {
        if (address.size() < prefix.size()) {
            return false;
        }
        for (std::size_t i = 0; i < prefix.size(); ++i) {
            char c = address[i];
            if (c >= 'A' && c <= 'Z') {
                c = static_cast<char>(c - 'A' + 'a');
            }
            if (c != prefix[i]) {
                return false;
            }
        }
        return true;
    };
    if (startsWith("https://")) {
        // The scheme alone is 8 characters long, so at least one more character has to follow it.
        return address.size() > 8;
    }
    if (!startsWith("http://")) {
        return false;
    }
    std::string_view rest = address.substr(7);
    // Cuts at the first character that ends the host part: "localhost:8080/api/" gives
    // "localhost:8080", and the name taken from it below is "localhost".
    std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
    // Text before an @ is user information, not the host. In "localhost:80@other" the name check
    // below would see "localhost" although the connection would go to "other".
    if (host.find('@') != std::string_view::npos) {
        return false;
    }
    // The bracketed IPv6 form is handled before the cut at the first colon, since it contains
    // colons itself. After the bracket only a port or nothing may follow, so "[::1]x" is refused.
    if (host.starts_with("[::1]")) {
        std::string_view port = host.substr(5);
        return port.empty() || port.front() == ':';
    }
    std::string_view name = host.substr(0, host.find(':'));
    return name == "127.0.0.1" || name == "localhost";
}

void QuitApplication() { engine::Application::Quit(); }

}  // namespace

RestAPIRequest::~RestAPIRequest() { DropPending(); }

// The destructor calls DropPending as well. Whichever comes second finds the map empty and does
// nothing.
void RestAPIRequest::OnDestroy() { DropPending(); }

void RestAPIRequest::DropPending() {
    // Nothing may call back into a destroyed client, and no ticket may keep the overlay up.
    auto pending = std::move(pending_);
    // Returning a ticket runs the overlay's listeners, which may reach this client again. The loop
    // therefore walks a local map, and the member is cleared explicitly because a moved-from map
    // has no guaranteed content.
    pending_.clear();
    for (auto& [id, p] : pending) {
        if (p.operation) {
            p.operation->Cancel();
        }
        // Releases the ticket and the re-authorization flag only. The response handler is
        // discarded without being called.
        Finish(p);
    }
}

// A refused address leaves the previous one in force. Request paths such as "api/auth/" are
// appended without a separator, so the address has to end with a slash.
bool RestAPIRequest::SetServerUrl(std::string_view serverUrl) {
    if (!IsAcceptedServerUrl(serverUrl)) {
        PrintLog::LogError("Refused server address (https only, http for loopback): " + std::string(serverUrl));
        return false;
    }
    url.assign(serverUrl);
    return true;
}

void RestAPIRequest::SetRequestTimeout(double seconds) {
    // Zero and negative values select the default, and so does NaN, because its comparison with
    // 0.0 is false.
    requestTimeout_ = seconds > 0.0 ? seconds : kDefaultRequestTimeout;
}

void RestAPIRequest::SetBasicHeader(engine::HttpRequest* request, std::string_view token) const {
    if (request == nullptr) {
        return;
    }
    request->headers.Set(ContentType, ContentTypeContent);
    request->headers.Set(Accept, AcceptContent);
    request->headers.Set(Authorization, engine::Format(AuthorizationContent, token));
}

// Builds the request without sending it. With no server address the error is logged and the
// request keeps an empty url, but it is still returned and takes the usual way through
// SendRoutine.
engine::HttpRequest RestAPIRequest::Build(std::string_view verb, std::string_view path,
                                          const google::protobuf::Message* body, BodyRule rule) const {
    engine::HttpRequest request;
    request.method.assign(verb);
    if (url.empty()) {
        PrintLog::LogError("No server address set; request not sent: " + std::string(path));
    } else {
        request.url = url + std::string(path);
    }
    // Until an authorization has succeeded there is no server token, and the header is then
    // formatted with an empty one.
    SetBasicHeader(&request, servertoken.value_or(std::string()));
    if (body != nullptr && rule != BodyRule::None) {
        std::string bytes = body->SerializeAsString();
        // A message may serialize to zero bytes. Always still assigns that empty body, IfNonEmpty
        // leaves the body untouched, and None never gets this far.
        if (rule == BodyRule::Always || !bytes.empty()) {
            request.body = std::move(bytes);
        }
    }
    return request;
}

// Entry for ordinary requests. They never end a re-authorization; only Req_Authorization can pass
// that flag to SendRoutine.
void RestAPIRequest::Request(engine::HttpRequest uwr, ResponseBytes onResponse, bool loadscreen) {
    SendRoutine(std::move(uwr), std::move(onResponse), loadscreen, false);
}

// Turns a built request into an entry of pending_, which owns the handler, the load ticket and the
// running operation until OnTransferDone or DropPending takes it out.
void RestAPIRequest::SendRoutine(engine::HttpRequest uwr, ResponseBytes onResponse, bool loadscreen,
                                 bool endsReauthorization) {
    Pending pending;
    pending.endsReauthorization = endsReauthorization;
    if (loadscreen) {
        pending.loadticket = LoadTicketCounter::Instance().IssueTicket();
    }
    // Copied before the request is moved into the HTTP client, because the log lines written on
    // completion still need it.
    pending.address = uwr.url;
    pending.onResponse = std::move(onResponse);
    uwr.timeout = requestTimeout_;
    // Connecting may not take longer than the whole request: a timeout of 30 seconds gives 10 for
    // the connection, one of 5 gives 5.
    uwr.connectTimeout = std::min(kConnectTimeout, requestTimeout_);
    // The callback needs the id, but the id exists only once Send has returned. Both sides share
    // this cell, which holds 0 until it is filled in below.
    auto id = std::make_shared<std::uint64_t>(0);
    // The HTTP client never calls back from inside Send, so the id is known before any reply.
    pending.operation = engine::HttpClient::Send(
        std::move(uwr), [self = engine::Ref<RestAPIRequest>(*this), id](const engine::HttpResponse& reply) {
            // The client is looked up when the reply arrives instead of being captured as a raw
            // pointer, so a reply that outlives the client is ignored.
            if (RestAPIRequest* client = self.Get()) client->OnTransferDone(*id, reply);
        });
    *id = pending.operation->Id();
    pending_.emplace(*id, std::move(pending));
}

// Takes one finished transfer from pending_, picks the bytes its handler should see and runs that
// handler at most once. An inaccessible-area reply raises a dialog instead of running the handler.
void RestAPIRequest::OnTransferDone(std::uint64_t id, const engine::HttpResponse& reply) {
    auto it = pending_.find(id);
    // DropPending has already emptied the map if the client was torn down, so a late completion
    // finds nothing to do.
    if (it == pending_.end()) {
        return;
    }
    Pending pending = std::move(it->second);
    // The entry leaves the map before the handler runs. A handler often sends the next request,
    // and that insertion could otherwise invalidate the iterator.
    pending_.erase(it);

    // The ticket goes back on every path, an escaping error included.
    struct FinishGuard {
        RestAPIRequest& client;
        Pending& pending;
        ~FinishGuard() { client.Finish(pending); }
    } guard{*this, pending};

    PrintLog::Log("Request : " + pending.address);
    bool handlerStarted = false;
    auto deliver = [&](const std::string& bytes) {
        // Set before the call, so an exception thrown by the handler itself already counts as a
        // started handler.
        handlerStarted = true;
        if (pending.onResponse) {
            pending.onResponse(bytes);
        }
    };
    auto deliverBody = [&](const std::string& body) {
        // A body without a readable result code, such as a web page sent by a proxy, is replaced
        // by an Unknown error so that handlers always receive a parseable message.
        if (ReadResultCode(body).has_value()) {
            deliver(body);
        } else {
            deliver(ErrorBytes(kUnknown, "Network Error?"));
        }
    };
    auto failed = [&](std::string_view what) {
        PrintLog::LogError("Request : " + pending.address + " failed while handling: " + std::string(what));
        // The handler runs at most once: an error it raised itself is only logged.
        if (handlerStarted) {
            return;
        }
        // Reached when something threw before the handler started, so the handler still gets its
        // one call. It may throw as well, and that error must not escape into the HTTP client.
        try {
            deliver(ErrorBytes(kUnknown, reply.error));
        } catch (const std::exception& again) {
            PrintLog::LogError("Request : " + pending.address + " failed again: " + again.what());
        } catch (...) {
            PrintLog::LogError("Request : " + pending.address + " failed again");
        }
    };
    try {
        // Only a reply that arrived whole counts by its status; one cut short after its status
        // line is the transport's failure, like any other.
        const bool wholeErrorReply = reply.result == engine::HttpResult::ProtocolError;
        // The order of the branches matters. A whole 418 reply raises the dialog even if it has a
        // body; other failures with a body are delivered, so the server's own result code reaches
        // the handler; only a failure with no body is reported as Unknown with the transport's
        // error text.
        if (reply.Succeeded()) {
            deliverBody(reply.body);
        } else if (wholeErrorReply && reply.status == kInaccessibleArea) {
            // The request's handler is not called in this case. Either answer quits the
            // application, unlike QuitOnAnswer, which requires a confirmation.
            RestAPIHooks::ServerAlerts().AddConfirmMessage("SystemAlert/InaccessibleArea", "SystemAlert/Title",
                                                           "UI_Lobby/Confirm", [](bool) { QuitApplication(); });
        } else if (!reply.body.empty()) {
            deliverBody(reply.body);
        } else {
            deliver(ErrorBytes(kUnknown, reply.error));
        }
    } catch (const std::exception& ex) {
        failed(ex.what());
    } catch (...) {
        failed("unknown error");
    }
}

// May be called again for the same entry: each part is cleared before it is acted on, so the
// ticket goes back once and the flag is reset once.
void RestAPIRequest::Finish(Pending& pending) {
    if (pending.endsReauthorization) {
        pending.endsReauthorization = false;
        reauthorizing_ = false;
    }
    if (!pending.loadticket.empty()) {
        // Moved to a local first, because returning the ticket runs listeners and the entry should
        // already be clean by then.
        std::string ticket = std::move(pending.loadticket);
        pending.loadticket.clear();
        // During shutdown the counter may be gone before the client. In that case there is no
        // overlay left to release, and Instance() is not called.
        if (LoadTicketCounter::HasInstance()) {
            LoadTicketCounter::Instance().ReturnTicket(ticket);
        }
    }
}

// Quits only on a confirming answer; any other answer leaves the application running.
void RestAPIRequest::QuitOnAnswer(int resultcode) {
    RestAPIHooks::ServerAlerts().AddSystemMessage(resultcode, [](bool confirmed) {
        if (confirmed) {
            QuitApplication();
        }
    });
}

// Allows one re-authorization at a time. reauthorizing_ stays set until the authorization reply is
// finished, while awaitingReauthRequest_ covers only the RefreshAuth call, during which
// Req_Authorization claims it. Calls made while one is running return without effect, so several
// requests failing on the same expired token cause one authorization.
void RestAPIRequest::StartReauthorization() {
    if (reauthorizing_) {
        return;
    }
    // Both flags must be set before RefreshAuth, because the authorization request is sent from
    // inside that call and reads the second one.
    reauthorizing_ = true;
    awaitingReauthRequest_ = true;
    RestAPIHooks::AuthRefresher().RefreshAuth();
    // Still set if no authorization went out, for instance because Req_Authorization returned
    // early on an empty user id. Without this reset reauthorizing_ would stay true and block every
    // later attempt.
    if (awaitingReauthRequest_) {
        // The refresher sent no authorization request, so nothing is left running.
        awaitingReauthRequest_ = false;
        reauthorizing_ = false;
    }
}

// Routes a failure by its code. Only the general branch passes onresult on; for a duplicated
// connection or an expired token it is never called.
void RestAPIRequest::ErrorAlert(int resultcode, std::function<void(bool)> onresult) {
    PrintLog::LogError(ResultCodeName(resultcode));
    if (resultcode == kConnDuplicated) {
        QuitOnAnswer(resultcode);
    } else if (resultcode == kTokenExpired) {
        // Logged here only: the retry alert stays silent on every path.
        if (reauthorizing_) {
            PrintLog::Log("Token expired; joining the re-authorization already running");
        }
        StartReauthorization();
    } else {
        RestAPIHooks::ServerAlerts().AddSystemMessage(resultcode, std::move(onresult));
    }
}

// Offers a retry up to three times for the same action. The dialogs appear with retrycount at 0, 1
// and 2, each answer adds one, and the fourth failure finds 3 and raises the reconnect prompt
// instead. A different action starts again at 0.
void RestAPIRequest::RetryAlert(int resultcode, RetryAction action) {
    if (!lastretryaction || !lastretryaction->SameAs(action)) {
        retrycount = 0;
        // Has to be a copy, since the action itself is moved into the dialog's callback further
        // down.
        lastretryaction = action;
    }
    if (resultcode == kConnDuplicated) {
        QuitOnAnswer(resultcode);
    } else if (resultcode == kTokenExpired) {
        StartReauthorization();
    } else if (retrycount > 2) {
        RestAPIHooks::ServerAlerts().AddReconnectMessage();
    } else {
        // The dialog may answer after the client is gone.
        RestAPIHooks::ServerAlerts().AddRetrySystemMessage(
            resultcode, [self = engine::Ref<RestAPIRequest>(*this), action = std::move(action)](bool) {
                RestAPIRequest* client = self.Get();
                if (client == nullptr) return;
                // Counted before the action runs, so that a failure leading straight back to
                // RetryAlert sees the new value. The answer's value is not looked at: the retry
                // runs for either one.
                ++client->retrycount;
                action();
            });
    }
}

// Wraps a typed callback into a handler for raw bytes. A success passes the parsed reply to the
// callback; a failure goes either to ErrorAlert or to the callback, depending on autoerrormsg,
// never to both.
template <class Reply>
RestAPIRequest::ResponseBytes RestAPIRequest::ReplyHandler(Callback<Reply> response, bool autoerrormsg) {
    // Capturing the raw pointer works because OnTransferDone runs handlers on a live client and
    // DropPending discards those still waiting.
    return [this, response = std::move(response), autoerrormsg](const std::string& bytes) {
        // Without a callback the reply is ignored altogether, so a failure raises no alert even
        // with autoerrormsg set.
        if (!response) {
            return;
        }
        // Every reply has its code in field 1, so one parse as the reply type gives both; only
        // a body that does not read as that type is read again for its code alone.
        std::optional<Reply> typed = ParseMessage<Reply>(bytes);
        int code = kUnknown;
        if (typed) {
            code = static_cast<int>(typed->code());
        } else if constexpr (!std::is_same_v<Reply, pt::PtResponse>) {
            if (std::optional<pt::PtResultCode> head = ReadResultCode(bytes)) {
                code = static_cast<int>(*head);
            }
            // The server reported success, but the body cannot be read as the expected type.
            // Changing the code to Unknown keeps the rule that SUCCEED implies a parsed reply, on
            // which the dereference below relies.
            if (code == pt::SUCCEED) {
                PrintLog::LogError("Reply body does not parse as " + Reply().GetTypeName());
                code = kUnknown;
            }
        }
        if (code == pt::SUCCEED) {
            response(*typed);
            return;
        }
        if (autoerrormsg) {
            ErrorAlert(code);
            return;
        }
        // A plain PtResponse is handed over as parsed, so its other fields survive a failure.
        // Other reply types reach the callback as a fresh message holding nothing but the code.
        if constexpr (std::is_same_v<Reply, pt::PtResponse>) {
            if (typed) {
                response(*typed);
                return;
            }
        }
        Reply failed;
        failed.set_code(static_cast<pt::PtResultCode>(code));
        response(failed);
    };
}

// Joins the two halves of a typed request: Build for the outgoing side, ReplyHandler for the
// incoming one. The body is serialized before this returns, so callers may pass a pointer to a
// local message.
template <class Reply>
void RestAPIRequest::Send(std::string_view verb, std::string_view path, const google::protobuf::Message* body,
                          BodyRule rule, Callback<Reply> response, bool loadscreen, bool autoerrormsg) {
    Request(Build(verb, path, body, rule), ReplyHandler<Reply>(std::move(response), autoerrormsg), loadscreen);
}

// Exchanges the platform's credentials for a server token, which later requests carry in their
// headers. With an empty id or token nothing is sent and the callback is not run.
void RestAPIRequest::Req_Authorization(std::string_view toastid, std::string_view toasttoken,
                                       Callback<pt::PtStringResp> response, bool loadscreen, bool autoerrormsg) {
    if (toastid.empty() || toasttoken.empty()) {
        return;
    }
    // Assembled by hand because Build would put the server token into the Authorization header,
    // where this request needs the platform credentials.
    engine::HttpRequest request;
    request.method = "GET";
    if (url.empty()) {
        PrintLog::LogError("No server address set; request not sent: api/auth/");
    } else {
        request.url = url + "api/auth/";
    }
    request.headers.Set(Accept, AcceptContent);
    request.headers.Set(Authorization, "toast userId=" + std::string(toastid) + ",token=" + std::string(toasttoken));
    auto handler = [this, response = std::move(response), autoerrormsg](const std::string& bytes) {
        // This exit comes before the token is stored, so an authorization sent without a callback
        // does not update servertoken.
        if (!response) {
            return;
        }
        // The code is read first through the plain response type, and the string reply is parsed
        // only on success. A failure therefore keeps its code even if the rest of the body is not
        // a string reply.
        std::optional<pt::PtResponse> head = ParseMessage<pt::PtResponse>(bytes);
        int code = head ? static_cast<int>(head->code()) : kUnknown;
        std::optional<pt::PtStringResp> typed;
        if (code == pt::SUCCEED) {
            typed = ParseMessage<pt::PtStringResp>(bytes);
            if (!typed) {
                PrintLog::LogError("Authorization reply does not parse");
                code = kUnknown;
            } else if (typed->value().empty()) {
                // A success without a token would leave later requests unauthorized, so it is
                // treated as an Unknown failure and the previous token is kept.
                PrintLog::LogError("Authorization reply carries no server token");
                code = kUnknown;
            } else if (typed->value().find_first_of("\r\n") != std::string::npos) {
                // It could never be sent as a header: every later request would fail locally.
                PrintLog::LogError("Authorization reply carries a server token with a line break");
                code = kUnknown;
            }
        }
        if (code == pt::SUCCEED) {
            // Stored before the callback runs, so requests sent from inside the callback already
            // carry the new token.
            servertoken = typed->value();
            response(*typed);
            return;
        }
        if (autoerrormsg) {
            if (code == kTokenExpired) {
                // Re-authorizing on the authorization's own refusal would loop.
                PrintLog::LogError(ResultCodeName(code));
                RestAPIHooks::ServerAlerts().AddSystemMessage(code, nullptr);
            } else {
                ErrorAlert(code);
            }
            return;
        }
        pt::PtStringResp failed;
        failed.set_code(static_cast<pt::PtResultCode>(code));
        response(failed);
    };
    // The authorization sent by a re-authorization ends it, whatever its outcome.
    bool endsReauthorization = std::exchange(awaitingReauthRequest_, false);
    SendRoutine(std::move(request), std::move(handler), loadscreen, endsReauthorization);
}

void RestAPIRequest::Req_UserInfo(std::int32_t flag, Callback<pt::PtUserResp> response, bool loadscreen,
                                  bool autoerrormsg) {
    // Logged before the request is sent, so the event counts attempts whatever the outcome.
    RestAPIHooks::AnalyticsLog().SendLog("ReqUserInfo", {AnalyticsParameter{"Flag", std::int64_t{flag}}});
    pt::PtUserReq request;
    request.set_contain(flag);
    Send<pt::PtUserResp>("POST", "api/game/user/info", &request, BodyRule::Always, std::move(response), loadscreen,
                         autoerrormsg);
}

void RestAPIRequest::Req_ChangeNickname(const pt::PtString& request, Callback<pt::PtResponse> response, bool loadscreen,
                                        bool autoerrormsg) {
    Send<pt::PtResponse>("PUT", "api/game/user/nick", &request, BodyRule::Always, std::move(response), loadscreen,
                         autoerrormsg);
}

void RestAPIRequest::Req_ChangeProfilePicture(const pt::PtString& request, Callback<pt::PtResponse> response,
                                              bool loadscreen, bool autoerrormsg) {
    Send<pt::PtResponse>("PUT", "api/game/user/profile", &request, BodyRule::Always, std::move(response), loadscreen,
                         autoerrormsg);
}

void RestAPIRequest::Req_ChangeRepresentCharacter(const pt::PtString& request, Callback<pt::PtResponse> response,
                                                  bool loadscreen, bool autoerrormsg) {
    Send<pt::PtResponse>("PUT", "api/game/user/represent_character", &request, BodyRule::Always, std::move(response),
                         loadscreen, autoerrormsg);
}

void RestAPIRequest::Req_ChangePartyPreset(const pt::PtSetPreset& request, Callback<pt::PtResponse> response,
                                           bool loadscreen, bool autoerrormsg) {
    Send<pt::PtResponse>("PUT", "api/game/character/preset", &request, BodyRule::Always, std::move(response),
                         loadscreen, autoerrormsg);
}

void RestAPIRequest::Req_StageStart(const pt::PtStage& request, Callback<pt::PtStringResp> response, bool loadscreen,
                                    bool autoerrormsg) {
    Send<pt::PtStringResp>("POST", "api/game/stage/start", &request, BodyRule::Always, std::move(response), loadscreen,
                           autoerrormsg);
}

void RestAPIRequest::Req_StageComplete(const pt::PtString& request, Callback<pt::PtStageClearRewards> response,
                                       bool loadscreen, bool autoerrormsg) {
    Send<pt::PtStageClearRewards>("POST", "api/game/stage/complete", &request, BodyRule::Always, std::move(response),
                                  loadscreen, autoerrormsg);
}

void RestAPIRequest::Req_StageQuickPass(const pt::PtStageQuickPass& request,
                                        Callback<pt::PtStageQuickPassRewards> response, bool loadscreen,
                                        bool autoerrormsg) {
    Send<pt::PtStageQuickPassRewards>("POST", "api/game/stage/quick_pass", &request, BodyRule::Always,
                                      std::move(response), loadscreen, autoerrormsg);
}

void RestAPIRequest::Req_BuyItem(const pt::PtShopReq& request, Callback<pt::PtGachaCharacterResult> response,
                                 bool loadscreen, bool autoerrormsg) {
    Send<pt::PtGachaCharacterResult>("POST", "api/game/shop/buy", &request, BodyRule::Always, std::move(response),
                                     loadscreen, autoerrormsg);
}

void RestAPIRequest::Req_SellItem(const pt::PtShopReq& request, Callback<pt::PtIntResp> response, bool loadscreen,
                                  bool autoerrormsg) {
    Send<pt::PtIntResp>("POST", "api/game/shop/sell", &request, BodyRule::Always, std::move(response), loadscreen,
                        autoerrormsg);
}

void RestAPIRequest::Req_GachaCharacter(const pt::PtString& request, Callback<pt::PtGachaCharacterResult> response,
                                        bool loadscreen, bool autoerrormsg) {
    Send<pt::PtGachaCharacterResult>("POST", "api/game/character/gacha", &request, BodyRule::Always,
                                     std::move(response), loadscreen, autoerrormsg);
}

void RestAPIRequest::Req_GachaStarcandy(const pt::PtString& request, Callback<pt::PtGachaStarCandyResult> response,
                                        bool loadscreen, bool autoerrormsg) {
    Send<pt::PtGachaStarCandyResult>("POST", "api/game/star_candy/gacha", &request, BodyRule::Always,
                                     std::move(response), loadscreen, autoerrormsg);
}

// A null message together with BodyRule::None sends the POST without a body; the path alone tells
// the server what is wanted.
void RestAPIRequest::Req_AdsReward(Callback<pt::PtAdResult> response, bool loadscreen, bool autoerrormsg) {
    Send<pt::PtAdResult>("POST", "api/game/ad/reward", nullptr, BodyRule::None, std::move(response), loadscreen,
                         autoerrormsg);
}

void RestAPIRequest::Req_AdsGacha(Callback<pt::PtGachaCharacterResult> response, bool loadscreen, bool autoerrormsg) {
    Send<pt::PtGachaCharacterResult>("POST", "api/game/ad/gacha", nullptr, BodyRule::None, std::move(response),
                                     loadscreen, autoerrormsg);
}

void RestAPIRequest::Req_AttendanceCheck(Callback<pt::PtAttendResult> response, bool loadscreen, bool autoerrormsg) {
    Send<pt::PtAttendResult>("POST", "api/game/attend", nullptr, BodyRule::None, std::move(response), loadscreen,
                             autoerrormsg);
}

void RestAPIRequest::Req_MailReward(const pt::PtInt& request, Callback<pt::PtGoodsPackageResp> response,
                                    bool loadscreen, bool autoerrormsg) {
    Send<pt::PtGoodsPackageResp>("POST", "api/game/mail/open", &request, BodyRule::Always, std::move(response),
                                 loadscreen, autoerrormsg);
}

void RestAPIRequest::Req_CouponReward(const pt::PtString& request, Callback<pt::PtGoodsPackageResp> response,
                                      bool loadscreen, bool autoerrormsg) {
    Send<pt::PtGoodsPackageResp>("POST", "api/game/coupon", &request, BodyRule::Always, std::move(response), loadscreen,
                                 autoerrormsg);
}

void RestAPIRequest::Req_CharacterInfo(std::string_view characterid, Callback<pt::PtUserCharacterResp> response,
                                       bool loadscreen, bool autoerrormsg) {
    // The id becomes part of the path, so it is escaped: a slash or question mark in it would
    // otherwise change which resource is addressed.
    std::string path = engine::Format("api/game/character/{0}", engine::EscapeUrlComponent(characterid));
    Send<pt::PtUserCharacterResp>("GET", path, nullptr, BodyRule::None, std::move(response), loadscreen, autoerrormsg);
}

void RestAPIRequest::Req_CharacterEnhanceSkill(const pt::PtEnhanceSkill& request, Callback<pt::PtResponse> response,
                                               bool loadscreen, bool autoerrormsg) {
    Send<pt::PtResponse>("POST", "api/game/character/skill/enhance", &request, BodyRule::Always, std::move(response),
                         loadscreen, autoerrormsg);
}

void RestAPIRequest::Req_CharacterAffinityUpgrade(const pt::PtString& request, Callback<pt::PtResponse> response,
                                                  bool loadscreen, bool autoerrormsg) {
    Send<pt::PtResponse>("POST", "api/game/character/affinity/enhance", &request, BodyRule::Always, std::move(response),
                         loadscreen, autoerrormsg);
}

void RestAPIRequest::Req_CharacterEnhanceArtifact(const pt::PtEnhanceArtifact& request,
                                                  Callback<pt::PtBoolResp> response, bool loadscreen,
                                                  bool autoerrormsg) {
    Send<pt::PtBoolResp>("POST", "api/game/character/artifact/enhance", &request, BodyRule::Always, std::move(response),
                         loadscreen, autoerrormsg);
}

void RestAPIRequest::Req_BuyCostume(const pt::PtCostumeReq& request, Callback<pt::PtResponse> response, bool loadscreen,
                                    bool autoerrormsg) {
    Send<pt::PtResponse>("POST", "api/game/character/costume/buy", &request, BodyRule::Always, std::move(response),
                         loadscreen, autoerrormsg);
}

void RestAPIRequest::Req_ChangeCostume(const pt::PtCostumeReq& request, Callback<pt::PtResponse> response,
                                       bool loadscreen, bool autoerrormsg) {
    Send<pt::PtResponse>("POST", "api/game/character/costume/change", &request, BodyRule::Always, std::move(response),
                         loadscreen, autoerrormsg);
}

void RestAPIRequest::Req_Achievement(const pt::PtStringList& request, Callback<pt::PtAchievementResult> response,
                                     bool loadscreen, bool autoerrormsg) {
    Send<pt::PtAchievementResult>("POST", "api/game/achievement/complete", &request, BodyRule::Always,
                                  std::move(response), loadscreen, autoerrormsg);
}

// Uses IfNonEmpty, so if the wrapped flag serializes to zero bytes the request goes out without a
// body.
void RestAPIRequest::Req_RechargeSP(bool type, Callback<pt::PtStaminaResult> response, bool loadscreen,
                                    bool autoerrormsg) {
    pt::PtBool request;
    request.set_value(type);
    Send<pt::PtStaminaResult>("POST", "api/game/sp/recharge", &request, BodyRule::IfNonEmpty, std::move(response),
                              loadscreen, autoerrormsg);
}

// Has no callback, so it bypasses ReplyHandler, which would ignore the reply. Failures always go
// to ErrorAlert, where an expired token starts a re-authorization, and no ticket is taken, so the
// overlay stays closed.
void RestAPIRequest::Req_ResetUserData() {
    auto handler = [this](const std::string& bytes) {
        std::optional<pt::PtResponse> head = ParseMessage<pt::PtResponse>(bytes);
        int code = head ? static_cast<int>(head->code()) : kUnknown;
        if (code != pt::SUCCEED) {
            ErrorAlert(code);
            return;
        }
        PrintLog::Log("초기화 완료");
    };
    Request(Build("POST", "api/game/user/hidden/reset", nullptr, BodyRule::None), std::move(handler), false);
}

void RestAPIRequest::Req_MazeStart(Callback<pt::PtMazeStartResp> response, bool loadscreen, bool autoerrormsg) {
    Send<pt::PtMazeStartResp>("POST", "api/game/maze/start", nullptr, BodyRule::None, std::move(response), loadscreen,
                              autoerrormsg);
}

void RestAPIRequest::Req_MazeGiveup(Callback<pt::PtResponse> response, bool loadscreen, bool autoerrormsg) {
    Send<pt::PtResponse>("POST", "api/game/maze/give_up", nullptr, BodyRule::None, std::move(response), loadscreen,
                         autoerrormsg);
}

// An empty serialized lineup is sent as a request without a body, in contrast to the requests that
// use BodyRule::Always.
void RestAPIRequest::Req_MazeLineup(const pt::PtString& request, Callback<pt::PtResponse> response, bool loadscreen,
                                    bool autoerrormsg) {
    Send<pt::PtResponse>("POST", "api/game/maze/lineup", &request, BodyRule::IfNonEmpty, std::move(response),
                         loadscreen, autoerrormsg);
}

void RestAPIRequest::Req_MazeBuyTicket(Callback<pt::PtResponse> response, bool loadscreen, bool autoerrormsg) {
    Send<pt::PtResponse>("POST", "api/game/maze/chance/add", nullptr, BodyRule::None, std::move(response), loadscreen,
                         autoerrormsg);
}

void RestAPIRequest::Req_MazeStageStart(Callback<pt::PtStringResp> response, bool loadscreen, bool autoerrormsg) {
    Send<pt::PtStringResp>("POST", "api/game/maze/stage/start", nullptr, BodyRule::None, std::move(response),
                           loadscreen, autoerrormsg);
}

void RestAPIRequest::Req_MazeStageClear(const pt::PtString& request, Callback<pt::PtMazeResult> response,
                                        bool loadscreen, bool autoerrormsg) {
    Send<pt::PtMazeResult>("POST", "api/game/maze/stage/finish", &request, BodyRule::IfNonEmpty, std::move(response),
                           loadscreen, autoerrormsg);
}

void RestAPIRequest::Req_CharacterEnhancePiece(const pt::PtString& request, Callback<pt::PtResponse> response,
                                               bool loadscreen, bool autoerrormsg) {
    Send<pt::PtResponse>("POST", "api/game/character/piece/enhance", &request, BodyRule::IfNonEmpty,
                         std::move(response), loadscreen, autoerrormsg);
}

void RestAPIRequest::Req_UnprocessedGacha(Callback<pt::PtResponse> response, bool loadscreen, bool autoerrormsg) {
    Send<pt::PtResponse>("POST", "api/game/shop/gacha/reset", nullptr, BodyRule::None, std::move(response), loadscreen,
                         autoerrormsg);
}

void RestAPIRequest::Req_TutorialComplete(Callback<pt::PtGachaCharacterResult> response, bool loadscreen,
                                          bool autoerrormsg) {
    Send<pt::PtGachaCharacterResult>("POST", "api/game/user/tutorial/complete", nullptr, BodyRule::None,
                                     std::move(response), loadscreen, autoerrormsg);
}

// Unlike the nickname and profile picture changes, which are also PUT requests, this one omits the
// body when the message serializes to nothing.
void RestAPIRequest::Req_ChangeBackground(const pt::PtString& request, Callback<pt::PtResponse> response,
                                          bool loadscreen, bool autoerrormsg) {
    Send<pt::PtResponse>("PUT", "api/game/user/background", &request, BodyRule::IfNonEmpty, std::move(response),
                         loadscreen, autoerrormsg);
}

}  // namespace plumvale
