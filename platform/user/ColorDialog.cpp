/*
 * Runs the colour choice for both the plain call and the class. ChooseColor copies the caller's
 * structure into a request, has it answered by the installed handler or else by Qt's dialog, and
 * writes the result back only when a colour was chosen. CColorDialog keeps its structure in m_cc
 * and goes the same way through DoModal.
 */
#include "platform/user/ColorDialog.h"

#include "platform/user/controls/ControlInternal.h"

#include <QApplication>
#include <QColorDialog>

IMPLEMENT_DYNAMIC(CColorDialog, CDialog)

namespace {

ColorDialogHandler g_handler;

std::optional<COLORREF> showQt(ColorDialogRequest& r)
{
    // Widgets need a QApplication; without one the call counts as cancelled.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return std::nullopt;
    // Qt keeps its custom colours for the whole program, so they are loaded before the dialog and
    // read back after it is accepted.
    for (int i = 0; i < 16; ++i) QColorDialog::setCustomColor(i, QtColor(r.custom[i]));
    QWidget* owner = WidgetOf(r.owner ? GetAncestor(r.owner, GA_ROOT) : nullptr);
    QColorDialog d(QtColor(r.initial), owner);
    d.setWindowTitle(QString::fromUtf8("Farbe"));
    if (d.exec() != QDialog::Accepted) return std::nullopt;
    for (int i = 0; i < 16; ++i) {
        QColor c = QColorDialog::customColor(i);
        r.custom[i] = RGB(c.red(), c.green(), c.blue());
    }
    QColor c = d.selectedColor();
    return RGB(c.red(), c.green(), c.blue());
}

} // namespace

ColorDialogHandler SetColorDialogHandler(ColorDialogHandler h)
{
    // The previous handler is returned so that the caller can put it back.
    ColorDialogHandler old = std::move(g_handler);
    g_handler = std::move(h);
    return old;
}

BOOL ChooseColor(LPCHOOSECOLOR cc)
{
    if (!cc) return FALSE;
    ColorDialogRequest r;
    r.owner = cc->hwndOwner;
    r.initial = (cc->Flags & CC_RGBINIT) ? cc->rgbResult : RGB(0, 0, 0);
    if (cc->lpCustColors)
        for (int i = 0; i < 16; ++i) r.custom[i] = cc->lpCustColors[i];
    std::optional<COLORREF> c = g_handler ? g_handler(r) : showQt(r);
    // The request is a copy, so cancelling leaves the caller's colours untouched.
    if (!c) return FALSE;
    cc->rgbResult = *c & 0xFFFFFF;
    if (cc->lpCustColors)
        for (int i = 0; i < 16; ++i) cc->lpCustColors[i] = r.custom[i];
    return TRUE;
}

COLORREF* CColorDialog::GetSavedCustomColors()
{
    // One array for all dialogs of the class, so kept colours last from one dialog to the next
    // while the program runs.
    static COLORREF saved[16] = {RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
                                 RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
                                 RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
                                 RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255)};
    return saved;
}

CColorDialog::CColorDialog(COLORREF clrInit, DWORD dwFlags, CWnd* pParentWnd)
{
    m_pParentWnd = pParentWnd;
    m_cc.lStructSize = sizeof(CHOOSECOLOR);
    m_cc.hwndOwner = pParentWnd ? pParentWnd->m_hWnd : nullptr;
    m_cc.rgbResult = clrInit;
    m_cc.lpCustColors = GetSavedCustomColors();
    // A black clrInit sets no flag, but ChooseColor starts from black without it anyway.
    m_cc.Flags = dwFlags | (clrInit ? CC_RGBINIT : 0);
}

INT_PTR CColorDialog::DoModal() { return ChooseColor(&m_cc) ? IDOK : IDCANCEL; }
