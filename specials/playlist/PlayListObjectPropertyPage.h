// The page "Titel bearbeiten" of the playlist sheet: CD type, title, subtitle and the tracks in a
// grid where they are typed, deleted, reordered or read from a folder of MP3 files.
#pragma once

#include "tables/TablePropertyPage.h"
#include "platform/grid/GridCtrl.h"

#include <set>
#include <utility>

class CCdTitleObject;

class CPlayListObjectPropertyPage : public CTablePropertyPage
{
    DECLARE_DYNCREATE(CPlayListObjectPropertyPage)
public:
    enum { kPageKey = 0 };

    CPlayListObjectPropertyPage();
    ~CPlayListObjectPropertyPage() override = default;

    void SetCdTitle(CCdTitleObject* pCdTitle) { m_pCdTitle = pCdTitle; }
    CGridCtrl& GetGrid() { return m_grid; }

    BOOL OnInitDialog() override;
    BOOL OnApply() override;

    // The grid from the record's tracks, and back (rows without texts are dropped).
    void FillGrid();
    void WriteTracks();
    // The first body row whose columns 1 to 3 are empty; the row count when there is none.
    int FirstEmptyRow() const;
    bool IsRowEmpty(int nRow) const;
    bool IsRowSelected(int nRow) const;
    void SelectRow(int nRow, bool bSelect);
    // Adds the MP3 files of the folder (and, with bSubfolders, of the folders below it, each
    // opened once however links lead back to it) from the first empty row on.
    void ImportFolder(const CString& strFolder, bool bSubfolders);
    // The folder the next import starts in.
    static CString& LastImportFolder();

    afx_msg void OnSingleArtist();
    afx_msg void OnManyArtists();
    afx_msg void OnChangeText();
    afx_msg void OnDelete();
    afx_msg void OnUp();
    afx_msg void OnDown();
    afx_msg void OnImport();
    afx_msg void OnEndEdit(NMHDR* pNotify, LRESULT* pResult);
    afx_msg void OnSelChanged(NMHDR* pNotify, LRESULT* pResult);
    // The grid's end-of-edit handling for a row (the notification calls it).
    void EndEdit(int nRow);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    DECLARE_MESSAGE_MAP()

private:
    void SetType(int nType);
    void ShowLabels();
    void ImportOne(const CString& strFolder, int& nRow);
    void ImportTree(const CString& strFolder, std::set<std::pair<unsigned long long, unsigned long long>>& seen,
                    int& nRow);
    void SwapRows(int a, int b);

    CGridCtrl m_grid;
    CCdTitleObject* m_pCdTitle = nullptr;
    CString m_strTitle;
    CString m_strSubtitle;
    CString m_strTitleLabel;
    CString m_strSubtitleLabel;
    int m_nSubfolders = 1;
    // The common album and artist of one import.
    CString m_strAlbum;
    CString m_strArtist;
    bool m_bFirstFile = true;
};
