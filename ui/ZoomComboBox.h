// The zoom field of the editor groups: presets in the list, a typed percentage in the field; both
// go to the target view as WM_SETVIEWZOOM.
#pragma once

#include "ui/XMLComboBox.h"
#include "ui/ZoomEdit.h"

#include <functional>

#define WM_SETVIEWZOOM (WM_USER + 322)

class CZoomComboBox : public CXMLComboBox
{
public:
    static constexpr int kMinZoom = 10;
    static constexpr int kMaxZoom = 400;

    void SetTargetView(CWnd* pView) { m_pTarget = pView; }
    // Shows "n %" in the field.
    void SetZoom(int nPercent);
    // A text without a number shows the current zoom again (the page editor's in its mode, else 100).
    void ApplyText(const CString& text);
    CZoomEdit& GetEdit() { return m_edit; }
    static void SetCurrentZoomQuery(std::function<int()> fn);

    // Return in the field applies its text.
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    DECLARE_MESSAGE_MAP()

private:
    void onSelEndOk();

    CZoomEdit m_edit;
    CWnd* m_pTarget = nullptr;
};
