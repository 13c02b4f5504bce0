// The list of the picture editor's history: the current step bold and highlighted, the undone
// steps after it grey and italic. Each item's data is the step (CEffStep*).
#pragma once

#include "platform/user/ListBox.h"

class CEffStep;

class COwnerDrawListBox : public CListBox
{
public:
    COwnerDrawListBox() = default;
    ~COwnerDrawListBox() override = default;

    // The name of the effect a step applied; the picture editor supplies it.
    using StepNameFn = CString (*)(const CEffStep* pStep);
    static void SetStepNameFn(StepNameFn fn);

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;
};
