// The designed templates of every product of the default data set, in themed albums: greeting
// card families, business cards with the sender's fields, labels, CD and DVD covers, booklets
// and labels, calendars, photo pages, crosswords, playlists, folder lists and stationery. Their
// pictures are the staged data set's photos, stencils, mats, cliparts, outlines, backgrounds,
// border frames and design papers.
#include "tools/tplpack/PackKit.h"

#include "drawing/DrawBackground.h"
#include "drawing/DrawClipart.h"
#include "drawing/DrawOutline.h"
#include "drawing/DrawPicture.h"
#include "drawing/DrawRect.h"
#include "drawing/DrawRoundText.h"
#include "drawing/DrawText.h"
#include "drawing/DrawUserData.h"
#include "drawing/TextInfo.h"
#include "project/XmlPage.h"
#include "resources/BCFrame.h"
#include "resources/Background.h"
#include "resources/Clipart.h"
#include "resources/DPBackground.h"
#include "resources/Mat.h"
#include "resources/Outline.h"
#include "resources/Picture.h"
#include "resources/ResTypeTable.h"
#include "resources/Stencil.h"
#include "specials/counter/DrawCounter.h"
#include "specials/counter/IntCounter.h"
#include "specials/crossword/CrosswordModel.h"
#include "specials/crossword/DrawCrosswords.h"
#include "specials/folderlist/DrawFolderList.h"
#include "specials/folderlist/FolderObject.h"
#include "specials/playlist/CdTitleObject.h"
#include "specials/playlist/CdTrack.h"
#include "specials/playlist/DrawPlayList.h"
#include "tables/DrawMonth.h"
#include "tables/calendar/DrawWeek.h"
#include "tables/calendar/TextFormat.h"
#include "tables/calendar/WeekInfo.h"
#include "tables/crossword/DrawCrosswordsTable.h"

#include <algorithm>
#include <string>

namespace tplpack {

namespace {

// These have static storage, so the page lambdas below can use them without capturing them.
// Coordinates here are tenths of a millimetre: font sizes are converted with 254/72 units per
// point, and DiscLabel keeps 215 units from the centre to clear a hole of 41 mm.
const COLORREF kWhite = RGB(255, 255, 255), kInk = RGB(44, 62, 80), kGrey = RGB(110, 110, 110);

// A look shared by the designs of one album.
struct Theme
{
    // The designs use main for bars and headings, accent for thin lines and light for tinted
    // areas. The constants at the end of the file fill this struct by position, so a new or moved
    // field changes the meaning of each of them. Theme is captured by value in the page lambdas;
    // its two pointers are copied too and must point at text that outlives them, as string
    // literals do.
    COLORREF main, accent, light;
    const char* clipart; // an openclipart drawing of the clipart albums
    // A design may read just one of the two pictures. YearCalendar and JarLabel use the clipart
    // alone, and Front takes the photo in styles 1 and 2 and the clipart in style 0, so changing a
    // theme's photo affects only some of its pages.
    const char* photo;   // a photo of the photo album
};

// A text of the given size whose box is as high as its lines need.
CDrawText* Line(int left, int top, int right, const char* text, int points, COLORREF colour, bool bold = false,
                int align = 1, const char* face = "Arial")
{
    // The height comes from the point size alone, not from the length of the text. At 28 points
    // the box is 168 units high for a character height of about 99, which holds one line; a text
    // that wraps needs more room. Layouts below rely on this when they place the next object, so
    // changing the factor 6 shifts what fits everywhere.
    auto* t = Text(CRect(left, top, right, top + points * 6), text, points, colour, bold);
    // Face and alignment are set on the finished object because Text is given only box, size,
    // colour and weight here.
    t->SetFontFaceName(face);
    t->SetHAlign(align);
    return t;
}

// A tighter box than Line's: 5 units per point instead of 6. At 7 points it is 35 units high,
// which lets the address rows of the business cards stand 40 or 42 units apart without their boxes
// overlapping. Going back to 6 would give 42 and use up that gap.
CDrawUserData* FieldLine(int left, int top, int right, int id, int points, bool bold = false)
{
    // The id names a sender field, not a text, so these lines carry no words of their own. Compare
    // Line, which prints a fixed string.
    return Field(CRect(left, top, right, top + points * 5), id, points, bold);
}

// The cast from the general resource pointer is not checked at run time, so the ResTypeId and the
// class named in the cast must belong together. The same holds for the other helpers that call
// Resource. Callers pass the new object straight to page.AddObject.
CDrawClipart* Clip(const CRect& r, const char* file)
{
    auto* obj = new CDrawClipart(r, static_cast<CClipart*>(Resource(ResTypeId::Clipart, file)));
    if (!obj->LoadResources()) Fail(std::string("clipart not loaded: ") + file);
    return obj;
}

// A photo of the data set, optionally in a stencil and behind a mat.
CDrawPicture* Photo(const CRect& r, const char* file, const char* stencil = nullptr, const char* mat = nullptr)
{
    // Stencil and mat are both optional and are told apart by position only, so a mat without a
    // stencil is written as Photo(r, file, nullptr, "weiss.bmp"). The designs below pass one of
    // them or neither.
    auto* obj = new CDrawPicture(r, static_cast<CPicture*>(Resource(ResTypeId::Photo, file)));
    if (stencil) obj->SetStencil(static_cast<CStencil*>(Resource(ResTypeId::Stencil, stencil)));
    if (mat) obj->SetFrame(static_cast<CMat*>(Resource(ResTypeId::Mat, mat)));
    // Loading comes after the stencil and the mat have been attached, so that they are in place
    // when it runs. The message names the photo even when a stencil or mat was given, so look at
    // those files too when it appears.
    if (!obj->LoadResources()) Fail(std::string("photo not loaded: ") + file);
    return obj;
}

CDrawOutline* Outline(const CRect& r, const char* file)
{
    // Line drawings for ColouringPage, which passes a square box for each. Loading here makes a
    // wrong file name show up while the page is filled.
    auto* obj = new CDrawOutline(r, static_cast<COutline*>(Resource(ResTypeId::Outline, file)));
    if (!obj->LoadResources()) Fail(std::string("outline not loaded: ") + file);
    return obj;
}

void Background(CXmlPage& page, const char* file)
{
    // A background belongs to the page through SetBackground and is not one of its objects, so it
    // takes no place in the order of AddObject calls. This one fits no particular paper size,
    // unlike DesignPaperBackground, which first tells the paper its format.
    auto* bg = new CDrawBackground(static_cast<CBackground*>(Resource(ResTypeId::Background, file)));
    if (!bg->LoadResources()) Fail(std::string("background not loaded: ") + file);
    page.SetBackground(bg);
}

} // namespace

// The unnamed namespace is closed before this function and opened again after it, which gives it
// external linkage. Moving it inside would hide it from other source files.
void DesignPaperBackground(CXmlPage& page, const char* file, const Category& c)
{
    auto* paper = static_cast<CDPBackground*>(Resource(ResTypeId::DPBackground, file));
    // The paper is told the category's name as its format before the drawing object loads it; the
    // other way round, the load would run without the format. A null paper skips this step, and
    // the load check below then decides whether the failure is reported.
    if (paper) paper->SetFormat(c.name);
    auto* bg = new CDrawBackground(paper);
    if (!bg->LoadResources()) Fail(std::string("design paper not loaded: ") + file);
    page.SetBackground(bg);
}

namespace {

void BorderFrame(CXmlPage& page, const char* file)
{
    // A border frame is loaded directly, without a drawing object around it, and goes to the page
    // by SetFrame. A null resource is passed on as it is, so the page then gets no frame.
    auto* frame = static_cast<CBCFrame*>(Resource(ResTypeId::BCFrame, file));
    if (frame && !frame->Load()) Fail(std::string("border frame not loaded: ") + file);
    page.SetFrame(frame);
}

// Round the top of the circle when top is set, else round its foot.
CDrawRoundText* Round(const CRect& r, const char* text, int points, COLORREF colour, bool top = false)
{
    // Title and subtitle of a disc are two of these objects with the same rectangle, one with top
    // set and one without, so they run along the same circle without meeting as long as the texts
    // are short enough. JarLabel leaves top at its default, so its name runs along the foot.
    auto* t = new CDrawRoundText(r, text);
    t->SetFontFaceName("Arial");
    // The size is handed over as text, so 22 becomes "22" by way of std::string and CString.
    t->SetFontPointSize(CString(std::to_string(points).c_str()));
    t->SetBold(true);
    t->SetTextColor(colour);
    t->SetOrientation(top);
    return t;
}

// Giving Shape the same colour twice makes fill and border one flat area. Thin bars serve as
// rules: a height of 3 or 4 units is a line of 0.3 or 0.4 mm.
CDrawRect* Bar(const CRect& r, COLORREF colour) { return Shape(r, 0, colour, colour); }

// ---- Calendars ------------------------------------------------------------------------------

CDrawMonth* ThemedMonth(const CRect& r, int year, int month, COLORREF colour, int fontHeight, int headerMonth = 2)
{
    // Day numbers at the top of their cells, the moon in the lower right corner.
    CDrawMonth* m = Month(r, year, month, {0, 0, headerMonth, 2, 0, 5, 7}, fontHeight);
    // GetTextFormat hands back a value that is changed in a local copy, so the change has no
    // effect until SetTextFormat writes it back. Slots other than the two headers are written back
    // unchanged.
    for (int slot = 0; slot < CDrawMonth::kTextFormatCount; ++slot) {
        CTextFormat f = m->GetTextFormat(slot);
        if (slot == CDrawMonth::kMonthHeader || slot == CDrawMonth::kWeekHeader) f.backColor = colour;
        m->SetTextFormat(slot, f);
    }
    // The slot colours change after Month has made the object, so the table is built here, once
    // all formats are in place. A format set later would need another BuildTable.
    m->BuildTable();
    return m;
}

CDrawWeek* ThemedWeek(const CRect& r, int year, int week, COLORREF colour)
{
    // The steps have an order: the week info is filled before it is handed over, then the display
    // settings and text formats follow, and BuildTable comes last because it works from all of
    // them. The info object is handed over as a raw pointer and is not deleted here.
    auto* w = new CDrawWeek(r, 1, 1);
    auto* info = new CWeekInfo;
    info->SetYear(year);
    info->SetWeek(week);
    w->SetWeekInfo(info);
    w->SetStartWeekDay(1);
    w->SetHeaderWeekDays(2);
    w->SetWeekHeaderAlign(0);
    w->SetMoonPhasesDisplay(5);
    w->SetBorderLayout(3);
    // In a LOGPEN the width is a POINT of which Windows uses just x, hence the pair {3, 0}.
    w->SetBorderPen(LOGPEN{PS_SOLID, {3, 0}, RGB(150, 150, 150)});
    w->SetRegionId(1);
    // Id and name describe one region, so change them together.
    w->SetRegionName("Deutschland (bundesweit)");
    for (int slot = 0; slot < CDrawWeek::kTextFormatCount; ++slot) {
        CTextFormat f = w->GetTextFormat(slot);
        // A negative lfHeight asks for character height instead of cell height. 80 units are about
        // 22.7 points (80 * 72 / 254). It is applied to every slot, so header, weekdays and
        // holidays share one size and differ by weight and colour.
        f.font.lfHeight = -80;
        if (slot == CDrawWeek::kHeader) {
            f.font.lfWeight = 700;
            f.backColor = colour;
            f.textColor = kWhite;
        }
        // Weekend and holiday share the bold weight, but the holiday slot alone also gets the pale
        // red background on the next line. The header was made bold above, so the tests do not
        // depend on each other's order.
        if (slot == CDrawWeek::kWeekend || slot == CDrawWeek::kHoliday) f.font.lfWeight = 700;
        if (slot == CDrawWeek::kHoliday) f.backColor = RGB(253, 237, 236);
        w->SetTextFormat(slot, f);
    }
    w->BuildTable();
    return w;
}

// Returns a function that fills a page when it is called, not a page. Theme and title are captured
// by value because the function is kept in the static list of CatalogueDesigns, long after this
// call's parameters are gone. The other factories below work the same way. The title is captured
// as a pointer, so pass a literal.
PageFill YearCalendar(Theme t, const char* title)
{
    return [=](CXmlPage& page, int, const Category& c) {
        const int w = c.Width(), h = c.Height();
        // The bar is added first and the title and clipart after it, so that they lie on top. The
        // title box ends at w - 420 and the clipart starts at w - 330, which keeps a long title
        // off the picture.
        page.AddObject(Bar(CRect(0, 0, w, 260), t.main));
        page.AddObject(Line(100, 60, w - 420, title, 28, kWhite, true, 0));
        page.AddObject(Clip(CRect(w - 330, 20, w - 110, 240), t.clipart));
        // Twelve months in three columns and four rows, with 80 units of side margin and 120 at
        // the foot. A page of 2100 by 2970 gives cells of (2100 - 160) / 3 = 646 by (2970 - 330 -
        // 120) / 4 = 630.
        const int top = 330, cw = (w - 160) / 3, ch = (h - top - 120) / 4;
        for (int i = 0; i < 12; ++i) {
            // i % 3 is the column and i / 3 the row, so the months read from left to right. August
            // has i = 7, column 1 and row 2, and on a 2100 by 2970 page its cell starts at x = 80
            // + 646 = 726 and y = 330 + 2 * 630 = 1590.
            const int x = 80 + (i % 3) * cw, y = top + (i / 3) * ch;
            // The insets leave 50 units between months side by side and 40 between rows. The year
            // is fixed at 2027 here, in MonthWithPhoto and in WeekWithClipart, and also stands in
            // the titles of the design list, so a new year means changing all of these places.
            CDrawMonth* m = Month(CRect(x + 25, y + 15, x + cw - 25, y + ch - 25), 2027, i + 1, {0, 0, 1, 2, 0, 5, 3}, 38);
            // One local copy serves both header slots in turn: it is read, coloured and written
            // back for the month header, then read anew for the week header. Without the second
            // read, the week header would take over the month header's whole format.
            CTextFormat f = m->GetTextFormat(CDrawMonth::kMonthHeader);
            f.backColor = t.main;
            m->SetTextFormat(CDrawMonth::kMonthHeader, f);
            f = m->GetTextFormat(CDrawMonth::kWeekHeader);
            f.backColor = t.accent;
            m->SetTextFormat(CDrawMonth::kWeekHeader, f);
            // Needed after the two format changes above, for the same reason as in ThemedMonth.
            m->BuildTable();
            page.AddObject(m);
        }
    };
}

PageFill MonthWithPhoto(Theme t, int month, const char* caption)
{
    return [=](CXmlPage& page, int, const Category& c) {
        const int w = c.Width(), h = c.Height();
        // The heights are fixed down to the calendar: photo to 1300, then the caption from 1340 to
        // 1436 (16 points times 6), then the month from 1480 to h - 120. Just the month stretches
        // with the page, so on a page 2970 high it gets 1370 units and on a low page it shrinks
        // towards nothing.
        page.AddObject(Photo(CRect(100, 100, w - 100, 1300), t.photo, nullptr, "weiss.bmp"));
        page.AddObject(Line(100, 1340, w - 100, caption, 16, t.main, true));
        page.AddObject(ThemedMonth(CRect(100, 1480, w - 100, h - 120), 2027, month, t.main, 70));
    };
}

PageFill WeekWithClipart(Theme t, int week, const char* title)
{
    return [=](CXmlPage& page, int, const Category& c) {
        const int w = c.Width(), h = c.Height();
        page.AddObject(Line(100, 120, w - 500, title, 24, t.main, true, 0));
        page.AddObject(Clip(CRect(w - 420, 60, w - 120, 360), t.clipart));
        // The week table takes the space between the title and the notes. It ends 80 units above
        // the heading for the notes, whose box runs from h - 420 to h - 336, and the first writing
        // line follows at h - 320.
        page.AddObject(ThemedWeek(CRect(100, 450, w - 100, h - 500), 2027, week, t.main));
        page.AddObject(Line(100, h - 420, w - 100, "Notizen", 14, t.main, true, 0));
        // Draws three writing lines, at h - 320, h - 230 and h - 140; the next would be at h - 50
        // and fails the test.
        for (int y = h - 320; y < h - 100; y += 90) page.AddObject(Bar(CRect(100, y, w - 100, y + 4), t.light));
    };
}

// ---- Greeting cards ---------------------------------------------------------------------------

// A folded card: the front (page 0) with a picture and its greeting, the inside (page 1) with the
// wish, room to write and the sender's name.
PageFill FoldedCard(Theme t, const char* greeting, const char* wish, int layout)
{
    // Page 0 is the front and any other index gives the inside. Sizes are fractions of the page so
    // that one design serves several card formats. They multiply before dividing because the
    // division drops the remainder: 1055 * 9 / 10 is 949, while 1055 / 10 * 9 would be 945.
    return [=](CXmlPage& page, int index, const Category& c) {
        const int w = c.Width(), h = c.Height();
        if (index == 0) {
            if (layout == 0) {
                // Layouts 0 and 1 are tested by number and any other value gets the third look. In
                // each look the picture area ends at or above h * 2 / 3, where the greeting
                // starts, so a new look must stay above that height too.
                page.AddObject(Shape(CRect(w / 10, h / 12, w * 9 / 10, h * 7 / 12), 2, t.light, t.main));
                page.AddObject(Clip(CRect(w / 4, h / 8, w * 3 / 4, h * 13 / 24), t.clipart));
            } else if (layout == 1) {
                page.AddObject(Bar(CRect(0, 0, w, h / 9), t.main));
                page.AddObject(Photo(CRect(w / 8, h / 6, w * 7 / 8, h * 7 / 12), t.photo, "herz.bmp"));
            } else {
                // The clipart overlaps the lower right corner of the framed photo on purpose of
                // the layout: with h = 1200 the photo ends at 700 and the clipart runs from 600 to
                // 800. It is added second so that it lies in front.
                page.AddObject(Photo(CRect(w / 10, h / 12, w * 9 / 10, h * 7 / 12), t.photo, nullptr, "gold.bmp"));
                page.AddObject(Clip(CRect(w * 7 / 10, h / 2, w * 9 / 10, h * 2 / 3), t.clipart));
            }
            // Small formats get 18 points instead of 24 so that the greeting fits the width. The
            // box is 144 units high at 24 points and 108 at 18, so both end above the accent line,
            // which stands 190 below the top of the text.
            page.AddObject(Line(w / 12, h * 2 / 3, w * 11 / 12, greeting, w > 1200 ? 24 : 18, t.main, true, 1,
                                "DejaVu Serif"));
            page.AddObject(Bar(CRect(w / 3, h * 2 / 3 + 190, w * 2 / 3, h * 2 / 3 + 198), t.accent));
        } else {
            page.AddObject(Bar(CRect(0, 0, w, 60), t.main));
            page.AddObject(Line(w / 12, h / 5, w * 11 / 12, wish, 14, t.main, false, 1, "DejaVu Serif"));
            // The writing lines fill the third quarter of the page, so their number follows from
            // its height. With h = 1480 they stand at 740, 850, 960 and 1070; the next, 1180, is
            // past the limit of 1110.
            for (int y = h / 2; y < h * 3 / 4; y += 110) page.AddObject(Bar(CRect(w / 8, y, w * 7 / 8, y + 3), t.light));
            // The name and the small clipart stand side by side at four fifths of the height. The
            // clipart reaches 120 units below that line and the foot bar starts at h - 60, so the
            // card must be at least about 900 high for the two to stay apart.
            page.AddObject(FieldLine(w / 2, h * 4 / 5, w * 7 / 8, kFirstName, 12, true));
            page.AddObject(Clip(CRect(w / 10, h * 4 / 5 - 40, w / 10 + 160, h * 4 / 5 + 120), t.clipart));
            page.AddObject(Bar(CRect(0, h - 60, w, h), t.main));
        }
    };
}

// A postcard: the photo side, and the writing side with the stamp box and address lines.
PageFill PostCard(const char* photo, const char* caption, COLORREF colour)
{
    // Takes a photo name and one colour instead of a Theme, because a postcard uses neither
    // clipart nor accent colour. Page 0 is the photo side and any other index the writing side.
    return [=](CXmlPage& page, int index, const Category& c) {
        const int w = c.Width(), h = c.Height();
        if (index == 0) {
            page.AddObject(Photo(CRect(60, 60, w - 60, h - 60), photo));
            // The caption lies on the photo in white, so the photo needs a dark lower edge. Its
            // box runs from h - 230 to h - 98 (22 points times 6) and so stays inside the photo,
            // which ends at h - 60.
            page.AddObject(Line(100, h - 230, w - 100, caption, 22, kWhite, true, 0, "DejaVu Serif"));
        } else {
            page.AddObject(Bar(CRect(w / 2, 80, w / 2 + 4, h - 80), colour));
            page.AddObject(Shape(CRect(w - 280, 80, w - 80, 320), 0, kWhite, colour));
            page.AddObject(Line(w - 280, 170, w - 80, "Marke", 9, colour));
            // The number of address lines follows from the height. On a card 1050 high they stand
            // at 450, 580, 710 and 840; 970 would be past h - 100. They start below the stamp box,
            // which ends at 320.
            for (int y = 450; y < h - 100; y += 130) page.AddObject(Bar(CRect(w / 2 + 80, y, w - 80, y + 3), colour));
            page.AddObject(Line(80, 100, w / 2 - 60, "Viele Grüße aus dem Urlaub!", 12, colour, true, 0));
            page.AddObject(FieldLine(80, h - 200, w / 2 - 60, kFirstName, 10, true));
        }
    };
}

// ---- Business cards --------------------------------------------------------------------------

// The sender's name, job and address block, in one of four looks.
PageFill BusinessLook(Theme t, int look)
{
    // Three cases are decided in order: page 1 is the back and has one look, an upright card has
    // one look as well, and only a landscape front reads the look parameter. So the look given for
    // an upright card has no effect.
    return [=](CXmlPage& page, int index, const Category& c) {
        const int w = c.Width(), h = c.Height();
        const bool upright = h > w;
        if (index == 1) {
            // The back is one full area of the main colour with clipart, company and slogan on top
            // of it. It does not ask for the orientation; the pictures are centred on w / 2 and
            // the fields span the width less 60 on each side.
            page.AddObject(Bar(CRect(0, 0, w, h), t.main));
            page.AddObject(Clip(CRect(w / 2 - 120, 70, w / 2 + 120, 310), t.clipart));
            page.AddObject(FieldLine(60, 340, w - 60, kCompany, 12, true));
            page.AddObject(FieldLine(60, 420, w - 60, kSlogan, 8));
            return;
        }
        if (upright) {
            page.AddObject(Bar(CRect(0, 0, w, 300), t.main));
            page.AddObject(Clip(CRect(w / 2 - 110, 40, w / 2 + 110, 260), t.clipart));
            page.AddObject(FieldLine(40, 340, w - 40, kFirstNameSurname, 10, true));
            page.AddObject(FieldLine(40, 400, w - 40, kProfession, 8));
            int y = 500;
            // Four rows 50 units apart, at 500, 550, 600 and 650, each 35 high, so the block ends
            // at 685. The accent line stands at h - 60, which leaves room for one or two more rows
            // on a card 850 high.
            for (int id : {kStreet, kZipCity, kPhone, kMail}) {
                page.AddObject(FieldLine(40, y, w - 40, id, 7));
                y += 50;
            }
            page.AddObject(Bar(CRect(40, h - 60, w - 40, h - 52), t.accent));
            return;
        }
        // The right edge is a variable because the modern look below narrows it to keep the texts
        // off its coloured side.
        int x = 60, right = w - 60;
        switch (look) {
        case 0: // classic: a line under the name, everything centred
            // Each row's box ends before the next begins: the company at 11 points runs from 70 to
            // 125, the line is at 140, and the name at 10 points runs from 180 to 230. The last
            // row ends at 485, so the card must be higher than that.
            page.AddObject(FieldLine(x, 70, right, kCompany, 11, true));
            page.AddObject(Bar(CRect(w / 4, 140, w * 3 / 4, 144), t.main));
            page.AddObject(FieldLine(x, 180, right, kFirstNameSurname, 10, true));
            page.AddObject(FieldLine(x, 240, right, kProfession, 8));
            page.AddObject(FieldLine(x, 330, right, kBusinessStreet, 7));
            page.AddObject(FieldLine(x, 370, right, kBusinessZipCity, 7));
            page.AddObject(FieldLine(x, 410, right, kBusinessPhone, 7));
            page.AddObject(FieldLine(x, 450, right, kBusinessMail, 7));
            break;
        case 1: // modern: a coloured side with the picture, the texts left-aligned
        // Look 2 has no case of its own and lands here, so it is the modern look plus the strip
        // added after the switch. Being the last label also matters to the compiler: a further
        // label below could not jump past the initialised variable y without braces around this
        // block.
        default:
            // The side strip is 260 wide and the clipart in it 200, which leaves 30 on each side.
            // The texts end at w - 300, 40 units before the strip. On a card 850 wide the strip
            // starts at 590 and the texts end at 550.
            page.AddObject(Bar(CRect(w - 260, 0, w, h), t.main));
            page.AddObject(Clip(CRect(w - 230, h / 2 - 100, w - 30, h / 2 + 100), t.clipart));
            right = w - 300;
            page.AddObject(FieldLine(x, 60, right, kCompany, 10, true));
            page.AddObject(FieldLine(x, 120, right, kSlogan, 7));
            page.AddObject(FieldLine(x, 210, right, kFirstNameSurname, 10, true));
            int y = 290;
            // Five rows from 290 in steps of 42 end at 458 + 35 = 493. On a card 550 high the foot
            // strip of look 2 starts at 520, so a sixth row would run into it.
            for (int id : {kBusinessStreet, kBusinessZipCity, kBusinessPhone, kBusinessMobile, kBusinessMail}) {
                page.AddObject(FieldLine(x, y, right, id, 7));
                y += 42;
            }
            break;
        }
        // Drawn last so that it lies over the lower end of the coloured side strip and crosses the
        // full width.
        if (look == 2) page.AddObject(Bar(CRect(0, h - 30, w, h), t.accent));
    };
}

// ---- Labels -----------------------------------------------------------------------------------

PageFill SenderLabel(Theme t)
{
    return [=](CXmlPage& page, int, const Category& c) {
        const int w = c.Width(), h = c.Height();
        // The picture's size comes from the label's height, and the texts start at x = h, to the
        // right of it. The design therefore needs a label clearly wider than high: at a height of
        // 360 the picture ends at 320 and the texts start at 360.
        page.AddObject(Clip(CRect(30, 40, h - 40, h - 40), t.clipart));
        const int x = h, right = w - 40;
        page.AddObject(FieldLine(x, 50, right, kFirstNameSurname, 11, true));
        page.AddObject(FieldLine(x, 130, right, kStreet, 10));
        // Postcode and town are two separate fields on one row: the postcode has 160 units and the
        // town starts right behind it. The row ends at 250, so the line at h - 50 stays clear on
        // labels at least 300 high.
        page.AddObject(FieldLine(x, 200, x + 160, kZip, 10));
        page.AddObject(FieldLine(x + 160, 200, right, kCity, 10));
        page.AddObject(Bar(CRect(x, h - 50, right, h - 44), t.main));
    };
}

PageFill JarLabel(Theme t, const char* name, const char* note)
{
    return [=](CXmlPage& page, int, const Category& c) {
        const int w = c.Width(), h = c.Height();
        // Two shapes of the same kind, the second smaller by 15 units on each side, leave a tinted
        // band round a white middle. The order matters, since the larger one would cover the
        // smaller.
        page.AddObject(Shape(CRect(0, 0, w, h), 2, t.light, t.main));
        page.AddObject(Shape(CRect(15, 15, w - 15, h - 15), 2, kWhite, t.accent));
        page.AddObject(Round(CRect(25, 25, w - 25, h - 25), name, 9, t.main));
        // The clipart is a square with a side of two fifths of the height, centred on the width.
        // With h = 600 it is 240 wide and runs from 180 to 420, and the note below starts at 600 *
        // 3 / 4 - 30 = 420, so they just meet. Moving either one needs a look at the other.
        page.AddObject(Clip(CRect(w / 2 - h / 5, h / 3 - 20, w / 2 + h / 5, h / 3 + h * 2 / 5 - 20), t.clipart));
        page.AddObject(Line(w / 5, h * 3 / 4 - 30, w * 4 / 5, note, 6, kGrey));
    };
}

PageFill FolderSpine(Theme t, const char* title, const char* subject)
{
    return [=](CXmlPage& page, int, const Category& c) {
        const int w = c.Width(), h = c.Height();
        page.AddObject(Bar(CRect(0, 0, w, 260), t.main));
        page.AddObject(Line(20, 80, w - 20, title, 16, kWhite, true));
        page.AddObject(Clip(CRect(w / 2 - 180, 340, w / 2 + 180, 700), t.clipart));
        page.AddObject(Line(30, 800, w - 30, subject, 14, t.main, true));
        // Each filled page gets its own CIntCounter, so two designs do not share a counting
        // object. The text before the number is "Ordner " with its space. The box ends 60 units
        // above the foot bar.
        auto* number = Counter(CRect(30, h - 420, w - 30, h - 260), "Ordner ", 4, new CIntCounter, 14, t.main);
        page.AddObject(number);
        page.AddObject(Bar(CRect(0, h - 200, w, h), t.accent));
    };
}

PageFill NameBadge(Theme t)
{
    return [=](CXmlPage& page, int, const Category& c) {
        const int w = c.Width(), h = c.Height();
        page.AddObject(Bar(CRect(0, 0, w, 150), t.main));
        // The greeting's box ends at 114, inside the bar of 150. The name runs from 230 to 330 and
        // the company from 360 to 410, and the clipart starts at h - 140, so a badge at least 550
        // high keeps all of them apart.
        page.AddObject(Line(40, 30, w - 40, "Hallo, ich bin", 14, kWhite, true));
        page.AddObject(FieldLine(40, 230, w - 40, kFirstName, 20, true));
        page.AddObject(FieldLine(40, 360, w - 40, kCompany, 10));
        page.AddObject(Clip(CRect(w - 150, h - 140, w - 30, h - 20), t.clipart));
    };
}

// ---- CD and DVD ----------------------------------------------------------------------------

struct Song
{
    // Pointers to text that is not copied here, so the entries must be literals or live as long as
    // the lists. The artist may be an empty string, as in the film chapters, but none of the lists
    // leaves a pointer null.
    const char *title, *artist, *length;
};

// Builds a finished track list in three stages: the title record with its font and colours, then
// one CCdTrack per song in the order given, and at the end the table. The songs are read here and
// not kept, so the table does not depend on the vector afterwards.
CDrawPlayList* Tracks(const CRect& r, const char* title, const char* subtitle, const std::vector<Song>& songs, int type,
                      int points, COLORREF text, COLORREF back)
{
    auto* list = new CDrawPlayList(r, 1, 1);
    auto* rec = new CCdTitleObject;
    rec->SetType(type);
    rec->SetTitle(title);
    rec->SetSubtitle(subtitle);
    LOGFONT lf = rec->GetFont();
    CTextInfo::SetFaceName(lf, "Arial");
    // Converts points to tenths of a millimetre, negative so that it means character height. The
    // 0.5 rounds to nearest because int drops the fraction: 10 points are 35.28 and become -35, 9
    // points are 31.75 and become -32.
    lf.lfHeight = -int(points * 254 / 72.0 + 0.5);
    rec->SetFont(lf);
    rec->SetTextColor(text);
    rec->SetHAlign(0);
    // Type 0 is set wherever a plain colour follows in this file, here and in Crossword. The
    // background passed in should match what lies behind the list, so the callers give t.light on
    // a tinted page and white on a plain one.
    rec->GetBackground()->SetType(0);
    rec->GetBackground()->SetColor(back);
    for (const Song& s : songs) {
        auto* t = new CCdTrack;
        t->SetTitle(s.title);
        t->SetArtist(s.artist);
        t->SetLength(s.length);
        rec->AddTail(t);
    }
    list->SetCdTitle(rec);
    // The table is built after the record with all its tracks has been attached; a track added
    // later would need a new build.
    list->BuildTable();
    return list;
}

// The song lists must have static storage: TrackSheet keeps a reference to one of them and reads
// it when the page is filled, long after the design was created.
const std::vector<Song> kPartySongs = {{"Tanz die Nacht", "Die Lichter", "3:35"},   {"Sommerfest", "Paula Sand", "3:12"},
                                  {"Konfetti", "Die Lichter", "2:58"},        {"Hände hoch", "Max Weber", "3:44"},
                                  {"Bis zum Morgen", "Paula Sand", "4:02"},   {"Disco im Dorf", "Die Lichter", "3:21"},
                                  {"Feuerwerk", "Max Weber", "3:50"},         {"Letzte Runde", "Paula Sand", "4:11"}};
const std::vector<Song> kClassicSongs = {{"Kleine Nachtmusik, Allegro", "W. A. Mozart", "5:48"},
                                    {"Für Elise", "L. van Beethoven", "2:55"},
                                    {"Air", "J. S. Bach", "5:10"},
                                    {"Ungarischer Tanz Nr. 5", "J. Brahms", "2:21"},
                                    {"Träumerei", "R. Schumann", "2:44"},
                                    {"Frühlingsstimmen", "J. Strauss", "7:02"}};
const std::vector<Song> kTravelSongs = {{"Auf der Autobahn", "Die Reisenden", "3:27"}, {"Meeresrauschen", "Lena Maar", "4:16"},
                                   {"Bergluft", "Jonas Feld", "3:02"},           {"Fernweh", "Lena Maar", "3:49"},
                                   {"Sonnenstraße", "Die Reisenden", "3:30"},    {"Heimkehr", "Jonas Feld", "4:05"},
                                   {"Koffer packen", "Die Reisenden", "2:47"}};
// Chapters use the same structure as songs with an empty artist. The designs show them with type
// 0, while the song lists use type 1.
const std::vector<Song> kFilmChapters = {{"Vorspann", "", "2:10"}, {"Anreise", "", "8:45"},  {"Am Strand", "", "9:30"},
                                         {"Geburtstagsfeier", "", "7:05"}, {"Ausflug", "", "9:20"}, {"Abspann", "", "1:40"}};

// Resources are loaded before the root is set, and the table is built at the end, when font,
// indent and level are fixed. The height of r is up to the caller, which must count the entries of
// the tree.
CDrawFolderList* Folders(const CRect& r, CFolderObject* root, int points)
{
    auto* list = new CDrawFolderList(r, 1, 1);
    list->LoadResources();
    list->SetRootFolder(root);
    LOGFONT lf = list->GetLogFont();
    // The same conversion from points as in Tracks: 8 points are 28.2 units and become -28, 12
    // points are 42.3 and become -42.
    lf.lfHeight = -int(points * 254 / 72.0 + 0.5);
    list->SetLogFont(lf);
    list->SetTabSize(90);
    list->SetLevel(3);
    list->BuildTable();
    return list;
}

// Builds a new tree on every call, because each list is given its own root. In these trees an
// entry with children is made with 1 and a file name with 2. This one has eight entries, counting
// the root, and the other three have nine.
CFolderObject* BackupTree()
{
    return Folder(1, "Sicherung 2026",
                  {Folder(1, "Dokumente", {Folder(2, "Steuer 2025.pdf"), Folder(2, "Verträge.pdf")}),
                   Folder(1, "Bilder", {Folder(2, "Urlaub.jpg"), Folder(2, "Familie.jpg")}), Folder(2, "Adressen.txt")});
}

// Nine entries, which is what the boxes of 9 * 80 units in DvdCover and DvdInsert allow for at 80
// units each. When a tree grows, raise the 9 at the calls that show it.
CFolderObject* PhotoTree()
{
    return Folder(1, "Fotos 2026",
                  {Folder(1, "Frühling", {Folder(2, "Blüten.jpg"), Folder(2, "Ostern.jpg")}),
                   Folder(1, "Sommer", {Folder(2, "Strand.jpg"), Folder(2, "Berge.jpg")}),
                   Folder(1, "Herbst", {Folder(2, "Laub.jpg")})});
}

CFolderObject* MusicTree()
{
    return Folder(1, "Musik",
                  {Folder(1, "Klassik", {Folder(2, "Mozart.mp3"), Folder(2, "Bach.mp3")}),
                   Folder(1, "Pop", {Folder(2, "Sommerfest.mp3"), Folder(2, "Konfetti.mp3")}),
                   Folder(1, "Hörbücher", {Folder(2, "Märchen.mp3")})});
}

// Shown by Booklet in a box for nine entries and by FolderSheet in one for twelve, so nine is the
// limit for a tree that both should show at the planned row height.
CFolderObject* PaperTree()
{
    return Folder(1, "Dokumente",
                  {Folder(1, "Versicherungen", {Folder(2, "Hausrat.pdf"), Folder(2, "Auto.pdf")}),
                   Folder(1, "Bank", {Folder(2, "Kontoauszüge.pdf")}),
                   Folder(1, "Schule", {Folder(2, "Zeugnisse.pdf"), Folder(2, "Stundenplan.pdf")})});
}

// A square front (CD cover, booklet page, DVD front): a picture, a title and a subtitle.
void Front(CXmlPage& page, const CRect& r, Theme t, const char* title, const char* subtitle, int style)
{
    // Every position is taken from the edges of r and not from the page, since r may be just a
    // part of it: the right half of a booklet spread or the front of a DVD cover. A new object
    // placed from 0 would land on the back.
    const int w = r.Width(), h = r.Height();
    if (style == 0) {
        page.AddObject(Bar(r, t.main));
        page.AddObject(Clip(CRect(r.left + w / 4, r.top + h / 8, r.left + w * 3 / 4, r.top + h * 5 / 8), t.clipart));
    } else if (style == 1) {
        // The photo fills the whole front, so title and subtitle lie on it in white. Photos for
        // this style need a dark lower quarter.
        page.AddObject(Photo(r, t.photo));
    } else {
        page.AddObject(Bar(r, t.light));
        // A collage of three: two photos side by side with a gap of 20 units, and a third centred
        // below them that starts where they end, at five twelfths of the height. The second and
        // third files are fixed and only the first comes from the theme.
        page.AddObject(Photo(CRect(r.left + w / 10, r.top + h / 12, r.left + w / 2 - 10, r.top + h * 5 / 12), t.photo,
                             "kreis.bmp"));
        page.AddObject(Photo(CRect(r.left + w / 2 + 10, r.top + h / 12, r.right - w / 10, r.top + h * 5 / 12), "see.jpg",
                             "herz.bmp"));
        page.AddObject(Photo(CRect(r.left + w / 4, r.top + h * 5 / 12, r.right - w / 4, r.top + h * 3 / 4), "wiese.jpg",
                             "stern.bmp"));
    }
    // The ink follows the ground beneath it: style 2 has the light tint and takes the main colour,
    // while styles 0 and 1 have the main colour or a photo and take white. A new style with a
    // light ground must be added here.
    const COLORREF ink = style == 2 ? t.main : kWhite;
    // Fronts over 1500 high, such as a DVD cover, get the larger title. Its box then ends 148
    // below three quarters of the height and the subtitle starts at 170. On a CD front the title
    // ends at 100 and the subtitle starts at 110. Larger titles would need a larger offset.
    page.AddObject(Line(r.left + w / 12, r.top + h * 3 / 4 - 20, r.right - w / 12, title, h > 1500 ? 28 : 20, ink, true));
    page.AddObject(Line(r.left + w / 12, r.top + h * 3 / 4 + (h > 1500 ? 170 : 110), r.right - w / 12, subtitle, 11, ink));
}

PageFill CdFront(Theme t, const char* title, const char* subtitle, int style)
{
    // Page 0 is the cover and any other page a track list, which shows kTravelSongs whatever the
    // title says. Categories with one page do not get to the list. The list sits on a bar of the
    // same light colour as its background, so no edge shows.
    return [=](CXmlPage& page, int index, const Category& c) {
        const CRect r(0, 0, c.Width(), c.Height());
        if (index == 0) return Front(page, r, t, title, subtitle, style);
        page.AddObject(Bar(r, t.light));
        page.AddObject(Tracks(CRect(100, 100, r.right - 100, r.bottom - 100), title, subtitle, kTravelSongs, 1, 9, kInk, t.light));
    };
}

// The inlay behind the disc: the two spines and the list between them.
PageFill CdInlay(Theme t, const char* title, int content)
{
    return [=](CXmlPage& page, int, const Category& c) {
        // The two spines are strips 65 units wide at the left and right edge. The content keeps 80
        // units from them, so on an inlay 1510 wide it runs from 145 to 1365. A content value
        // other than 0 or 1 gives the folder list.
        const int w = c.Width(), h = c.Height(), spine = 65;
        page.AddObject(Bar(CRect(0, 0, w, h), t.light));
        page.AddObject(Bar(CRect(0, 0, spine, h), t.main));
        page.AddObject(Bar(CRect(w - spine, 0, w, h), t.main));
        const CRect inner(spine + 80, 80, w - spine - 80, h - 80);
        if (content == 0) {
            page.AddObject(Tracks(inner, title, "Die schönsten Lieder", kPartySongs, 1, 10, kInk, t.light));
        } else if (content == 1) {
            page.AddObject(Line(inner.left, inner.top, inner.right, title, 18, t.main, true));
            // Three photos with two gaps of 30. For an inner width of 1220 each is (1220 - 60) / 3
            // = 386 wide and 386 * 5 / 4 = 482 high, so they end at 782 and the caption follows 50
            // units lower, at 832.
            const int pw = (inner.Width() - 60) / 3;
            const char* photos[] = {"sonnenuntergang.jpg", "berge.jpg", "see.jpg"};
            for (int i = 0; i < 3; ++i)
                page.AddObject(Photo(CRect(inner.left + i * (pw + 30), 300, inner.left + i * (pw + 30) + pw, 300 + pw * 5 / 4),
                                     photos[i], nullptr, "holz.bmp"));
            page.AddObject(Line(inner.left, 350 + pw * 5 / 4, inner.right, "Sommer 2026 – unsere Reise", 12, kInk));
        } else {
            page.AddObject(Line(inner.left, inner.top, inner.right, title, 18, t.main, true));
            // The title box ends at 80 + 108 = 188, so the list can start at 260. Nine rows of 80
            // end at 980, which fits an inlay 1180 high.
            page.AddObject(Folders(CRect(inner.left, 260, inner.right, 260 + 9 * 80), BackupTree(), 10));
        }
    };
}

// A booklet: the cover on page 0 (the right half of a spread), its contents on page 1.
PageFill Booklet(Theme t, const char* title, const char* subtitle, int content)
{
    return [=](CXmlPage& page, int index, const Category& c) {
        const int w = c.Width(), h = c.Height();
        // The shape of the page tells the two formats apart: wider than high means an opened sheet
        // with two halves, otherwise a single page. On a sheet 2400 by 1200 the cover is the right
        // half from 1200 on, because the sheet is folded in the middle and the left half becomes
        // the back.
        const bool spread = w > h;
        const CRect front = spread ? CRect(w / 2, 0, w, h) : CRect(0, 0, w, h);
        if (index == 0) {
            // Maps the content to a style of Front: 1 gives the full photo, 2 the collage, and 0
            // and 3 the clipart. The content also picks the list on page 1, so one number decides
            // both sides.
            Front(page, front, t, title, subtitle, content == 1 ? 1 : content == 2 ? 2 : 0);
            if (spread) {
                page.AddObject(Bar(CRect(0, 0, w / 2, h), t.light));
                page.AddObject(Line(100, 120, w / 2 - 100, "Über dieses Album", 16, t.main, true, 0));
                page.AddObject(Line(100, 300, w / 2 - 100, "Aufgenommen im Sommer 2026.", 11, kInk, false, 0));
                page.AddObject(Clip(CRect(w / 4 - 150, h - 420, w / 4 + 150, h - 120), t.clipart));
            }
            return;
        }
        page.AddObject(Bar(CRect(0, 0, w, h), t.light));
        // On a single page the list takes the full width and on a spread just the left half, which
        // leaves the right half to the photo added at the end.
        const CRect left(80, 80, (spread ? w / 2 : w) - 80, h - 80);
        if (content == 3) {
            page.AddObject(Line(left.left, left.top, left.right, "Inhalt", 16, t.main, true, 0));
            page.AddObject(Folders(CRect(left.left, 250, left.right, 250 + 9 * 80), PaperTree(), 10));
        } else {
            // Content 1 gets the travel songs; 0 and 2 both get the classical ones. Content 3 went
            // to the folder list above.
            page.AddObject(Tracks(left, title, subtitle, content == 1 ? kTravelSongs : kClassicSongs, 1, 9, kInk, t.light));
        }
        if (spread) {
            page.AddObject(Photo(CRect(w / 2 + 100, 100, w - 100, h - 100), t.photo, nullptr, "weiss.bmp"));
        }
    };
}

// A CD label: the title round the top of the ring, the subtitle round its foot, a picture above
// the hole.
PageFill DiscLabel(Theme t, const char* title, const char* subtitle, int style)
{
    return [=](CXmlPage& page, int, const Category& c) {
        // The width is used for both directions, so the label must be square. Sizes switch at 1000
        // units to tell the full disc from the small one.
        const int s = c.Width(), m = s / 2;
        if (style == 1) {
            page.AddObject(Photo(CRect(0, 0, s, s), t.photo));
        } else {
            page.AddObject(Shape(CRect(0, 0, s, s), 2, t.main, t.main));
            // The inner disc covers the middle of the outer one and leaves a ring of s / 7, which
            // is 165 units on a label 1160 wide. The round texts are white and need this dark
            // ring; at 22 points the title is about 78 units high and starts 38 from the edge, so
            // it stays within the ring.
            page.AddObject(Shape(CRect(s / 7, s / 7, s - s / 7, s - s / 7), 2, t.light, t.light));
        }
        const COLORREF ink = style == 1 ? kWhite : t.main;
        page.AddObject(Round(CRect(s / 30, s / 30, s - s / 30, s - s / 30), title, s > 1000 ? 22 : 15, kWhite, true));
        page.AddObject(Round(CRect(s / 30, s / 30, s - s / 30, s - s / 30), subtitle, s > 1000 ? 12 : 9, kWhite));
        // The picture between the title and the hole.
        const int bottom = m - 215, q = s > 1000 ? 95 : 45; // clear of a hole of 41 mm
        // For s = 1160 the centre is 580, the picture's foot is at 365 and its top at 175, just
        // inside the ring that ends at 165. A larger q would push it into the title. On labels up
        // to 1000 units the smaller q of 45 keeps it on the page.
        page.AddObject(Clip(CRect(m - q, bottom - 2 * q, m + q, bottom), t.clipart));
        if (style == 2) {
            // The day the backup was made, written as in German.
            page.AddObject(Line(m - s / 4, m + s / 5, m + s / 4, "Stand: 01.06.2026", s > 1000 ? 9 : 7, ink, true));
        } else {
            // The line stands a fifth of the width below the centre. At 1160 that is 232 units,
            // below the edge of a hole of 41 mm, whose radius is 205.
            page.AddObject(Line(m - s / 4, m + s / 5, m + s / 4, "2026", s > 1000 ? 12 : 9, ink, true));
        }
    };
}

// A DVD cover: back, spine and front side by side.
PageFill DvdCover(Theme t, const char* title, const char* subtitle, int content)
{
    return [=](CXmlPage& page, int, const Category& c) {
        // The spine is 140 units and the rest is halved, so a cover 2730 wide gives 1295 for each
        // side. With an odd rest the spare unit goes to the front, because its right edge is w and
        // not a computed sum.
        const int w = c.Width(), h = c.Height(), spine = 140, side = (w - spine) / 2;
        const CRect back(0, 0, side, h), front(side + spine, 0, w, h);
        page.AddObject(Bar(back, t.light));
        page.AddObject(Bar(CRect(side, 0, side + spine, h), t.main));
        // Content 0 has the clipart front and any other content the photo front. Content 3 also
        // swaps the chapter list on the back for the folder list.
        Front(page, front, t, title, subtitle, content == 0 ? 0 : 1);
        const CRect inner(100, 120, side - 100, h - 120);
        if (content == 3) {
            page.AddObject(Line(inner.left, inner.top, inner.right, "Inhalt der DVD", 16, t.main, true, 0));
            page.AddObject(Folders(CRect(inner.left, 320, inner.right, 320 + 9 * 80), PhotoTree(), 10));
        } else {
            // The chapter list has a fixed height of 900 and ends at 1020, while the photo is
            // placed from the foot and starts at h - 560. The cover must be higher than 1580 for
            // them to stay apart; at 1830 there are 250 units between them.
            page.AddObject(Tracks(CRect(inner.left, inner.top, inner.right, inner.top + 900), title, "Kapitel", kFilmChapters, 0,
                                  10, kInk, t.light));
            page.AddObject(Photo(CRect(inner.left, h - 560, inner.left + 480, h - 200), t.photo, nullptr, "blau.bmp"));
        }
    };
}

PageFill DvdInsert(Theme t, const char* title, int content)
{
    return [=](CXmlPage& page, int, const Category& c) {
        const int w = c.Width(), h = c.Height();
        // The title is white on this bar and its box ends at 158, inside the 200. The page below
        // is left untinted, which is why the track list here gets a white background and not
        // t.light as in DvdCover.
        page.AddObject(Bar(CRect(0, 0, w, 200), t.main));
        page.AddObject(Line(80, 50, w - 80, title, 18, kWhite, true));
        const CRect inner(100, 300, w - 100, h - 100);
        if (content == 0)
            page.AddObject(Tracks(inner, title, "Unser Familienfilm", kFilmChapters, 0, 10, kInk, kWhite));
        else if (content == 1)
            page.AddObject(Folders(CRect(inner.left, inner.top, inner.right, inner.top + 9 * 80), PhotoTree(), 10));
        else {
            page.AddObject(Photo(CRect(100, 300, w / 2 - 30, h - 150), t.photo, "rechteck.bmp"));
            page.AddObject(Photo(CRect(w / 2 + 30, 300, w - 100, h - 150), "wiese.jpg", "oval.bmp"));
        }
    };
}

// ---- Photo pages ----------------------------------------------------------------------------

PageFill PhotoPage(Theme t, const char* title, int layout)
{
    return [=](CXmlPage& page, int, const Category& c) {
        const int w = c.Width(), h = c.Height();
        // Separates photo formats such as 10 by 15 cm from full sheets, and picks font sizes,
        // margins and, in layout 1, the number of pictures. The third layout has one set of sizes
        // and ignores it.
        const bool small = w < 2000;
        if (layout == 0) { // three framed photos and a caption
            Background(page, "punkte.jpg");
            page.AddObject(Line(100, small ? 40 : 100, w - 100, title, small ? 16 : 26, t.main, true));
            const int top = small ? 180 : 330, bottom = h - (small ? 60 : 160);
            // Three photos with outer margins of 100 and two gaps of 60. With w = 2970 each is 883
            // wide and the last one ends at 2869, one unit before the margin because the division
            // rounds down. Changing a gap means changing this line and the step of the loop
            // together.
            const int pw = (w - 200 - 2 * 60) / 3;
            const char* photos[] = {t.photo, "berge.jpg", "see.jpg"};
            const char* mats[] = {"holz.bmp", "gold.bmp", "blau.bmp"};
            for (int i = 0; i < 3; ++i)
                page.AddObject(Photo(CRect(100 + i * (pw + 60), top, 100 + i * (pw + 60) + pw, bottom), photos[i], nullptr,
                                     mats[i]));
        } else if (layout == 1) { // photos in hearts and stars with a clipart
            Background(page, "herzen.jpg");
            page.AddObject(Line(100, small ? 40 : 120, w - 100, title, small ? 16 : 28, t.main, true, 1, "DejaVu Serif"));
            // Two square cells with 100 units at each side and between them. With w = 2100 a cell
            // is 900, so the first row runs from 400 to 1300 and the third photo from 1400 to
            // 2300, which still leaves the lower right corner free for the clipart.
            const int top = small ? 180 : 400, cell = (w - 300) / 2;
            page.AddObject(Photo(CRect(100, top, 100 + cell, top + cell), t.photo, "herz.bmp"));
            page.AddObject(Photo(CRect(200 + cell, top, 200 + 2 * cell, top + cell), "wiese.jpg", "stern.bmp"));
            // Small formats have no height for a second row, so they stop at two photos.
            if (!small) {
                page.AddObject(Photo(CRect(w / 2 - cell / 2, top + cell + 100, w / 2 + cell / 2, top + 2 * cell + 100),
                                     "sonnenuntergang.jpg", "wolke.bmp"));
                page.AddObject(Clip(CRect(w - 500, h - 500, w - 100, h - 100), t.clipart));
            }
        } else { // a grid of six soft-edged photos
            page.AddObject(Bar(CRect(0, 0, w, h), t.light));
            page.AddObject(Line(100, 80, w - 100, title, 24, t.main, true));
            // Photo i is cut by stencil i, so both arrays need an entry for each of the six loop
            // steps.
            const char* photos[] = {"berge.jpg", "see.jpg", "wiese.jpg", "nacht.jpg", "wueste.jpg", "sonnenuntergang.jpg"};
            const char* stencils[] = {"oval.bmp", "kreis.bmp", "rechteck.bmp", "wolke.bmp", "stern.bmp", "herz.bmp"};
            // Six divides evenly by both column counts, giving 3 by 2 on a landscape page and 2 by
            // 3 on an upright one. With another number of photos the division could lose a row. On
            // 2100 by 2970 the cells are 950 by 856, less 30 on each side.
            const int cols = w > h ? 3 : 2, rows = 6 / cols, top = 300;
            const int cw = (w - 200) / cols, ch = (h - top - 100) / rows;
            for (int i = 0; i < 6; ++i) {
                const int x = 100 + (i % cols) * cw, y = top + (i / cols) * ch;
                page.AddObject(Photo(CRect(x + 30, y + 30, x + cw - 30, y + ch - 30), photos[i], stencils[i]));
            }
        }
    };
}

PageFill ColouringPage(const char* first, const char* second, const char* title)
{
    return [=](CXmlPage& page, int, const Category& c) {
        const int w = c.Width(), h = c.Height();
        BorderFrame(page, "sterne.png");
        page.AddObject(Line(200, 150, w - 200, title, 24, RGB(41, 128, 185), true));
        if (h > w) {
            // The drawings are squares, so the side is the smaller of what width and height allow.
            // On 2100 by 2970 it is min(1600, 1185) = 1185. The first then runs from 400 to 1585
            // and the second from 1635 to 2820, which leaves 150 units to the foot for the border
            // frame.
            const int s = std::min(w - 500, (h - 600) / 2);
            page.AddObject(Outline(CRect((w - s) / 2, 400, (w + s) / 2, 400 + s), first));
            page.AddObject(Outline(CRect((w - s) / 2, 450 + s, (w + s) / 2, 450 + 2 * s), second));
        } else {
            // Side by side on a landscape page, with 200 units between them. On 2970 by 2100 the
            // side is min(1185, 1450) = 1185, so the drawings run from 200 to 1385 and from 1585
            // to 2770, with the same margin of 200 left and right.
            const int s = std::min((w - 600) / 2, h - 650);
            page.AddObject(Outline(CRect(w / 2 - s - 100, 420, w / 2 - 100, 420 + s), first));
            page.AddObject(Outline(CRect(w / 2 + 100, 420, w / 2 + 100 + s, 420 + s), second));
        }
    };
}

// ---- Crosswords ------------------------------------------------------------------------------

} // namespace

// Sets the fonts of grid and clues, lays both out and checks that the clues fit the page. The
// model must already be attached and generated, since it is fetched from the crossword at once.
// Like DesignPaperBackground, this stands outside the unnamed namespace so that other source files
// can call it.
void LayOutCrossword(CDrawCrosswords& crosswords, int clueHeight, int pageWidth, int pageHeight)
{
    CCrosswordModel* model = crosswords.GetModel();
    // The grid grows its numbers from the font's size until they stand nearly as high as the cell:
    // from the smallest size on, in a serif face whose digits are narrow enough for two of them to
    // stand apart from their neighbours in a square cell.
    CTextInfo::SetFaceName(model->GetHintsFont(), "Times New Roman");
    // The font getters give access to the model's own fonts, so these assignments change the model
    // directly and need no setter.
    model->GetHintsFont().lfHeight = -1;
    model->GetHintsFont().lfWeight = 400;
    CTextInfo::SetFaceName(model->GetDefsFont(), "Arial");
    model->GetDefsFont().lfWeight = 400;
    // The clue height is in page units and not in points: 28 is about 7.9 points and 24 about 6.8.
    // It decides how much space the clues need, and so whether the check at the end passes.
    model->GetDefsFont().lfHeight = -clueHeight;
    // Must follow the font changes and come before the positions are read: the two tables and
    // their sizes are taken from the layout made here.
    crosswords.Regenerate(true);
    const CRect grid = crosswords.GetHintsTable()->GetPosition();
    CRect clues = crosswords.GetDefsTable()->GetPosition();
    // Puts the corners in order, so that right and bottom are really the larger values in the
    // comparison below.
    clues.NormalizeRect();
    // Keeps 40 units free at the right and lower edge. The left and top edges are not tested. When
    // it fails, use fewer or shorter clues, a smaller clue height or a smaller grid; the message
    // gives the size of the clues and where the grid ends.
    if (clues.right > pageWidth - 40 || clues.bottom > pageHeight - 40)
        Fail("the clues (" + std::to_string(clues.Width()) + " x " + std::to_string(clues.Height()) +
             ") do not fit the page below the grid at " + std::to_string(grid.bottom));
}

namespace {

using Entries = std::vector<std::pair<const char*, const char*>>;

// The order matters: small pages use the first 18 entries, here up to "Sonne", and drop the rest.
// Put words that should appear in both sizes first. A word must also fit a grid of 12 cells, and
// the longest one in these lists has nine letters.
const Entries kNatureWords = {
    {"Eiche", "Baum mit Eicheln"},
    {"Tanne", "Nadelbaum, der zu Weihnachten geschmückt wird"},
    {"Fuchs", "Schlaues Tier mit rotem Fell"},
    {"Igel", "Tier mit Stacheln"},
    {"Reh", "Scheues Tier im Wald"},
    {"Biene", "Sammelt Nektar und macht Honig"},
    {"Wiese", "Grüne Fläche mit Gras und Blumen"},
    {"Rose", "Blume mit Dornen"},
    {"Tulpe", "Frühlingsblume aus Holland"},
    {"Specht", "Vogel, der an Bäume klopft"},
    {"Amsel", "Schwarzer Singvogel"},
    {"Moos", "Wächst grün auf Steinen"},
    {"Pilz", "Steinpilz oder Pfifferling"},
    {"Frosch", "Quakt am Teich"},
    {"Hase", "Tier mit langen Ohren"},
    {"Eule", "Jagt in der Nacht"},
    {"Wolke", "Bringt den Regen"},
    {"Sonne", "Stern in der Mitte unseres Sonnensystems"},
    {"Ameise", "Fleißiges kleines Insekt"},
    {"Blatt", "Fällt im Herbst vom Baum"},
    {"Wald", "Viele Bäume zusammen"},
    {"Bach", "Kleiner Fluss"},
    {"Storch", "Vogel mit langem, rotem Schnabel"},
    {"Kastanie", "Braune Frucht im Herbst"},
    {"Schnecke", "Trägt ihr Haus auf dem Rücken"},
};

// Used by three designs, one of them in another colour and with another title, so an edit changes
// all three. On small pages the words from "Torte" on are left out.
const Entries kFoodWords = {
    {"Brezel", "Gebäck in Schleifenform"},
    {"Apfel", "Obst für den Strudel"},
    {"Kartoffel", "Knolle für Pommes"},
    {"Butter", "Wird aufs Brot gestrichen"},
    {"Honig", "Süßes von der Biene"},
    {"Nudel", "Teigware aus Italien"},
    {"Suppe", "Wird mit dem Löffel gegessen"},
    {"Kaffee", "Heißes Getränk am Morgen"},
    {"Tee", "Wird aus Blättern aufgebrüht"},
    {"Milch", "Kommt von der Kuh"},
    {"Zucker", "Macht den Kuchen süß"},
    {"Salz", "Würzt die Suppe"},
    {"Senf", "Gehört zur Weißwurst"},
    {"Kirsche", "Rote Frucht am Stiel"},
    {"Gurke", "Grünes Gemüse für den Salat"},
    {"Wurst", "Gibt es in Thüringen vom Grill"},
    {"Ei", "Legt das Huhn"},
    {"Reis", "Korn aus Asien"},
    {"Torte", "Kuchen zum Geburtstag"},
    {"Saft", "Gepresstes Obst"},
    {"Zwiebel", "Bringt beim Schneiden Tränen"},
    {"Pfeffer", "Scharfes Gewürz"},
    {"Quark", "Weißer Frischkäse"},
    {"Mehl", "Gemahlenes Getreide"},
    {"Knödel", "Runde Beilage aus Bayern"},
};

// On small pages the list ends with "Gipfel". Like the other two it is read through a reference
// when a page is filled, so it must stay at namespace scope.
const Entries kTravelWords = {
    {"Berlin", "Hauptstadt Deutschlands"},
    {"Koffer", "Darin liegt die Kleidung auf der Reise"},
    {"Strand", "Sand am Meer"},
    {"Alpen", "Hohe Berge im Süden"},
    {"Rhein", "Fluss der Loreley"},
    {"Hafen", "Dort legen die Schiffe an"},
    {"Zelt", "Wohnung beim Camping"},
    {"Karte", "Zeigt den Weg"},
    {"Insel", "Land mitten im Wasser"},
    {"Hotel", "Dort übernachten Reisende"},
    {"Pass", "Ausweis für die Grenze"},
    {"Bahn", "Fährt auf Gleisen"},
    {"Nordsee", "Meer mit Ebbe und Flut"},
    {"Wien", "Hauptstadt Österreichs"},
    {"Paris", "Stadt des Eiffelturms"},
    {"Rom", "Ewige Stadt"},
    {"Sonne", "Scheint im Urlaub hoffentlich"},
    {"Gipfel", "Höchster Punkt des Berges"},
    {"Ferien", "Schulfreie Zeit"},
    {"Flughafen", "Dort starten die Flugzeuge"},
    {"Dom", "Große Kirche in Köln"},
    {"Elbe", "Fluss durch Dresden und Hamburg"},
    {"Postkarte", "Gruß aus dem Urlaub"},
    {"Reise", "Fahrt in die Ferne"},
    {"Museum", "Dort hängen Bilder"},
};

PageFill Crossword(const char* title, const Entries& entries, COLORREF colour, const char* clipart)
{
    // The entries are captured by reference and the rest by value. The list must therefore outlive
    // the design; a temporary passed here would be gone by the time the page is filled.
    return [title, &entries, colour, clipart](CXmlPage& page, int, const Category& c) {
        const int w = c.Width(), h = c.Height();
        const bool small = w < 2000;
        // The small page gets 12 by 12 cells and the larger one 15 by 15, with the cell side
        // reduced as well so that the clues still fit below the grid.
        const int size = small ? 12 : 15, cellSide = small ? 62 : 80;
        page.AddObject(Bar(CRect(0, 0, w, 60), colour));
        page.AddObject(Line(w / 12, 90, w - 400, title, small ? 18 : 24, colour, true, 0));
        page.AddObject(Clip(CRect(w - 330, 70, w - 100, 300), clipart));
        auto* model = new CCrosswordModel;
        model->SetRows(size);
        model->SetColumns(size);
        int count = 0;
        // The counter is reached only on a small page, because the first half of the condition
        // settles the others. It is increased after the comparison, so counts 0 to 17 pass and
        // exactly 18 words go in.
        for (const auto& e : entries)
            if (!small || count++ < 18) model->AddItem(e.first, e.second);
        int index = -1;
        // Generate reports success and writes the number of the chosen grid into index, which must
        // then be made current. The words and the grid size have to be set before it runs.
        if (!model->Generate(index)) Fail(std::string("crossword not generated: ") + title);
        model->SetCurrentGridIndex(index);
        model->GetTextCellBackground()->SetType(0);
        model->GetTextCellBackground()->SetColor(kWhite);
        model->GetLockedCellBackground()->SetType(0);
        model->GetLockedCellBackground()->SetColor(colour);
        // The pen getters return the model's own pens, so assigning to them changes the model.
        // PS_NULL further down means that the clues get no border at all.
        model->GetHintsBorderPen() = LOGPEN{PS_SOLID, {3, 0}, colour};
        model->SetHintsTextColor(RGB(127, 140, 141));
        model->GetDefsBackground()->SetType(0);
        model->GetDefsBackground()->SetColor(RGB(248, 249, 250));
        model->GetDefsBorderPen() = LOGPEN{PS_NULL, {1, 0}, 0};
        model->SetDefsHAlign(0);
        model->SetDefsTextColor(kInk);
        // The square is one cell larger than the grid on both sides. On a large page that is 16 *
        // 80 = 1280, so with w = 2100 it starts at 410 and ends at 330 + 1280 = 1610. A small page
        // has 13 * 62 = 806.
        const int side = (size + 1) * cellSide, left = (w - side) / 2, top = 330;
        auto* crosswords = new CDrawCrosswords(CRect(left, top, left + side, top + side));
        page.AddObject(crosswords);
        // The order from here on is fixed: the model is attached, LayOutCrossword fetches it and
        // makes the tables, and only then are there tables to add to the page.
        crosswords->SetModel(model, false);
        LayOutCrossword(*crosswords, small ? 24 : 28, w, h);
        page.AddObject(crosswords->GetHintsTable());
        page.AddObject(crosswords->GetDefsTable());
        // Said last, when both tables really are objects of the page.
        crosswords->SetTablesOnPage(true);
    };
}

// ---- Playlists and folder lists ----------------------------------------------------------------

PageFill TrackSheet(Theme t, const char* title, const char* subtitle, const std::vector<Song>& songs, int type)
{
    // Copies everything but the songs, which are held by reference; the callers pass the lists at
    // namespace scope.
    return [=, &songs](CXmlPage& page, int, const Category& c) {
        const int w = c.Width(), h = c.Height();
        // A height over 2500 means a full sheet, which gets larger type and a higher title bar.
        // The list starts 100 units below the bar on a large page and 60 below it on a small one.
        const bool large = h > 2500;
        page.AddObject(Bar(CRect(0, 0, w, large ? 300 : 160), t.main));
        page.AddObject(Clip(CRect(w - (large ? 360 : 200), 20, w - 60, large ? 280 : 140), t.clipart));
        page.AddObject(Tracks(CRect(80, large ? 400 : 220, w - 80, h - 120), title, subtitle, songs, type, large ? 14 : 10,
                              kInk, kWhite));
        page.AddObject(Bar(CRect(0, h - 50, w, h), t.accent));
    };
}

// Takes the function that makes the tree and not a tree. It is called each time a page is filled,
// so two pages from one design do not share a root.
PageFill FolderSheet(Theme t, const char* title, CFolderObject* (*tree)())
{
    return [=](CXmlPage& page, int, const Category& c) {
        const int w = c.Width(), h = c.Height();
        const bool large = h > 2500;
        page.AddObject(Bar(CRect(0, 0, 40, h), t.main));
        page.AddObject(Line(120, large ? 120 : 60, w - (large ? 500 : 320), title, large ? 22 : 16, t.main, true, 0));
        page.AddObject(Clip(CRect(w - (large ? 420 : 260), 40, w - 80, large ? 380 : 220), t.clipart));
        // The box has room for twelve rows: 1200 units at 100 each on a large page, 840 at 70 on a
        // small one. The sample trees have eight or nine entries. From a top of 260 the small box
        // ends at 1100.
        const int top = large ? 500 : 260, row = large ? 100 : 70;
        page.AddObject(Folders(CRect(120, top, w - 100, top + 12 * row), tree(), large ? 12 : 8));
    };
}

// ---- Stationery ------------------------------------------------------------------------------

PageFill LetterSheet(Theme t, int look)
{
    return [=](CXmlPage& page, int, const Category& c) {
        const int w = c.Width(), h = c.Height();
        // All the letter's parts hang on these two edges, a margin of 25 mm on the left and 20 mm
        // on the right.
        const int left = 250, right = w - 200;
        if (look == 0) { // private: the name in a serif face, a flower in the corner
            // First name and surname are two fields, one below the other, each 100 units high, and
            // end 90 units above the line. They stop 400 units short of the right edge to leave
            // the corner to the clipart, which is 330 wide.
            page.AddObject(FieldLine(left, 150, right - 400, kFirstName, 20, true));
            page.AddObject(FieldLine(left, 290, right - 400, kSurname, 20, true));
            page.AddObject(Clip(CRect(right - 330, 100, right, 430), t.clipart));
            page.AddObject(Bar(CRect(left, 480, right, 486), t.main));
        } else { // business or club: a bar with the company or club and its slogan
            // Look 0 is the private letter and any other value takes this one. Both heads end by
            // 486, so the address part below, from 560 on, is common to both.
            page.AddObject(Bar(CRect(0, 0, w, 380), t.main));
            page.AddObject(FieldLine(left, 90, right - 350, kCompany, 22, true));
            page.AddObject(FieldLine(left, 250, right - 350, kSlogan, 11));
            page.AddObject(Clip(CRect(right - 280, 60, right, 340), t.clipart));
        }
        // The sender line above the window of a DIN envelope and the address field.
        page.AddObject(FieldLine(left, 560, left + 400, kBusinessStreet, 7));
        // The sender line is made of two fields side by side that share the edge left + 400;
        // widening the street means moving the town by the same amount.
        page.AddObject(FieldLine(left + 400, 560, left + 850, kBusinessZipCity, 7));
        page.AddObject(FieldLine(w - 700, 650, right, kCity, 10));
        page.AddObject(Line(left, 1030, right, "Betreff", 11, t.main, true, 0));
        // The footer with the sender's address, telephone and mail.
        page.AddObject(Bar(CRect(left, h - 300, right, h - 296), t.main));
        // The footer has two columns, the address on the left and telephone and mail on the right,
        // placed from the foot of the page. The columns are 40 units apart, and the last row ends
        // at h - 165.
        page.AddObject(FieldLine(left, h - 260, left + 560, kBusinessStreet, 7));
        page.AddObject(FieldLine(left + 600, h - 260, left + 1100, kBusinessPhone, 7));
        page.AddObject(FieldLine(left, h - 200, left + 560, kBusinessZipCity, 7));
        page.AddObject(FieldLine(left + 600, h - 200, right, kBusinessMail, 7));
    };
}

PageFill Certificate(Theme t, const char* title, const char* reason, const char* frame)
{
    return [=](CXmlPage& page, int, const Category& c) {
        const int w = c.Width(), h = c.Height();
        BorderFrame(page, frame);
        // Heights run from the top with fixed numbers: title to 460, clipart from 560 to 960,
        // "verliehen an" to 1114. The space up to the line at 1260 is left for the winner's name.
        page.AddObject(Line(300, 220, w - 300, title, 40, t.main, true, 1, "DejaVu Serif"));
        page.AddObject(Clip(CRect(w / 2 - 200, 560, w / 2 + 200, 960), t.clipart));
        page.AddObject(Line(300, 1030, w - 300, "verliehen an", 14, kInk));
        page.AddObject(Bar(CRect(w / 4, 1260, w * 3 / 4, 1264), t.accent));
        page.AddObject(Line(300, 1300, w - 300, reason, 14, kInk, false, 1, "DejaVu Serif"));
        // Date and signature lines are each 700 long, one from the left edge and one from the
        // right. They would meet on a page 2200 wide, so this design needs a landscape sheet: at
        // 2970 they run from 400 to 1100 and from 1870 to 2570.
        page.AddObject(Bar(CRect(400, h - 400, 1100, h - 396), kInk));
        page.AddObject(Line(400, h - 370, 1100, "Datum", 9, kGrey));
        page.AddObject(Bar(CRect(w - 1100, h - 400, w - 400, h - 396), kInk));
        page.AddObject(Line(w - 1100, h - 370, w - 400, "Unterschrift", 9, kGrey));
    };
}

PageFill Envelope(Theme t)
{
    return [=](CXmlPage& page, int, const Category& c) {
        const int w = c.Width(), h = c.Height();
        // Sender and picture stand at fixed places at the upper left, while the stamp box is
        // placed from the right edge. The sender's rows end at 1000, so the envelope must be wider
        // than 1350 to keep the stamp clear of them.
        page.AddObject(Clip(CRect(100, 100, 300, 300), t.clipart));
        page.AddObject(FieldLine(340, 110, 1000, kCompany, 9, true));
        page.AddObject(FieldLine(340, 170, 1000, kBusinessStreet, 8));
        page.AddObject(FieldLine(340, 220, 1000, kBusinessZipCity, 8));
        page.AddObject(Shape(CRect(w - 350, 100, w - 100, 400), 0, kWhite, t.main));
        page.AddObject(Line(w - 350, 220, w - 100, "Marke", 9, t.main));
        // The recipient's lines: a participant of serial printing.
        page.AddObject(Field(CRect(1100, 560, w - 200, 640), 58, 12, true));
        // The recipient's three rows are 80 high and 100 apart, and their ids belong to the
        // participant and not to the sender. They call Field directly, since FieldLine would make
        // a 12 point box just 60 units high.
        page.AddObject(Field(CRect(1100, 660, w - 200, 740), 50, 12));
        page.AddObject(Field(CRect(1100, 760, w - 200, 840), 59, 12));
        page.AddObject(Bar(CRect(0, h - 40, w, h), t.main));
    };
}

PageFill RoseLetter()
{
    // Takes no parameters, so there is nothing to capture; the colours are written out here and no
    // theme is used. The category is passed on because the design paper needs its format.
    return [](CXmlPage& page, int, const Category& c) {
        const int w = c.Width();
        DesignPaperBackground(page, "briefpapier_101.jpg", c);
        page.AddObject(Shape(CRect(200, 200, w - 200, 500), 1, kWhite, RGB(217, 140, 179)));
        page.AddObject(Line(250, 270, w - 250, "Liebe Grüße", 28, RGB(120, 20, 60), true, 1, "DejaVu Serif"));
        page.AddObject(FieldLine(w / 2, 600, w - 250, kFirstName, 14, true));
    };
}

// A design paper with its picture and texts only: the paper shows around them.
PageFill OnPaper(const char* paper, Theme t, const char* title, const char* subtitle, bool round)
{
    return [=](CXmlPage& page, int, const Category& c) {
        const int w = c.Width(), h = c.Height();
        DesignPaperBackground(page, paper, c);
        if (round) {
            // Title and subtitle share one rectangle as in DiscLabel, the title round the top and
            // the subtitle round the foot. This branch is for discs and ends here, so the panel
            // below is not drawn.
            page.AddObject(Round(CRect(w / 30, h / 30, w - w / 30, h - h / 30), title, 20, t.main, true));
            page.AddObject(Round(CRect(w / 30, h / 30, w - w / 30, h - h / 30), subtitle, 11, t.main));
            page.AddObject(Clip(CRect(w / 2 - w / 9, h / 2 - h / 3, w / 2 + w / 9, h / 2 - h / 3 + 2 * w / 9), t.clipart));
            return;
        }
        // The picture is a third of the shorter side. On a card 850 by 550 that is 183, the white
        // panel runs from 144 to 406 and the texts start at 85 + 183 + 80 = 348. The panel keeps
        // the texts readable whatever the paper shows.
        const int s = std::min(w, h) / 3;
        page.AddObject(Shape(CRect(w / 10, h / 2 - s / 2 - 40, w * 9 / 10, h / 2 + s / 2 + 40), 1, kWhite, t.main));
        page.AddObject(Clip(CRect(w / 10 + 40, h / 2 - s / 2, w / 10 + 40 + s, h / 2 + s / 2), t.clipart));
        // Pages over 1000 high get the larger sizes. On a card 550 high the title at 12 points
        // runs from 214 to 286 and the subtitle starts at 293, so a larger small size would make
        // the two boxes overlap.
        page.AddObject(Line(w / 10 + s + 80, h / 2 - s / 3, w * 9 / 10 - 40, title, h > 1000 ? 22 : 12, t.main, true, 0));
        page.AddObject(Line(w / 10 + s + 80, h / 2 + s / 10, w * 9 / 10 - 40, subtitle, h > 1000 ? 12 : 8, kInk, false, 0));
    };
}

// ---- The themes -----------------------------------------------------------------------------

const Theme kChristmas{RGB(170, 30, 40), RGB(39, 120, 60), RGB(252, 243, 230), "christmas_tree_mo_01.png", "nacht.jpg"};
// Themes are copied into the designs when the list is built. The file names are not checked at
// that point; a misspelt one shows up when a page that uses it is filled.
const Theme kSnow{RGB(30, 80, 150), RGB(170, 30, 40), RGB(235, 243, 252), "snowman_01.png", "berge.jpg"};
const Theme kWreath{RGB(39, 120, 60), RGB(190, 150, 40), RGB(245, 250, 240), "evergreen_wreath_with_large_holly_01.png",
                    "nacht.jpg"};
const Theme kBirthday{RGB(192, 57, 43), RGB(241, 196, 15), RGB(253, 237, 236), "red_flower_01.png", "wiese.jpg"};
const Theme kTulips{RGB(211, 84, 0), RGB(39, 120, 60), RGB(254, 245, 231), "tulips_ganson.png", "wiese.jpg"};
const Theme kCake{RGB(155, 89, 182), RGB(241, 196, 15), RGB(246, 238, 250), "pie_cherry.png", "sonnenuntergang.jpg"};
const Theme kInvitation{RGB(31, 78, 121), RGB(201, 162, 39), RGB(235, 245, 251), "wine_glass_christian_h._.png", "see.jpg"};
const Theme kGardenParty{RGB(39, 120, 60), RGB(241, 196, 15), RGB(240, 250, 235), "sun_flower_ganson.png", "wiese.jpg"};
const Theme kWedding{RGB(150, 100, 60), RGB(201, 162, 39), RGB(253, 248, 240), "arrow-heart_benji_park_01.png", "see.jpg"};
const Theme kThanks{RGB(200, 90, 40), RGB(240, 180, 60), RGB(254, 246, 235), "sun_flower_ganson.png", "wiese.jpg"};
const Theme kParty{RGB(142, 68, 173), RGB(241, 196, 15), RGB(248, 240, 252), "balloon-black-aj.png", "sonnenuntergang.jpg"};
const Theme kClassic{RGB(44, 62, 80), RGB(149, 165, 166), RGB(244, 246, 247), "pen_01.png", "berge.jpg"};
const Theme kModern{RGB(22, 160, 133), RGB(241, 196, 15), RGB(232, 248, 245), "globe.png", "see.jpg"};
const Theme kCraft{RGB(120, 72, 40), RGB(230, 126, 34), RGB(250, 240, 230), "blacksmith_hammer_ganson.png", "wueste.jpg"};
// The accent is white. The looks that use this theme do not draw the accent colour, but one that
// does, such as YearCalendar or look 2 of BusinessLook, would put white on the page.
const Theme kClub{RGB(39, 174, 96), RGB(255, 255, 255), RGB(233, 247, 239), "flaming_soccer_ball_01.png", "wiese.jpg"};
const Theme kGarden{RGB(39, 120, 60), RGB(211, 84, 0), RGB(240, 250, 235), "strawberry.png", "wiese.jpg"};
const Theme kApple{RGB(192, 57, 43), RGB(39, 120, 60), RGB(253, 237, 236), "apple_bitten_dan_gerhard_01.png", "wiese.jpg"};
const Theme kHoney{RGB(183, 121, 31), RGB(241, 196, 15), RGB(254, 249, 231), "bee.png", "wueste.jpg"};
const Theme kCheese{RGB(160, 120, 20), RGB(230, 126, 34), RGB(254, 249, 231), "cheese_01.png", "berge.jpg"};
const Theme kOffice{RGB(41, 128, 185), RGB(52, 73, 94), RGB(235, 245, 251), "folder1.png", "berge.jpg"};
const Theme kMusic{RGB(41, 50, 120), RGB(231, 76, 60), RGB(236, 238, 250), "bass_guitar_a.j._ashton_.png", "nacht.jpg"};
const Theme kNotes{RGB(194, 24, 91), RGB(241, 196, 15), RGB(252, 235, 243), "funny_music_note_01.png", "sonnenuntergang.jpg"};
const Theme kHoliday{RGB(0, 121, 107), RGB(243, 156, 18), RGB(224, 242, 241), "boat_jarno_vasamaa1.png", "sonnenuntergang.jpg"};
const Theme kTrip{RGB(211, 84, 0), RGB(41, 128, 185), RGB(253, 242, 233), "little_tan_suitcase_jona_.png", "berge.jpg"};
const Theme kPhotos{RGB(93, 64, 55), RGB(243, 156, 18), RGB(246, 240, 235), "digital-camera_aj_ashton_01.png", "see.jpg"};
// Shares its clipart with kOffice, so replacing that file changes the designs of both themes.
const Theme kData{RGB(52, 73, 94), RGB(26, 188, 156), RGB(236, 240, 241), "folder1.png", "nacht.jpg"};
const Theme kFilm{RGB(30, 30, 30), RGB(231, 76, 60), RGB(240, 240, 240), "digital-camera_aj_ashton_01.png", "nacht.jpg"};
const Theme kFamily{RGB(192, 57, 43), RGB(243, 156, 18), RGB(253, 242, 233), "ppls.png", "wiese.jpg"};
const Theme kNature{RGB(39, 120, 60), RGB(243, 156, 18), RGB(240, 250, 235), "owl_on_branch_ganson.png", "berge.jpg"};
const Theme kSea{RGB(31, 78, 121), RGB(93, 173, 226), RGB(235, 245, 251), "dolphin.png", "see.jpg"};
const Theme kSport{RGB(192, 57, 43), RGB(241, 196, 15), RGB(253, 237, 236), "flaming_soccer_ball_01.png", "wiese.jpg"};
const Theme kSchool{RGB(41, 128, 185), RGB(241, 196, 15), RGB(235, 245, 251), "pencil_jonathan_dietrich_01.png", "berge.jpg"};
const Theme kHonour{RGB(125, 102, 8), RGB(201, 162, 39), RGB(254, 249, 231), "bejewelled_crown_with_t_01.png", "berge.jpg"};
const Theme kHome{RGB(192, 57, 43), RGB(243, 156, 18), RGB(253, 237, 236), "home0.png", "wiese.jpg"};
const Theme kRoses{RGB(120, 20, 60), RGB(217, 140, 179), RGB(253, 242, 248), "red_flower_01.png", "wiese.jpg"};

} // namespace

// Gives out the one list of designs by reference. Each row names the product, the kind of paper,
// the category number, the album with its folder and a further text, and then the templates with
// the function that fills their pages. Nothing is drawn here: missing pictures, clues that do not
// fit and the like are found when a fill function runs.
const std::vector<Design>& CatalogueDesigns()
{
    // Built once, on the first call. Call it after static initialisation, since it copies the
    // themes and refers to the word and song lists of this file. An album may have several rows,
    // one for each category number it serves, with the same title and folder in each. In the "dp"
    // rows the paper's file name repeats product and number, as in "cdcover", "101" and
    // "cdcover_101.jpg", so change them together.
    static const std::vector<Design> kDesigns = {
        // Greeting cards: families of a front and an inside in variants.
        {"grusskarten", "blanko", "1", "Geburtstag", "\\geburtstag", "Alles Gute zum Geburtstag",
         {{"Geburtstagsblumen", FoldedCard(kBirthday, "Alles Gute!", "Viel Glück im neuen Lebensjahr!", 0)},
          {"Tulpengruß", FoldedCard(kTulips, "Zum Geburtstag", "Die besten Wünsche für dich!", 2)},
          {"Geburtstagsherz", FoldedCard(kCake, "Happy Birthday", "Heute ist dein Tag!", 1)}}},
        {"grusskarten", "blanko", "1", "Einladungen", "\\einladung", "",
         {{"Einladung zum Fest", FoldedCard(kInvitation, "Einladung", "Wir freuen uns auf dich!", 2)},
          {"Einladung zum Gartenfest", FoldedCard(kGardenParty, "Gartenfest", "Feiere mit uns im Grünen!", 1)}}},
        {"grusskarten", "blanko", "1", "Weihnachten", "\\weihnachten", "Frohe Weihnachten",
         {{"Weihnachtsbaum", FoldedCard(kChristmas, "Frohe Weihnachten", "Besinnliche Feiertage und ein gutes neues Jahr!", 0)},
          {"Schneemann", FoldedCard(kSnow, "Frohe Weihnachten", "Eine fröhliche Winterzeit wünschen wir dir!", 0)},
          {"Winternacht", FoldedCard(kWreath, "Frohe Weihnachten", "Friede, Freude und Gesundheit im neuen Jahr!", 2)}}},
        {"grusskarten", "blanko", "1", "Hochzeit", "\\hochzeit", "Ja, wir heiraten",
         {{"Herz am See", FoldedCard(kWedding, "Zur Hochzeit", "Alles Liebe für euren gemeinsamen Weg!", 1)},
          {"Goldrahmen", FoldedCard(kWedding, "Zur Hochzeit", "Viel Glück und Liebe für eure Zukunft!", 2)}}},
        {"grusskarten", "blanko", "2", "Danke", "\\danke", "Dankeschön",
         {{"Sonnenblume", FoldedCard(kThanks, "Danke!", "Von Herzen vielen Dank für alles!", 0)},
          {"Blumenwiese", FoldedCard(kThanks, "Vielen Dank", "Du hast uns eine große Freude gemacht.", 1)}}},
        {"grusskarten", "blanko", "2", "Einladung", "\\einladung", "",
         {{"Einladung zur Party", FoldedCard(kParty, "Einladung zur Party", "Wir feiern – und du bist dabei!", 0)}}},
        {"grusskarten", "blanko", "3", "Urlaubsgrüße", "\\urlaub", "",
         {{"Gruß vom Meer", PostCard("sonnenuntergang.jpg", "Grüße vom Meer", RGB(31, 78, 121))},
          {"Gruß aus den Bergen", PostCard("berge.jpg", "Grüße aus den Bergen", RGB(39, 120, 60))}}},

        // Business cards with the sender's fields.
        {"visitenkarten", "blanko", "1", "Klassisch", "\\klassisch", "",
         {{"Klassisch mit Linie", BusinessLook(kClassic, 0)}, {"Klassisch in Blau", BusinessLook(kOffice, 0)}}},
        {"visitenkarten", "blanko", "1", "Modern", "\\modern", "",
         {{"Modern mit Farbfläche", BusinessLook(kModern, 1)}, {"Modern in Violett", BusinessLook(kParty, 1)}}},
        {"visitenkarten", "blanko", "3", "Modern", "\\modern", "", {{"Modern hochkant", BusinessLook(kModern, 1)}}},
        {"visitenkarten", "blanko", "1", "Handwerk", "\\handwerk", "",
         {{"Schmiede", BusinessLook(kCraft, 2)}, {"Garten und Landschaft", BusinessLook(kGarden, 2)}}},
        {"visitenkarten", "blanko", "2", "Verein", "\\verein", "",
         {{"Sportverein beidseitig", BusinessLook(kClub, 1)}, {"Musikverein beidseitig", BusinessLook(kMusic, 0)}}},
        {"visitenkarten", "dp", "101", "Marmor", "\\marmor", "",
         {{"Marmor mit Füller", OnPaper("visitenkarten_101.jpg", kClassic, "Erika Mustermann", "Schreibbüro", false)}}},

        // Labels.
        {"etiketten", "blanko", "2", "Adressen", "\\adressen", "",
         {{"Absender mit Brief", SenderLabel(kOffice)}, {"Absender mit Haus", SenderLabel(kHome)}}},
        {"etiketten", "blanko", "5", "Vorrat", "\\vorrat2", "",
         {{"Erdbeermarmelade", JarLabel(kGarden, "Erdbeermarmelade", "Sommer 2026")},
          {"Apfelgelee", JarLabel(kApple, "Apfelgelee", "Herbst 2026")}}},
        {"etiketten", "blanko", "6", "Vorrat", "\\vorrat2", "",
         {{"Honig", JarLabel(kHoney, "Blütenhonig", "aus eigener Imkerei")}}},
        {"etiketten", "blanko", "3", "Ordnerrücken", "\\ordner", "",
         {{"Ordner Steuern", FolderSpine(kOffice, "Steuern", "Belege 2026")},
          {"Ordner Versicherungen", FolderSpine(kData, "Versicherungen", "Verträge")},
          {"Ordner Rezepte", FolderSpine(kCheese, "Rezepte", "Kochen und Backen")}}},
        {"etiketten", "blanko", "4", "Namensschilder", "\\namen", "",
         {{"Namensschild Fest", NameBadge(kParty)}, {"Namensschild Verein", NameBadge(kClub)}}},

        // CD covers.
        {"cdcover", "blanko", "2", "Musik", "\\musik", "",
         {{"Konzert", CdFront(kMusic, "Live im Konzert", "Die schönsten Aufnahmen", 0)},
          {"Party-Mix", CdFront(kNotes, "Party-Mix", "Die Hits des Sommers", 0)}}},
        {"cdcover", "blanko", "1", "Musik", "\\musik", "", {{"Inlay Party-Mix", CdInlay(kNotes, "Party-Mix 2026", 0)}}},
        {"cdcover", "blanko", "2", "Urlaub", "\\urlaub", "",
         {{"Sonnenuntergang", CdFront(kHoliday, "Urlaub am Meer", "Sommer 2026", 1)}}},
        {"cdcover", "blanko", "1", "Urlaub", "\\urlaub", "", {{"Inlay Reisefotos", CdInlay(kTrip, "Unsere Reise", 1)}}},
        {"cdcover", "blanko", "3", "Fotos", "\\fotos", "",
         {{"Fotocollage mit Titelliste", CdFront(kPhotos, "Familienfotos", "Unser Jahr 2026", 2)},
          {"Bergfoto mit Titelliste", CdFront(kTrip, "Wanderung", "In den Alpen", 1)}}},
        {"cdcover", "blanko", "2", "Daten", "\\daten", "",
         {{"Datensicherung", CdFront(kData, "Datensicherung", "Dokumente und Bilder", 0)}}},
        {"cdcover", "blanko", "1", "Daten", "\\daten", "", {{"Inlay Sicherung", CdInlay(kData, "Inhalt der Sicherung", 2)}}},
        {"cdcover", "dp", "101", "Sterne", "\\sterne", "",
         {{"Sternstunden", OnPaper("cdcover_101.jpg", kMusic, "Sternstunden", "Musik für klare Nächte", false)}}},

        // CD booklets.
        {"cdbooklets", "blanko", "1", "Musik", "\\musik", "",
         {{"Klassik-Booklet", Booklet(kClassic, "Klassik zum Träumen", "Große Komponisten", 0)},
          {"Konzert-Booklet", Booklet(kMusic, "Live im Konzert", "Die schönsten Aufnahmen", 0)}}},
        {"cdbooklets", "blanko", "2", "Urlaub", "\\urlaub", "",
         {{"Reisetagebuch", Booklet(kHoliday, "Urlaub am Meer", "Sommer 2026", 1)},
          {"Bergtour", Booklet(kTrip, "Bergtour", "Unterwegs in den Alpen", 1)}}},
        {"cdbooklets", "blanko", "1", "Fotos", "\\fotos", "",
         {{"Fotocollage", Booklet(kPhotos, "Familienfotos", "Unser Jahr 2026", 2)}}},
        {"cdbooklets", "blanko", "2", "Fotos", "\\fotos", "",
         {{"Fotoalbum aufgeklappt", Booklet(kFamily, "Familienalbum", "Schöne Momente", 2)}}},
        {"cdbooklets", "blanko", "1", "Daten", "\\daten", "",
         {{"Dokumentensicherung", Booklet(kData, "Datensicherung", "Dokumente 2026", 3)}}},
        {"cdbooklets", "blanko", "2", "Daten", "\\daten", "",
         {{"Archiv aufgeklappt", Booklet(kOffice, "Archiv", "Alle Unterlagen", 3)}}},

        // CD labels: round texts on the ring.
        {"cdlabels", "blanko", "1", "Musik", "\\musik2", "",
         {{"Notenring", DiscLabel(kNotes, "Meine Lieblingslieder", "Sommer 2026", 0)},
          {"Gitarrenring", DiscLabel(kMusic, "Live im Konzert", "Die schönsten Aufnahmen", 0)}}},
        {"cdlabels", "blanko", "1", "Urlaub", "\\urlaub", "",
         {{"Urlaub am Meer", DiscLabel(kHoliday, "Urlaub am Meer", "Sommer 2026", 1)},
          {"Unterwegs", DiscLabel(kTrip, "Unsere Reise", "Fotos und Filme", 0)}}},
        {"cdlabels", "blanko", "2", "Fotos", "\\fotos", "",
         {{"Bergsee", DiscLabel(kPhotos, "Familienfotos", "Unser Jahr 2026", 1)}}},
        {"cdlabels", "blanko", "3", "Fotos", "\\fotos", "",
         {{"Mini-CD Fotos", DiscLabel(kSea, "Fotos vom Meer", "Sommer 2026", 0)}}},
        {"cdlabels", "blanko", "1", "Daten", "\\daten", "",
         {{"Datensicherung", DiscLabel(kData, "Datensicherung", "Dokumente und Bilder", 2)},
          {"Archiv", DiscLabel(kOffice, "Archiv", "Wichtige Unterlagen", 2)}}},
        {"cdlabels", "dp", "101", "Wellen", "\\wellen", "",
         {{"Meeresrauschen", OnPaper("cdlabels_101.jpg", kSea, "Meeresrauschen", "Musik zum Entspannen", true)}}},

        // Calendars: a year, a month and a week calendar in each album.
        {"kalender", "blanko", "1", "Natur", "\\natur", "",
         {{"Naturjahr 2027", YearCalendar(kNature, "Naturjahr 2027")},
          {"Bergmonat", MonthWithPhoto(kNature, 5, "Berge im Morgenlicht")},
          {"Naturwoche", WeekWithClipart(kNature, 20, "Meine Woche im Grünen")}}},
        {"kalender", "blanko", "1", "Familie", "\\familie", "",
         {{"Familienjahr 2027", YearCalendar(kFamily, "Familienjahr 2027")},
          {"Familienmonat", MonthWithPhoto(kFamily, 7, "Sommerwiese")},
          {"Familienwoche", WeekWithClipart(kFamily, 27, "Unsere Familienwoche")}}},
        {"kalender", "blanko", "1", "Meer", "\\meer", "",
         {{"Meeresjahr 2027", YearCalendar(kSea, "Meeresjahr 2027")},
          {"Meeresmonat", MonthWithPhoto(kSea, 8, "Sommer am Wasser")},
          {"Meereswoche", WeekWithClipart(kSea, 32, "Ferienwoche am Meer")}}},

        // Photo pages.
        {"fotoseiten", "blanko", "2", "Urlaub", "\\urlaub", "", {{"Drei Urlaubsfotos", PhotoPage(kHoliday, "Unser Sommerurlaub", 0)}}},
        {"fotoseiten", "blanko", "3", "Urlaub", "\\urlaub", "", {{"Urlaubsfotos 10 × 15", PhotoPage(kTrip, "Ferien 2026", 0)}}},
        {"fotoseiten", "blanko", "1", "Familie", "\\familie", "", {{"Herzensfotos", PhotoPage(kFamily, "Unsere Familie", 1)}}},
        {"fotoseiten", "blanko", "4", "Familie", "\\familie", "", {{"Herz und Stern 13 × 18", PhotoPage(kWedding, "Schöne Momente", 1)}}},
        {"fotoseiten", "blanko", "1", "Collagen", "\\collagen", "", {{"Sechs Fotos hoch", PhotoPage(kPhotos, "Ein Jahr in Bildern", 2)}}},
        {"fotoseiten", "blanko", "2", "Collagen", "\\collagen", "", {{"Sechs Fotos quer", PhotoPage(kSea, "Landschaften", 2)}}},
        {"fotoseiten", "blanko", "1", "Zum Ausmalen", "\\ausmalen", "",
         {{"Blume und Haus", ColouringPage("blume.bmp", "haus.bmp", "Male mich an!")}}},
        {"fotoseiten", "blanko", "2", "Zum Ausmalen", "\\ausmalen", "",
         {{"Fisch und Sonne", ColouringPage("fisch.bmp", "sonne.bmp", "Bunt und fröhlich")}}},

        // Crosswords, ready to solve.
        {"kreuzwortraetsel", "blanko", "1", "Natur und Tiere", "\\natur", "",
         {{"Rätsel Natur und Tiere", Crossword("Natur und Tiere", kNatureWords, RGB(39, 120, 60), "owl_on_branch_ganson.png")}}},
        {"kreuzwortraetsel", "blanko", "2", "Natur und Tiere", "\\natur", "",
         {{"Kleines Naturrätsel", Crossword("Natur und Tiere", kNatureWords, RGB(39, 120, 60), "butterfly_from_star_thom_01.png")}}},
        {"kreuzwortraetsel", "blanko", "1", "Essen und Trinken", "\\essen", "",
         {{"Rätsel Küche", Crossword("Essen und Trinken", kFoodWords, RGB(192, 57, 43), "bread_01.png")}}},
        {"kreuzwortraetsel", "blanko", "2", "Essen und Trinken", "\\essen", "",
         {{"Kleines Küchenrätsel", Crossword("Essen und Trinken", kFoodWords, RGB(192, 57, 43), "tazza_di_caffe_architett_01.png")}}},
        {"kreuzwortraetsel", "blanko", "1", "Reisen", "\\reisen", "",
         {{"Rätsel Reisen", Crossword("Reisen und Orte", kTravelWords, RGB(41, 128, 185), "little_tan_suitcase_jona_.png")}}},
        {"kreuzwortraetsel", "blanko", "2", "Reisen", "\\reisen", "",
         {{"Kleines Reiserätsel", Crossword("Reisen und Orte", kTravelWords, RGB(41, 128, 185), "airplane_nicu_buculei_01.png")}}},
        {"kreuzwortraetsel", "blanko", "2", "Rätsel", "\\raetsel", "",
         {{"Küchenrätsel für Kinder", Crossword("Rätselspaß", kFoodWords, RGB(142, 68, 173), "muffin2.png")}}},

        // Playlists.
        {"playlisten", "blanko", "3", "Titellisten", "\\titel", "",
         {{"Meine Lieblingslieder", TrackSheet(kNotes, "Meine Lieblingslieder", "Zum Mitsingen", kPartySongs, 1)}}},
        {"playlisten", "blanko", "1", "Party", "\\party", "",
         {{"Party-Inlay", TrackSheet(kParty, "Party-Mix 2026", "Die Hits des Sommers", kPartySongs, 1)}}},
        {"playlisten", "blanko", "3", "Party", "\\party", "",
         {{"Partyliste A4", TrackSheet(kParty, "Unsere Partyliste", "Für den Geburtstag", kPartySongs, 1)}}},
        {"playlisten", "blanko", "2", "Klassik", "\\klassik", "",
         {{"Klassik-Booklet", TrackSheet(kClassic, "Klassik zum Träumen", "Große Komponisten", kClassicSongs, 1)}}},
        {"playlisten", "blanko", "3", "Klassik", "\\klassik", "",
         {{"Konzertprogramm", TrackSheet(kMusic, "Konzertprogramm", "Frühjahrskonzert 2026", kClassicSongs, 1)}}},
        {"playlisten", "blanko", "1", "Reise", "\\reise", "",
         {{"Musik für die Fahrt", TrackSheet(kTrip, "Musik für die Fahrt", "Unterwegs in den Urlaub", kTravelSongs, 1)}}},
        {"playlisten", "blanko", "2", "Reise", "\\reise", "",
         {{"Reise-Booklet", TrackSheet(kHoliday, "Fernweh", "Lieder vom Reisen", kTravelSongs, 1)}}},

        // Folder lists.
        {"ordnerlisten", "blanko", "2", "Archive", "\\archiv", "",
         {{"Inlay Datensicherung", FolderSheet(kData, "Datensicherung", BackupTree)}}},
        {"ordnerlisten", "blanko", "1", "Fotos", "\\fotos", "",
         {{"Fotoordner A4", FolderSheet(kPhotos, "Unsere Fotos 2026", PhotoTree)}}},
        {"ordnerlisten", "blanko", "2", "Fotos", "\\fotos", "",
         {{"Foto-DVD-Inlay", FolderSheet(kHoliday, "Fotos 2026", PhotoTree)}}},
        {"ordnerlisten", "blanko", "1", "Musik", "\\musik", "",
         {{"Musiksammlung A4", FolderSheet(kMusic, "Meine Musiksammlung", MusicTree)}}},
        {"ordnerlisten", "blanko", "2", "Musik", "\\musik", "",
         {{"MP3-CD-Inlay", FolderSheet(kNotes, "MP3-Sammlung", MusicTree)}}},
        {"ordnerlisten", "blanko", "1", "Dokumente", "\\dokumente", "",
         {{"Aktenverzeichnis", FolderSheet(kOffice, "Unsere Unterlagen", PaperTree)}}},
        {"ordnerlisten", "blanko", "2", "Dokumente", "\\dokumente", "",
         {{"Dokumenten-Inlay", FolderSheet(kClassic, "Dokumente", PaperTree)}}},

        // DVD covers and inserts.
        {"dvdcover", "blanko", "1", "Filme", "\\filme", "", {{"Filmabend", DvdCover(kFilm, "Filmabend", "Unser Familienfilm", 0)}}},
        {"dvdcover", "blanko", "2", "Filme", "\\filme", "", {{"Kapitelliste", DvdInsert(kFilm, "Kapitel", 0)}}},
        {"dvdcover", "blanko", "1", "Urlaub", "\\urlaub", "",
         {{"Urlaubsfilm", DvdCover(kHoliday, "Urlaub am Meer", "Sommer 2026", 1)}}},
        {"dvdcover", "blanko", "2", "Urlaub", "\\urlaub", "", {{"Urlaubsfotos", DvdInsert(kHoliday, "Urlaub am Meer", 2)}}},
        {"dvdcover", "blanko", "1", "Familie", "\\familie", "",
         {{"Familienfest", DvdCover(kFamily, "Familienfest", "Geburtstag bei Oma", 1)}}},
        {"dvdcover", "blanko", "2", "Familie", "\\familie", "", {{"Familienbilder", DvdInsert(kFamily, "Familienbilder", 2)}}},
        {"dvdcover", "blanko", "1", "Daten", "\\daten", "",
         {{"Foto-Archiv", DvdCover(kData, "Foto-Archiv", "Alle Bilder 2026", 3)}}},
        {"dvdcover", "blanko", "2", "Daten", "\\daten", "", {{"Inhaltsverzeichnis", DvdInsert(kData, "Inhalt", 1)}}},

        // Letter paper, certificates and envelopes.
        {"briefpapier", "blanko", "1", "Briefbogen", "\\brief", "",
         {{"Privatbrief", LetterSheet(kRoses, 0)}, {"Geschäftsbrief", LetterSheet(kOffice, 1)},
          {"Vereinsbrief", LetterSheet(kClub, 1)}}},
        {"briefpapier", "blanko", "2", "Urkunden", "\\urkunden", "",
         {{"Siegerurkunde", Certificate(kSport, "Urkunde", "für den ersten Platz beim Sportfest", "sterne.png")},
          {"Schulurkunde", Certificate(kSchool, "Urkunde", "für hervorragende Leistungen im Schuljahr", "doppellinie.png")},
          {"Ehrenurkunde", Certificate(kHonour, "Ehrenurkunde", "für 25 Jahre treue Mitgliedschaft", "ecken.png")}}},
        {"briefpapier", "blanko", "3", "Umschläge", "\\umschlag", "", {{"Umschlag mit Absender", Envelope(kOffice)}}},
        {"briefpapier", "dp", "101", "Rosen", "\\rosen", "", {{"Rosenbrief", RoseLetter()}}},
    };
    // The reference stays valid until the program ends, so callers may keep pointers to the
    // entries.
    return kDesigns;
}

} // namespace tplpack
