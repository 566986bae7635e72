// The loading overlay's ticket count.
#include "net/LoadTicketCounter.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <random>

namespace plumvale {
namespace {

// Random version-4 GUID text. Tickets only need to be unique, not secret.
std::string NewGuid() {
    static std::mt19937_64 generator{std::random_device{}()};
    std::uint64_t high = generator();
    std::uint64_t low = generator();
    // Clears bits 12 to 15 and sets them to 4, so the third printed group starts with the version
    // digit 4.
    high = (high & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull;
    // Forces the top two bits to binary 10, so the fourth group starts with 8, 9, a or b.
    low = (low & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;
    char text[37];
    std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(high >> 32),
                  static_cast<unsigned>((high >> 16) & 0xFFFF), static_cast<unsigned>(high & 0xFFFF),
                  static_cast<unsigned>(low >> 48), static_cast<unsigned long long>(low & 0xFFFFFFFFFFFFull));
    return text;
}

}  // namespace

std::string LoadTicketCounter::IssueTicket() {
    std::string ticket;
    // Redraws on a clash, because ReturnTicket finds a ticket by its text alone and equal ones
    // could not be told apart.
    do {
        ticket = NewGuid();
    } while (std::find(tickets_.begin(), tickets_.end(), ticket) != tickets_.end());
    tickets_.push_back(ticket);
    CheckTickets();
    return ticket;
}

void LoadTicketCounter::ReturnTicket(std::string_view ticket) {
    auto it = std::find(tickets_.begin(), tickets_.end(), ticket);
    if (it != tickets_.end()) {
        tickets_.erase(it);
    }
    // Runs for an unknown ticket too, so listeners of OnChecked are called although the count has
    // not changed.
    CheckTickets();
}

void LoadTicketCounter::CheckTickets() {
    open_ = !tickets_.empty();
    onChecked_.Invoke();
}

}  // namespace plumvale
