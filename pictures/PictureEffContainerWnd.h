// The row of effect samples inside the picture-effects frame: built for an effect and a picture,
// paged by rows, and the clicked sample applied to the edited picture.
#pragma once

#include "ui/XMLDibWnd.h"

#include <vector>

class CEffect;
class CPictureEffWnd;
class CPictureInfo;

class CPictureEffContainerWnd : public CXMLDibWnd
{
public:
    CPictureEffContainerWnd() = default;
    ~CPictureEffContainerWnd() override;

    enum { kGap = 5, kItemSize = 63 };
    // Layout flags: samples before the visible ones, and after them.
    enum : DWORD { kBefore = 3, kAfter = 12 };

    void BuildSamples(CEffect* pEffect, CPictureInfo* pPicture);
    void OnSampleClicked(CPictureEffWnd* pSample);
    DWORD LayoutSamples();
    DWORD FirstPage();
    DWORD PreviousPage();
    DWORD NextPage();
    DWORD LastPage();
    CPictureInfo* GetSelectedPicture() const;

    const std::vector<CPictureEffWnd*>& GetSamples() const { return m_samples; }
    int GetFirstVisible() const { return m_nFirstVisible; }
    int GetSamplesPerRow() const { return m_nPerRow; }
    CPictureEffWnd* GetClickedSample() const { return m_pClicked; }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    DECLARE_MESSAGE_MAP()

    void DestroySamples();
    CPictureEffWnd* AddSample(CPictureInfo* pPicture, float fValue, const char* pszText, UINT nId);

private:
    int m_nPerRow = 0;
    int m_nFirstVisible = 1;
    CPictureEffWnd* m_pClicked = nullptr;
    std::vector<CPictureEffWnd*> m_samples; // each deletes itself with its window
    int m_nLeftMargin = 0;
    int m_nTopMargin = 5;
    CSize m_itemSize{kItemSize, kItemSize};
};
