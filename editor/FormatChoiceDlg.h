// The choosers of the editing view's format commands: "Schriftart" lists the TrueType faces,
// "Schriftgröße" the sixteen sizes (another size may be typed). The current value is shown when
// the selection shares one.
#pragma once

#include "platform/user/ComboBox.h"
#include "platform/user/Dialog.h"

class CFormatChoiceDlg : public CDialog
{
public:
    enum Kind { kFace, kSize };
    // strCurrent: the face name, or the size in points as text; empty for none.
    CFormatChoiceDlg(Kind kind, const CString& strCurrent, CWnd* pParent = nullptr);

    // After OK: the chosen face (empty when none was chosen) or the size text.
    const CString& GetChoice() const { return m_strChoice; }
    // The chosen size in points; 0 when none was chosen.
    int GetPoints() const;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    CComboBox m_box;
    Kind m_kind;
    CString m_strChoice;
};
