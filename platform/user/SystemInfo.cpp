// System metrics and parameters: the classic Windows sizes, the screen from Qt.
#include "platform/user/WinUser.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyleHints>

#include <cstring>

namespace {
// Full-window dragging as this process sees it; changing it touches no desktop setting.
BOOL g_dragFullWindows = TRUE;

// Falls back to 1920 by 1080 while there is no Qt application object or no screen, so sizes can be
// asked for early in startup. available leaves out the desktop's panels.
QRect screenRect(bool available)
{
    QScreen* s = QGuiApplication::instance() ? QGuiApplication::primaryScreen() : nullptr;
    if (!s) return QRect(0, 0, 1920, 1080);
    return available ? s->availableGeometry() : s->geometry();
}

void messageFont(LOGFONT& lf)
{
    memset(&lf, 0, sizeof(lf));
    // Negative, so it means the height of the characters and not of the whole line cell.
    lf.lfHeight = -11;
    lf.lfWeight = 400;
    strcpy(lf.lfFaceName, "Tahoma");
}
} // namespace

// Sizes are fixed numbers in the classic look; only the screen, drag distance and monitor count
// come from Qt. Unknown indices give 0.
int GetSystemMetrics(int i)
{
    switch (i) {
    case SM_CXSCREEN:
    case SM_CXFULLSCREEN:
    // The virtual screen is taken to be the primary screen, which is why its origin below is 0, 0.
    case SM_CXVIRTUALSCREEN: return screenRect(false).width();
    case SM_CYSCREEN:
    case SM_CYVIRTUALSCREEN: return screenRect(false).height();
    // The work area less the caption height of SM_CYCAPTION; keep the two 19s in step.
    case SM_CYFULLSCREEN: return screenRect(true).height() - 19;
    // A maximized window reaches past the work area by its frame of 4 on both sides, so a width of
    // 1920 gives 1928.
    case SM_CXMAXIMIZED: return screenRect(true).width() + 8;
    case SM_CYMAXIMIZED: return screenRect(true).height() + 8;
    case SM_XVIRTUALSCREEN:
    case SM_YVIRTUALSCREEN: return 0;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB: return 16;
    case SM_CYCAPTION: return 19;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return 3;
    case SM_CXFRAME:
    case SM_CYFRAME: return 4;
    case SM_CXEDGE:
    case SM_CYEDGE: return 2;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CXICONSPACING:
    case SM_CYICONSPACING: return 75;
    case SM_DBCSENABLED: return 0;
    case SM_CXSMICON:
    case SM_CYSMICON: return 16;
    case SM_CYMENU: return 19;
    case SM_CXMIN: return 112;
    case SM_CYMIN: return 27;
    case SM_CXSIZE:
    case SM_CYSIZE: return 18;
    case SM_CXMINTRACK: return 112;
    case SM_CYMINTRACK: return 27;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK: return 4;
    case SM_CXDRAG:
    case SM_CYDRAG: return QGuiApplication::instance() ? QGuiApplication::styleHints()->startDragDistance() : 4;
    case SM_CMONITORS: return QGuiApplication::instance() ? (int)QGuiApplication::screens().size() : 1;
    default: return 0;
    }
}

// The last parameter is ignored and no desktop setting is written. Queries for a single value
// accept a null pv and still return TRUE, while those filling a structure return FALSE.
BOOL SystemParametersInfo(UINT action, UINT uiParam, PVOID pv, UINT)
{
    switch (action) {
    // The new value comes in uiParam, not through pv; it is kept for this process only.
    case SPI_SETDRAGFULLWINDOWS: g_dragFullWindows = uiParam != 0; return TRUE;
    case SPI_GETDRAGFULLWINDOWS:
        if (pv) *(BOOL*)pv = g_dragFullWindows;
        return TRUE;
    case SPI_GETFLATMENU:
        if (pv) *(BOOL*)pv = TRUE;
        return TRUE;
    case SPI_GETWORKAREA: {
        if (!pv) return FALSE;
        // RECT's right and bottom lie one past the edge, while QRect::right() is left + width - 1;
        // adding the width avoids losing a pixel.
        QRect a = screenRect(true);
        *(RECT*)pv = RECT{a.left(), a.top(), a.left() + a.width(), a.top() + a.height()};
        return TRUE;
    }
    case SPI_GETNONCLIENTMETRICS: {
        auto* m = (NONCLIENTMETRICS*)pv;
        if (!m) return FALSE;
        // The size is read before the memset wipes it and is then put back; a cbSize of 0 counts
        // as the full structure.
        UINT size = m->cbSize ? m->cbSize : sizeof(NONCLIENTMETRICS);
        memset(m, 0, size);
        m->cbSize = size;
        m->iBorderWidth = 1;
        // Matches the 16 that GetSystemMetrics reports for scroll bars; change both together.
        m->iScrollWidth = m->iScrollHeight = 16;
        m->iCaptionWidth = m->iCaptionHeight = 18;
        m->iSmCaptionWidth = m->iSmCaptionHeight = 12;
        m->iMenuWidth = m->iMenuHeight = 18;
        messageFont(m->lfCaptionFont);
        // messageFont resets the whole LOGFONT, so the bold weight has to be set after it.
        m->lfCaptionFont.lfWeight = 700;
        messageFont(m->lfSmCaptionFont);
        messageFont(m->lfMenuFont);
        messageFont(m->lfStatusFont);
        messageFont(m->lfMessageFont);
        return TRUE;
    }
    case SPI_GETICONTITLELOGFONT:
        if (!pv) return FALSE;
        messageFont(*(LOGFONT*)pv);
        return TRUE;
    case SPI_GETBORDER:
        if (pv) *(int*)pv = 1;
        return TRUE;
    case SPI_GETWHEELSCROLLLINES:
        if (pv) *(UINT*)pv = 3;
        return TRUE;
    case SPI_GETMOUSEHOVERTIME:
        if (pv) *(UINT*)pv = 400;
        return TRUE;
    case SPI_GETKEYBOARDDELAY:
        if (pv) *(int*)pv = 1;
        return TRUE;
    case SPI_GETKEYBOARDSPEED:
        if (pv) *(DWORD*)pv = 31;
        return TRUE;
    // FALSE tells the caller that the action is not supported and that pv was not written.
    default: return FALSE;
    }
}
