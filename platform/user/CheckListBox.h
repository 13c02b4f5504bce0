// CCheckListBox: an owner-drawn list box with a check box in front of every item. A click on the
// box (or Space on the selected item) toggles it and sends CLBN_CHKCHANGE to the parent.
#pragma once

#include "platform/user/ListBox.h"

#include <vector>

#define CLBN_CHKCHANGE 40

class CCheckListBox : public CListBox
{
public:
    CCheckListBox() = default;
    ~CCheckListBox() override = default;

    void SetCheck(int nIndex, int nCheck);
    int GetCheck(int nIndex) const;
    // Toggles the item as a click on its box does, and tells the parent.
    void ToggleCheck(int nIndex);

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // Checks by item, kept in step with the list's count.
    mutable std::vector<int> m_checks;
};
