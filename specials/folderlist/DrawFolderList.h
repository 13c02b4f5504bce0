// The folder-list object: a table of its folder tree, one row per entry, the entry's text in the
// column of its level, with a folder or file icon and tree lines on screen. It cannot be rotated
// by handle; its angle comes from its property sheet.
#pragma once

#include "core/MaskedPicture.h"
#include "platform/gdi/Gdi.h"
#include "tables/DrawTable.h"
#include "tables/model/TableBackground.h"

class CFolderObject;

class CDrawFolderList : public CDrawTable
{
    DECLARE_SERIAL(CDrawFolderList)
public:
    enum { kShowRoot = 1, kShowIcons = 2, kShowLines = 4 };

    CDrawFolderList();
    CDrawFolderList(const CRect& position, const int& nRows, const int& nColumns);
    ~CDrawFolderList() override;

    CFolderObject* GetRootFolder() const { return m_pRoot; }
    // Takes the tree out without deleting it.
    CFolderObject* DetachRootFolder();
    // Keeps the tree, deleting one it still held; the table is built by BuildTable.
    void SetRootFolder(CFolderObject* pRoot);
    CTableBackground* GetBackground() { return &m_background; }
    const CTableBackground* GetBackground() const { return &m_background; }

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
    const CMaskedPicture& GetFolderIcon() const { return m_folderIcon; }
    const CMaskedPicture& GetFileIcon() const { return m_fileIcon; }
    const CMaskedPicture& GetRotatedFolderIcon() const { return m_rotatedFolderIcon; }

    // Fills the table from the tree and fits the height to its rows.
    void BuildTable() override;
    // The icons turned by the committed angle; none at angle 0.
    void RebuildRotatedIcons();
    void LoadIcons();

    void Serialize(CArchive& ar) override;
    CDrawObj* Clone() override;
    IXMLElement* WriteXml(IXMLDocument* pDoc, CZipArchive* pArchive) override;
    void ReadXml(IXMLElement* pElement) override;
    bool LoadResources() override;
    // Also turns the icons, so that the next layout uses icons of this angle.
    bool SetAngle(int nAngle) override;
    void CommitAngle() override;
    bool ContainsText(CStringList& texts) override;
    // Icon and tree lines, then the table's text; a column of zero or negative width draws
    // nothing.
    void DrawCell(CDC* pDC, const CRect& rect, CTableCellObject* pCell, bool* pDrawBackground) override;
    // The same in page images and on the printer, at their scale.
    void DrawCellScaled(CDC* pDC, const CRect& rect, CTableCellObject* pCell, double dScaleX,
                        double dScaleY) override;
    void PrintCell(CDC* pDC, const CRect& rect, CTableCellObject* pCell, HRGN hAreaRegion, int nOverfill) override;

private:
    void SetDefaults();
    // The cell's icon, as high as the text (nTextHeight) or the cell, and its tree lines; the
    // rectangle that is left for the text.
    CRect DrawIconAndLines(CDC* pDC, const CRect& rect, const CTableCellObject* pCell, int nTextHeight, int nGap,
                           int nPenWidth);
    int ScaledTextHeight(const CTableCellObject* pCell, double dScale) const;
    // The height of the object's font as the device context measures it.
    int FontHeightOn(HDC hDC) const;
    void FreeIcons();
    void ForgetIcons();

    // Empty pictures stand for no icon.
    CMaskedPicture m_folderIcon;
    CMaskedPicture m_fileIcon;
    CMaskedPicture m_rotatedFolderIcon;
    CMaskedPicture m_rotatedFileIcon;
    int m_nTabSize = 48;
    LOGFONT m_font;
    DWORD m_dwEffect = 0;
    COLORREF m_color = 0xFF000000;
    CTableBackground m_background;
    DWORD m_dwStyle = 7;
    int m_nLevel = 1;
    CFolderObject* m_pRoot = nullptr;
};
