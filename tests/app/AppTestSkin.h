// The skin of the application shell's window tests: a splash window placed off-centre by its
// attributes, the align tool window with its fifteen buttons, a draw tool window with two
// buttons and the about dialog, each with colour zones that tests can find in the pixels.
#pragma once

#include "ui/UiTestSupport.h"

#include <string>

constexpr COLORREF kSplashColor = RGB(200, 30, 30);
constexpr COLORREF kAboutColor = RGB(30, 60, 200);

inline std::string ButtonXml(int id, int left, int top)
{
    char buf[512];
    snprintf(buf, sizeof buf, R"(<bmpbutton id="%d" left="%d" top="%d" width="16" height="16"><ZONES>
      <n><unit type="color" src="65280" left="0" top="0" width="16" height="16" zonedll="" zonefn="Stretch"/></n>
      <d><unit type="color" src="8421504" left="0" top="0" width="16" height="16" zonedll="" zonefn="Stretch"/></d>
    </ZONES></bmpbutton>)",
             id, left, top);
    return buf;
}

inline std::string AppTestSkinXml(bool withAbout = true)
{
    std::string align;
    for (int id = 3501; id <= 3515; ++id) align += ButtonXml(id, 2 + (id - 3501) % 5 * 18, 2 + (id - 3501) / 5 * 18);
    return std::string(R"(<skin><wndclasses>
    <wnd class="splashwnd" type="custom" left="3" top="4" width="160" height="90">
      <ZONES><s><unit type="color" src="1973960" left="0" top="0" width="160" height="90" zonedll="" zonefn="Stretch"/></s></ZONES>
    </wnd>
    <wnd class="aligntoolwnd" type="custom" width="92" height="56">)") +
           align + R"(</wnd>
    <wnd class="drawtoolwnd" type="custom" width="40" height="20">)" +
           ButtonXml(2504, 2, 2) + ButtonXml(150, 20, 2) + R"(</wnd>)" +
           (withAbout ? R"(
    <dlg CLASS="DLG_ABOUT" type="custom" width="200" height="120">
      <ZONES><s><unit type="color" src="13122590" left="0" top="0" width="200" height="120" zonedll="" zonefn="Stretch"/></s></ZONES>
    </dlg>)"
                      : "") +
           R"(
  </wndclasses></skin>)";
}
