// The fatal dialog of the static data loader and its headless default.
#include "gamedata/tables/StaticDataFatalBox.h"

#include "core/PrintLog.h"
#include "core/SingletonRegistry.h"
#include "engine/text/Localization.h"

namespace plumvale {

namespace {

// Delivers the fatal data error to whichever box is registered, or to a headless one that logs it
// and answers true at once. AddDataErrorMessage translates the texts and passes the record to
// Current(), which reads the shared slot anew at each call, so a box registered later gets the
// messages that follow.
class HeadlessFatalBox final : public StaticDataFatalBox {
public:
    void AddMessage(StaticDataFatalMessage message) override {
        PrintLog::LogError("[" + message.title + "] " + message.msg);
        if (message.onResult) message.onResult(true);
    }
};

std::shared_ptr<StaticDataFatalBox>& Registered() {
    static std::shared_ptr<StaticDataFatalBox> box;
    return box;
}

void ResetForTests() { Registered().reset(); }

}  // namespace

StaticDataFatalBox& StaticDataFatalBox::Current() {
    static HeadlessFatalBox headless;
    // The slot's box lives as long as something shares it: a later Register can end it, so callers
    // should not store this reference.
    return Registered() ? *Registered() : headless;
}

void StaticDataFatalBox::AddDataErrorMessage(std::function<void(bool)> onResult) {
    StaticDataFatalMessage message;
    message.title = engine::Localization::GetTranslation("SystemAlert/Title");
    message.msg = engine::Localization::GetTranslation("SystemAlert/SDDataError");
    message.confirm_name = engine::Localization::GetTranslation("SystemText/MsgBox_Confirm");
    message.onResult = std::move(onResult);
    Current().AddMessage(std::move(message));
}

void StaticDataFatalBox::Register(std::shared_ptr<StaticDataFatalBox> box) {
    SingletonRegistry::Register(&ResetForTests);
    Registered() = std::move(box);
}

}  // namespace plumvale
