// The thumbnail grid the four start wizard views share: a list of thumbnails laid out in equal
// cells, loaded in steps posted to the view (one thumbnail a step, so the user interface stays
// responsive without a nested message loop), selected by a click, opened by a double click,
// explained by a tooltip and painted double-buffered. The stored previews of templates are read
// by worker threads; their pictures come back as messages and are drawn on this thread.
#pragma once

#include "platform/mfc/Rect.h"
#include "platform/mfc/String.h"
#include "ui/XMLScrollView.h"

#include <functional>
#include <map>
#include <vector>

class CCategory;
class CPictureInfo;
class CPreviewTpl;
class CProgressCtrl;

class CSelectViewBase : public CXMLScrollView
{
    DECLARE_DYNAMIC(CSelectViewBase)
public:
    CSelectViewBase();
    ~CSelectViewBase() override;

    // The flags a view class shares among its instances.
    struct LoadState
    {
        bool loading = false;
        bool stop = true;
        bool arranging = true;
    };

    // Private messages: a posted load step (wParam the load's serial) and a finished stored
    // preview (wParam the worker's ticket).
    static constexpr UINT kMsgLoadStep = 0x0400 + 0x300;
    static constexpr UINT kMsgPictureReady = 0x0400 + 0x301;

    void StartLoading() { state().loading = true; }
    void StopLoading() { state().loading = false; }
    bool IsLoading() { return state().loading; }
    // Whether some load of a wizard view runs now.
    static bool AnyLoadRunning();
    // A close request for the window that comes while a load runs: true when it is kept, to be
    // posted to the window again when the last running load ends.
    static bool DeferClose(HWND hWnd);

    void ClearPreviews();
    CPreviewTpl* GetSelectedPreview() const;
    // Finds the thumbnail, deletes it, clears the caller's pointer, lays the grid out again and
    // repaints; true in any case.
    bool RemovePreview(CPreviewTpl** ppPreview);
    CPreviewTpl* FindPreview(int nId) const;
    void SelectPreview(CPreviewTpl* pPreview);
    void ArrangePreviews();
    void PlacePreview(CPreviewTpl* pPreview);
    void InvalidatePreview(CPreviewTpl* pPreview);

    const std::vector<CPreviewTpl*>& GetPreviews() const { return m_previews; }
    int GetColumnCount() const { return m_nColumns; }
    int GetRowCount() const { return m_nRows; }
    int GetCanvasWidth() const { return m_nCanvasWidth; }
    int GetCanvasHeight() const { return m_nCanvasHeight; }
    CSize GetCellSize() const { return m_cell; }
    // The tooltip text of a thumbnail, as the tooltip asks for it.
    CString GetTipText(int nId);

    // The progress control the load advances; the group sets it.
    void SetProgressCtrl(CProgressCtrl* pProgress) { m_pProgress = pProgress; }
    // Thumbnails still waiting for their stored previews.
    int GetPendingPictures() const { return int(m_pending.size()); }
    bool HasPendingPicture(int nId) const;

    static constexpr int kSpacing = 20;

protected:
    virtual LoadState& state() = 0;
    // One more thumbnail of the running load; false when there is none left.
    virtual bool LoadNext() { return false; }
    // The load ended (all thumbnails made, or stopped).
    virtual void OnLoadEnded() {}
    virtual bool ClipsToCategoryShape() const { return true; }
    // The main window's button a double click presses, 0 for none.
    virtual int DoubleClickButton() const = 0;
    virtual UINT ContextMenuId() const { return 0; }
    virtual CString TipTextFor(CPreviewTpl* pPreview);
    // Painted after the thumbnail, before its selection frame.
    virtual void DrawOver(CDC*, CPreviewTpl*) {}
    virtual bool ReArrangeOnResize() { return state().arranging; }

    // Starts a load: the flags, a new serial, the first step posted.
    void BeginLoad();
    void EndLoad();
    // Adds the thumbnail to the list with its tool and canvas.
    void AddPreview(CPreviewTpl* pPreview);
    // Renders a template or family thumbnail: from the cache, or with the stored preview read by
    // a worker (drawn when it comes back), or live when there is no stored preview.
    void RenderThroughCache(CPreviewTpl* pPreview, COLORREF crBackground, bool bBack, const CPictureInfo* pOverlay);
    // The layout of the first thumbnail of a load: cell size, columns, rows, scroll area; false
    // when no column fits.
    bool LayoutForFirst(CPreviewTpl* pPreview, int nCount);
    void SetScrollArea(int cx, int cy);
    // Paints what was invalidated now for the first thumbnails of a load, and then at most every
    // kPaintInterval milliseconds, so that the grid fills visibly without a paint per thumbnail.
    void PaintSoon();
    static constexpr DWORD kPaintInterval = 30;
    void SetProgress(int nPos);
    void ShowProgress(bool bShow, int nRange);
    void updateToolRects();
    CCategory* paintCategory() const;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint pos);
    afx_msg void OnNeedText(UINT nId, NMHDR* pHeader, LRESULT* pResult);
    afx_msg LRESULT OnLoadStep(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPictureReady(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

public:
    void OnInitialUpdate() override;
    void OnDraw(CDC* pDC) override;

protected:
    virtual void OnClick(CPreviewTpl* pHit, CPoint canvasPoint);

    int m_nColumns = 0;
    int m_nRows = 0;
    int m_nVSpacing = kSpacing;
    int m_nHSpacing = kSpacing;
    CSize m_cell{0, 0};
    std::vector<CPreviewTpl*> m_previews;
    int m_nCanvasWidth = 1000;
    int m_nCanvasHeight = 1000;
    CString m_strTip;
    int m_nNextId = 1;
    // The running load's serial: a step of another serial belongs to an ended load.
    unsigned m_nSerial = 0;
    bool m_bAllMade = true;
    CProgressCtrl* m_pProgress = nullptr;
    CPoint m_toolScroll{0, 0};
    DWORD m_dwLastPaint = 0;

    struct Pending
    {
        int id;
        COLORREF background;
        bool back;
        const CPictureInfo* overlay;
        CString file;
    };
    std::map<UINT, Pending> m_pending; // by ticket
};
