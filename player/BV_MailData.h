// Observable mailbox: a list of mails that notifies after every list operation.
#pragma once

#include "core/BindValue.h"
#include "player/MailData.h"

#include <memory>
#include <vector>

namespace plumvale {

/// The mailbox list. Mails are shared objects and are removed by identity (the same object),
/// never by value. Each operation notifies once its list change is done, even when it
/// changed nothing; a handler's error passes to the caller and the change is kept.
class BV_MailData : public BindValue {
public:
    using MailList = std::vector<std::shared_ptr<MailData>>;

    BV_MailData() = default;

    /// The live list, for reading; it changes with the operations below.
    const MailList& Datas() const { return datalist; }

    /// Appends `mail` at the end, then notifies.
    void Add(std::shared_ptr<MailData> mail);
    /// Inserts `mail` at the front, then notifies.
    void AddFirst(std::shared_ptr<MailData> mail);
    /// Removes the first entry that is the same object as `mail`, then notifies, also when
    /// there was none.
    void Remove(const std::shared_ptr<MailData>& mail);
    /// Removes the entry at `index`, then notifies. Throws std::out_of_range, before any
    /// notification, when `index` is not in [0, size).
    void RemoveAt(int index);
    /// Empties the list, then notifies.
    void Clear();

private:
    MailList datalist;
};

}  // namespace plumvale
