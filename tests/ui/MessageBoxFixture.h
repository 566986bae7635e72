// A running engine with the sample catalogue and a few translated terms, for message box tests.
#pragma once

#include <memory>
#include <string>

#include "assets/AddressablesManager.h"
#include "engine/text/LanguageSource.h"
#include "engine/text/Localization.h"
#include "tests/support/dialog/DialogReader.h"
#include "tests/support/fixture/EngineTest.h"
#include "ui/MessageBox.h"

namespace plumvale::test {

class MessageBoxFixture : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        AddressablesManager::SetCatalogueFolder(std::string(PLUMVALE_BINARY_DIR) + "/data/catalogue");
        auto source = std::make_shared<engine::LanguageSource>();
        for (const char* term : {"SystemAlert/Title", "SystemAlert/InvalidData", "SystemAlert/9999",
                                 "SystemAlert/LimitOver", "SystemAlert/Unknown", "SystemAlert/Error_RetryMsg",
                                 "SystemAlert/NeedReconnect", "SystemAlert/InaccessibleArea", "SystemAlert/SDDataError",
                                 "UI_Lobby/Confirm", "SystemText/MsgBox_Confirm", "SystemText/MsgBox_Cancel"}) {
            source->SetTranslation(term, "English", Text(term));
        }
        source->SetTranslation("SystemAlert/Toast_AppUpdate", "English", "Update to {0}");
        engine::Localization::AddSource(source);
        engine::Localization::SetCurrentLanguage("English");
    }

    /// The English text of a term in this fixture: the term in brackets.
    static std::string Text(const std::string& term) { return "[" + term + "]"; }

    static MessageBox& Box() { return *MessageBox::Instance(); }
};

}  // namespace plumvale::test
