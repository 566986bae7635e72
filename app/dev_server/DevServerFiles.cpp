// The development server's file endpoints: the launching configuration, the downloadable content
// and the published videos.
#include <nlohmann/json.hpp>

#include "app/dev_server/DevServerArea.h"

namespace plumvale::devserver {
namespace {

// Where the sample catalogue's video list says the videos are published.
constexpr std::string_view kPublishedVideos = "https://cdn.plumvale.invalid/";

// One path segment of letters, digits and "._-", not "." or "..": a name that stays in its
// folder.
bool IsPlainName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                        c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

// A relative path of plain names separated by "/".
bool IsPlainPath(std::string_view path) {
    if (path.empty()) return false;
    std::size_t start = 0;
    while (true) {
        std::size_t end = path.find('/', start);
        if (!IsPlainName(path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start))) {
            return false;
        }
        if (end == std::string_view::npos) return true;
        start = end + 1;
    }
}

/// GET "/launching/v3.0/appkeys/<key>/configurations?subKey=<sub>": "dev_server/launching/<sub>.json".
/// GET "/content/<path>": "remote/<path>". GET "/videos/<name>": the files of "videos/", and their
/// info records with a `content_link` on the sample's video server moved to this server. Paths
/// are confined to their folders; a folder or a missing file is not served.
class FilesArea final : public DevServerArea {
public:
    explicit FilesArea(DevServerContext& context) : context_(context) {}

    void Register(DevServerRoutes& routes) override {
        routes.Add("GET", "/launching/v3.0/appkeys/{}/configurations", [this](const DevServerRequest& request) {
            const std::string sub = request.Query("subKey");
            std::optional<std::string> file;
            if (IsPlainName(request.captures[0]) && IsPlainName(sub)) {
                file = ReadFile(context_.dataFolder / "dev_server" / "launching" / (sub + ".json"));
            }
            return file ? DevServerReply::Json(std::move(*file)) : DevServerReply::NotServed(request.path);
        });
        routes.Add("GET", "/content/{...}", [this](const DevServerRequest& request) {
            const std::string& path = request.captures[0];
            std::optional<std::string> file;
            if (IsPlainPath(path)) file = ReadFile(context_.dataFolder / "remote" / path);
            return file ? DevServerReply::File(std::move(*file)) : DevServerReply::NotServed(request.path);
        });
        routes.Add("GET", "/videos/{}", [this](const DevServerRequest& request) { return Video(request); });
    }

private:
    DevServerReply Video(const DevServerRequest& request) const {
        const std::string& name = request.captures[0];
        std::optional<std::string> file;
        if (IsPlainName(name)) file = ReadFile(context_.dataFolder / "videos" / name);
        if (!file) return DevServerReply::NotServed(request.path);
        if (!name.ends_with(".json")) return DevServerReply::File(std::move(*file));
        // The record as published, its download address moved from the video server to this one.
        nlohmann::json record = nlohmann::json::parse(*file, nullptr, false);
        if (record.is_object() && record.contains("content_link") && record["content_link"].is_string()) {
            std::string link = record["content_link"];
            if (link.starts_with(kPublishedVideos)) {
                record["content_link"] = context_.baseUrl + link.substr(kPublishedVideos.size());
            }
            return DevServerReply::Json(record.dump());
        }
        return DevServerReply::Json(std::move(*file));
    }

    DevServerContext& context_;
};

}  // namespace

std::unique_ptr<DevServerArea> MakeFilesArea(DevServerContext& context) { return std::make_unique<FilesArea>(context); }

}  // namespace plumvale::devserver
