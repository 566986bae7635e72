// The HTTP client on libcurl's multi interface.
#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <system_error>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/EngineModules.h"
#include "engine/core/EngineSystems.h"
#include "engine/core/Log.h"

namespace engine {

// Runs HTTP exchanges in the background: Send and Download build a libcurl handle and return an
// operation at once, and the transfer advances when Poll or Wait drives the shared multi handle. A
// transfer sits in the active map while libcurl has it, or in the refused list when it never got
// that far. Poll moves finished and refused transfers into the completing list and then runs their
// callbacks. Those callbacks may start, cancel or reset requests, so the polling and clearing
// flags and the generation count keep the lists consistent.
const char* HttpResultName(HttpResult result) {
    switch (result) {
        case HttpResult::InProgress:
            return "InProgress";
        case HttpResult::Success:
            return "Success";
        case HttpResult::ProtocolError:
            return "ProtocolError";
        case HttpResult::ConnectionError:
            return "ConnectionError";
        case HttpResult::TimedOut:
            return "TimedOut";
        case HttpResult::FileError:
            return "FileError";
        case HttpResult::Cancelled:
            return "Cancelled";
    }
    // Reached just by a value that matches no case above.
    return "InProgress";
}

struct HttpClient::Impl {
    // libcurl keeps raw pointers to this object, its error buffer, upload bytes and header list,
    // so a Transfer must stay at one address until its handle is cleaned up. The lists hold it by
    // unique_ptr, so moving an entry between them moves the pointer and not the object.
    struct Transfer {
        std::shared_ptr<HttpOperation> op;
        Completion onComplete;
        CURL* easy = nullptr;
        curl_slist* headerList = nullptr;
        std::string uploadBody;
        HttpResponse response;
        CURLcode code = CURLE_OK;
        bool cancelled = false;
        // Refused before it reached the transport; delivered on the next poll.
        bool refused = false;
        HttpResult refusedResult = HttpResult::ConnectionError;
        bool toFile = false;
        bool fileFailed = false;
        // Limit for a reply kept in memory; 0 means no limit. Bytes written to a download file do
        // not count.
        std::size_t maxBodyBytes = 0;
        bool bodyTooLarge = false;
        std::string finalPath;
        std::string tempPath;
        std::FILE* file = nullptr;
        char errorBuffer[CURL_ERROR_SIZE] = {};

        Transfer() = default;
        Transfer(const Transfer&) = delete;
        Transfer& operator=(const Transfer&) = delete;
        // The handle goes first because it still refers to the header list.
        ~Transfer() {
            if (easy != nullptr) {
                curl_easy_cleanup(easy);
            }
            if (headerList != nullptr) {
                curl_slist_free_all(headerList);
            }
            DiscardFile();
        }

        // Closes the file before removing it, since some platforms refuse to delete an open file.
        // Clearing file and tempPath makes a second call harmless, and a download already renamed
        // has an empty tempPath, so nothing is removed.
        void DiscardFile() {
            if (file != nullptr) {
                std::fclose(file);
                file = nullptr;
            }
            if (toFile && !tempPath.empty()) {
                std::error_code ignored;
                std::filesystem::remove(tempPath, ignored);
                tempPath.clear();
            }
        }
    };
    using TransferPtr = std::unique_ptr<Transfer>;

    // The running engine's transfers, connections and observer. Made on first use, which also
    // plugs the client into the frame loop; gone with the engine.
    struct State final : EngineModule {
        static constexpr const char* kModuleName = "engine_net.HttpClient";

        CURLM* multi = nullptr;
        // Transfers that were added to the multi handle, keyed by operation id.
        std::unordered_map<std::uint64_t, TransferPtr> active;
        std::vector<TransferPtr> refused;
        // Filled by Poll and emptied when its delivery loop ends. Entries already handed out stay
        // as null pointers until then, so code that walks this list from a callback must test for
        // null.
        std::vector<TransferPtr> completing;
        // Clear leaves this alone, so ids stay unique for the lifetime of this State.
        std::uint64_t nextId = 1;
        // Raised by each Clear. Poll compares it with the value it started with to notice a reset
        // made by a callback.
        std::uint64_t generation = 0;
        // Makes a Poll called from inside a callback return at once instead of delivering the same
        // list twice.
        bool polling = false;
        bool clearing = false;
        RequestObserver observer;

        State() { EngineSystems::Register(SystemPhase::FrameStart, "HttpClient", &HttpClient::Poll); }
        // Requests started by callbacks run during the teardown are dropped here.
        ~State() override { Clear(*this); }
        void OnEngineTeardown() override { Clear(*this); }
    };

    static State& Get() { return EngineModules::Get<State>(); }

    // Returns null when libcurl's set-up failed, and that result is kept for the whole process.
    // The multi handle is made on demand, so the first request after a Clear gets a new one.
    static CURLM* Multi(State& s) {
        // libcurl's own global set-up, once per process.
        static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
        if (initialised && s.multi == nullptr) {
            s.multi = curl_multi_init();
        }
        return s.multi;
    }

    // Aborts everything without completion callbacks and drops cached connections; a poll
    // running the callbacks stops delivering. The operations' "done" callbacks may ask for new
    // exchanges meanwhile: those are refused as cancelled and dropped in turn.
    static void Clear(State& s) {
        ++s.generation;
        s.clearing = true;
        // The lists are swapped out before they are walked because dropping an entry can run code
        // that adds to them. Entries added meanwhile are taken by the next round; the limit of 16
        // ends the loop even if callbacks send a new request every time.
        for (int round = 0; round < 16 && (!s.active.empty() || !s.refused.empty() || !s.completing.empty()); ++round) {
            auto active = std::exchange(s.active, {});
            auto refused = std::exchange(s.refused, {});
            auto completing = std::exchange(s.completing, {});
            for (auto& [id, t] : active) {
                Drop(s, t);
            }
            for (auto& t : refused) {
                Drop(s, t);
            }
            for (auto& t : completing) {
                Drop(s, t);
            }
        }
        s.clearing = false;
        // Comes after the rounds, because Drop still needs the multi handle to take the easy
        // handles out of it.
        if (s.multi != nullptr) {
            curl_multi_cleanup(s.multi);
            s.multi = nullptr;
        }
        s.observer = nullptr;
    }

    // Accepts letters, digits and the listed punctuation. Spaces, colons and line breaks fail, so
    // a method or field name cannot spill into another part of the request.
    static bool IsToken(std::string_view text) {
        if (text.empty()) {
            return false;
        }
        for (char c : text) {
            bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                      std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
            if (!ok) {
                return false;
            }
        }
        return true;
    }

    static bool IsHttpAddress(std::string_view url) {
        auto hasPrefix = [&](std::string_view prefix) {
            // The strict comparison refuses a bare scheme with nothing after it.
            return url.size() > prefix.size() && HttpHeaders::SameName(url.substr(0, prefix.size()), prefix);
        };
        return hasPrefix("http://") || hasPrefix("https://");
    }

    static bool HasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

    // Rounds up so that a tiny positive time does not become 0, which libcurl reads as "no limit
    // set": 0.0004 s gives 1 ms. The negated test also sends NaN to 0, and the cap keeps the
    // result within a 32-bit long and an int.
    static long Milliseconds(double seconds) {
        if (!(seconds > 0.0)) {
            return 0;
        }
        double ms = std::ceil(seconds * 1000.0);
        return ms > 2.0e9 ? 2000000000L : static_cast<long>(ms);
    }

    // Returning fewer bytes than were offered makes libcurl end the transfer with a write error.
    // The flags set before returning 0 let Finish tell a full disk from an oversized reply.
    static size_t OnWrite(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        size_t bytes = size * count;
        if (t->toFile && t->file != nullptr) {
            long status = 0;
            curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
            // Only a good reply goes into the file; an error page is kept as the body.
            if (status >= 200 && status < 300) {
                if (std::fwrite(data, 1, bytes, t->file) != bytes) {
                    t->fileFailed = true;
                    return 0;
                }
                return bytes;
            }
        }
        // Subtracting cannot wrap, because the body never grows past the limit. With a limit of 10
        // and 8 bytes held, a chunk of 2 fits and a chunk of 3 stops the transfer.
        if (t->maxBodyBytes != 0 && bytes > t->maxBodyBytes - t->response.body.size()) {
            t->bodyTooLarge = true;
            return 0;  // the transport stops the transfer
        }
        t->response.body.append(data, bytes);
        return bytes;
    }

    // Called by libcurl once per header line, line ending included. Splitting at the first colon
    // keeps later ones in the value, so "Date: 10:30" gives "10:30"; the blank line that closes
    // the headers has no colon and is skipped.
    static size_t OnHeader(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        size_t bytes = size * count;
        std::string_view line(data, bytes);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) {
            line.remove_suffix(1);
        }
        if (line.starts_with("HTTP/")) {
            // A new status line (interim reply or redirect): only the last reply's fields count.
            t->response.headers.Clear();
        } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
            std::string_view value = line.substr(colon + 1);
            while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) {
                value.remove_prefix(1);
            }
            t->response.headers.Add(line.substr(0, colon), value);
        }
        return bytes;
    }

    static int OnProgress(void* user, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t, curl_off_t) {
        auto* t = static_cast<Transfer*>(user);
        // libcurl reports a total of 0 when the size is not known, which is passed on as -1.
        SetProgress(*t->op, static_cast<std::int64_t>(dlNow), dlTotal > 0 ? static_cast<std::int64_t>(dlTotal) : -1);
        // Any other value than 0 could abort the transfer.
        return 0;
    }

    // Records the outcome without delivering it, so the caller of Send or Download has its
    // operation before the completion callback can run.
    static void Refuse(Transfer& t, HttpResult result, std::string error) {
        t.refused = true;
        t.refusedResult = result;
        t.response.error = std::move(error);
    }

    // Builds the easy handle; on a refusal the transfer is marked and no handle is kept.
    static void Configure(State& s, Transfer& t, HttpRequest& request) {
        if (!IsHttpAddress(request.url) || HasLineBreak(request.url)) {
            Refuse(t, HttpResult::ConnectionError, "invalid address");
            return;
        }
        if (!IsToken(request.method)) {
            Refuse(t, HttpResult::ConnectionError, "invalid method");
            return;
        }
        for (const auto& [name, value] : request.headers.Fields()) {
            if (!IsToken(name) || HasLineBreak(value)) {
                Refuse(t, HttpResult::ConnectionError, "invalid header");
                return;
            }
        }
        if (t.toFile) {
            std::error_code ec;
            std::filesystem::path target(t.finalPath);
            // A bare file name has no parent to create. An error here is not checked, because
            // opening the file below then fails and refuses the request.
            if (target.has_parent_path()) {
                std::filesystem::create_directories(target.parent_path(), ec);
            }
            t.tempPath = t.finalPath + ".part";
            t.file = std::fopen(t.tempPath.c_str(), "wb");
            if (t.file == nullptr) {
                // Nothing was opened, so DiscardFile must not remove whatever is at that path.
                t.tempPath.clear();
                Refuse(t, HttpResult::FileError, "cannot write " + t.finalPath);
                return;
            }
        }
        CURL* e = curl_easy_init();
        if (e == nullptr || Multi(s) == nullptr) {
            if (e != nullptr) {
                curl_easy_cleanup(e);
            }
            Refuse(t, HttpResult::ConnectionError, "transport unavailable");
            return;
        }
        t.easy = e;
        t.maxBodyBytes = request.maxBodyBytes;
        curl_easy_setopt(e, CURLOPT_URL, request.url.c_str());
        // Lets Poll get from a finished easy handle back to its Transfer.
        curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_VERBOSE, 0L);
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(e, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(request.connectTimeout));
        // Covers the whole exchange, connecting included; 0 sets no limit.
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, Milliseconds(request.timeout));
        if (request.stallTimeout > 0.0) {
            // Below one byte per second for the whole window counts as a stall.
            curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
            // libcurl counts this window in whole seconds, so it is rounded up: 1.2 s is 1200 ms
            // and becomes 2.
            curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME,
                             std::max(1L, (Milliseconds(request.stallTimeout) + 999) / 1000));
        }
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnWrite);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
        curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &OnHeader);
        curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);
        curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &OnProgress);
        curl_easy_setopt(e, CURLOPT_XFERINFODATA, &t);
        // Progress reports are off by default in libcurl; without this OnProgress is not called.
        curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);

        const std::string& method = request.method;
        bool sendsBody = request.body.has_value() || method == "POST" || method == "PUT" || method == "PATCH";
        if (sendsBody) {
            if (request.body) {
                // libcurl does not copy the POSTFIELDS bytes, so they move into the Transfer,
                // which outlives the request. The explicit size lets the body contain zero bytes.
                t.uploadBody = std::move(*request.body);
            }
            // Always a Content-Length, zero included: servers may not accept a body-less POST.
            curl_easy_setopt(e, CURLOPT_POST, 1L);
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.uploadBody.size()));
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, t.uploadBody.data());
            // The POST options carry the body for every method here, and this changes just the
            // word sent: a GET with a body still goes out as GET.
            if (method != "POST") {
                curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, method.c_str());
            }
        } else if (method == "GET") {
            curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
        } else if (method == "HEAD") {
            // Naming HEAD through CUSTOMREQUEST instead would leave libcurl waiting for a body
            // that does not come.
            curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
        } else {
            curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, method.c_str());
        }

        for (const auto& [name, value] : request.headers.Fields()) {
            // "Name;" is how the transport sends a field with an empty value.
            std::string line = value.empty() ? name + ";" : name + ": " + value;
            t.headerList = curl_slist_append(t.headerList, line.c_str());
        }
        // The transport's own defaults would otherwise add a form content type and an
        // "Expect: 100-continue" round trip to bodies.
        t.headerList = curl_slist_append(t.headerList, "Expect:");
        // A name with nothing after the colon removes libcurl's own header; a Content-Type set by
        // the caller is left in place.
        if (sendsBody && !request.headers.Has("Content-Type")) {
            t.headerList = curl_slist_append(t.headerList, "Content-Type:");
        }
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headerList);
    }

    // Both Send and Download come through here. Failures do not surface as a null result: the
    // operation is returned either way and a refused transfer waits for Poll.
    static std::shared_ptr<HttpOperation> Start(HttpRequest request, std::string path, bool toFile,
                                                Completion onComplete) {
        State& s = Get();
        if (s.observer) {
            // Called through a copy, so an observer that replaces itself does not destroy the
            // function being run.
            RequestObserver observer = s.observer;
            observer(request);
        }
        auto t = std::make_unique<Transfer>();
        t->op = MakeOperation(s.nextId++);
        t->onComplete = std::move(onComplete);
        t->toFile = toFile;
        t->finalPath = std::move(path);
        if (s.clearing) {
            Refuse(*t, HttpResult::Cancelled, "cancelled");
        } else {
            Configure(s, *t, request);
        }
        std::shared_ptr<HttpOperation> op = t->op;
        // Configure has made the multi handle for a transfer it did not refuse. Adding only
        // registers the handle; data moves when Poll or Wait calls perform.
        if (!t->refused && curl_multi_add_handle(s.multi, t->easy) != CURLM_OK) {
            Refuse(*t, HttpResult::ConnectionError, "transport unavailable");
        }
        if (t->refused) {
            s.refused.push_back(std::move(t));
        } else {
            s.active.emplace(op->Id(), std::move(t));
        }
        return op;
    }

    // Turns the finished transfer into its response, moving a download into place.
    static HttpResponse Finish(Transfer& t) {
        HttpResponse response = std::move(t.response);
        if (t.refused) {
            response.result = t.refusedResult;
            t.DiscardFile();
            return response;
        }
        long status = 0;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        response.status = status;
        if (t.code == CURLE_OK) {
            // A completed exchange with a status outside 200 to 299, such as 404, is a
            // ProtocolError and keeps its body.
            if (status >= 200 && status < 300) {
                response.result = HttpResult::Success;
                response.error.clear();
            } else {
                response.result = HttpResult::ProtocolError;
                response.error = "HTTP " + std::to_string(status);
            }
        } else {
            // What arrived of a reply that did not complete is no reply.
            response.body.clear();
            if (t.fileFailed) {
                response.result = HttpResult::FileError;
                response.error = "cannot write " + t.finalPath;
            } else if (t.bodyTooLarge) {
                response.result = HttpResult::ConnectionError;
                response.error = "reply body over " + std::to_string(t.maxBodyBytes) + " bytes";
            } else {
                response.result =
                    t.code == CURLE_OPERATION_TIMEDOUT ? HttpResult::TimedOut : HttpResult::ConnectionError;
                response.error =
                    t.errorBuffer[0] != '\0' ? std::string(t.errorBuffer) : std::string(curl_easy_strerror(t.code));
            }
        }
        if (t.toFile) {
            // Buffered bytes may reach the disk only on closing, so a failed close counts as a
            // failed download. The rename needs the file closed first on some platforms.
            bool closed = std::fclose(t.file) == 0;
            t.file = nullptr;
            if (response.result == HttpResult::Success) {
                std::error_code ec;
                if (closed) {
                    std::filesystem::rename(t.tempPath, t.finalPath, ec);
                }
                if (!closed || ec) {
                    response.result = HttpResult::FileError;
                    response.error = "cannot write " + t.finalPath;
                } else {
                    // The file now has its final name, so DiscardFile below has nothing to remove.
                    t.tempPath.clear();
                }
            }
            t.DiscardFile();
        }
        return response;
    }

    // The response is stored and the Transfer destroyed before the callback runs, so the callback
    // finds the handle and file already released. The local op keeps the response alive while the
    // callback reads it.
    static void Deliver(TransferPtr t) {
        HttpResponse response = Finish(*t);
        SetResponse(*t->op, std::move(response));
        SetDelivered(*t->op);
        Completion callback = std::move(t->onComplete);
        std::shared_ptr<HttpOperation> op = t->op;
        t.reset();
        if (!callback) {
            return;
        }
        // An exception leaving here would skip the end of Poll, leave polling set and stop later
        // polls from doing anything.
        try {
            callback(op->Response());
        } catch (const std::exception& ex) {
            Log::Error(std::string("HttpClient: completion callback threw: ") + ex.what());
        } catch (...) {
            Log::Error("HttpClient: completion callback threw");
        }
    }

    static HttpResponse CancelledResponse() {
        HttpResponse response;
        response.result = HttpResult::Cancelled;
        response.error = "cancelled";
        return response;
    }

    // Ends a transfer as cancelled without calling its completion callback. The easy handle must
    // leave the multi handle before it is cleaned up; a refused one was never added. Callers first
    // take the entry out of its list, since setting the response can run other code.
    static void Drop(State& s, TransferPtr& t) {
        if (!t) {
            return;
        }
        if (t->easy != nullptr && s.multi != nullptr && !t->refused) {
            curl_multi_remove_handle(s.multi, t->easy);
        }
        SetResponse(*t->op, CancelledResponse());
        SetDelivered(*t->op);
        t.reset();
    }
};

std::shared_ptr<HttpOperation> HttpClient::MakeOperation(std::uint64_t id) {
    return std::shared_ptr<HttpOperation>(new HttpOperation(id));
}

void HttpClient::SetProgress(HttpOperation& operation, std::int64_t downloaded, std::int64_t expected) {
    operation.UpdateProgress(downloaded, expected);
}

void HttpClient::SetResponse(HttpOperation& operation, HttpResponse response) { operation.Finish(std::move(response)); }

// Keeps the reply body in memory, subject to the request's maxBodyBytes.
std::shared_ptr<HttpOperation> HttpClient::Send(HttpRequest request, Completion onComplete) {
    return Impl::Start(std::move(request), {}, false, std::move(onComplete));
}

// Writes to the path with ".part" added and renames after a successful reply, so an earlier file
// at the path stays until then.
std::shared_ptr<HttpOperation> HttpClient::Download(HttpRequest request, std::string path, Completion onComplete) {
    return Impl::Start(std::move(request), std::move(path), true, std::move(onComplete));
}

void HttpClient::Poll() {
    // Looks the State up without making one, so polling before the first request costs next to
    // nothing.
    Impl::State* found = EngineModules::Find<Impl::State>();
    if (found == nullptr) {
        return;
    }
    Impl::State& s = *found;
    if (s.polling || (s.active.empty() && s.refused.empty())) {
        return;
    }
    s.polling = true;
    const std::uint64_t generation = s.generation;
    if (!s.active.empty()) {
        int running = 0;
        curl_multi_perform(s.multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(s.multi, &left)) {
            if (msg->msg != CURLMSG_DONE) {
                continue;
            }
            Impl::Transfer* raw = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &raw);
            // Read before the handle is removed, because the message does not outlive that call.
            CURLcode code = msg->data.result;
            curl_multi_remove_handle(s.multi, msg->easy_handle);
            auto it = s.active.find(raw->op->Id());
            it->second->code = code;
            s.completing.push_back(std::move(it->second));
            s.active.erase(it);
        }
    }
    for (auto& t : s.refused) {
        s.completing.push_back(std::move(t));
    }
    // Emptied before the callbacks run, so a request refused during a callback waits for the next
    // poll.
    s.refused.clear();
    // Callbacks may send, cancel or reset; cancelled entries are marked, a reset empties the list.
    for (std::size_t i = 0; i < s.completing.size() && generation == s.generation; ++i) {
        Impl::TransferPtr t = std::move(s.completing[i]);
        if (t->cancelled) {
            Impl::Drop(s, t);
            continue;
        }
        Impl::Deliver(std::move(t));
    }
    if (generation == s.generation) {
        s.completing.clear();
    }
    s.polling = false;
}

// Blocks until there is network activity or the time is up, but delivers nothing; Poll must still
// be called. It returns at once when refused transfers are already waiting for delivery.
void HttpClient::Wait(double seconds) {
    Impl::State* s = EngineModules::Find<Impl::State>();
    if (s == nullptr || s->active.empty() || !s->refused.empty()) {
        return;
    }
    int running = 0;
    curl_multi_perform(s->multi, &running);
    curl_multi_poll(s->multi, nullptr, 0, static_cast<int>(Impl::Milliseconds(seconds)), nullptr);
}

// Counts what has not been delivered or cancelled. During the first of three callbacks in a poll
// it reports 2, if nothing else was sent, since the entry being delivered has left the list.
std::size_t HttpClient::InFlight() {
    const Impl::State* s = EngineModules::Find<Impl::State>();
    if (s == nullptr) {
        return 0;
    }
    std::size_t count = s->active.size() + s->refused.size();
    for (const auto& t : s->completing) {
        if (t && !t->cancelled) {
            ++count;
        }
    }
    return count;
}

void HttpClient::Cancel(HttpOperation& operation) {
    // Without an engine nothing is in flight: its teardown delivered every operation.
    Impl::State* found = EngineModules::Find<Impl::State>();
    if (found == nullptr || IsDelivered(operation)) {
        return;
    }
    Impl::State& s = *found;
    // The pointer is compared as well as the id, because ids begin at 1 again in a new State.
    if (auto it = s.active.find(operation.Id()); it != s.active.end() && it->second->op.get() == &operation) {
        Impl::TransferPtr t = std::move(it->second);
        s.active.erase(it);
        Impl::Drop(s, t);
        return;
    }
    for (auto it = s.refused.begin(); it != s.refused.end(); ++it) {
        if ((*it)->op.get() == &operation) {
            Impl::TransferPtr t = std::move(*it);
            s.refused.erase(it);
            Impl::Drop(s, t);
            return;
        }
    }
    for (auto& t : s.completing) {
        if (t && t->op.get() == &operation) {
            // Poll may be walking this list by index, and erasing would shift an undelivered entry
            // into a slot already passed. The entry is marked for Poll to drop, while the
            // operation gets its cancelled response now.
            t->cancelled = true;
            SetResponse(operation, Impl::CancelledResponse());
            return;
        }
    }
}

// Makes the State if there is none yet. Reset removes the observer too, so it has to be set again
// afterwards.
void HttpClient::SetRequestObserver(RequestObserver observer) { Impl::Get().observer = std::move(observer); }

void HttpClient::Reset() {
    if (Impl::State* s = EngineModules::Find<Impl::State>()) {
        Impl::Clear(*s);
    }
}

}  // namespace engine
