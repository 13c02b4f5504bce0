// A skinned list whose items each take one of several looks (colours and italic) from the
// element's "states"; every item carries a record with its state index and a value of the owner's.
#pragma once

#include "ui/XMLListCtrl.h"

#include <memory>
#include <vector>

class CXMLMultiListCtrl : public CXMLListCtrl
{
    DECLARE_DYNAMIC(CXMLMultiListCtrl)
public:
    struct State
    {
        COLORREF crText = 0;
        COLORREF crTextHighlight = 0;
        COLORREF crBkHighlight = 0;
        bool bItalic = false;
    };
    struct ItemRecord
    {
        int nState;
        int nValue;
    };

    CXMLMultiListCtrl() = default;
    ~CXMLMultiListCtrl() override;

    static CXMLMultiListCtrl* CreateFromXML(CWnd* pParent, IXMLElement* pElement);

    void AddState(IXMLElement* pState);
    int GetStateCount() const { return int(m_states.size()); }
    const State& GetState(int n) const { return *m_states[size_t(n)]; }

    // Replaces the item's record (the old one is freed).
    void SetItemRecord(int nItem, int nState, int nValue);
    int GetItemValue(int nItem) const;
    int GetItemStateIndex(int nItem) const;
    void DeleteAllItemsAndRecords();

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

protected:
    void PostNcDestroy() override;
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    ItemRecord* recordOf(int nItem) const;
    void freeRecords();

    std::vector<std::unique_ptr<State>> m_states;
};
