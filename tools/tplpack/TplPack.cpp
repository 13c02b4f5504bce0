// Writes the template data of the default data set's project types from the type list: for each
// type the folder Templates/<key> with its two category files, the contour and shape metafiles
// of shaped products (discs with a centre hole, round and oval labels), template families and
// templates. Every category gets an album "Leer" with a blank family and a blank single
// template; a few categories get designed templates besides (see Designs). Templates are
// project files written by the program's own project, page and draw objects, with the preview
// of their first page that the project renders.
// Usage: orvik_tplpack TYPES_XML OUTPUT_DIR
#include "tables/DrawMonth.h"
#include "tables/DrawTable.h"
#include "tables/calendar/DrawWeek.h"
#include "tables/calendar/MonthInfo.h"
#include "tables/model/TableBackground.h"
#include "tables/model/TableCellObject.h"
#include "tables/model/TableModel.h"
#include "tables/calendar/TextFormat.h"
#include "tables/calendar/WeekInfo.h"
#include "core/PicturePluginManager.h"
#include "core/XmlHelpers.h"
#include "drawing/DrawPicture.h"
#include "drawing/DrawBackground.h"
#include "drawing/DrawRect.h"
#include "drawing/DrawRoundText.h"
#include "drawing/DrawText.h"
#include "drawing/TextInfo.h"
#include "drawing/DrawUserData.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/AppMain.h"
#include "platform/zip/ZipArchive.h"
#include "project/Category.h"
#include "project/PrjType.h"
#include "project/XmlPage.h"
#include "project/XmlProject.h"
#include "resources/AlbumZip.h"
#include "resources/DPBackground.h"
#include "resources/Picture.h"
#include "resources/PictureServices.h"
#include "specials/counter/CharCounter.h"
#include "specials/counter/DateCounter.h"
#include "specials/counter/DrawCounter.h"
#include "specials/counter/IntCounter.h"
#include "specials/crossword/CrosswordModel.h"
#include "specials/crossword/DrawCrosswords.h"
#include "tables/crossword/DrawCrosswordsTable.h"
#include "specials/folderlist/DrawFolderList.h"
#include "specials/folderlist/FolderObject.h"
#include "specials/playlist/CdTitleObject.h"
#include "specials/playlist/CdTrack.h"
#include "specials/playlist/DrawPlayList.h"
#include "resources/DataManager.h"
#include "app/FirstStart.h"
#include "platform/mfc/Profile.h"
#include "tools/tplpack/PackKit.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace tplpack {

int g_failures = 0;

void Fail(const std::string& what)
{
    std::fprintf(stderr, "orvik_tplpack: %s\n", what.c_str());
    ++g_failures;
}

CString Attr(IXMLElement* e, const char* name, const char* def = "")
{
    CString v = def;
    XmlGetStringAttribute(e, name, v);
    return v;
}

std::vector<XmlElementRef> Children(IXMLElement* e)
{
    std::vector<XmlElementRef> out;
    XmlForEachChild(e, [&](IXMLElement* c) { out.push_back(XmlElementRef::Share(c)); });
    return out;
}

XmlElementRef AddElement(IXMLDocument* doc, IXMLElement* parent, const char* tag)
{
    XmlElementRef e(XmlCreateElement(doc, XMLELEMTYPE_ELEMENT, tag));
    if (e) XmlAddChild(parent, e, -1);
    return e;
}

std::string SaveToString(IXMLDocument* doc)
{
    DWORD size = 0;
    HGLOBAL block = XmlSaveToMemory(doc, size);
    std::string out;
    if (block) {
        out.assign(static_cast<const char*>(GlobalLock(block)), size);
        GlobalUnlock(block);
        GlobalFree(block);
    }
    return out;
}

void WriteBytes(const fs::path& p, const std::string& bytes)
{
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

std::string Posix(CString s)
{
    s.Replace('\\', '/');
    return s.str();
}

// --- Enhanced metafiles of shaped products -------------------------------------------------

// An EMF in tenths of a millimetre (one logical unit each): an ellipse of the product's size,
// with an optional centre hole. The shape is filled black on white; the contour is its outline.
class EmfWriter
{
public:
    EmfWriter(int w, int h) : m_w(w), m_h(h) {}

    std::string Ellipses(int hole, bool filled)
    {
        enum : DWORD {
            kSetMapMode = 17,
            kCreatePen = 38,
            kCreateBrush = 39,
            kSelectObject = 37,
            kEllipse = 42,
            kDeleteObject = 40,
            kEof = 14
        };
        const DWORD kNullBrush = 0x80000005, kBlack = 0, kWhite = 0x00FFFFFF;
        Record(kSetMapMode, {1 /* MM_TEXT */});
        // Object 1 the pen, 2 the product's brush, 3 the hole's brush.
        Record(kCreatePen, {1, filled ? 5u /* PS_NULL */ : 0u, filled ? 0u : 8u, 0, kBlack});
        Record(kSelectObject, {1});
        if (filled) {
            Record(kCreateBrush, {2, 0 /* BS_SOLID */, kBlack, 0});
            Record(kSelectObject, {2});
        } else {
            Record(kSelectObject, {kNullBrush});
        }
        Record(kEllipse, {0, 0, DWORD(m_w), DWORD(m_h)});
        if (hole > 0) {
            int l = (m_w - hole) / 2, t = (m_h - hole) / 2;
            if (filled) {
                Record(kCreateBrush, {3, 0, kWhite, 0});
                Record(kSelectObject, {3});
            }
            Record(kEllipse, {DWORD(l), DWORD(t), DWORD(l + hole), DWORD(t + hole)});
        }
        Record(kEof, {0, 16, 20});
        return Header() + m_body;
    }

private:
    void Record(DWORD type, std::initializer_list<DWORD> params)
    {
        Put(m_body, type);
        Put(m_body, DWORD(8 + 4 * params.size()));
        for (DWORD p : params) Put(m_body, p);
        ++m_records;
    }

    static void Put(std::string& s, DWORD v)
    {
        for (int i = 0; i < 4; ++i) s.push_back(char((v >> (8 * i)) & 0xFF));
    }

    std::string Header() const
    {
        // EMR_HEADER of 88 bytes: bounds in device units, frame in hundredths of a millimetre,
        // a device of 1 unit per tenth of a millimetre.
        std::string h;
        const DWORD size = 88;
        Put(h, 1);
        Put(h, size);
        for (DWORD v : {0u, 0u, DWORD(m_w - 1), DWORD(m_h - 1)}) Put(h, v);
        for (DWORD v : {0u, 0u, DWORD(m_w * 10), DWORD(m_h * 10)}) Put(h, v);
        Put(h, 0x464D4520); // " EMF"
        Put(h, 0x00010000);
        Put(h, DWORD(size + m_body.size()));
        Put(h, DWORD(m_records + 1));
        Put(h, 4); // handles (the table's slot 0 and three objects), then a reserved word
        Put(h, 0); // no description
        Put(h, 0);
        Put(h, 0); // no palette
        for (DWORD v : {DWORD(m_w), DWORD(m_h), DWORD(m_w / 10), DWORD(m_h / 10)}) Put(h, v);
        return h;
    }

    int m_w, m_h;
    std::string m_body;
    DWORD m_records = 0;
};

// --- Templates -------------------------------------------------------------------------------

CDrawText* Text(const CRect& r, const char* text, int points, COLORREF colour, bool bold)
{
    auto* t = new CDrawText(r, text);
    t->SetFontFaceName("Arial");
    t->SetFontPointSize(CString(std::to_string(points).c_str()));
    t->SetBold(bold);
    t->SetTextColor(colour);
    t->SetHAlign(1);
    return t;
}

CDrawRect* Shape(const CRect& r, int shape, COLORREF fill, COLORREF line)
{
    auto* s = new CDrawRect(r);
    s->SetShape(shape);
    s->SetFilled(true);
    s->SetFillColor(fill);
    s->SetLineColor(line);
    return s;
}

CDrawUserData* Field(const CRect& r, int id, int points, bool bold)
{
    auto* f = new CDrawUserData(r, id);
    LOGFONT& lf = *f->GetLogFont();
    lf.lfHeight = -int(points * 254 / 72.0 + 0.5);
    lf.lfWeight = bold ? 700 : 400;
    return f;
}

// The photos of the staged data set, beside the type data the packer writes.
fs::path g_stagedPhotos;

PageFill BusinessCard()
{
    return [](CXmlPage& page, int, const Category& c) {
        int w = c.Width(), h = c.Height(), x = w / 12, right = w - w / 12;
        page.AddObject(Shape(CRect(0, 0, w, h / 7), 0, RGB(44, 62, 80), RGB(44, 62, 80)));
        page.AddObject(Field(CRect(x, h / 7 + 20, right, h / 7 + 90), kCompany, 11, true));
        page.AddObject(Field(CRect(x, h / 7 + 90, right, h / 7 + 140), kSlogan, 7));
        int y = h / 2 - 30;
        page.AddObject(Field(CRect(x, y, right, y + 60), kFirstNameSurname, 10, true));
        y += 65;
        // The address lines leave the lower right corner to a photo of the data set.
        const int photoLeft = w * 7 / 10;
        for (int id : {kBusinessStreet, kBusinessZipCity, kBusinessPhone, kBusinessMail}) {
            page.AddObject(Field(CRect(x, y, photoLeft - 15, y + 40), id, 7));
            y += 40;
        }
        // Read from the staged data set for the thumbnail; the template refers to it below the
        // photos' folder.
        const fs::path staged = g_stagedPhotos / "berge.jpg";
        auto* photo = new CPicture;
        if (fs::exists(staged))
            if (CPictureInfo* info = LoadPictureFile(staged.string().c_str(), 24)) photo->SetPictureInfo(info);
        photo->SetUrl("\\berge.jpg");
        photo->SetRelativePath(TRUE);
        const int photoBottom = h - h / 12, photoTop = photoBottom - (right - photoLeft) * 3 / 4; // the photo's 4:3
        auto* picture = new CDrawPicture(CRect(photoLeft, photoTop, right, photoBottom), photo);
        if (photo->HasPicture()) picture->LoadResources();
        page.AddObject(picture);
    };
}

// The front as the one-sided card; the back a bar and the sender's web and mail lines.
PageFill TwoSidedBusinessCard()
{
    return [](CXmlPage& page, int index, const Category& c) {
        if (index == 0) return BusinessCard()(page, index, c);
        int w = c.Width(), h = c.Height(), x = w / 12, right = w - w / 12;
        page.AddObject(Shape(CRect(0, h * 6 / 7, w, h), 0, RGB(44, 62, 80), RGB(44, 62, 80)));
        page.AddObject(Text(CRect(x, h / 4, right, h / 4 + 80), "Termine nach Vereinbarung", 9, RGB(44, 62, 80), true));
        page.AddObject(Field(CRect(x, h / 2, right, h / 2 + 50), kBusinessWeb, 7));
        page.AddObject(Field(CRect(x, h / 2 + 50, right, h / 2 + 100), kBusinessMail, 7));
    };
}

// An address label for serial printing: the participant's name, street, postcode and town beside
// a bar in the labels' colour, the name underlined, so that the label shows its design before an
// occasion has participants.
PageFill SerialAddressLabel()
{
    return [](CXmlPage& page, int, const Category& c) {
        const COLORREF teal = RGB(22, 160, 133);
        int w = c.Width(), h = c.Height(), x = w / 12 + 50, right = w - w / 12;
        page.AddObject(Shape(CRect(0, 0, w / 12, h), 0, teal, teal));
        page.AddObject(Field(CRect(x, h / 6, right, h / 6 + 70), 58, 10, true));
        page.AddObject(Shape(CRect(x, h / 6 + 76, right, h / 6 + 80), 0, teal, teal));
        page.AddObject(Field(CRect(x, h / 6 + 90, right, h / 6 + 150), 50, 9));
        page.AddObject(Field(CRect(x, h / 6 + 160, right, h / 6 + 220), 59, 9));
    };
}

PageFill DesignPaper()
{
    // The paper is printed already: only the texts go on it.
    return [](CXmlPage& page, int index, const Category& c) {
        int w = c.Width(), h = c.Height();
        const char* text = index == 0 ? "Herzlichen Glückwunsch" : "Wir wünschen dir einen wunderschönen Tag!";
        page.AddObject(Text(CRect(w / 8, h / 3, w * 7 / 8, h / 2), text, index == 0 ? 22 : 14, RGB(120, 20, 60), true));
    };
}

// A folded card on the rose design paper: the greeting runs round the top of the front, and the
// inside has a bar over its wish. Both pages lie on the category's design paper.
PageFill RoundGreetingOnDesignPaper()
{
    return [](CXmlPage& page, int index, const Category& c) {
        int w = c.Width(), h = c.Height();
        DesignPaperBackground(page, "grusskarten_101.jpg", c);
        if (index == 0) {
            auto* round =
                new CDrawRoundText(CRect(w / 8, h / 12, w * 7 / 8, h / 12 + w * 3 / 4), "Alles Gute zum Geburtstag");
            round->SetFontFaceName("Arial");
            round->SetFontPointSize("28");
            round->SetBold(true);
            round->SetTextColor(RGB(120, 20, 60));
            page.AddObject(round);
            page.AddObject(
                Text(CRect(w / 8, h * 3 / 4, w * 7 / 8, h * 3 / 4 + 120), "Für dich", 20, RGB(120, 20, 60), true));
        } else {
            page.AddObject(
                Shape(CRect(w / 10, h / 10, w * 9 / 10, h / 10 + 120), 0, RGB(120, 20, 60), RGB(120, 20, 60)));
            page.AddObject(Text(CRect(w / 10, h / 2, w * 9 / 10, h / 2 + 120), "Viel Glück im neuen Lebensjahr!", 14,
                                RGB(120, 20, 60)));
        }
    };
}

PageFill CdLabel()
{
    return [](CXmlPage& page, int, const Category& c) {
        int s = c.Width();
        page.AddObject(Shape(CRect(0, 0, s, s), 2, RGB(41, 128, 185), RGB(41, 128, 185)));
        page.AddObject(
            Text(CRect(s / 6, s / 8, s * 5 / 6, s / 8 + 110), "Meine Lieblingsmusik", 16, RGB(255, 255, 255), true));
        page.AddObject(Text(CRect(s / 5, s * 3 / 4, s * 4 / 5, s * 3 / 4 + 80), "Sommer 2026", 11, RGB(255, 255, 255)));
    };
}

PageFill RoundLabel()
{
    return [](CXmlPage& page, int, const Category& c) {
        int w = c.Width(), h = c.Height();
        page.AddObject(Shape(CRect(0, 0, w, h), 2, RGB(253, 235, 208), RGB(211, 84, 0)));
        page.AddObject(
            Text(CRect(w / 8, h * 2 / 5, w * 7 / 8, h * 3 / 5), "Erdbeer-Marmelade", 9, RGB(192, 57, 43), true));
    };
}

// A desk calendar page: a title and a week calendar of the region "Deutschland (bundesweit)"
// with a week-day header, red weekends and holidays, a grid and moon icons.
PageFill WeekCalendar()
{
    return [](CXmlPage& page, int, const Category& c) {
        int w = c.Width(), h = c.Height();
        page.AddObject(
            Text(CRect(w / 12, h / 12, w * 11 / 12, h / 12 + 120), "Meine Woche", 18, RGB(39, 174, 96), true));
        auto* week = new CDrawWeek(CRect(w / 12, h / 4, w * 11 / 12, h * 11 / 12), 1, 1);
        auto* info = new CWeekInfo;
        info->SetYear(2027);
        info->SetWeek(1);
        week->SetWeekInfo(info);
        week->SetStartWeekDay(1);
        week->SetHeaderWeekDays(2);
        week->SetWeekHeaderAlign(0);
        week->SetMoonPhasesDisplay(5);
        week->SetBorderLayout(3);
        week->SetBorderPen(LOGPEN{PS_SOLID, {3, 0}, RGB(120, 120, 120)});
        week->SetRegionId(1);
        week->SetRegionName("Deutschland (bundesweit)");
        for (int slot = 0; slot < CDrawWeek::kTextFormatCount; ++slot) {
            CTextFormat f = week->GetTextFormat(slot);
            f.font.lfHeight = -90;
            if (slot == CDrawWeek::kHeader) {
                f.font.lfWeight = 700;
                f.backColor = RGB(39, 174, 96);
                f.textColor = RGB(255, 255, 255);
            }
            if (slot == CDrawWeek::kWeekend || slot == CDrawWeek::kHoliday) f.font.lfWeight = 700;
            if (slot == CDrawWeek::kHoliday) f.backColor = RGB(253, 237, 236);
            week->SetTextFormat(slot, f);
        }
        week->BuildTable();
        page.AddObject(week);
    };
}

// --- Counters ---------------------------------------------------------------------------------

CDrawCounter* Counter(const CRect& r, const char* text, int pos, CCounterItem* item, int points, COLORREF colour)
{
    auto* counter = new CDrawCounter(r);
    counter->SetText(text);
    counter->SetCounterPos(pos);
    counter->SetCounterItem(item);
    counter->SetFontFaceName("Arial");
    counter->SetFontHeight(-int(points * 254 / 72.0 + 0.5));
    counter->SetBold(true);
    counter->GetTextInfo().SetFillColor(colour);
    counter->SetHAlign(1);
    return counter;
}

// A numbered ticket: each printed label carries the next number.
PageFill NumberedTicket()
{
    return [](CXmlPage& page, int, const Category& c) {
        int w = c.Width(), h = c.Height();
        page.AddObject(Shape(CRect(0, 0, w, h), 0, RGB(254, 249, 231), RGB(230, 126, 34)));
        page.AddObject(
            Text(CRect(w / 10, h / 8, w * 9 / 10, h / 8 + 110), "Eintrittskarte", 18, RGB(211, 84, 0), true));
        auto* number = new CIntCounter;
        page.AddObject(Counter(CRect(w / 10, h / 2, w * 9 / 10, h / 2 + 100), "Nr. ", 4, number, 16, RGB(44, 62, 80)));
    };
}

// A page for a series of sheets: the sheet's letter at the top and the date, a day per sheet.
PageFill LetteredDatedPage()
{
    return [](CXmlPage& page, int, const Category& c) {
        int w = c.Width(), h = c.Height();
        auto* letter = new CCharCounter;
        letter->SetFormatType(0);
        page.AddObject(
            Counter(CRect(w / 10, h / 20, w * 9 / 10, h / 20 + 120), "Blatt ", 6, letter, 20, RGB(41, 128, 185)));
        auto* date = new CDateCounter;
        date->SetStartDate(COleDateTime(2027, 1, 1, 0, 0, 0));
        date->Reset();
        date->SetFormatType(1);
        auto* dated =
            Counter(CRect(w / 2, h / 20 + 160, w * 9 / 10, h / 20 + 240), "Datum: ", 7, date, 11, RGB(90, 90, 90));
        dated->SetHAlign(2);
        page.AddObject(dated);
    };
}

const std::vector<Design>& Designs()
{
    static const std::vector<Design> kDesigns = {
        {"grusskarten", "dp", "101", "Rosen", "\\rosen", "", {{"Glückwunsch auf Rosenpapier", DesignPaper()}}},
        {"grusskarten",
         "dp",
         "101",
         "Rundschrift",
         "\\rundschrift",
         "",
         {{"Rosengruß mit Rundschrift", RoundGreetingOnDesignPaper()}}},
        {"visitenkarten",
         "blanko",
         "1",
         "Geschäftlich",
         "\\geschaeftlich",
         "",
         {{"Visitenkarte mit Absender", BusinessCard()}}},
        {"visitenkarten",
         "blanko",
         "2",
         "Geschäftlich",
         "\\geschaeftlich",
         "",
         {{"Visitenkarte beidseitig", TwoSidedBusinessCard()}}},
        {"etiketten",
         "blanko",
         "1",
         "Seriendruck",
         "\\serie",
         "",
         {{"Adressetikett Seriendruck", SerialAddressLabel()}}},
        {"cdlabels", "blanko", "1", "Musik", "\\musik", "", {{"Lieblingsmusik", CdLabel()}}},
        {"etiketten", "blanko", "5", "Vorrat", "\\vorrat", "", {{"Marmeladenglas", RoundLabel()}}},
        {"etiketten", "blanko", "6", "Vorrat", "\\vorrat", "", {{"Marmeladenglas oval", RoundLabel()}}},
        {"kalender",
         "blanko",
         "3",
         "Wochenkalender",
         "\\woche",
         "",
         {{"Wochenkalender mit Mondphasen", WeekCalendar()}}},
        {"etiketten",
         "blanko",
         "4",
         "Nummeriert",
         "\\nummeriert",
         "",
         {{"Eintrittskarte nummeriert", NumberedTicket()}}},
        {"briefpapier",
         "blanko",
         "1",
         "Serienblätter",
         "\\serie",
         "",
         {{"Blatt mit Buchstabe und Datum", LetteredDatedPage()}}},
    };
    return kDesigns;
}

// ---- Month calendars and tables --------------------------------------------------------------

// Together the layouts of the month family below show every setting the month has, except a month
// without its heading: the heading is the page's title, and it follows the month shown.
CDrawMonth* Month(const CRect& r, int year, int month, const MonthLayout& l, int fontHeight)
{
    auto* m = new CDrawMonth(r, 1, 1);
    auto* info = new CMonthInfo;
    info->SetDate(COleDateTime(year, month, 1, 0, 0, 0));
    m->SetMonthInfo(info);
    m->SetOrientation(l.orientation);
    m->SetWeekSize(l.weekSize);
    m->SetHeaderMonth(l.headerMonth);
    m->SetHeaderWeekDays(l.headerWeekDays);
    m->SetWeekHeaderAlign(l.weekHeaderAlign);
    m->SetMoonPhasesDisplay(l.moon);
    m->SetBorderLayout(l.borders);
    m->SetBorderPen(LOGPEN{PS_SOLID, {2, 0}, RGB(120, 120, 120)});
    m->SetRegionId(1);
    m->SetRegionName("Deutschland (bundesweit)");
    for (int slot = 0; slot < CDrawMonth::kTextFormatCount; ++slot) {
        CTextFormat f = m->GetTextFormat(slot);
        f.font.lfHeight = -fontHeight;
        if (slot == CDrawMonth::kMonthHeader || slot == CDrawMonth::kWeekHeader) {
            f.font.lfWeight = 700;
            f.textColor = RGB(255, 255, 255);
            f.backColor = RGB(39, 174, 96);
        }
        if (slot == CDrawMonth::kHoliday) f.backColor = RGB(253, 237, 236);
        m->SetTextFormat(slot, f);
    }
    m->BuildTable();
    return m;
}

// Where a month page of the family puts its calendar on a page of w x h, and the calendar's text
// height (the week-day names may have one of their own).
struct MonthShape
{
    CRect (*place)(int w, int h);
    int fontHeight, weekDayFontHeight;
};

// A grid of weeks over most of the page.
CRect WeeksPlace(int w, int h) { return CRect(w / 12, h / 12, w * 11 / 12, h * 11 / 12); }
// A wide low band at the foot of the page, the rest left to a photo: the heading and one line of
// as many days as the month has. The line starts on the first day of the week, so a month that
// begins mid-week runs on into a second line.
CRect BandPlace(int w, int h) { return CRect(w / 24, h * 11 / 12 - 360, w * 23 / 24, h * 11 / 12); }
// A narrow tall column at the left, wide enough for the longest heading: the days in one column,
// or in two side by side for a month that begins mid-week.
CRect ColumnPlace(int w, int h) { return CRect(w / 12, h / 12, w / 12 + 600, h * 11 / 12); }

// A month page of March 2027: the calendar with its own heading, the page's only title.
PageFill MonthCalendar(MonthLayout l, MonthShape shape)
{
    return [l, shape](CXmlPage& page, int, const Category& c) {
        CDrawMonth* m = Month(shape.place(c.Width(), c.Height()), 2027, 3, l, shape.fontHeight);
        if (shape.weekDayFontHeight) {
            CTextFormat f = m->GetTextFormat(CDrawMonth::kWeekHeader);
            f.font.lfHeight = -shape.weekDayFontHeight;
            m->SetTextFormat(CDrawMonth::kWeekHeader, f);
            m->BuildTable();
        }
        page.AddObject(m);
    };
}

// Twelve months of 2027 in four rows of three.
PageFill TwelveMonths()
{
    return [](CXmlPage& page, int, const Category& c) {
        int w = c.Width(), h = c.Height();
        page.AddObject(Text(CRect(w / 20, h / 40, w * 19 / 20, h / 40 + 110), "2027", 18, RGB(39, 174, 96), true));
        const int top = h / 8, cw = (w - w / 10) / 3, ch = (h - top - h / 40) / 4;
        for (int i = 0; i < 12; ++i) {
            const int x = w / 20 + (i % 3) * cw, y = top + (i / 3) * ch;
            page.AddObject(
                Month(CRect(x + 20, y + 10, x + cw - 20, y + ch - 10), 2027, i + 1, {0, 0, 1, 2, 0, 0, 3}, 40));
        }
    };
}

// A plain table: a title row across all columns, coloured and bordered cells.
CDrawTable* PlainTable(const CRect& r, int rows, int columns, int angle)
{
    auto* t = new CDrawTable(r, rows, columns);
    CTableModel* m = t->GetTableModel();
    for (int c = 0; c < columns; ++c) t->SetColumnWidth(c, r.Width() / columns);
    for (int i = 0; i < rows; ++i) t->SetRowHeight(i, r.Height() / rows);
    const LOGPEN pen{PS_SOLID, {3, 0}, RGB(52, 73, 94)};
    for (int i = 0; i < rows; ++i)
        for (int c = 0; c < columns; ++c) {
            CTableCellObject* cell = m->GetCell(i, c);
            cell->SetText(i == 0 ? CString("Stundenplan") : CString(std::to_string(i * columns + c).c_str()));
            for (int side = 1; side <= 4; ++side) cell->SetBorderPen(side, pen);
            cell->SetHAlign(1);
            cell->SetVAlign(4);
            cell->GetBackground()->SetColor(i == 0        ? RGB(52, 152, 219)
                                            : (i + c) % 2 ? RGB(236, 240, 241)
                                                          : RGB(255, 255, 255));
        }
    m->GetCell(0, 0)->SetColumnSpan(columns);
    t->GetBackground()->SetColor(RGB(255, 255, 255));
    t->SetAngle(angle);
    return t;
}

PageFill TablePage(int angle)
{
    return [angle](CXmlPage& page, int, const Category& c) {
        int w = c.Width(), h = c.Height();
        page.AddObject(PlainTable(CRect(w / 8, h / 6, w * 7 / 8, h * 5 / 6), 6, 5, angle));
    };
}

const std::vector<Design>& TableDesigns()
{
    static const std::vector<Design> kDesigns = {
        {"kalender",
         "blanko",
         "1",
         "Monatskalender",
         "\\monat",
         "Monat",
         // The full week-day names of variant 4 stand in the narrow column of names in a smaller
         // font.
         {{"Monat waagerecht", MonthCalendar({0, 0, 2, 2, 0, 5, 7}, {WeeksPlace, 70, 0})},
          {"Monat senkrecht", MonthCalendar({1, 0, 1, 3, 0, 2, 2}, {WeeksPlace, 70, 0})},
          {"Monat, Wochentage unten", MonthCalendar({0, 0, 1, 1, 1, 3, 1}, {WeeksPlace, 70, 0})},
          {"Monat senkrecht, Wochentage rechts", MonthCalendar({1, 0, 2, 4, 1, 4, 4}, {WeeksPlace, 70, 34})},
          {"Zwei Wochen je Zeile", MonthCalendar({0, 1, 2, 2, 0, 5, 6}, {WeeksPlace, 70, 0})},
          {"Zwei Wochen je Spalte", MonthCalendar({1, 1, 1, 1, 0, 3, 3}, {WeeksPlace, 70, 0})},
          // A line of week-day names would fit only the first of two lines of days: none.
          {"Monat in einer Zeile", MonthCalendar({0, 2, 2, 0, 0, 0, 2}, {BandPlace, 40, 0})},
          {"Monat in einer Spalte", MonthCalendar({1, 2, 2, 0, 0, 5, 7}, {ColumnPlace, 50, 0})}}},
        {"kalender", "blanko", "4", "Jahreskalender", "\\jahr", "", {{"Zwölf Monate 2027", TwelveMonths()}}},
        {"fotoseiten",
         "blanko",
         "1",
         "Tabellen",
         "\\tabellen",
         "",
         {{"Stundenplan", TablePage(0)}, {"Stundenplan schräg", TablePage(150)}}},
    };
    return kDesigns;
}

// ---- Crosswords --------------------------------------------------------------------------------

// A puzzle sheet: a title, a 15 x 15 crossword generated from thirty German questions and
// answers, its grid table with dark locked cells and its clue table below in a smaller font.
PageFill CrosswordSheet()
{
    return [](CXmlPage& page, int, const Category& c) {
        static const char* const kEntries[][2] = {
            {"Straße", "Befestigter Weg zwischen Häusern"},
            {"Fußball", "Beliebtester Mannschaftssport"},
            {"Käse", "Milchprodukt aus dem Allgäu"},
            {"Brötchen", "Kleines Gebäck zum Frühstück"},
            {"Märchen", "Die Geschichte von Hänsel und Gretel"},
            {"Größe", "Sie wird in Zentimetern gemessen"},
            {"Übung", "Sie macht den Meister"},
            {"Öl", "Schmiert den Motor"},
            {"Bär", "Großes Raubtier im Wald"},
            {"Schloss", "Wohnsitz eines Königs"},
            {"Apfel", "Frucht, die Newton auf den Kopf fiel"},
            {"Mühle", "Mahlt das Korn zu Mehl"},
            {"Grüße", "Stehen am Ende eines Briefes"},
            {"Zug", "Fährt auf Schienen"},
            {"Fluss", "Der Rhein ist einer"},
            {"Gemüse", "Karotte oder Lauch"},
            {"Süßigkeit", "Bonbon oder Praline"},
            {"Wärme", "Gegenteil von Kälte"},
            {"Kürbis", "Wird an Halloween geschnitzt"},
            {"Maß", "Ein Liter Bier in Bayern"},
            {"Tür", "An sie klopft man"},
            {"Hütte", "Kleines Haus in den Bergen"},
            {"Löwe", "König der Tiere"},
            {"Insel", "Rügen ist eine"},
            {"Nebel", "Trübt im Herbst die Sicht"},
            {"Eule", "Vogel der Nacht"},
            {"Gießkanne", "Damit gießt man die Blumen"},
            {"Schnee", "Fällt im Winter vom Himmel"},
            {"Kuchen", "Gebäck zum Nachmittagskaffee"},
            {"Brücke", "Führt über den Fluss"},
        };
        const int w = c.Width();
        page.AddObject(Text(CRect(w / 12, 90, w * 11 / 12, 230), "Kreuzworträtsel", 24, RGB(44, 62, 80), true));
        auto* model = new CCrosswordModel;
        model->SetRows(15);
        model->SetColumns(15);
        for (const auto& e : kEntries) model->AddItem(e[0], e[1]);
        int index = -1;
        if (!model->Generate(index)) Fail("crossword not generated");
        model->SetCurrentGridIndex(index);
        model->GetTextCellBackground()->SetType(0);
        model->GetTextCellBackground()->SetColor(RGB(255, 255, 255));
        model->GetLockedCellBackground()->SetType(0);
        model->GetLockedCellBackground()->SetColor(RGB(44, 62, 80));
        model->GetHintsBorderPen() = LOGPEN{PS_SOLID, {3, 0}, RGB(44, 62, 80)};
        model->SetHintsTextColor(RGB(127, 140, 141));
        model->GetDefsBackground()->SetType(0);
        model->GetDefsBackground()->SetColor(RGB(248, 249, 250));
        model->GetDefsBorderPen() = LOGPEN{PS_NULL, {1, 0}, 0};
        model->SetDefsHAlign(0);
        model->SetDefsTextColor(RGB(44, 62, 80));
        // Square cells: 16 columns and rows of 80 units, the clue table below.
        const int side = 16 * 80, left = (w - side) / 2;
        auto* crosswords = new CDrawCrosswords(CRect(left, 260, left + side, 260 + side));
        page.AddObject(crosswords);
        crosswords->SetModel(model, false);
        LayOutCrossword(*crosswords, 28, w, c.Height());
        page.AddObject(crosswords->GetHintsTable());
        page.AddObject(crosswords->GetDefsTable());
        crosswords->SetTablesOnPage(true);
    };
}

const std::vector<Design>& CrosswordDesigns()
{
    static const std::vector<Design> kDesigns = {
        {"kreuzwortraetsel",
         "blanko",
         "1",
         "Rätsel",
         "\\raetsel",
         "",
         {{"Kreuzworträtsel mit Fragen", CrosswordSheet()}}},
    };
    return kDesigns;
}

// ---- Playlists and folder lists --------------------------------------------------------------

CDrawPlayList* PlayList(const CRect& r, int nTracks, int nType, int points, COLORREF text, COLORREF back)
{
    static const char* const kSongs[][3] = {
        {"Morgenlicht", "Anna Berg", "3:42"},        {"Über die Brücke", "Die Nachtfalter", "4:05"},
        {"Sommerregen", "Anna Berg", "3:18"},        {"Weites Land", "Jonas Feld", "5:01"},
        {"Kleine Stadt", "Die Nachtfalter", "2:57"}, {"Heimweg", "Anna Berg", "3:33"},
        {"Papierflieger", "Lena Maar", "3:09"},      {"Nordwind", "Jonas Feld", "4:27"},
        {"Laternen", "Lena Maar", "3:51"},           {"Zugvögel", "Die Nachtfalter", "4:14"},
        {"Letzter Tanz", "Anna Berg", "3:36"},       {"Gute Nacht", "Lena Maar", "2:48"}};
    auto* list = new CDrawPlayList(r, 1, 1);
    auto* rec = new CCdTitleObject;
    rec->SetType(nType);
    rec->SetTitle(nType == 0 ? "Lichter der Stadt" : "Sommer-Mix 2026");
    rec->SetSubtitle(nType == 0 ? "Anna Berg" : "Die schönsten Lieder des Sommers");
    LOGFONT lf = rec->GetFont();
    CTextInfo::SetFaceName(lf, "Arial");
    lf.lfHeight = -int(points * 254 / 72.0 + 0.5);
    rec->SetFont(lf);
    rec->SetTextColor(text);
    rec->SetHAlign(0);
    rec->GetBackground()->SetType(0);
    rec->GetBackground()->SetColor(back);
    for (int i = 0; i < nTracks && i < 12; ++i) {
        auto* t = new CCdTrack;
        t->SetTitle(kSongs[i][0]);
        t->SetArtist(kSongs[i][1]);
        t->SetLength(kSongs[i][2]);
        rec->AddTail(t);
    }
    list->SetCdTitle(rec);
    list->BuildTable();
    return list;
}

// The back inlay of a CD: the twelve tracks of one artist.
PageFill CdInlayTracks()
{
    return [](CXmlPage& page, int, const Category& c) {
        int w = c.Width(), h = c.Height();
        page.AddObject(Shape(CRect(0, 0, w, h), 0, RGB(250, 245, 235), RGB(120, 90, 60)));
        page.AddObject(
            PlayList(CRect(w / 10, h / 12, w * 9 / 10, h * 11 / 12), 12, 0, 10, RGB(60, 40, 30), RGB(250, 245, 235)));
    };
}

// A CD label with a short list of several artists.
PageFill CdLabelTracks()
{
    return [](CXmlPage& page, int, const Category& c) {
        int s = c.Width();
        page.AddObject(Shape(CRect(0, 0, s, s), 2, RGB(194, 24, 91), RGB(194, 24, 91)));
        page.AddObject(
            PlayList(CRect(s / 5, s * 3 / 5, s * 4 / 5, s * 17 / 20), 4, 1, 7, RGB(255, 255, 255), RGB(194, 24, 91)));
    };
}

CFolderObject* Folder(int type, const char* name, std::initializer_list<CFolderObject*> children)
{
    auto* e = new CFolderObject;
    e->SetType(type);
    e->SetPath(name);
    for (CFolderObject* child : children) e->AddChild(child);
    return e;
}

// A printed folder tree of a photo archive.
PageFill FolderListPage()
{
    return [](CXmlPage& page, int, const Category& c) {
        int w = c.Width(), h = c.Height();
        page.AddObject(
            Text(CRect(w / 10, h / 20, w * 9 / 10, h / 20 + 120), "Inhalt der Archiv-DVD", 18, RGB(93, 64, 55), true));
        auto* list = new CDrawFolderList(CRect(w / 10, h / 20 + 180, w * 9 / 10, h / 20 + 180 + 11 * 90), 1, 1);
        list->LoadResources();
        list->SetRootFolder(
            Folder(1, "Fotos",
                   {Folder(1, "2025", {Folder(2, "Ostern.jpg"), Folder(2, "Urlaub.jpg")}),
                    Folder(1, "2026", {Folder(1, "Hochzeit", {Folder(2, "Kirche.jpg")}), Folder(2, "Garten.jpg")}),
                    Folder(2, "Liste.txt")}));
        LOGFONT lf = list->GetLogFont();
        lf.lfHeight = -int(11 * 254 / 72.0 + 0.5);
        list->SetLogFont(lf);
        list->SetTabSize(90);
        list->SetLevel(3);
        list->BuildTable();
        page.AddObject(list);
    };
}

// An address label for serial printing that numbers its copies in the lower right corner.
PageFill NumberedAddressLabel()
{
    return [](CXmlPage& page, int index, const Category& c) {
        SerialAddressLabel()(page, index, c);
        int w = c.Width(), h = c.Height();
        // Clear of the unprintable margin most printers keep at the sheet's edge.
        auto* number = Counter(CRect(w / 3, h - 75, w - w / 6, h - 15), "Nr. ", 4, new CIntCounter, 11, RGB(0, 0, 0));
        number->SetHAlign(2);
        page.AddObject(number);
    };
}

const std::vector<Design>& ListDesigns()
{
    static const std::vector<Design> kDesigns = {
        {"playlisten", "blanko", "1", "Titellisten", "\\titel", "", {{"CD-Inlay mit 12 Titeln", CdInlayTracks()}}},
        {"cdlabels", "blanko", "1", "Musik", "\\titel", "", {{"CD-Etikett mit Titelliste", CdLabelTracks()}}},
        {"ordnerlisten", "blanko", "1", "Archive", "\\archiv", "", {{"Ordnerliste Foto-Archiv", FolderListPage()}}},
        {"etiketten",
         "blanko",
         "1",
         "Seriendruck mit Zähler",
         "\\seriezaehler",
         "",
         {{"Adressetikett mit laufender Nummer", NumberedAddressLabel()}}},
    };
    return kDesigns;
}

// The type as the program sees it, from an archive of its index alone.
std::unique_ptr<CPrjType> MakeType(IXMLElement* type, const fs::path& scratch)
{
    IXMLElement* root = nullptr;
    XmlDocumentRef doc(XmlCreateDocumentWithRoot("prj_type", &root));
    XmlElementRef rootRef(root);
    XmlSetAttribute(root, "id", Attr(type, "id"));
    XmlSetAttribute(root, "name", Attr(type, "name"));
    XmlSetAttribute(root, "tpl_ext", Attr(type, "tpl"));
    std::string index = SaveToString(doc);
    fs::create_directories(scratch);
    fs::path archive = scratch / "type.zip";
    fs::remove(archive);
    CZipArchive zip;
    zip.Open(archive.string().c_str(), CZipArchive::zipCreate);
    WriteAlbumEntry(zip, "index.xml", static_cast<const void*>(index.data()), index.size());
    zip.Close();
    return std::make_unique<CPrjType>(archive.string().c_str());
}

void PackType(IXMLElement* type, const fs::path& out)
{
    CString key = Attr(type, "key");
    fs::path folder = out / "Templates" / key.str();
    CString tplExt = Attr(type, "tpl"), familyExt = Attr(type, "family");
    std::unique_ptr<CPrjType> prjType = MakeType(type, out / "scratch");

    auto writeTemplate = [&](const CString& rel, const Category& c, const CString& name, const PageFill& fill) {
        CCategory category;
        category.SetId(std::atoi(c.id.GetString()));
        category.SetName(c.name);
        category.SetSize(CSize(c.Width(), c.Height()));
        category.SetVerso(c.TwoSided());
        category.SetPreviewExt("jpg");
        category.SetPrjType(prjType.get());
        CXmlProject project(nullptr, &category);
        project.SetVersion("1.0");
        project.SetAuthor("Ostravel");
        project.SetName(name);
        // What the start wizard's tooltips show of a template.
        project.SetDescription(name == c.name ? "Leere Vorlage – " + c.name : name + " – " + c.name);
        project.SetKeywords(prjType->GetName() + ", " + (c.kind == "blanko" ? "Blanko" : "Designpapier") + ", " + name);
        if (fill)
            for (int i = 0; i < project.GetPageCount(); ++i) {
                fill(*project.GetPage(i), i, c);
                // Nothing of a design may stand outside its page.
                CDrawObjList& objects = project.GetPage(i)->GetObjectList();
                for (POSITION p = objects.GetHeadPosition(); p;) {
                    CRect r = objects.GetNext(p)->GetPosition();
                    r.NormalizeRect();
                    if (r.left < 0 || r.top < 0 || r.right > c.Width() || r.bottom > c.Height())
                        Fail("an object of " + std::string(name.GetString()) + " lies outside its page: " +
                             std::to_string(r.left) + "," + std::to_string(r.top) + " - " + std::to_string(r.right) +
                             "," + std::to_string(r.bottom));
                }
            }
        fs::path file = folder / (Posix(rel).substr(1) + "." + tplExt.str());
        fs::create_directories(file.parent_path());
        if (!project.SaveAs(file.string().c_str(), FALSE, TRUE)) Fail("template not written: " + file.string());
    };
    auto writeFamily = [&](const CString& rel, const CString& tplFolder, const CString& name,
                           const std::vector<CString>& templates) {
        IXMLElement* froot = nullptr;
        XmlDocumentRef fdoc(XmlCreateDocumentWithRoot("tpl_family", &froot));
        XmlElementRef frootRef(froot);
        XmlSetAttribute(froot, "folder", tplFolder);
        XmlSetAttribute(froot, "name", name);
        for (size_t i = 0; i < templates.size(); ++i) {
            XmlElementRef t = AddElement(fdoc, froot, "tpl");
            XmlSetAttribute(t, "path", templates[i]);
            XmlSetAttribute(t, "master", i == 0 ? "true" : "false");
        }
        fs::path file = folder / (Posix(rel).substr(1) + "." + familyExt.str());
        fs::create_directories(file.parent_path());
        if (!XmlSaveFile(fdoc, file.string().c_str(), kPrjDataEncoding)) Fail("family not written: " + file.string());
    };

    std::vector<XmlElementRef> kinds = Children(type);
    for (IXMLElement* kind : kinds) {
        CString kindName = XmlGetTagName(kind);
        IXMLElement* root = nullptr;
        XmlDocumentRef doc(XmlCreateDocumentWithRoot("categories", &root));
        XmlElementRef rootRef(root);
        std::vector<XmlElementRef> cats = Children(kind);
        for (IXMLElement* ce : cats) {
            Category c{Attr(ce, "id"), Attr(ce, "name"),           Attr(ce, "w"),
                       Attr(ce, "h"),  Attr(ce, "verso", "false"), kindName};
            XmlElementRef e = AddElement(doc, root, "category");
            XmlSetAttribute(e, "id", c.id);
            XmlSetAttribute(e, "name", c.name);
            XmlSetAttribute(e, "version", "2.0");
            CString sub = "\\" + kindName + c.id;
            CString contour, shape;
            bool round = Attr(ce, "round") == "true", oval = Attr(ce, "oval") == "true";
            if (round || oval) {
                int hole = std::atoi(Attr(ce, "hole", "0").GetString());
                contour = sub + "\\contour.emf";
                shape = sub + "\\shape.emf";
                WriteBytes(folder / (Posix(contour).substr(1)), EmfWriter(c.Width(), c.Height()).Ellipses(hole, false));
                WriteBytes(folder / (Posix(shape).substr(1)), EmfWriter(c.Width(), c.Height()).Ellipses(hole, true));
            }
            XmlSetAttribute(e, "ContourFilePath", contour);
            XmlSetAttribute(e, "ShapeFilePath", shape);
            // The category's paper formats, written by tools/paperformats below the data folder.
            XmlSetAttribute(e, "PrintFilePath", "\\Templates\\" + key + "\\Papierformate\\" + c.id + ".txt");
            XmlSetAttribute(e, "size_x", c.w);
            XmlSetAttribute(e, "size_y", c.h);
            XmlSetAttribute(e, "tpl_preview_ext", "jpg");
            XmlSetAttribute(e, "verso", c.verso);
            // Every category: an album "Leer" with a family of one blank template, and the same
            // template as a single-template entry.
            XmlElementRef album = AddElement(doc, e, "album");
            XmlSetAttribute(album, "name", "Leer");
            XmlElementRef fam = AddElement(doc, album, "family");
            XmlSetAttribute(fam, "path", sub + "\\leer");
            XmlSetAttribute(fam, "tpl", "false");
            XmlElementRef single = AddElement(doc, album, "family");
            XmlSetAttribute(single, "path", sub + "\\tpl0");
            XmlSetAttribute(single, "tpl", "true");
            writeFamily(sub + "\\leer", sub, "Leer", {sub + "\\tpl0"});
            writeTemplate(sub + "\\tpl0", c, c.name, nullptr);

            std::vector<const Design*> designs;
            for (const auto* list : {&Designs(), &TableDesigns(), &CrosswordDesigns(), &ListDesigns(), &CatalogueDesigns()})
                for (const Design& d : *list) designs.push_back(&d);
            std::vector<std::pair<std::string, XmlElementRef>> albums;
            for (const Design* pd : designs) {
                const Design& d = *pd;
                if (key != d.typeKey || kindName != d.kind || c.id != d.categoryId) continue;
                CString tplFolder = sub + d.folder;
                XmlElementRef a;
                for (auto& [name, element] : albums)
                    if (name == d.album) a = element;
                if (!a) {
                    a = AddElement(doc, e, "album");
                    XmlSetAttribute(a, "name", d.album);
                    albums.emplace_back(d.album, a);
                }
                std::vector<CString> paths;
                for (size_t i = 0; i < d.templates.size(); ++i) {
                    CString rel;
                    rel.Format("%s\\tpl%d", tplFolder.GetString(), int(i));
                    writeTemplate(rel, c, d.templates[i].first, d.templates[i].second);
                    paths.push_back(rel);
                }
                if (*d.familyName) {
                    CString famPath = tplFolder + "\\familie";
                    writeFamily(famPath, tplFolder, d.familyName, paths);
                    XmlElementRef f = AddElement(doc, a, "family");
                    XmlSetAttribute(f, "path", famPath);
                    XmlSetAttribute(f, "tpl", "false");
                } else {
                    for (const CString& p : paths) {
                        XmlElementRef f = AddElement(doc, a, "family");
                        XmlSetAttribute(f, "path", p);
                        XmlSetAttribute(f, "tpl", "true");
                    }
                }
            }
        }
        fs::path file = folder / (kindName == "blanko" ? "blanko.dat" : "dp.dat");
        fs::create_directories(folder);
        if (!XmlSaveFile(doc, file.string().c_str(), kPrjDataEncoding))
            Fail("category file not written: " + file.string());
    }
}

COVObj* Resource(ResTypeId id, const char* file)
{
    CResType* type = g_pDataManager ? g_pDataManager->FindResType(id) : nullptr;
    const CString path = type ? g_pDataManager->GetDataFolder() + type->GetDataPath() + "\\" + file : CString();
    if (path.IsEmpty() || !fs::is_regular_file(Posix(path))) {
        Fail(std::string("no staged resource ") + file);
        return nullptr;
    }
    return g_pDataManager->CreateObjectFromFile(type, FALSE, FALSE, path);
}

int Pack(const char* typesXml, const char* outDir)
{
    const fs::path stage = fs::absolute(outDir).parent_path();
    g_stagedPhotos = stage / "Ostravel" / "Papyrel CD-Label" / "Data" / "Fotos";
    // The templates' pictures come from the staged data set, reached through the program's data
    // manager in the stage's own user folder and profile, as the packer of the albums does.
    setenv("XDG_DATA_HOME", stage.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (stage / "config").c_str(), 1);
    setenv("HOME", stage.c_str(), 1);
    ProfileWriteInt("Settings", "FontInstallType", -1);
    CFirstStart defaults("");
    defaults.WriteProfileDefaults();
    CDataManager dm;
    dm.LoadSettings();
    // The previews are encoded by the picture plug-ins beside the packer, as in the program.
    CPicturePluginManager pictures;
    g_pPicturePluginManager = &pictures;
    pictures.LoadPlugins();
    XmlDocumentRef doc(XmlLoadFile(typesXml));
    XmlElementRef root(doc ? XmlGetRoot(doc) : nullptr);
    if (!root) {
        Fail(std::string("no type list ") + typesXml);
    } else {
        std::vector<XmlElementRef> types = Children(root);
        for (IXMLElement* t : types) PackType(t, outDir);
    }
    std::error_code ec;
    fs::remove_all(fs::path(outDir) / "scratch", ec);
    g_pPicturePluginManager = nullptr;
    return g_failures ? 1 : 0;
}

// The pages' texts are measured and drawn through the window system, so the packer runs as an
// application without windows.
class CTplPackApp : public CWinApp
{
public:
    const char* m_pszTypes = nullptr;
    const char* m_pszOut = nullptr;
    int m_nResult = 1;

    BOOL InitInstance() override
    {
        m_nResult = Pack(m_pszTypes, m_pszOut);
        return FALSE;
    }
    int ExitInstance() override { return m_nResult; }
};

CTplPackApp g_app;

} // namespace tplpack

using namespace tplpack;

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: orvik_tplpack TYPES_XML OUTPUT_DIR\n");
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    g_app.m_pszTypes = argv[1];
    g_app.m_pszOut = argv[2];
    char* args[] = {argv[0], nullptr};
    return AfxWinMain(1, args);
}
