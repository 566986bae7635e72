// The headless push-consent popup.
#include "startup/LauncherSeams.h"

#include "core/LocalSaveDataManager.h"
#include "core/PrintLog.h"

namespace plumvale {

// Logs that consent is still open and returns at once, staying silent when a choice is already
// stored.
void HeadlessPushAgreePopup::Open() {
    if (LocalSaveDataManager::Instance().Get_PushInit()) return;
    PrintLog::Log("Push consent popup: no screen in this build; answered later");
}

}  // namespace plumvale
