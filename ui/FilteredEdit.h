// An edit field with one run of text the user cannot change: the owner places the run (its text
// and position); edits before it move it, edits that would touch it are refused with a beep.
#pragma once

#include "platform/user/Wnd.h"

class CFilteredEdit : public CWnd
{
public:
    CFilteredEdit() = default;
    ~CFilteredEdit() override = default;

    // The owner also puts the run into the window text itself.
    void SetProtectedText(const CString& text) { m_strProtected = text; }
    void SetProtectedPos(int pos) { m_nProtectedPos = pos; }
    int GetProtectedPos() const { return m_nProtectedPos; }

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // Refuses (beeps) or lets an edit of the selection through and moves the run accordingly.
    bool AllowChar(UINT nChar);
    bool AllowDelete();
    bool AllowRemoveSelection();
    void GetSel(int& s, int& e) const;
    bool Touches(int s, int e) const;
    int CharAt(int pos) const;
    void Refuse() const;

    int m_nProtectedPos = 0;
    CString m_strProtected;
    bool m_bKeyTypes = false;    // the key being pressed comes with typed characters
    bool m_bCharRefused = false; // the lead byte of the character being typed was refused
};
