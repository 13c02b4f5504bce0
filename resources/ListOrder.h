// Reordering of the lists the user arranges (the albums of a type, the objects of an album): a
// move by one place or to an end, and a sort by a text key, both on a copy of the order that
// the caller then applies and saves.
#pragma once

#include "platform/mfc/String.h"

#include <algorithm>
#include <type_traits>
#include <vector>

enum class OrderMove { ToTop, Up, Down, ToBottom };

// False when the item is not in the order or already at the end it would move towards.
template <class T> bool MoveInOrder(std::vector<T*>& order, const std::type_identity_t<T>* item, OrderMove move)
{
    auto it = std::find(order.begin(), order.end(), item);
    if (it == order.end()) return false;
    const bool towardsTop = move == OrderMove::ToTop || move == OrderMove::Up;
    if (towardsTop ? it == order.begin() : it + 1 == order.end()) return false;
    switch (move) {
    case OrderMove::ToTop: std::rotate(order.begin(), it, it + 1); break;
    case OrderMove::Up: std::iter_swap(it, it - 1); break;
    case OrderMove::Down: std::iter_swap(it, it + 1); break;
    case OrderMove::ToBottom: std::rotate(it, it + 1, order.end()); break;
    }
    return true;
}

// Orders by key(item) (a CString), compared without regard to case; items of equal keys are
// left in the order the exchanges give them, as the lists have always been sorted.
template <class T, class Key> void SortOrderByKey(std::vector<T*>& order, Key key, bool ascending)
{
    for (size_t i = 0; i < order.size(); ++i)
        for (size_t j = i + 1; j < order.size(); ++j) {
            int c = Utf8CompareNoCase(key(order[i]).str(), key(order[j]).str());
            if (ascending ? c > 0 : c < 0) std::swap(order[i], order[j]);
        }
}
