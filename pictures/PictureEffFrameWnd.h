// The picture editor's "Vorschau" panel (skin class "pictureefflistwnd"): the sample container of
// its skin and the four page buttons, showing the effect chosen in the effect list.
#pragma once

#include "ui/XMLDibWnd.h"

class CEffect;
class CPictureEffContainerWnd;
class CPictureInfo;

class CPictureEffFrameWnd : public CXMLDibWnd
{
    DECLARE_DYNAMIC(CPictureEffFrameWnd)
public:
    CPictureEffFrameWnd() = default;

    enum { kFirstPage = 3001, kPreviousPage = 3002, kNextPage = 3003, kLastPage = 3004 };

    // The effect is not owned: it is the plug-in's own, and the samples' levels stay in it.
    void SetEffect(CEffect* pEffect, CPictureInfo* pPicture);
    CEffect* GetEffect() const { return m_pEffect; }
    // Enables 3001 to 3004 by the flags' bits 0 to 3.
    void EnablePageButtons(DWORD dwFlags);
    CPictureEffContainerWnd* FindContainer() const;
    CWnd* CreateCustomChild(IXMLElement* pElement) override;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnFirstPage();
    afx_msg void OnPreviousPage();
    afx_msg void OnNextPage();
    afx_msg void OnLastPage();
    DECLARE_MESSAGE_MAP()

private:
    CEffect* m_pEffect = nullptr;
};
