#include "ui/FilteredEdit.h"

#include "platform/base/MessageBox.h"
#include "platform/user/Controls.h"

namespace {
bool KeyHeld(int vk) { return GetAsyncKeyState(vk) > 1 || GetAsyncKeyState(vk) < 0; }

// Positions count characters; texts are UTF-8.
int CharCount(const CString& s)
{
    int n = 0;
    for (int i = 0; i < s.GetLength(); ++i) n += ((unsigned char)s[i] & 0xC0) != 0x80;
    return n;
}
} // namespace

void CFilteredEdit::GetSel(int& s, int& e) const
{
    DWORD start = 0, end = 0;
    ::SendMessage(m_hWnd, EM_GETSEL, (WPARAM)&start, (LPARAM)&end);
    s = (int)start;
    e = (int)end;
}

// The selection covers the whole run, or starts or ends inside it.
bool CFilteredEdit::Touches(int s, int e) const
{
    int p = m_nProtectedPos, l = CharCount(m_strProtected);
    if (s <= p && e >= p + l) return true;
    return (p < s && s < p + l) || (p < e && e < p + l);
}

int CFilteredEdit::CharAt(int pos) const
{
    CString text;
    GetWindowText(text);
    int n = 0;
    for (int i = 0; i < text.GetLength(); ++i) {
        unsigned char c = (unsigned char)text[i];
        if ((c & 0xC0) == 0x80) continue;
        if (n++ == pos) return c;
    }
    return -1;
}

void CFilteredEdit::Refuse() const { MessageBeep(0xFFFF); }

bool CFilteredEdit::AllowChar(UINT nChar)
{
    int s, e;
    GetSel(s, e);
    int p = m_nProtectedPos;
    if (nChar == 8) {
        if (s == 0 || e == p + CharCount(m_strProtected) || Touches(s, e)) return Refuse(), false;
        if (s <= p) m_nProtectedPos -= s != e ? e - s : (CharAt(s - 1) == 10 ? 2 : 1);
        return true;
    }
    // Control characters other than Return insert nothing (Ctrl+C copies, Ctrl+A selects).
    if (nChar < 32 && nChar != 13) return true;
    if (Touches(s, e)) return Refuse(), false;
    int n = nChar == 13 ? 2 : 1;
    if (s <= p) m_nProtectedPos = p + n - (e - s);
    return true;
}

bool CFilteredEdit::AllowDelete()
{
    int s, e;
    GetSel(s, e);
    int p = m_nProtectedPos;
    if (s == p || Touches(s, e)) return Refuse(), false;
    if (s <= p) m_nProtectedPos -= s != e ? e - s : (CharAt(s) == 13 ? 2 : 1);
    return true;
}

// Cut and clear remove the selection and nothing else.
bool CFilteredEdit::AllowRemoveSelection()
{
    int s, e;
    GetSel(s, e);
    if (s == e) return true;
    if (Touches(s, e)) return Refuse(), false;
    if (s <= m_nProtectedPos) m_nProtectedPos -= e - s;
    return true;
}

BOOL CFilteredEdit::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && pMsg->hwnd == m_hWnd) {
        m_bKeyTypes = pMsg->lPrivate != 0;
        bool ctrl = KeyHeld(VK_CONTROL), shift = KeyHeld(VK_SHIFT);
        switch (pMsg->wParam) {
        case 'V':
        case 'X':
        case 'Z':
            // Paste, cut and undo by keyboard are swallowed wherever the caret is.
            if (ctrl) return TRUE;
            break;
        case VK_INSERT:
            if (shift) return TRUE;
            break;
        case VK_DELETE:
            if (shift) return TRUE; // Shift+Delete cuts
            if (!AllowDelete()) return TRUE;
            break;
        case VK_BACK:
            if (ctrl) return TRUE; // deletes a word: its length is not known here
            break;
        }
    }
    return CWnd::PreTranslateMessage(pMsg);
}

LRESULT CFilteredEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_KEYDOWN: {
        // A key that types characters is judged with them: its default handling (which edits)
        // comes with the first accepted character.
        if (m_bKeyTypes) {
            m_bKeyTypes = false;
            return 0;
        }
        break;
    }
    case WM_CHAR: {
        UINT c = (UINT)wParam & 0xFF;
        if ((c & 0xC0) == 0x80) {
            // The rest of a character's bytes share the lead byte's verdict.
            if (m_bCharRefused) return 0;
            break;
        }
        m_bCharRefused = !AllowChar(c);
        if (m_bCharRefused) return 0;
        break;
    }
    case WM_PASTE:
    case WM_UNDO:
    case EM_UNDO:
        // The pasted or restored text could land in the run; refused as by keyboard.
        return 0;
    case WM_CUT:
    case WM_CLEAR:
        if (!AllowRemoveSelection()) return 0;
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
