// One slide of the image banner or notice.
#include "startup/ImageNoticeItem.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "core/PrintLog.h"
#include "engine/assets/PictureFile.h"
#include "engine/core/Application.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Engine.h"
#include "engine/net/HttpClient.h"
#include "engine/services/Services.h"
#include "startup/ImageNotice.h"
#include "ui/UIJumpProc.h"

namespace plumvale {

engine::RawImage* ImageNoticeItem::RawImageOf() {
    // An empty reference is looked up again on each call. The result can still be null when the
    // object has no such component, so callers test it.
    if (ri.Get() == nullptr) ri = GetComponent<engine::RawImage>();
    return ri.Get();
}

void ImageNoticeItem::Set(const ImageNoticeEntry& entry) {
    const std::string_view language = engine::SystemLanguageName(engine::Application::GetSystemLanguage());
    const ImageNoticeData* record = LaunchingConfiguration::PickRecord(entry, language);
    if (record == nullptr) {
        // Without a record OnClick returns at once, so the slide cannot open the link of an
        // earlier entry.
        curdata.reset();
        return;
    }
    curdata = *record;
    StartRoutine(LoadImage(record->imageurl));
}

// The address is taken by value because the routine needs it again after the wait, when the
// caller's string may be gone.
engine::Routine ImageNoticeItem::LoadImage(std::string url) {
    if (engine::RawImage* image = RawImageOf()) image->SetColor(engine::Color(1.0f, 1.0f, 1.0f, 0.0f));
    engine::HttpRequest request;
    request.method = "GET";
    request.url = url;
    std::shared_ptr<engine::HttpOperation> operation = engine::HttpClient::Send(std::move(request), nullptr);
    co_await operation;
    if (!operation->Response().Succeeded()) co_return;
    std::string error;
    std::optional<engine::Picture> picture = engine::DecodePicture(operation->Response().body, error);
    if (!picture) {
        PrintLog::LogError("[ImageNotice] Cannot show " + url + ": " + error);
        co_return;
    }
    // Fetched again instead of kept from before the wait, since the component may have gone during
    // the download.
    engine::RawImage* image = RawImageOf();
    if (image == nullptr) co_return;
    image->texture = engine::PictureTexture(url, *picture);
    // Made opaque only once the texture is in place; before that a plain white rectangle would
    // show.
    image->SetColor(engine::Color::White());
}

void ImageNoticeItem::OnClick() {
    if (!curdata) return;
    PrintLog::Log("click - " + curdata->imageurl);
    // A false result means the link was not an in-app jump. That path returns early, so the notice
    // stays open behind the web view.
    if (!UIJumpProc::Process(curdata->link)) {
        engine::Services::Platform().OpenWebView(curdata->link);
        return;
    }
    // The search runs only while no notice is cached, and passes over those already marked for
    // destruction. Finding none is fine: there is then nothing to close.
    if (inn.Get() == nullptr) {
        for (ImageNotice* found : engine::Engine::Current().FindObjectsOfType<ImageNotice>()) {
            if (!found->IsPendingDestroy()) {
                inn = found;
                break;
            }
        }
    }
    if (ImageNotice* notice = inn.Get()) notice->Close();
}

void ImageNoticeItem::OnCloned(const engine::CloneMap& map) {
    inn = map.Remap(inn);
    ri = map.Remap(ri);
}

}  // namespace plumvale
