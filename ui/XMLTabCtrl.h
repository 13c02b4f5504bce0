// The owner-drawn tab strip of the settings sheet: white captions on blue tabs, no frame.
#pragma once

#include "platform/user/TabCtrl.h"
#include "ui/XMLZoneSet.h"

class CXMLTabCtrl : public CTabCtrl, public CXMLZoneSet
{
    DECLARE_DYNAMIC(CXMLTabCtrl)
public:
    CXMLTabCtrl() = default;

    static constexpr COLORREF kTabColor = RGB(0, 97, 188);
    static constexpr int kMaxCaption = 99;

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnNcPaint();
    DECLARE_MESSAGE_MAP()
};
