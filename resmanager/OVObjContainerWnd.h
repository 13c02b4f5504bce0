// The page of small object windows that shows the objects of an album (all but text albums)
// inside the album frame window, with the selection among them and page navigation.
#pragma once

#include "resources/DataManager.h"
#include "ui/XMLDibWnd.h"

#include <vector>

class COVAlbum;
class COVObj;
class COVObjWnd;

// Navigation flags of the album panels: 3 when items lie before the visible ones, plus 12 when
// items lie after them.
enum : DWORD { kNavBefore = 3, kNavAfter = 12 };

class COVObjContainerWnd : public CXMLDibWnd
{
public:
    COVObjContainerWnd() = default;

    enum { kCellPitch = 68, kCellSize = 63 };

    void SetAlbum(COVAlbum* pAlbum, AlbumProgressFn pfnStep, LPARAM param);
    void SelectObjectWnd(COVObjWnd* pWnd);
    COVObj* GetSelectedObject() const;
    COVObjWnd* GetSelectedWnd() const { return m_pSelected; }
    DWORD NextPage();
    DWORD PrevPage();
    DWORD FirstPage();
    DWORD LastPage();
    DWORD LayoutObjects();
    void GetVisibleObjects(std::vector<COVObj*>& out) const;
    void ShowDetailInfo();

    const std::vector<COVObjWnd*>& GetObjectWindows() const { return m_windows; }
    int GetFirstShown() const { return m_nFirstShown; }
    int GetObjectsPerPage() const { return m_nPerPage; }
    CPoint GetOrigin() const { return m_ptOrigin; }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    DECLARE_MESSAGE_MAP()

    void destroyWindows();
    void pageGeometry(int& columns, int& rows) const;

    int m_nPerPage = 0;
    int m_nFirstShown = 1;
    COVObjWnd* m_pSelected = nullptr;
    std::vector<COVObjWnd*> m_windows; // not owned: each deletes itself with its window
    CPoint m_ptOrigin{0, 0};
    CSize m_cell{kCellSize, kCellSize};
};
