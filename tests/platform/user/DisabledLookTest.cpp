// A disabled control looks disabled: its text is drawn grey, where the same control enabled
// draws it black ("Sichern" of a dialog beside "Neu" and "Löschen").
#include "UserTestSupport.h"

#include <QImage>
#include <QWidget>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// The darkest grey level inside the control, its frame left out.
int Darkest(HWND control)
{
    const QImage shot = NativeOf(control)->grab().toImage();
    int darkest = 255;
    for (int y = 4; y < shot.height() - 4; ++y)
        for (int x = 4; x < shot.width() - 4; ++x) darkest = std::min(darkest, qGray(shot.pixel(x, y)));
    return darkest;
}

} // namespace

TEST(DisabledLook, DisabledControlsShowTheirTextGrey)
{
    RecordingOwner o(400, 300);
    struct Case
    {
        LPCSTR cls;
        DWORD style;
        const char* text;
    } cases[] = {
        {WC_BUTTON, BS_PUSHBUTTON, "Sichern"},
        {WC_BUTTON, BS_AUTOCHECKBOX, "Eigene Adresse"},
        {WC_STATIC, SS_LEFT, "Straße:"},
        {WC_EDIT, WS_BORDER | ES_AUTOHSCROLL, "Hauptstraße"},
    };
    int id = 100;
    for (const Case& c : cases) {
        const HWND on = o.create(c.cls, c.style, ++id, 10, 10, 120, 24, c.text);
        const HWND off = o.create(c.cls, c.style, ++id, 140, 10, 120, 24, c.text);
        EnableWindow(off, FALSE);
        PumpFor(5);
        EXPECT_LT(Darkest(on), 60) << c.text;
        const int grey = Darkest(off);
        EXPECT_GE(grey, 100) << c.text;
        EXPECT_LT(grey, 200) << c.text; // the text is there, greyed
        DestroyWindow(on);
        DestroyWindow(off);
    }
}
