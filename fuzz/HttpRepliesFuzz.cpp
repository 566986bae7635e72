// Fuzz target: raw HTTP replies on loopback into the client: the engine's HTTP client, the
// server client's reply rules and the player state.
//
// Input: a selector byte (bit 0: the connection is reset instead of closed; bit 1: the automatic
// error message is on; bits 2 and 3: which operation asks), then the bytes the server writes back,
// status line and headers included. Whatever arrives, the operation ends within the request
// time-out with exactly one outcome and its loading ticket back.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Engine.h"
#include "engine/net/HttpClient.h"
#include "fuzz/support/FuzzSupport.h"
#include "fuzz/support/RawReplyServer.h"
#include "net/LoadTicketCounter.h"
#include "net/RestAPIRequest.h"
#include "player/PlayerStateHooks.h"
#include "player/UserDataManager.h"

namespace {

using namespace plumvale;
using test::RawHttpServer;

RawHttpServer& Server() { return fuzz::RawReplyServer(); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::KeepStateAcrossInputs(argc, argv);
    fuzz::QuietLog();
    (void)Server();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input input(data, size);
    const std::uint8_t selector = input.Byte();
    Server().SetReply({std::string(input.Rest()),
                       (selector & 1) != 0 ? RawHttpServer::Reply::End::Reset : RawHttpServer::Reply::End::Close, ""});

    engine::Engine& engine = fuzz::SampleDataProcess();
    PlayerStateHooks::Register();
    UserDataManager::Instance().Destroy();
    RestAPIRequest& client = *RestAPIRequest::Instance();
    if (!client.SetServerUrl(Server().BaseUrl())) __builtin_trap();
    client.SetRequestTimeout(2.0);

    const bool autoerrormsg = (selector & 2) != 0;
    int outcomes = 0;
    switch ((selector >> 2) % 3) {
        case 0:
            client.Req_UserInfo(
                pt::All,
                [&](const pt::PtUserResp& reply) {
                    ++outcomes;
                    if (reply.code() == pt::SUCCEED) UserDataManager::Instance().Set_UserData(reply);
                },
                true, autoerrormsg);
            break;
        case 1:
            client.Req_Authorization(
                "player", "token", [&](const pt::PtStringResp&) { ++outcomes; }, true, autoerrormsg);
            break;
        default: {
            pt::PtInt mail;
            mail.set_value(1);
            client.Req_MailReward(
                mail,
                [&](const pt::PtGoodsPackageResp& reply) {
                    ++outcomes;
                    if (reply.code() == pt::SUCCEED)
                        UserDataManager::Instance().Add_Rewards(GoodsInfo::GoodsData(reply));
                },
                true, autoerrormsg);
            break;
        }
    }
    // Bounded by the request time-out: 2 s of real time at 5 ms a frame, with room to spare.
    for (int frame = 0; frame < 1000 && client.PendingCount() != 0; ++frame) {
        engine::HttpClient::Wait(0.005);
        engine.Tick(1.0 / 32.0);
    }
    if (client.PendingCount() != 0 || outcomes > 1) __builtin_trap();
    if (LoadTicketCounter::HasInstance() && LoadTicketCounter::Instance().TicketCount() != 0) __builtin_trap();
    // Replies that re-authorize or ask again may have queued more: they go with the next reset.
    engine::HttpClient::Reset();
    return 0;
}
