/*
 * Checks that a list of pointers can be reordered by single steps, by jumps to either end and by a
 * text key. The tests hand MoveInOrder and SortOrderByKey a vector of item addresses and compare
 * the vector afterwards, so the items themselves stay where they are and just the order of their
 * addresses changes.
 */
#include "resources/ListOrder.h"

#include <gtest/gtest.h>

namespace {

struct Item
{
    CString name;
};

TEST(ListOrderTest, MovesByOnePlaceAndToTheEnds)
{
    Item a{"a"}, b{"b"}, c{"c"}, outside{"x"};
    struct Case
    {
        const Item* item;
        OrderMove move;
        // False where nothing can change: the item already stands at that end or, like outside, is
        // not in the list.
        bool moved;
        std::vector<const Item*> after;
    };
    const Case cases[] = {
        {&c, OrderMove::ToTop, true, {&c, &a, &b}},     {&b, OrderMove::Up, true, {&b, &a, &c}},
        {&b, OrderMove::Down, true, {&a, &c, &b}},      {&a, OrderMove::ToBottom, true, {&b, &c, &a}},
        {&a, OrderMove::ToTop, false, {&a, &b, &c}},    {&a, OrderMove::Up, false, {&a, &b, &c}},
        {&c, OrderMove::Down, false, {&a, &b, &c}},     {&c, OrderMove::ToBottom, false, {&a, &b, &c}},
        {&outside, OrderMove::Up, false, {&a, &b, &c}},
    };
    for (const Case& k : cases) {
        std::vector<const Item*> order{&a, &b, &c};
        EXPECT_EQ(MoveInOrder(order, k.item, k.move), k.moved) << k.item->name.GetString() << (int)k.move;
        EXPECT_EQ(order, k.after) << k.item->name.GetString() << (int)k.move;
    }
}

TEST(ListOrderTest, SortsByKeyWithoutRegardToCase)
{
    Item a{"Äpfel"}, b{"birnen"}, c{"Zwetschgen"}, d{"äpfel"};
    std::vector<const Item*> order{&c, &b, &a};
    auto key = [](const Item* i) { return i->name; };
    // Ignoring case puts birnen before Zwetschgen, although the byte 'Z' (0x5A) is lower than 'b'
    // (0x62); the umlaut still sorts after both.
    SortOrderByKey(order, key, true);
    EXPECT_EQ(order, (std::vector<const Item*>{&b, &c, &a}));
    SortOrderByKey(order, key, false);
    EXPECT_EQ(order, (std::vector<const Item*>{&a, &c, &b}));
    std::vector<const Item*> equal{&a, &d};
    SortOrderByKey(equal, key, true);
    EXPECT_EQ(equal, (std::vector<const Item*>{&a, &d}));
}

} // namespace
