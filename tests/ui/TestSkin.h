// The small skin most tests use: a tool window of 100 x 60 with a picture cut out by a key
// colour, a colour zone, a shared picture, resize hot spots, a second state and children.
#pragma once

#include "UiTestSupport.h"

// As a COLORREF this is 255 + 255 * 65536 = 16711935, the number in the "transparentcolor"
// attribute below; change both together.
constexpr COLORREF kKey = RGB(255, 0, 255);
// Fills "body.bmp" outside its key-coloured corner.
constexpr COLORREF kBody = RGB(40, 80, 160);
// 200 + 30 * 256 + 30 * 65536 = 1973960, the "src" of the colour units in the tool window and the
// splash window.
constexpr COLORREF kRed = RGB(200, 30, 30);
// 160 * 256 = 40960, the "src" of the pressed state's unit; the shared picture has this colour as
// well.
constexpr COLORREF kGreen = RGB(0, 160, 0);

// Tests rely on the ids, positions, tooltips and element order here, so an edit needs a look at
// their expected lists. Upper and lower case are mixed to exercise lookups: "Body.BMP" names the
// picture stored as "body.bmp". The resource unit's "7" leads to the bitmap element with that id,
// whose base "shared" and extension "bmp" name "SHARED.bmp". The first main element has no size
// and the second has one, which shows which of them was used.
inline const char* TestSkinXml()
{
    return R"(<skin>
  <wndclasses>
    <wnd class="toolwnd" width="100" height="60">
      <ZONES>
        <normal>
          <unit src="Body.BMP" left="0" top="0" width="100" height="60" transparentcolor="16711935" zonedll="skinlayout" zonefn="Stretch"/>
          <unit type="color" src="1973960" left="20" top="20" width="30" height="20" zonedll="" zonefn="Keep"/>
          <unit type="resource" src="7" left="60" top="20" width="10" height="10" zonedll="skinlayout.dll" zonefn="anchorright"/>
          <unit src="body.bmp" left="0" top="0" width="5" height="5" zonefn="Keep"/>
          <borderunit left="90" top="50" width="10" height="10" hotspot="9" zonedll="skinlayout" zonefn="AnchorRightBottom"/>
          <borderunit left="0" top="55" width="90" height="5" hotspot="8" zonedll="skinlayout" zonefn="StretchWidthAnchorBottom"/>
          <borderunit left="0" top="20" width="5" height="20" hotspot="3"/>
        </normal>
        <pressed>
          <unit type="color" src="40960" left="0" top="0" width="100" height="60" zonedll="skinlayout" zonefn="Stretch"/>
        </pressed>
      </ZONES>
      <window id="10" left="80" top="5" width="15" height="10" layoutdll="SkinLayout.DLL" layoutfn="anchorRIGHT" tooltip="Schließen"/>
      <window id="11" left="5" top="30" width="10" height="10"/>
      <WINDOW id="12" left="30" top="45" width="20" height="10" layoutdll="skinlayout" layoutfn="NoSuchFunction"/>
      <window id="13" type="special" left="0" top="0" width="5" height="5"/>
      <averyveryverylongtagname id="14" left="0" top="0" width="5" height="5"/>
      <scrollbar id="15" left="0" top="50" width="50" height="10" tooltip="Blättern">
        <timerbmpbutton id="1001" left="0" top="0" width="10" height="10"/>
        <timerbmpbutton id="1002" left="40" top="0" width="10" height="10"/>
        <sliderbutton id="1003" left="10" top="0" width="8" height="10"/>
      </scrollbar>
      <bmpbutton id="16" left="0" top="0" width="5" height="5" tooltip="Knopf"/>
      <radiowndgroup>
        <radiobutton id="20" left="40" top="2" width="8" height="8" tooltip="Eins"/>
        <radiobutton id="21" left="50" top="2" width="8" height="8" layoutdll="skinlayout" layoutfn="AnchorBottom"/>
      </radiowndgroup>
      <wndgroup visible="false">
        <window id="30" left="2" top="2" width="6" height="6"/>
        <radiowndgroup>
          <radiobutton id="31" left="10" top="2" width="6" height="6"/>
        </radiowndgroup>
      </wndgroup>
    </wnd>
    <wnd class="HistoryWnd" type="custom" width="40" height="30"/>
    <wnd class="splashwnd" type="custom" width="50" height="30">
      <ZONES><s><unit type="color" src="1973960" left="0" top="0" width="50" height="30" zonedll="" zonefn=""/></s></ZONES>
    </wnd>
    <dlg CLASS="DLG_ABOUT" type="custom"/>
    <dlg CLASS="DLG_OTHER" type="CUSTOM"/>
    <dlg CLASS="DLG_PLAIN"/>
  </wndclasses>
  <main class="MainWnd" title="Orvik Test"/>
  <main class="mainwnd" width="300" height="200"/>
  <resources>
    <bitmap id="7" base="shared" ext="bmp"/>
    <other/>
  </resources>
</skin>)";
}

// The body is as large as its 100 x 60 unit, so it is unscaled at the design size. Its top left 10
// x 10 pixels have the key colour and drop out of the window's region.
inline std::map<std::string, std::string> TestSkinPictures()
{
    return {{"body.bmp", MakeBmp(100, 60, [](int x, int y) { return x < 10 && y < 10 ? kKey : kBody; })},
            {"SHARED.bmp", SolidBmp(10, 10, kGreen)}};
}
