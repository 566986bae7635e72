// Text form of an analytics event.
#include "engine/services/AnalyticsParameter.h"

#include <charconv>
#include <type_traits>

namespace engine {

// Appends " name=value" for each parameter in list order; text goes in unquoted, and an event
// without parameters is just its name.
std::string DescribeAnalyticsEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) {
    std::string line(name);
    for (const AnalyticsParameter& p : parameters) {
        line += " " + p.name + "=";
        std::visit(
            [&line](const auto& v) {
                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) {
                    line += v;
                } else {
                    char buffer[64];
                    // to_chars writes no terminating NUL, so result.ptr marks the end; the longest
                    // int64 or shortest double fits easily.
                    auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
                    line.append(buffer, result.ptr);
                }
            },
            p.value);
    }
    return line;
}

}  // namespace engine
