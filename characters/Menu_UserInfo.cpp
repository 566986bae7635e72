// The account page: filling, the linking buttons, renaming, the contact page and the log-out.
#include "characters/Menu_UserInfo.h"

#include <algorithm>

#include "assets/AddressablesManager.h"
#include "characters/UIPanel_Profile.h"
#include "core/PrintLog.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Engine.h"
#include "engine/services/Services.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/text/Localization.h"
#include "engine/text/TextFormat.h"
#include "gamedata/tables/GameDataManager.h"
#include "net/RestAPIRequest.h"
#include "player/UserDataManager.h"
#include "startup/EmailSender.h"
#include "ui/MessageBox.h"

namespace plumvale {
namespace {

// Fills the lobby's account page from the player state and sends the player's account requests to
// the platform SDK and the game server. Awake ties the nickname and combat power texts to the
// player state; Open fills the rest once the picture's data row is found. The linking, renaming
// and log-out handlers only start a request or a question, and the outcome arrives later in a
// callback. Those callbacks either hold a Ref to the page and test it, or touch only the shared
// managers, so a reply may arrive after the page is gone.
constexpr const char* kLauncherScene = "Launcher";

std::string Tr(std::string_view term) { return engine::Localization::GetTranslation(term); }

// A text that is not set or no longer exists is skipped, so callers write without checking.
void Write(const engine::Ref<engine::Text>& text, std::string value) {
    if (engine::Text* shown = text.Get()) shown->text = std::move(value);
}

// A one-button message under the shared alert title, used by the linking and log-out callbacks. It
// needs no page, so it can also be queued after the page is gone.
void Notice(const std::string& msg) {
    MessageBox::MessageData data;
    data.type = eMessageBoxType::Confirm;
    data.title = Tr("SystemAlert/Title");
    data.msg = msg;
    MessageBox::Instance()->AddMessage(std::move(data));
}

}  // namespace

// The subscriptions outlive a single opening of the page and run until OnDestroy. Each handler
// goes through a Ref rather than `this`, because the player state that calls it does not belong to
// the page.
void Menu_UserInfo::Awake() {
    UserDataManager& user = UserDataManager::Instance();
    engine::Ref<Menu_UserInfo> self(this);
    nicknameWatch_.subscription = user.nickname.Subscribe([self] {
        if (Menu_UserInfo* page = self.Get()) page->OnChangedUserNickName();
    });
    overallWatch_.subscription = user.total_overall.Subscribe([self] {
        if (Menu_UserInfo* page = self.Get()) page->OnChangedTotalOverall();
    });
}

void Menu_UserInfo::OnDestroy() {
    nicknameWatch_.subscription.Reset();
    overallWatch_.subscription.Reset();
}

void Menu_UserInfo::OnChangedUserNickName() {
    Write(txt_nickname, UserDataManager::Instance().nickname.value().value_or(""));
}

void Menu_UserInfo::OnChangedTotalOverall() {
    Write(txt_overall, std::to_string(UserDataManager::Instance().total_overall.value()));
}

void Menu_UserInfo::SetRank(int rank) { ShowRankMark(image_Ranks, rank); }

// The linking buttons are set before the picture's row is looked up, so they are right even when
// the missing row ends the filling early. OnChangedUserNickName and OnChangedTotalOverall are
// called by hand here, so the texts are current without waiting for a change.
void Menu_UserInfo::Open() {
    CanvasGroupControl::Open();
    SetExternalAccountMappingSetting();
    UserDataManager& user = UserDataManager::Instance();
    GameDataManager* data = GameDataManager::Instance();
    const std::string picture = user.profile_picture.value().value_or("");
    // A missing data manager takes the same path as a missing row: it is logged and nothing below
    // runs.
    const auto* row = data != nullptr ? data->Get_ProfilePictureInfo(picture) : nullptr;
    if (row == nullptr) {
        PrintLog::Log("[Menu_UserInfo] no profile picture data for " + picture);
        return;
    }
    if (engine::Image* face = img_profileface.Get()) {
        AddressablesManager::Instance()->LoadAsset_Image(row->ImgHexagon(), *face, true);
    }
    SetRank(row->Rank());
    OnChangedUserNickName();
    Write(txt_level, std::to_string(user.level.value()));
    Write(txt_characterqty,
          engine::Format("{0}/{1}", user.characters.size(), data != nullptr ? data->Get_HeroCharacterCount() : 0));
    OnChangedTotalOverall();
    Write(txt_id, user.uid());
    Write(txt_accounttype, user.accounttype());
}

// A linked provider's button can't be pressed and takes its N color; an unlinked one can be
// pressed and gets its original look back.
void Menu_UserInfo::Lock(ImageChangeButton* button, bool linked) {
    if (button == nullptr) return;
    button->SetInteractable(!linked);
    if (linked) {
        button->ChangeImageNColor();
    } else {
        button->ChangeBackToOrigin();
    }
}

// Every name other than "google" gives the facebook button, so a third provider needs its own case
// here as well as in SetExternalAccountMappingSetting.
ImageChangeButton* Menu_UserInfo::ButtonOf(const std::string& provider) const {
    return provider == "google" ? btn_google.Get() : btn_facebook.Get();
}

void Menu_UserInfo::SetExternalAccountMappingSetting() {
    const std::vector<std::string> linked = UserDataManager::Instance().GetMappingAccountList();
    if (linked.empty()) {
        PrintLog::Log("No Mapping List");
        for (ImageChangeButton* button : {btn_facebook.Get(), btn_google.Get()}) {
            if (button != nullptr) button->SetInteractable(true);
        }
        return;
    }
    // With only "google" in the list, the google button is locked and the facebook button is
    // opened.
    for (const char* provider : {"facebook", "google"}) {
        Lock(ButtonOf(provider), std::find(linked.begin(), linked.end(), provider) != linked.end());
    }
}

// The provider name is captured by value because the SDK may answer after the caller's string is
// gone. Success locks that provider's button if the page still exists; failure shows a message
// whether it exists or not.
void Menu_UserInfo::Map(const std::string& provider) {
    engine::Ref<Menu_UserInfo> self(this);
    engine::Services::Platform().AddMapping(provider, [self, provider](const engine::SdkResult& result) {
        if (result.IsSuccess()) {
            std::string upper = provider;
            // The character goes in as unsigned char because std::toupper is undefined for
            // negative values other than EOF.
            std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
            PrintLog::Log(upper + " AddMapping succeeded.");
            if (Menu_UserInfo* page = self.Get()) Lock(page->ButtonOf(provider), true);
            return;
        }
        PrintLog::Log("AddMapping failed. error is " + result.ToText());
        // Code 3302 gets its own text; any other code, say 17, shows the general failure text with
        // "Error Code : 17" on a second line.
        Notice(result.code == kAlreadyMapped ? Tr("MessageBox/Desc_AlreadyMappedAccount")
                                             : Tr("MessageBox/Desc_FailedMappingAccount") + "\n" +
                                                   engine::Format("Error Code : {0}", result.code));
    });
    Write(txt_accounttype, UserDataManager::Instance().accounttype());
}

void Menu_UserInfo::OnClickChangeNickname() {
    MessageBox::MessageData data;
    data.type = eMessageBoxType::YesNo;
    data.type_msg = eMessageBox::InputField;
    data.title = Tr("MessageBox/Title_ChangeNickname");
    data.msg = Tr("MessageBox/Desc_ChangeNickname");
    data.inputfield = Tr("MessageBox/Desc_InputNickname");
    // The input field belongs to the message box, so its text is read when the answer comes. An
    // empty name sends no request.
    data.onResult = [](bool yes) {
        if (!yes) return;
        engine::InputField* field = MessageBox::Instance()->Get_Inputfield();
        const std::string typed = field != nullptr ? field->GetText() : std::string();
        if (typed.empty()) return;
        pt::PtString request;
        request.set_value(typed);
        RestAPIRequest::Instance()->Req_ChangeNickname(request, [typed](const pt::PtResponse& reply) {
            if (reply.code() != pt::SUCCEED) return;
            // The name changes locally only after the server accepted it. Setting the value
            // notifies the subscription made in Awake, which rewrites the page's text, so nothing
            // here needs the page.
            UserDataManager::Instance().nickname.value(typed);
            MessageBox::MessageData done;
            done.type = eMessageBoxType::Confirm;
            done.title = Tr("MessageBox/Title_SuccessChangeNickName");
            done.msg = Tr("MessageBox/Desc_SuccessChangeNickName");
            done.confirm_name = Tr("SystemText/MsgBox_Confirm");
            MessageBox::Instance()->AddMessage(std::move(done));
        });
    };
    MessageBox::Instance()->AddMessage(std::move(data));
}

void Menu_UserInfo::OnClickLogout() {
    MessageBox::MessageData data;
    data.type = eMessageBoxType::YesNo;
    data.title = Tr("SystemAlert/Title");
    data.msg = Tr("SystemAlert/Desc_Logout");
    data.onResult = [](bool yes) {
        if (!yes) return;
        // Shared by both ways out. On failure only a notice appears, and the player state and
        // local settings stay as they were.
        auto done = [](const engine::SdkResult& result) {
            if (!result.IsSuccess()) {
                Notice(Tr("SystemAlert/Desc_LogoutFail"));
                return;
            }
            UserDataManager::Instance().Destroy();
            // Asked for during a frame, the load runs at its end: the launcher wakes with the
            // keys already gone.
            engine::Engine::Current().LoadScene(kLauncherScene);
            engine::PlayerPrefs::Shared().DeleteAll();
        };
        // The account type is read while the player state still exists, since `done` destroys it.
        // A guest account is withdrawn rather than logged out.
        if (UserDataManager::Instance().accounttype() == "guest") {
            engine::Services::Platform().Withdraw(done);
        } else {
            engine::Services::Platform().Logout(done);
        }
    };
    MessageBox::Instance()->AddMessage(std::move(data));
}

void Menu_UserInfo::OnClickedSendEmail() {
    // The sender is added on the first click and found again on later ones, so the object gets no
    // second one from here.
    EmailSender* sender = GetComponent<EmailSender>();
    if (sender == nullptr) sender = &GetGameObject().AddComponent<EmailSender>();
    sender->OpenEmail();
}

// Points the copy's references at the copy's own children instead of the source's. The two watches
// are not handled here: copying a Watch leaves it empty, and the copy subscribes in its own Awake.
void Menu_UserInfo::OnCloned(const engine::CloneMap& map) {
    cg = map.Remap(cg);
    img_profileface = map.Remap(img_profileface);
    txt_nickname = map.Remap(txt_nickname);
    txt_level = map.Remap(txt_level);
    txt_characterqty = map.Remap(txt_characterqty);
    txt_overall = map.Remap(txt_overall);
    txt_id = map.Remap(txt_id);
    txt_accounttype = map.Remap(txt_accounttype);
    btn_google = map.Remap(btn_google);
    btn_facebook = map.Remap(btn_facebook);
    for (auto& frame : image_Ranks) frame = map.Remap(frame);
}

}  // namespace plumvale
