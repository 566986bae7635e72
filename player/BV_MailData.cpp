// The observable mailbox.
#include "player/BV_MailData.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

namespace plumvale {

// Changes the mailbox list first and notifies second, so a handler that reads `Datas()` sees the
// finished change.
void BV_MailData::Add(std::shared_ptr<MailData> mail) {
    datalist.push_back(std::move(mail));
    Notify();
}

void BV_MailData::AddFirst(std::shared_ptr<MailData> mail) {
    datalist.insert(datalist.begin(), std::move(mail));
    Notify();
}

void BV_MailData::Remove(const std::shared_ptr<MailData>& mail) {
    // `mail` may refer to an entry of this very list: erasing shifts the entries under it, so it
    // is not read afterwards.
    auto it = std::find(datalist.begin(), datalist.end(), mail);
    if (it != datalist.end()) datalist.erase(it);
    Notify();
}

void BV_MailData::RemoveAt(int index) {
    // The sign is tested first because a negative index would wrap to a huge value in the cast.
    if (index < 0 || static_cast<std::size_t>(index) >= datalist.size()) {
        throw std::out_of_range("BV_MailData::RemoveAt: index " + std::to_string(index) + " outside a list of " +
                                std::to_string(datalist.size()));
    }
    datalist.erase(datalist.begin() + index);
    Notify();
}

void BV_MailData::Clear() {
    datalist.clear();
    Notify();
}

}  // namespace plumvale
