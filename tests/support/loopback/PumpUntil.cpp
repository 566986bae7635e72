// Bounded frame pumping.
#include "tests/support/loopback/PumpUntil.h"

#include "engine/core/Engine.h"
#include "engine/net/HttpClient.h"

namespace plumvale::test {
namespace {

void RunFrame() {
    engine::HttpClient::Wait(kPumpFrameWait);
    if (engine::Engine* current = engine::Engine::TryCurrent()) {
        // The frame loop polls the HTTP client in its frame-start phase.
        current->Tick(kPumpFrameStep);
    } else {
        engine::HttpClient::Poll();
    }
}

}  // namespace

bool PumpUntil(int maxFrames, const std::function<bool()>& done) {
    for (int frame = 0; frame < maxFrames; ++frame) {
        if (done()) {
            return true;
        }
        RunFrame();
    }
    return done();
}

void PumpFrames(int frames) {
    for (int frame = 0; frame < frames; ++frame) {
        RunFrame();
    }
}

}  // namespace plumvale::test
