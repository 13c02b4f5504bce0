// The colour dialog: ChooseColor with CHOOSECOLOR and the class library's CColorDialog, shown
// with Qt's colour dialog; tests answer through a handler.
#pragma once

#include "platform/user/Dialog.h"

#include <functional>
#include <optional>

#define CC_RGBINIT 0x00000001
#define CC_FULLOPEN 0x00000002
#define CC_PREVENTFULLOPEN 0x00000004
#define CC_SHOWHELP 0x00000008
#define CC_ENABLEHOOK 0x00000010
#define CC_SOLIDCOLOR 0x00000080
#define CC_ANYCOLOR 0x00000100

struct CHOOSECOLOR
{
    DWORD lStructSize;
    HWND hwndOwner;
    HWND hInstance;
    COLORREF rgbResult;     // in with CC_RGBINIT, out
    COLORREF* lpCustColors; // 16 colours the user may keep
    DWORD Flags;
    LPARAM lCustData;
    void* lpfnHook;
    LPCSTR lpTemplateName;
};
typedef CHOOSECOLOR* LPCHOOSECOLOR;

BOOL ChooseColor(LPCHOOSECOLOR lpcc);

struct ColorDialogRequest
{
    HWND owner = nullptr;
    COLORREF initial = 0;
    COLORREF custom[16]{};
};
// The chosen colour, or nothing when cancelled; custom colours may be changed.
using ColorDialogHandler = std::function<std::optional<COLORREF>(ColorDialogRequest&)>;
ColorDialogHandler SetColorDialogHandler(ColorDialogHandler handler);

class CColorDialog : public CDialog
{
    DECLARE_DYNAMIC(CColorDialog)
public:
    explicit CColorDialog(COLORREF clrInit = 0, DWORD dwFlags = 0, CWnd* pParentWnd = nullptr);
    INT_PTR DoModal() override;
    COLORREF GetColor() const { return m_cc.rgbResult; }
    void SetCurrentColor(COLORREF clr)
    {
        m_cc.rgbResult = clr;
        m_cc.Flags |= CC_RGBINIT;
    }
    static COLORREF* GetSavedCustomColors();

    CHOOSECOLOR m_cc{};
};
