// Mode 1 of the start wizard: one thumbnail per project type, made at once (no steps).
#pragma once

#include "templates/SelectViewBase.h"

class CPrjType;

class CSelectTypeView : public CSelectViewBase
{
    DECLARE_DYNCREATE(CSelectTypeView)
public:
    CSelectTypeView() = default;
    // One thumbnail per project type of the data manager, in list order.
    void LoadTypes();
    CPrjType* GetSelectedType() const;

protected:
    LoadState& state() override;
    bool ClipsToCategoryShape() const override { return false; }
    int DoubleClickButton() const override { return 1009; }
    CString TipTextFor(CPreviewTpl* pPreview) override;
    bool ReArrangeOnResize() override { return true; }
};
