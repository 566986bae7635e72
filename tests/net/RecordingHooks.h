// Recording stand-ins for the hooks the game-server client calls up through.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "net/RestAPIHooks.h"

namespace plumvale::test {

/// Every dialog the client asked for, in order; a test answers them by index.
class RecordingAlerts : public IServerAlerts {
public:
    struct Entry {
        std::string kind;  // "system", "retry", "reconnect", "confirm"
        int code = 0;
        std::string msgTerm;
        std::function<void(bool)> onresult;
        /// What a formatted confirm put into {0}; none for the other forms.
        std::optional<std::string> argument;
    };

    void AddSystemMessage(int resultcode, std::function<void(bool)> onresult) override {
        entries.push_back({"system", resultcode, {}, std::move(onresult), std::nullopt});
    }
    void AddRetrySystemMessage(int resultcode, std::function<void(bool)> onresult) override {
        entries.push_back({"retry", resultcode, {}, std::move(onresult), std::nullopt});
    }
    void AddReconnectMessage() override { entries.push_back({"reconnect", 0, {}, nullptr, std::nullopt}); }
    void AddConfirmMessage(std::string_view msgTerm, std::string_view titleTerm, std::string_view confirmTerm,
                           std::function<void(bool)> onresult) override {
        entries.push_back({"confirm", 0, std::string(msgTerm), std::move(onresult), std::nullopt});
        titles.emplace_back(titleTerm);
        confirms.emplace_back(confirmTerm);
    }
    void AddConfirmMessageFormat(std::string_view msgTerm, std::string_view argument, std::string_view titleTerm,
                                 std::string_view confirmTerm, std::function<void(bool)> onresult) override {
        entries.push_back({"confirm", 0, std::string(msgTerm), std::move(onresult), std::string(argument)});
        titles.emplace_back(titleTerm);
        confirms.emplace_back(confirmTerm);
    }

    void Answer(std::size_t index, bool answer) {
        ASSERT_LT(index, entries.size());
        if (entries[index].onresult) {
            entries[index].onresult(answer);
        }
    }

    std::vector<Entry> entries;
    /// Title and button terms of the confirm forms, in the order those were added.
    std::vector<std::string> titles;
    std::vector<std::string> confirms;
};

/// Stands in for the player state: counts calls and, when `send` is set, runs it (typically a
/// `Req_Authorization`) as the real re-authorization does.
class RecordingRefresher : public IAuthRefresher {
public:
    void RefreshAuth() override {
        ++calls;
        if (send) {
            send();
        }
    }
    int calls = 0;
    std::function<void()> send;
};

class RecordingAnalytics : public IAnalyticsLog {
public:
    void SendLog(std::string_view name, const std::vector<AnalyticsParameter>& parameters) override {
        events.emplace_back(std::string(name), parameters);
    }
    std::vector<std::pair<std::string, std::vector<AnalyticsParameter>>> events;
};

}  // namespace plumvale::test
