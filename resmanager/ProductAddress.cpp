/*
 * Turns a pattern from the profile into a web address and opens it, and starts the full-screen
 * show of an object. A pattern that does not fit gives an empty string instead of a half-filled
 * address, so callers pass the result straight on.
 */
#include "resmanager/ProductAddress.h"

#include "app/DiaShowViewer.h"
#include "app/ShellOpen.h"
#include "platform/base/MessageBox.h"
#include "platform/mfc/WinApp.h"
#include "res/resource.h"

#include <string>

CString ProductWebPattern()
{
    CWinApp* app = AfxGetApp();
    return app ? app->GetProfileString("Settings", "Web", "") : CString();
}

// With 903 and "401", "r=%d&c=%s" becomes "r=903&c=401". The number must come before the code:
// "c=%s&r=%d" gives an empty string, and so does a second "%d".
CString FormatProductAddress(const CString& strPattern, int nRequest, const CString& strCode)
{
    const std::string p = strPattern.str();
    std::string out;
    int filled = 0; // 1 after "%d", 2 after "%s"
    for (size_t i = 0; i < p.size(); ++i) {
        if (p[i] != '%') {
            out += p[i];
            continue;
        }
        // A "%" at the very end yields '\0' here, which matches no branch and refuses the pattern.
        const char c = i + 1 < p.size() ? p[i + 1] : '\0';
        ++i;
        if (c == '%')
            out += '%';
        else if (c == 'd' && filled == 0)
            out += std::to_string(nRequest), filled = 1;
        else if (c == 's' && filled == 1)
            out += strCode.str(), filled = 2;
        else
            return CString();
    }
    return filled == 2 ? CString(out.c_str()) : CString();
}

CString WithoutConversions(const CString& strText)
{
    const std::string t = strText.str();
    std::string out;
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i] != '%') {
            out += t[i];
            continue;
        }
        // "50%%" becomes "50%", while "50%" or "50%d" gives an empty string.
        if (i + 1 >= t.size() || t[i + 1] != '%') return CString();
        out += '%';
        ++i;
    }
    return CString(out.c_str());
}

void OpenProductAddress(const CString& strAddress)
{
    if (OpenWebAddress(strAddress) <= 32) AfxMessageBox(IDS_BROWSER_START_FAILED, MB_OK);
}

void ShowObjectFullScreen(COVAlbum* pAlbum, COVObj* pObj, CWnd* pParent, bool bMaximized)
{
    auto* viewer = new CDiaShowViewer;
    viewer->SetAlbum(pAlbum);
    viewer->SetCurrentObject(pObj);
    LPCTSTR cls = AfxRegisterWndClass(0, nullptr, nullptr, nullptr);
    DWORD style = WS_POPUP | WS_VISIBLE | (bMaximized ? WS_MAXIMIZE : WS_CLIPCHILDREN);
    // The window deletes its object when it goes, also when its creation fails.
    if (viewer->CreateEx(0, cls, "", style, 0, 0, 0, 0, pParent ? pParent->GetSafeHwnd() : nullptr, nullptr))
        viewer->TakeKeyboard(); // Escape and the arrow keys are the show's, not the list's
}
