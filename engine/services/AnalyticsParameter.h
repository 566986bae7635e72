// One named value of an analytics event, and the text form of an event for logs.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

struct AnalyticsParameter {
    std::string name;
    std::variant<std::int64_t, double, std::string> value;
};

/// "<name> <parameter>=<value> ...", numbers in their shortest exact form.
std::string DescribeAnalyticsEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters);

}  // namespace engine

namespace plumvale {
using engine::AnalyticsParameter;
}  // namespace plumvale
