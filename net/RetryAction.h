// An action offered for retry, with the identity that the retry count is kept by.
#pragma once

#include <cstring>
#include <functional>
#include <string>
#include <typeinfo>
#include <utility>

namespace plumvale {

/// Two actions are the same when they invoke the same method on the same object; the client
/// keeps counting retries only while the same action fails again. Copyable.
class RetryAction {
public:
    RetryAction() = default;

    /// An action named by hand: `method` names what `run` does on `object`.
    RetryAction(const void* object, std::string method, std::function<void()> run)
        : object_(object), method_(std::move(method)), run_(std::move(run)) {}

    /// The member function `method` of `object`, e.g. `RetryAction::Of(this, &Panel::Send)`.
    /// `object` must outlive the retry dialog's answer.
    template <class T>
    static RetryAction Of(T* object, void (T::*method)()) {
        std::string key = typeid(T).name();
        key.push_back('#');
        char bytes[sizeof method];
        std::memcpy(bytes, &method, sizeof method);
        key.append(bytes, sizeof bytes);
        return RetryAction(object, std::move(key), [object, method] { (object->*method)(); });
    }

    bool SameAs(const RetryAction& other) const { return object_ == other.object_ && method_ == other.method_; }
    explicit operator bool() const { return static_cast<bool>(run_); }
    void operator()() const {
        if (run_) {
            run_();
        }
    }

private:
    const void* object_ = nullptr;
    std::string method_;
    std::function<void()> run_;
};

}  // namespace plumvale
