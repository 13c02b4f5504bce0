// One page of a project rendered off screen at preview size: copied onto a window (with an
// optional red selection frame), captured as a 24-bit picture, or encoded through the picture
// plug-ins.
#pragma once

#include "platform/base/GlobalMemory.h"
#include "platform/base/Win32Types.h"
#include "platform/mfc/Object.h"
#include "platform/mfc/Rect.h"
#include "platform/mfc/String.h"

class CBitmap;
class CDC;
class CPictureInfo;
class CXmlProject;

class CTplPreviewer : public CObject
{
    DECLARE_DYNCREATE(CTplPreviewer)
public:
    CTplPreviewer();
    // The size follows the project: its preview width, and a height from the page's proportions.
    explicit CTplPreviewer(CXmlProject* pProject);
    ~CTplPreviewer() override;
    CTplPreviewer(const CTplPreviewer&) = delete;
    CTplPreviewer& operator=(const CTplPreviewer&) = delete;

    // Makes the memory context and the preview bitmap compatible with the reference context.
    void CreateBitmap(CDC* pRefDC);
    // Fills the preview with the colour and draws the project's page into it.
    void RenderPage(int nPageIndex, COLORREF crBackground, bool bWithoutUserData);
    // Copies the preview to the position; a selected preview gets a red frame 3 units wide.
    void Draw(CDC* pDC);

    CRect GetRect() const { return CRect(m_nX, m_nY, m_nX + m_nWidth, m_nY + m_nHeight); }
    void SetPosition(int x, int y)
    {
        m_nX = x;
        m_nY = y;
    }
    CPoint GetPosition() const { return CPoint(m_nX, m_nY); }
    CSize GetSize() const { return CSize(m_nWidth, m_nHeight); }
    // The target size in pixels, taken by the next CreateBitmap.
    void SetTargetSize(int cx, int cy)
    {
        m_nWidth = cx;
        m_nHeight = cy;
    }
    void SetSelected(bool bSelected) { m_bSelected = bSelected; }
    bool IsSelected() const { return m_bSelected; }
    CDC* GetMemDC() const { return m_pMemDC; }

    // The preview as a new bottom-up 24-bit picture (40-byte header, no colour table); the caller
    // owns it.
    CPictureInfo* GetPicture();
    // Encodes the preview in the extension's format into a new block the caller frees; false
    // (after telling the user) when the plug-ins could not encode it.
    bool SaveToMemory(const CString& strExtension, HGLOBAL& hBlock, DWORD& dwSize);

private:
    CPictureInfo* Capture();

    CXmlProject* m_pProject = nullptr; // not owned
    CDC* m_pMemDC;
    CBitmap* m_pBitmap;
    HBITMAP m_hOldBitmap = nullptr;
    bool m_bSelected = false;
    int m_nX = 0;
    int m_nY = 0;
    int m_nWidth = 0;
    int m_nHeight = 0;
};
