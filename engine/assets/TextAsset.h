// A raw text or byte asset, as loaded by the "text" kind.
#pragma once

#include <string>
#include <utility>

namespace engine {

/// The whole file content, unchanged. `Text()` and `Bytes()` give the same storage: the
/// former for readable text, the latter for binary payloads such as serialized data files.
class TextAsset {
public:
    TextAsset() = default;
    explicit TextAsset(std::string content) : content_(std::move(content)) {}

    const std::string& Text() const { return content_; }
    const std::string& Bytes() const { return content_; }

private:
    std::string content_;
};

}  // namespace engine
