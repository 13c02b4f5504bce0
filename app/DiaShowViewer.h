// The slide show: the pictures of one album full-screen, one at a time, with the object's title,
// its file path and "Bild %d von %d" in the bottom band. The arrow keys step (left, right, first,
// last), Escape or any click ends it. A popup window that deletes itself when it closes.
#pragma once

#include "platform/mfc/Rect.h"
#include "platform/user/Wnd.h"

class COVAlbum;
class COVObj;
class CPictureInfo;

class CDiaShowViewer : public CWnd
{
    DECLARE_DYNCREATE(CDiaShowViewer)
public:
    CDiaShowViewer();
    ~CDiaShowViewer() override;

    void SetAlbum(COVAlbum* pAlbum) { m_pAlbum = pAlbum; }
    // The object shown first; its number is its position in the album.
    void SetCurrentObject(COVObj* pObj);

    int GetNumber() const { return m_nNumber; }
    COVObj* GetCurrentObject() const { return m_pCurrentObject; }
    const CPictureInfo* GetPicture() const { return m_pPicture; }
    // Where the loaded picture is drawn: shrunk to fit the picture area with its aspect kept, never
    // enlarged, centred; empty without a picture.
    CRect GetDrawnRect() const;
    static CRect FitRect(CSize picture, const CRect& area);

    // The show becomes the active window and takes the keyboard focus (its creator calls it
    // once the window is shown).
    void TakeKeyboard();

    void Next();
    void Previous();
    void First();
    void Last();

protected:
    void PostNcDestroy() override;
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnPaint();
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    // Shows the object, its picture loaded anew.
    void Show(COVObj* pObj, int nNumber);
    void LoadPicture();

    HFONT m_hFont = nullptr;
    HWND m_hPrevFocus = nullptr; // gets the keyboard back when the show ends
    COLORREF m_crText = RGB(255, 255, 255);
    COVObj* m_pCurrentObject = nullptr;
    int m_nNumber = 0;
    COVAlbum* m_pAlbum = nullptr;
    CPictureInfo* m_pPicture = nullptr;
    CRect m_rcPicture;
    CRect m_rcTitle;
    CRect m_rcPath;
    CRect m_rcCount;
};
