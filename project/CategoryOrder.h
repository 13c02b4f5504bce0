// Moves and exchange sorts of the user-arranged lists of project types: categories, albums,
// families and the template paths of a family.
#pragma once

#include "platform/mfc/Collections.h"
#include "resources/ListOrder.h"

#include <utility>
#include <vector>

// Moves the first item equal to the given one; false when it is not in the list or already at
// the end it would move towards.
template <class List, class T> bool MoveListItem(List& list, const T& item, OrderMove move)
{
    POSITION at = list.Find(item);
    if (!at) return false;
    POSITION prev = at, next = at;
    list.GetPrev(prev);
    list.GetNext(next);
    switch (move) {
    case OrderMove::ToTop:
        if (!prev) return false;
        list.AddHead(item);
        break;
    case OrderMove::Up:
        if (!prev) return false;
        list.InsertBefore(prev, item);
        break;
    case OrderMove::Down:
        if (!next) return false;
        list.InsertAfter(next, item);
        break;
    case OrderMove::ToBottom:
        if (!next) return false;
        list.AddTail(item);
        break;
    }
    list.RemoveAt(at);
    return true;
}

// 0 when a is not in the list, -1 when b comes after a, else 1.
template <class List, class T> int CompareListPositions(const List& list, const T& a, const T& b)
{
    int ia = -1, ib = -1, i = 0;
    for (POSITION pos = list.GetHeadPosition(); pos; ++i) {
        const T& v = list.GetNext(pos);
        if (ia < 0 && v == a) ia = i;
        if (ib < 0 && v == b) ib = i;
    }
    if (ia < 0) return 0;
    return ib > ia ? -1 : 1;
}

// For each position i, for each later position j: exchanges the two items when exchange(item at
// i, item at j) says so; items of equal keys never exchange.
template <class List, class Exchange> void ExchangeSortList(List& list, Exchange exchange)
{
    using T = std::remove_cvref_t<decltype(list.GetHead())>;
    std::vector<T> items;
    for (POSITION pos = list.GetHeadPosition(); pos;) items.push_back(list.GetNext(pos));
    for (size_t i = 0; i < items.size(); ++i)
        for (size_t j = i + 1; j < items.size(); ++j)
            if (exchange(items[i], items[j])) std::swap(items[i], items[j]);
    size_t k = 0;
    for (POSITION pos = list.GetHeadPosition(); pos; ++k) {
        POSITION here = pos;
        list.GetNext(pos);
        list.SetAt(here, items[k]);
    }
}
