// The customer-contact component.
#include "startup/EmailSender.h"

#include "engine/net/UrlEscape.h"
#include "engine/services/Services.h"

namespace plumvale {

void EmailSender::OpenEmail() { engine::Services::Platform().OpenContact(nullptr); }

std::string EmailSender::EscapeURL(std::string_view url) {
    std::string escaped = engine::EscapeURL(url);
    std::string out;
    // A lower bound only: each replaced plus makes the text two characters longer.
    out.reserve(escaped.size());
    for (char c : escaped) {
        // The engine writes a blank as a plus, so "a b" arrives as "a+b" and leaves as "a%20b".
        if (c == '+') {
            out += "%20";
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace plumvale
