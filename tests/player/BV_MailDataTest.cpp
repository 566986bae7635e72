// Tests of the observable mail list: every list operation notifies, removal is by identity.
#include "player/BV_MailData.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace {

using namespace plumvale;

// The handler runs after the entry is already in the list, so an exception from it leaves the box,
// reaches the caller and rolls nothing back.
TEST(BV_MailDataTest, HandlerErrorKeepsValueAndReachesCaller) {
    BV_MailData box;
    box.OnChanged.Add([] { throw std::runtime_error("redraw failed"); });
    EXPECT_THROW(box.Add(std::make_shared<MailData>()), std::runtime_error);
    EXPECT_EQ(box.Datas().size(), 1u);
}

TEST(BV_MailDataTest, MailListOperationsEachNotify) {
    BV_MailData box;
    std::vector<std::size_t> sizes;
    // Reading the size inside the handler shows that each notification comes after its change, not
    // before it.
    box.OnChanged.Add([&] { sizes.push_back(box.Datas().size()); });
    auto a = std::make_shared<MailData>();
    auto b = std::make_shared<MailData>();
    auto c = std::make_shared<MailData>();
    a->id = 1;
    b->id = 2;
    c->id = 3;

    box.AddFirst(a);
    box.AddFirst(b);
    box.AddFirst(c);
    ASSERT_EQ(box.Datas(), (BV_MailData::MailList{c, b, a}));

    auto lookalike = std::make_shared<MailData>(*b);  // equal fields, another object
    // Nothing matches by identity, yet this call still notifies, which gives the repeated 3 in the
    // expected sizes.
    box.Remove(lookalike);
    EXPECT_EQ(box.Datas().size(), 3u);
    box.Remove(b);
    EXPECT_EQ(box.Datas(), (BV_MailData::MailList{c, a}));
    box.Add(b);
    box.RemoveAt(0);
    EXPECT_EQ(box.Datas(), (BV_MailData::MailList{a, b}));
    box.Clear();
    // The three AddFirst calls give 1, 2, 3, the missed Remove 3, Remove(b) 2, Add 3, RemoveAt 2
    // and Clear 0.
    EXPECT_EQ(sizes, (std::vector<std::size_t>{1, 2, 3, 3, 2, 3, 2, 0}));
}

TEST(BV_MailDataTest, RemoveAtOutOfRangeThrowsBeforeNotifying) {
    BV_MailData box;
    box.Add(std::make_shared<MailData>());
    int notified = 0;
    // Subscribed after the Add, so the count starts at zero.
    box.OnChanged.Add([&] { ++notified; });
    for (int index : {-1, 1, 100}) {
        EXPECT_THROW(box.RemoveAt(index), std::out_of_range) << index;
    }
    EXPECT_EQ(notified, 0);
    EXPECT_EQ(box.Datas().size(), 1u);
}

}  // namespace
