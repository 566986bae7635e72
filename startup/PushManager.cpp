// The unused push-consent holder.
#include "startup/PushManager.h"

#include "core/PrintLog.h"
#include "engine/core/Ref.h"
#include "engine/services/Services.h"

namespace plumvale {

// Passes push consents between this component and the platform service, with results arriving in
// callbacks. `Init` reads the agreement into the fields; its callback holds a `Ref` and checks it,
// so an answer that comes after the component is gone is dropped. `RegisterPush` goes the other
// way and only logs the outcome, so the fields show new consents only after another successful
// `Init`.
void PushManager::Init() {
    engine::Services::Platform().QueryPush(
        [self = engine::Ref<PushManager>(this)](const engine::SdkResult& result,
                                                const engine::PushAgreement& agreement) {
            if (!result.IsSuccess()) {
                PrintLog::LogError("QueryTokenInfo failed. " + result.ToText());
                return;
            }
            if (PushManager* manager = self.Get()) {
                manager->pushEnabled = agreement.pushEnabled;
                manager->adAgreement = agreement.adAgreement;
                manager->adAgreementNight = agreement.adAgreementNight;
            }
        });
}

void PushManager::RegisterPush(bool pushEnabled, bool adAgreement, bool adAgreementNight) {
    // The parameters hide the fields of the same names, so the caller's values are sent. The
    // callback captures nothing and does not depend on this component's lifetime.
    engine::Services::Platform().RegisterPush({pushEnabled, adAgreement, adAgreementNight},
                                              [](const engine::SdkResult& result) {
                                                  if (result.IsSuccess()) {
                                                      PrintLog::Log("RegisterPush succeeded.");
                                                  } else {
                                                      PrintLog::Log("RegisterPush failed. error is " + result.ToText());
                                                  }
                                              });
}

}  // namespace plumvale
