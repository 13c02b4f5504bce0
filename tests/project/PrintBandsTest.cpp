/*
 * Checks how a project splits a printed page into bands, which are rectangles cut from a rendered
 * bitmap, and objects that are drawn directly. Small factory functions build the objects, and Read
 * turns the print record into plain values that a test can compare with an expected Record. The
 * table test calls ComputePrintBands on its own and sets up the record by hand. The second test
 * goes the whole way through RenderPrintPage and CutPictures on a real bitmap. The fixture
 * publishes its print manager through the global pointer while a test runs.
 */
#include "ProjectFixture.h"

#include "drawing/DrawBackground.h"
#include "drawing/DrawClipart.h"
#include "drawing/DrawGroup.h"
#include "drawing/DrawRect.h"
#include "drawing/DrawText.h"
#include "drawing/DrawUserData.h"
#include "platform/gdi/DC.h"
#include "platform/user/WinUser.h"
#include "print/PrintManager.h"
#include "print/PrnPageMemDC.h"

#include <cstring>
#include <functional>

namespace {

CDrawRect* Gradient(const CRect& r)
{
    auto* rect = new CDrawRect(r);
    rect->SetFillEffect(CFillEffectInfo(1, RGB(255, 0, 0), RGB(0, 0, 255)));
    return rect;
}

// The rectangle gives the two end points, so a horizontal line has equal top and bottom and its
// plain rectangle covers no area. The cases below depend on that.
CDrawRect* Line(const CRect& r)
{
    auto* line = new CDrawRect(r);
    line->SetShape(CDrawRect::line);
    return line;
}

CDrawText* Text(const CRect& r) { return new CDrawText(r, "Gruß"); }

// What a record holds, field by field, in a form a test compares.
struct Record
{
    // Page colour as the record holds it; it is set by the caller in the table test and left to
    // RenderPrintPage in the other.
    COLORREF page;
    std::vector<CRect> bands;
    // Class name and position of each directly drawn object, in list order.
    std::vector<std::pair<std::string, CRect>> direct;
    // Vectors compare element by element, so two records are equal only if bands and direct
    // objects also come in the same order.
    bool operator==(const Record&) const = default;
};

Record Read(const CPrnPageMemDC& dc)
{
    Record r{dc.m_crPage, {}, {}};
    // A record without a list and one with an empty list both read as no bands. Tests that care
    // about the difference look at m_pRects themselves.
    if (dc.m_pRects)
        for (POSITION pos = dc.m_pRects->GetHeadPosition(); pos;) r.bands.push_back(*dc.m_pRects->GetNext(pos));
    for (POSITION pos = dc.m_directObjects.GetHeadPosition(); pos;) {
        const CDrawObj* obj = dc.m_directObjects.GetNext(pos);
        // Name and rectangle are copied as values, so a Record stays usable after the print record
        // and its objects are gone.
        r.direct.push_back({obj->GetRuntimeClass()->m_lpszClassName, obj->GetPosition()});
    }
    return r;
}

std::ostream& operator<<(std::ostream& os, const Record& r)
{
    os << "page " << r.page << " bands";
    for (const CRect& b : r.bands) os << " (" << b.left << "," << b.top << "," << b.right << "," << b.bottom << ")";
    os << " direct";
    for (const auto& [name, p] : r.direct)
        os << " " << name << "(" << p.left << "," << p.top << "," << p.right << "," << p.bottom << ")";
    return os;
}

// Goes down into groups as well, because a group keeps its members in a list of its own and a mark
// left on a member would not show on the page's list.
bool AnyMarked(CDrawObjList& list)
{
    for (POSITION pos = list.GetHeadPosition(); pos;) {
        CDrawObj* obj = list.GetNext(pos);
        if (obj->IsMarked()) return true;
        if (auto* g = dynamic_cast<CDrawGroup*>(obj); g && AnyMarked(g->GetObjects())) return true;
    }
    return false;
}

class PrintBandsTest : public ProjectFixture
{
protected:
    CPrintManager printManager;
    void SetUp() override
    {
        ProjectFixture::SetUp();
        // The global points into the fixture itself, so TearDown clears it before the fixture
        // object goes away.
        g_pPrintManager = &printManager;
    }
    void TearDown() override
    {
        g_pPrintManager = nullptr;
        ProjectFixture::TearDown();
    }
};

TEST_F(PrintBandsTest, BandsAndDirectObjectsOfAPage)
{
    // The page is 1000 by 500 units. A case that expects this rectangle as its single band expects
    // the whole page to be printed as one picture.
    const CRect page(0, 0, 1000, 500);
    const COLORREF white = RGB(255, 255, 255);
    // Two overlapping gradients, a text over them and one elsewhere.
    auto overlapping = [](CXmlPage* p) {
        // The gradients share the square from 250 to 300 and join to (100,100,400,400). The first
        // text overlaps the second gradient and widens the band to (100,100,500,400). The text at
        // 600 touches nothing and stays direct.
        p->AddObject(Gradient(CRect(100, 100, 300, 300)));
        p->AddObject(Gradient(CRect(250, 250, 400, 400)));
        p->AddObject(Text(CRect(350, 350, 500, 380)));
        p->AddObject(Text(CRect(600, 50, 800, 90)));
    };
    struct Case
    {
        const char* name;
        std::function<void(CXmlPage*)> fill;
        bool mirrored, turned, sizeDiffers;
        Record expected;
    } cases[] = {
        {"white page",
         overlapping,
         false,
         false,
         false,
         {white, {CRect(100, 100, 500, 400)}, {{"CDrawText", CRect(600, 50, 800, 90)}}}},
        {"coloured page",
         [&](CXmlPage* p) {
             overlapping(p);
             p->SetColor(RGB(1, 2, 3));
         },
         false,
         false,
         false,
         {RGB(1, 2, 3), {page}, {}}},
        {"background",
         [&](CXmlPage* p) {
             overlapping(p);
             p->SetBackground(new CDrawBackground);
         },
         false,
         false,
         false,
         {white, {page}, {}}},
        {"mirrored", overlapping, true, false, false, {white, {page}, {}}},
        {"turned", overlapping, false, true, false, {white, {page}, {}}},
        {"page size differs from the paper", overlapping, false, false, true, {white, {page}, {}}},
        {"horizontal lines count one unit high",
         [](CXmlPage* p) {
             p->AddObject(Gradient(CRect(100, 100, 300, 300)));
             p->AddObject(Line(CRect(100, 299, 300, 299))); // meets the band only one unit high
             // Top and bottom are both 200, so the record shows it as 200 to 201. The vertical
             // line after it grows from 900 to 901 in width but keeps top 400 and bottom 100, so
             // its drawing direction survives.
             p->AddObject(Line(CRect(600, 200, 800, 200)));
             p->AddObject(Line(CRect(900, 400, 900, 100))); // vertical, drawn bottom to top
         },
         false,
         false,
         false,
         {white,
          {CRect(100, 100, 300, 300)},
          {{"CDrawRect", CRect(600, 200, 800, 201)}, {"CDrawRect", CRect(900, 400, 901, 100)}}}},
        {"a band outside the page is dropped",
         [](CXmlPage* p) {
             // Starts at 1100, beyond the right edge at 1000, and leaves no band. The next one is
             // cut to the page: right 1200 becomes 1000 and bottom 700 becomes 500.
             p->AddObject(Gradient(CRect(1100, 100, 1300, 300)));
             p->AddObject(Gradient(CRect(900, 400, 1200, 700)));
         },
         false,
         false,
         false,
         {white, {CRect(900, 400, 1000, 500)}, {}}},
        {"group members are sorted one by one",
         [](CXmlPage* p) {
             // The gradient inside the group makes a band while the text beside it stays direct,
             // so the group is not treated as one block. The loose text lies wholly inside the
             // band and neither enlarges it nor appears as direct.
             CDrawObjList members;
             members.AddTail(Gradient(CRect(100, 100, 300, 300)));
             members.AddTail(Text(CRect(600, 50, 800, 90)));
             p->AddObject(new CDrawGroup(members));
             p->AddObject(Text(CRect(200, 200, 250, 250)));
         },
         false,
         false,
         false,
         {white, {CRect(100, 100, 300, 300)}, {{"CDrawText", CRect(600, 50, 800, 90)}}}},
        {"an unloaded clipart is neither band nor direct",
         [](CXmlPage* p) {
             p->AddObject(new CDrawClipart(CRect(100, 100, 300, 300), nullptr));
             p->AddObject(Text(CRect(150, 150, 200, 200)));
         },
         false,
         false,
         false,
         {white, {}, {{"CDrawText", CRect(150, 150, 200, 200)}}}},
        {"a user field is drawn directly, from a copy",
         [](CXmlPage* p) { p->AddObject(new CDrawUserData(CRect(100, 100, 400, 160), 1)); },
         false,
         false,
         false,
         {white, {}, {{"CDrawUserData", CRect(100, 100, 400, 160)}}}},
        {"objects off the page are not drawn directly",
         [](CXmlPage* p) { p->AddObject(Text(CRect(1200, 50, 1300, 90))); },
         false,
         false,
         false,
         {white, {}, {}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case gets a new project, so objects, colour and background do not carry over. The
        // print manager is shared by all cases, which is why its size flag is set in each round.
        CXmlProject project(nullptr, folded);
        CXmlPage* p = project.GetPage(0);
        c.fill(p);
        printManager.m_bSizeDiffers = c.sizeDiffers;
        CPrnPageMemDC dc;
        dc.m_crPage = p->GetColor(); // as rendering the page sets it
        // Filling the page may have marked it as modified. Clearing the mark first means that the
        // check below sees only what ComputePrintBands did.
        p->SetModified(false);       // as saved
        // The page at index 0 goes with page number 1: printing counts pages from one.
        CPrnRectList* bands = project.ComputePrintBands(p, &dc, 1, c.mirrored, c.turned);
        EXPECT_FALSE(p->IsModified()) << "printing changed the page";
        EXPECT_EQ(bands, dc.m_pRects) << "the record owns the list";
        EXPECT_EQ(Read(dc), c.expected);
        EXPECT_EQ(dc.m_pPictures, nullptr);
        EXPECT_FALSE(AnyMarked(p->GetObjectList())) << "marks are cleared";
        // The copies are the record's own.
        for (POSITION pos = dc.m_directObjects.GetHeadPosition(); pos;)
            EXPECT_EQ(p->IndexOfObject(dc.m_directObjects.GetNext(pos)), -1);
    }
}

// The page bitmap of a printed page: a 24-bit section one pixel per page unit.
struct PageBitmap
{
    HDC dc = nullptr;
    HBITMAP section = nullptr;
    HGDIOBJ old = nullptr;
    void* bits = nullptr;
    PageBitmap(int w, int h)
    {
        BITMAPINFO bmi;
        std::memset(&bmi, 0, sizeof bmi);
        // A positive height makes a bottom-up bitmap, with the lowest row first in memory. At 24
        // bits a row of 1000 pixels takes 3000 bytes, already a multiple of four, so no padding is
        // added.
        bmi.bmiHeader = {sizeof(BITMAPINFOHEADER), w, h, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
        HDC screen = ::GetDC(nullptr);
        dc = ::CreateCompatibleDC(screen);
        section = ::CreateDIBSection(screen, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
        ::ReleaseDC(nullptr, screen);
        // The former bitmap is kept because a bitmap should not be deleted while it is selected.
        // The destructor selects the old one back before it deletes the section, and bits is valid
        // only until then.
        old = ::SelectObject(dc, section);
    }
    ~PageBitmap()
    {
        ::SelectObject(dc, old);
        ::DeleteObject(section);
        ::DeleteDC(dc);
    }
};

// Renders page number 2, the page at index 1, in two rounds with a new record each time. Equal
// records show that the first round left nothing on the page that changes the second.
TEST_F(PrintBandsTest, PrintingAPageTwiceGivesTheSameRecord)
{
    CXmlProject project(nullptr, folded);
    CXmlPage* p = project.GetPage(1);
    p->AddObject(Gradient(CRect(100, 100, 300, 300)));
    CDrawObjList members;
    members.AddTail(Text(CRect(600, 50, 800, 90)));
    members.AddTail(Line(CRect(600, 200, 800, 200)));
    p->AddObject(new CDrawGroup(members));

    PageBitmap bitmap(1000, 500);
    CDC* dc = CDC::FromHandle(bitmap.dc);
    std::vector<Record> printed;
    for (int round = 0; round < 2; ++round) {
        auto record = std::make_unique<CPrnPageMemDC>();
        record->m_nWidth = 1000;
        record->m_nHeight = 500;
        // Bytes of the whole page image: 3000 per row times 500 rows, which is 1,500,000.
        record->m_nImageSize = 3000 * 500;
        ASSERT_TRUE(project.RenderPrintPage(dc, record.get(), 2, false, false, nullptr));
        printed.push_back(Read(*record));
        // Cuts one picture for each band out of the rendered bits. The only band runs from 100 to
        // 300, so there is one picture, 200 wide, and the image size still counts the full page.
        ASSERT_TRUE(record->CutPictures(static_cast<const BYTE*>(bitmap.bits)));
        ASSERT_EQ(record->m_pPictures->GetCount(), 1);
        EXPECT_EQ(record->m_pPictures->GetHead()->GetWidth(), 200);
        EXPECT_EQ(record->m_nImageSize, 3000u * 500);
    }
    EXPECT_EQ(printed[0], printed[1]);
    EXPECT_EQ(printed[0], (Record{RGB(255, 255, 255),
                                  {CRect(100, 100, 300, 300)},
                                  {{"CDrawText", CRect(600, 50, 800, 90)}, {"CDrawRect", CRect(600, 200, 800, 201)}}}));

    // A number that names no page renders nothing and leaves the record without bands.
    for (int number : {0, 3, -1}) {
        // The folded category gives two pages, so only the numbers 1 and 2 name one. The record is
        // new for each number, so bands found in it could only come from the refused call.
        CPrnPageMemDC record;
        EXPECT_FALSE(project.RenderPrintPage(dc, &record, number, false, false, nullptr)) << number;
        EXPECT_EQ(record.m_pRects, nullptr);
        EXPECT_TRUE(record.m_directObjects.IsEmpty());
    }
}

} // namespace
