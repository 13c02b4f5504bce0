// The folder-list object: a table listing its root folder record to a number of levels.
#pragma once

#include "platform/gdi/Gdi.h"
#include "tables/DrawTable.h"
#include "tables/model/TableBackground.h"

class CFolderObject;

class CDrawFolderList : public CDrawTable
{
    DECLARE_DYNAMIC(CDrawFolderList)
public:
    CDrawFolderList();
    ~CDrawFolderList() override;

    CFolderObject* GetRootFolder() const { return m_pRoot; }
    // Takes the record out without deleting it.
    CFolderObject* DetachRootFolder();
    // Replaces the record, deleting the old one.
    void SetRootFolder(CFolderObject* pRoot);
    CTableBackground* GetBackground() { return &m_background; }

    LOGFONT GetLogFont() const { return m_font; }
    void SetLogFont(const LOGFONT& lf) { m_font = lf; }
    COLORREF GetColor() const { return m_color; }
    void SetColor(const COLORREF& color) { m_color = color; }
    DWORD GetEffect() const { return m_dwEffect; }
    void SetEffect(const DWORD& dw) { m_dwEffect = dw; }
    DWORD GetStyle() const { return m_dwStyle; }
    void SetStyle(const DWORD& dw) { m_dwStyle = dw; }
    int GetTabSize() const { return m_nTabSize; }
    void SetTabSize(const int& n) { m_nTabSize = n; }
    int GetLevel() const { return m_nLevel; }
    void SetLevel(const int& n) { m_nLevel = n; }

private:
    CFolderObject* m_pRoot = nullptr;
    CTableBackground m_background;
    LOGFONT m_font;
    COLORREF m_color = 0;
    DWORD m_dwEffect = 0;
    DWORD m_dwStyle = 0;
    int m_nTabSize = 10;
    int m_nLevel = 10;
};
