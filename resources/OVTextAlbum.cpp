/*
 * Makes COVText objects and sorts a copy of the album's order by swapping pointers, then hands it
 * to ApplyOrder.
 */
#include "resources/OVTextAlbum.h"

#include "resources/OVText.h"

IMPLEMENT_DYNCREATE(COVTextAlbum, COVAlbum)

COVObj* COVTextAlbum::NewObject() { return new COVText; }

BOOL COVTextAlbum::SortObjects(int nKey, BOOL bAscending)
{
    std::vector<COVObj*> v = CurrentOrder();
    auto key = [nKey](COVObj* o) {
        auto* text = DYNAMIC_DOWNCAST(COVText, o);
        return nKey == 2 ? (text ? text->GetText() : CString()) : o->GetTitle();
    };
    // Any other key skips the sorting, so ApplyOrder gets the order as it was.
    if (nKey == 1 || nKey == 2) {
        for (size_t i = 0; i < v.size(); ++i)
            for (size_t j = i + 1; j < v.size(); ++j) {
                int c = Utf8CompareNoCase(key(v[i]).str(), key(v[j]).str());
                if (bAscending ? c > 0 : c < 0) std::swap(v[i], v[j]);
            }
    }
    return ApplyOrder(v);
}
