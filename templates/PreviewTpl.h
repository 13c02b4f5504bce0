// One thumbnail of the start wizard's grids: a project type, a template family (or single
// template) or a template loaded as a project, pre-rendered into an off-screen canvas, with its
// place in the grid, its selection and, in the design generator, its master mark.
#pragma once

#include "platform/gdi/Gdi.h"
#include "platform/mfc/Object.h"
#include "platform/mfc/Rect.h"
#include "platform/mfc/String.h"

class CBitmap;
class CDC;
class CPictureInfo;
class CUser;

class CPreviewTpl : public CObject
{
    DECLARE_DYNCREATE(CPreviewTpl)
public:
    CPreviewTpl();
    // The size follows the object: a family's or a project's category preview size (0 x 0
    // without one), 238 x 76 for anything else.
    CPreviewTpl(CObject* pObject, int nId);
    ~CPreviewTpl() override;
    CPreviewTpl(const CPreviewTpl&) = delete;
    CPreviewTpl& operator=(const CPreviewTpl&) = delete;

    static constexpr int kTypeWidth = 238;
    static constexpr int kTypeHeight = 76;

    // A memory context compatible with the given one holding a bitmap of the thumbnail's size.
    void CreateCanvas(CDC* pDC);
    // Fills the canvas with the background and draws the object for the side, the overlay laid
    // over with SRCAND, and the category's contour.
    void Render(COLORREF crBackground, bool bBack, const CPictureInfo* pOverlay);
    // As Render, with the template's stored preview already read and scaled to the thumbnail's
    // size: the picture, the sender's fields over it, the overlay and the contour. The live page
    // is drawn as Render draws it when no picture is given.
    // Without user fields the template is not read again to draw them.
    void RenderWithPicture(COLORREF crBackground, bool bBack, const CPictureInfo* pOverlay, const CPictureInfo* pStored,
                           bool bUserFields = true);
    // Renders a template or family thumbnail again for another sender.
    void RenderForUser(const CUser* pUser, bool bBack);
    // The canvas as a new 24-bit picture (null without canvas), and a picture of the thumbnail's
    // size copied into the canvas.
    CPictureInfo* CaptureCanvas() const;
    void PutPicture(const CPictureInfo* pPicture);
    // The canvas copied to the thumbnail's rectangle.
    void Draw(CDC* pDC) const;
    // The design generator's label over the master, in canvas coordinates of pDC.
    void DrawMasterLabel(CDC* pDC) const;

    // The file whose stored preview the thumbnail shows: a project's file, a family's master
    // template file; empty for anything else.
    CString GetSourceFile() const;

    CObject* GetObject() const { return m_pObject; }
    // Does not delete the object held before.
    void SetObject(CObject* pObject) { m_pObject = pObject; }
    int GetId() const { return m_nId; }
    void SetId(int nId) { m_nId = nId; }
    CSize GetSize() const { return CSize(m_nWidth, m_nHeight); }
    void SetSize(CSize size)
    {
        m_nWidth = size.cx;
        m_nHeight = size.cy;
    }
    void SetPosition(int nLeft, int nTop)
    {
        m_nLeft = nLeft;
        m_nTop = nTop;
    }
    int GetLeft() const { return m_nLeft; }
    int GetTop() const { return m_nTop; }
    CRect GetRect() const { return CRect(m_nLeft, m_nTop, m_nLeft + m_nWidth, m_nTop + m_nHeight); }
    bool IsSelected() const { return m_bSelected; }
    void SetSelected(bool bSelected) { m_bSelected = bSelected; }
    bool IsMaster() const { return m_bMaster; }
    void SetMaster(bool bMaster) { m_bMaster = bMaster; }
    CDC* GetCanvas() const { return m_pDC; }

private:
    bool ownsObject() const;
    void fill(COLORREF crBackground);
    void finish(const CPictureInfo* pOverlay);

    CObject* m_pObject = nullptr;
    CDC* m_pDC = nullptr;
    bool m_bMaster = false;
    bool m_bSelected = false;
    CBitmap* m_pBitmap = nullptr;
    HBITMAP m_hOldBitmap = nullptr;
    int m_nLeft = 0;
    int m_nTop = 0;
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nId = 0;
};
