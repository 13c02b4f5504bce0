// A combo box that remembers the texts entered, most recent first, in a section of the profile:
// entry n under the key prefix followed by n, the field's own text under the current-text key.
#pragma once

#include "platform/user/Wnd.h"

class CHistoryComboBox : public CWnd
{
public:
    explicit CHistoryComboBox(BOOL bAllowSortStyle = FALSE);
    ~CHistoryComboBox() override = default;

    // Reads the entries into the list; returns the last text read from the profile.
    CString LoadHistory(LPCTSTR lpszSection, LPCTSTR lpszKeyPrefix, BOOL bSaveRestoreLastCurrent = TRUE,
                        LPCTSTR lpszKeyCurItem = nullptr);
    void SaveHistory(BOOL bAddCurrentItemToHistory = TRUE);
    // Puts the text at the top, without duplicates and keeping at most the maximum of entries.
    int AddString(LPCTSTR lpszString);

    int GetCount() const;
    CString GetLBText(int nIndex) const;
    int GetMaxHistoryItems() const { return m_nMaxHistoryItems; }

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

private:
    CString CurrentKey() const;

    CString m_sSection;
    CString m_sKeyPrefix;
    CString m_sKeyCurItem;
    BOOL m_bSaveRestoreLastCurrent = TRUE;
    int m_nMaxHistoryItems = 10;
    BOOL m_bAllowSortStyle;
};
