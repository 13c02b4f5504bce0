// Every shape, text, counter, resource, table and calendar command run through the manager on a
// small page of real draw objects, and discarded in each of its states: the sanitizers see every
// value that is off its object freed once, and no scratch record outlives its command.
#include "UndoTestSupport.h"
#include "drawing/DrawBackground.h"
#include "drawing/DrawClipart.h"
#include "drawing/DrawOutline.h"
#include "drawing/DrawPicture.h"
#include "drawing/DrawPoly.h"
#include "drawing/DrawRect.h"
#include "drawing/DrawRoundText.h"
#include "drawing/DrawTestSupport.h"
#include "drawing/DrawText.h"
#include "drawing/DrawUserData.h"
#include "plugins/common/Effect.h"
#include "project/XmlPage.h"
#include "resources/BCFrame.h"
#include "resources/Background.h"
#include "resources/Clipart.h"
#include "resources/Mat.h"
#include "resources/Outline.h"
#include "resources/Picture.h"
#include "resources/Stencil.h"
#include "specials/CdTitleObject.h"
#include "specials/CrosswordModel.h"
#include "specials/DateCounter.h"
#include "specials/DoubleCounter.h"
#include "specials/DrawCounter.h"
#include "specials/DrawCrosswords.h"
#include "specials/DrawFolderList.h"
#include "specials/DrawPlayList.h"
#include "specials/FolderObject.h"
#include "specials/IntCounter.h"
#include "tables/DrawMonth.h"
#include "tables/calendar/DrawWeek.h"
#include "tables/calendar/MonthInfo.h"
#include "tables/model/TableModel.h"
#include "tables/calendar/WeekInfo.h"
#include "undo/BCFrameCommand.h"
#include "undo/BackgroundColorCommand.h"
#include "undo/BackgroundImageCommand.h"
#include "undo/ChangeAlignmentCommand.h"
#include "undo/ChangeAttributeCommand.h"
#include "undo/ChangeClipartCommand.h"
#include "undo/ChangeFontCommand.h"
#include "undo/ChangeJustifyCommand.h"
#include "undo/ChangeOutlineCommand.h"
#include "undo/ChangePictureCommand.h"
#include "undo/ChangePositionCommand.h"
#include "undo/ChangeRotationCommand.h"
#include "undo/ChangeRoundnessCommand.h"
#include "undo/ChangeTextCommand.h"
#include "undo/ContourThicknessCommand.h"
#include "undo/CounterFormatCommand.h"
#include "undo/CounterStartValueCommand.h"
#include "undo/CounterStepCommand.h"
#include "undo/CounterTextCommand.h"
#include "undo/CounterTypeCommand.h"
#include "undo/CrosswordsModelCommand.h"
#include "undo/DateCounterStartValueCommand.h"
#include "undo/DoubleCounterStepCommand.h"
#include "undo/EffectsCommand.h"
#include "undo/FillColorCommand.h"
#include "undo/FillEffectCommand.h"
#include "undo/FlipOutlineCommand.h"
#include "undo/FolderListBackgroundCommand.h"
#include "undo/FolderListColorCommand.h"
#include "undo/FolderListEffectCommand.h"
#include "undo/FolderListFontCommand.h"
#include "undo/FolderListLevelCommand.h"
#include "undo/FolderListRootCommand.h"
#include "undo/FolderListStyleCommand.h"
#include "undo/FolderListTabSizeCommand.h"
#include "undo/FontEffectsCommand.h"
#include "undo/FrameCommand.h"
#include "undo/LineColorCommand.h"
#include "undo/MonthBorderLayoutCommand.h"
#include "undo/MonthBorderPenCommand.h"
#include "undo/MonthHeaderMonthCommand.h"
#include "undo/MonthHeaderWeekDaysCommand.h"
#include "undo/MonthInfoCommand.h"
#include "undo/MonthMoonPhasesCommand.h"
#include "undo/MonthOrientationCommand.h"
#include "undo/MonthRegionCommand.h"
#include "undo/MonthStartWeekDayCommand.h"
#include "undo/MonthTextFormatCommand.h"
#include "undo/MonthWeekHeaderAlignCommand.h"
#include "undo/MonthWeekSizeCommand.h"
#include "undo/OutlineDrawOnlyCommand.h"
#include "undo/OutlineRegionColorCommand.h"
#include "undo/OutlineRegionsCommand.h"
#include "undo/PlayListCdTitleCommand.h"
#include "undo/PlayListStyleCommand.h"
#include "undo/RoundTextOrientationCommand.h"
#include "undo/SetFillCommand.h"
#include "undo/StencilCommand.h"
#include "undo/TableModelCommand.h"
#include "undo/WeekBorderLayoutCommand.h"
#include "undo/WeekBorderPenCommand.h"
#include "undo/WeekHeaderAlignCommand.h"
#include "undo/WeekHeaderWeekDaysCommand.h"
#include "undo/WeekInfoCommand.h"
#include "undo/WeekMoonPhasesCommand.h"
#include "undo/WeekOrientationCommand.h"
#include "undo/WeekRegionCommand.h"
#include "undo/WeekStartWeekDayCommand.h"
#include "undo/WeekTextFormatCommand.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// Returns a heap object with nothing here keeping a second pointer to it. The caller hands it on,
// either to a draw object built for the page or to a command, and whichever holds it last has to
// free it.
CPicture* Photo(int w, int h, COLORREF c)
{
    auto* p = new CPicture;
    p->SetPictureInfo(SolidPicture(w, h, c));
    return p;
}

// Wraps a solid 8 by 8 picture. The result goes into a CDrawBackground, so a background value is
// three nested heap objects, and dropping the outermost must release the inner ones too.
CBackground* BackgroundOf(COLORREF c)
{
    auto* bg = new CBackground;
    bg->SetPicture(SolidPicture(8, 8, c));
    return bg;
}

// An outline of two areas, its contour drawn in a grey picture.
COutline* TwoAreas()
{
    // The rows read from top to bottom. The wall in column 5 splits the inside of the frame in
    // two: columns 2 to 4 and columns 6 to 7, both in rows 2 and 3. Without that wall there would
    // be a single area, and the region commands would have nothing to tell apart.
    const char* rows[] = {"..........", ".########.", ".#...#..#.", ".#...#..#.", ".########.", ".........."};
    const LONG w = 10, h = 6;
    // DIB rows are padded to a multiple of four bytes, so 10 pixels of one byte each take 12. The
    // block holds the 40 byte header, 1024 bytes of colour table and 72 bytes of pixels, 1136 in
    // all. A wider drawing needs a new stride as well as a new w.
    const DWORD stride = 12, size = sizeof(BITMAPINFOHEADER) + 256 * 4 + stride * h;
    auto* p = new CPictureInfo;
    BYTE* b = p->Alloc(size);
    // Zeroing first also settles the header fields not set below: biCompression becomes BI_RGB,
    // and a biClrUsed of 0 means the full table of 256 entries for 8 bits. The two padding bytes
    // of each row get a defined value as well.
    std::memset(b, 0, size);
    auto* hdr = reinterpret_cast<BITMAPINFOHEADER*>(b);
    hdr->biSize = sizeof(BITMAPINFOHEADER);
    hdr->biWidth = w;
    // A positive height makes this a bottom-up DIB, so the first row in memory is the lowest row
    // of the picture. The pixel loop turns the rows over to match.
    hdr->biHeight = h;
    hdr->biPlanes = 1;
    hdr->biBitCount = 8;
    auto* table = reinterpret_cast<RGBQUAD*>(b + sizeof(BITMAPINFOHEADER));
    // Each index maps to the grey of the same value, so the pixel bytes can be read directly as
    // brightness: 0 is black contour and 255 is white ground.
    for (int i = 0; i < 256; ++i) table[i] = RGBQUAD{BYTE(i), BYTE(i), BYTE(i), 0};
    BYTE* bits = b + sizeof(BITMAPINFOHEADER) + 256 * 4;
    // Row y of the drawing goes to memory row h - 1 - y. The '#' at x 1, y 1 lands at offset (6 -
    // 1 - 1) * 12 + 1 = 49 with value 0, and the last drawn row starts at offset 0.
    for (LONG y = 0; y < h; ++y)
        for (LONG x = 0; x < w; ++x) bits[(h - 1 - y) * stride + x] = rows[y][x] == '#' ? 0 : 255;
    auto* o = new COutline;
    // The picture now belongs with the outline and is not deleted here. It must be filled before
    // this call, since the outline may read the contour from it as soon as it is set.
    o->SetPicture(p);
    return o;
}

// Fills the inherited image and mask pointers directly, so no clipart file is needed. It has no
// destructor of its own, which leaves both pictures to the base class; image and mask are kept the
// same size.
class TestClipart : public CClipart
{
public:
    explicit TestClipart(COLORREF c)
    {
        m_pImage = SolidPicture(20, 20, c);
        m_pMask = SolidPicture(20, 20, RGB(255, 255, 255));
    }
};

// The caller owns the returned effect. The parameter is added by pointer and is not freed here.
CEffect* NegativeEffect()
{
    auto* fx = new CEffect("Negativ");
    fx->AddParam(new CEffectParam(7, 3));
    return fx;
}

// A page with one object of every class the commands change, and a background picture.
struct Page
{
    // The objects are created with new and handed to the page. This struct has no destructor that
    // deletes them, so the fields below are only typed shortcuts and must not be used once the
    // page is gone.
    Page()
    {
        page.SetBackground(new CDrawBackground(BackgroundOf(RGB(0, 0, 255))));
        page.SetColor(RGB(10, 20, 30));
        // The generic parameter keeps the concrete type, so one call both puts the object on the
        // page and yields, for example, a CDrawRect pointer for the field instead of a base class
        // pointer.
        auto add = [this](auto* obj) {
            page.AddObject(obj);
            return obj;
        };
        rect = add(new CDrawRect(CRect(0, 0, 50, 40)));
        poly = add(new CDrawPoly(CRect(0, 0, 30, 30)));
        text = add(new CDrawText(CRect(0, 0, 200, 40), "Text"));
        round = add(new CDrawRoundText());
        user = add(new CDrawUserData(CRect(0, 0, 200, 40), 0));
        picture = add(new CDrawPicture(CRect(0, 0, 100, 80), Photo(40, 30, RGB(255, 0, 0))));
        clipart = add(new CDrawClipart(CRect(0, 0, 40, 40), new TestClipart(RGB(0, 255, 0))));
        // The rectangle has the same 10 by 6 size as the contour picture, so one unit of the
        // object corresponds to one pixel.
        outline = add(new CDrawOutline(CRect(0, 0, 10, 6), TwoAreas()));
        counter = add(new CDrawCounter());
        // The counter needs an item before any command is made, because the format, start value
        // and step entries fetch it with GetCounterItem while constructing their commands.
        counter->SetCounterItem(new CIntCounter);
        table = add(new CDrawTable());
        crosswords = add(new CDrawCrosswords());
        playlist = add(new CDrawPlayList());
        folders = add(new CDrawFolderList());
        month = add(new CDrawMonth());
        week = add(new CDrawWeek());
        picture->LoadResources();
    }

    CXmlPage page;
    CDrawRect* rect;
    CDrawPoly* poly;
    CDrawText* text;
    CDrawRoundText* round;
    CDrawUserData* user;
    CDrawPicture* picture;
    CDrawClipart* clipart;
    CDrawOutline* outline;
    CDrawCounter* counter;
    CDrawTable* table;
    CDrawCrosswords* crosswords;
    CDrawPlayList* playlist;
    CDrawFolderList* folders;
    CDrawMonth* month;
    CDrawWeek* week;
};

// One row of the command table. A row produces commands rather than holding one, because a command
// is destroyed by the manager and each state to be tested needs a fresh one.
struct Maker
{
    // Goes into SCOPED_TRACE, so a failed check in the shared loops names the command it belongs
    // to.
    const char* name;
    bool swaps; // keeps a scratch record
    // The page comes in as an argument and must not be captured: the table is static and serves
    // both tests, while each test has a page of its own. Values such as an item or outline are
    // looked up at the call, so a command gets the one in place after the earlier commands have
    // run.
    std::function<CCommand*(Page&)> make;
};

// Built on the first call and shared afterwards. The order of the rows matters in the first test,
// where each command is left done and the next one starts from the page it changed. A new command
// class needs one row here, with swaps set if it writes a scratch record, and both tests then
// cover it.
const std::vector<Maker>& Makers()
{
    static const std::vector<Maker> makers = {
        {"position", false, [](Page& p) { return new CChangePositionCommand(p.rect, 5, 5, 60, 50); }},
        {"rotation", false, [](Page& p) { return new CChangeRotationCommand(p.picture, 900); }},
        {"roundness", false, [](Page& p) { return new CChangeRoundnessCommand(p.rect, CPoint(10, 10), CPoint(4, 4)); }},
        {"contour", false, [](Page& p) { return new CContourThicknessCommand(p.poly, 7); }},
        {"line colour", false, [](Page& p) { return new CLineColorCommand(p.rect, RGB(1, 2, 3)); }},
        {"fill colour", false, [](Page& p) { return new CFillColorCommand(p.text, RGB(1, 2, 3)); }},
        {"set fill", false, [](Page& p) { return new CSetFillCommand(p.rect, false); }},
        {"fill effect", false,
         [](Page& p) { return new CFillEffectCommand(&p.page, p.rect, 1, RGB(0, 0, 0), RGB(9, 9, 9)); }},
        {"text", false, [](Page& p) { return new CChangeTextCommand(p.text, "Neu"); }},
        {"font", false,
         [](Page& p) {
             LOGFONT lf{};
             // In a LOGFONT a negative height asks for the height of the characters rather than of
             // the whole line cell. The fields zeroed above stay at their defaults, including an
             // empty face name.
             lf.lfHeight = -40;
             return new CChangeFontCommand(p.user, lf);
         }},
        {"effects", false, [](Page& p) { return new CFontEffectsCommand(p.counter, 5); }},
        {"alignment", false, [](Page& p) { return new CChangeAlignmentCommand(p.text, 2, 1); }},
        {"justify", false, [](Page& p) { return new CChangeJustifyCommand(p.user, true); }},
        {"round orientation", false, [](Page& p) { return new CRoundTextOrientationCommand(p.round, 1); }},
        {"attribute", false, [](Page& p) { return new CChangeAttributeCommand(p.user, 4); }},
        {"counter type", false, [](Page& p) { return new CCounterTypeCommand(p.counter, new CIntCounter); }},
        {"counter text", false, [](Page& p) { return new CCounterTextCommand(p.counter, "Nr. ", 4); }},
        {"counter format", false, [](Page& p) { return new CCounterFormatCommand(p.counter->GetCounterItem(), 1); }},
        {"counter start", false, [](Page& p) { return new CCounterStartValueCommand(p.counter->GetCounterItem(), 7); }},
        {"date start", false,
         [](Page&) -> CCommand* {
             // The command's item lives in a counter of its own for the run.
             static CDrawCounter dates;
             // The page's counter holds a CIntCounter, so this command needs another one. The item
             // is made only once: replacing it on a later call could leave commands still in the
             // history pointing at the old item. Being static, it also carries its value from one
             // test to the next.
             if (!dates.GetCounterItem()) dates.SetCounterItem(new CDateCounter);
             return new CDateCounterStartValueCommand(dates.GetCounterItem(), COleDateTime(45000.0));
         }},
        {"counter step", false, [](Page& p) { return new CCounterStepCommand(p.counter->GetCounterItem(), 3); }},
        {"double step", false,
         [](Page&) -> CCommand* {
             static CDrawCounter decimals;
             // Same arrangement as for the date counter: one item, created on first use, that
             // outlives the commands pointing to it.
             if (!decimals.GetCounterItem()) decimals.SetCounterItem(new CDoubleCounter);
             return new CDoubleCounterStepCommand(decimals.GetCounterItem(), 0.5);
         }},
        {"picture", true, [](Page& p) { return new CChangePictureCommand(p.picture, Photo(40, 30, RGB(0, 255, 0))); }},
        {"clipart", true, [](Page& p) { return new CChangeClipartCommand(p.clipart, new TestClipart(RGB(9, 9, 9))); }},
        {"stencil", true,
         [](Page& p) {
             // Neither the stencil nor its picture is deleted here; both travel with the command,
             // so a command that is discarded before it runs has to free them.
             auto* s = new CStencil;
             s->SetPicture(SolidPicture(8, 8, RGB(255, 255, 255)));
             return new CStencilCommand(p.picture, s);
         }},
        {"frame", false, [](Page& p) { return new CFrameCommand(p.text, new CMat); }},
        {"table frame", false, [](Page& p) { return new CFrameCommand(p.month, new CMat); }},
        {"bcframe", false, [](Page& p) { return new CBCFrameCommand(&p.page, new CBCFrame); }},
        {"background colour", true, [](Page& p) { return new CBackgroundColorCommand(&p.page, RGB(200, 0, 0)); }},
        {"background image", true,
         [](Page& p) {
             return new CBackgroundImageCommand(&p.page, new CDrawBackground(BackgroundOf(RGB(0, 99, 0))));
         }},
        {"picture effects", false,
         [](Page& p) {
             CEffectArray fx;
             fx.Add(NegativeEffect());
             // The result picture has the 40 by 30 size of the photo it stands in for. It is
             // passed on for good, unlike the effect list, which stays with this lambda.
             CCommand* c = new CEffectsCommand(p.picture, fx, SolidPicture(40, 30, RGB(0, 0, 0)));
             // The array holds plain pointers, so the effect is freed by hand. This happens before
             // the command is ever executed, which requires the command to have its own copy of
             // the effect and not a pointer into fx.
             delete fx[0];
             return c;
         }},
        {"outline", false, [](Page& p) { return new CChangeOutlineCommand(p.outline, TwoAreas()); }},
        {"flip", false, [](Page& p) { return new CFlipOutlineCommand(p.outline, 1); }},
        {"region colour", false,
         [](Page& p) {
             // The point (2, 2) lies in the left area of TwoAreas. It also stays off the contour
             // when the drawing is mirrored, as the walls then stand in columns 1, 4 and 8 and
             // rows 2 and 3 are alike, so the flip command run before does not spoil it.
             return new COutlineRegionColorCommand(p.outline->GetOutline(), 2, 2, {RGB(1, 1, 1), true});
         }},
        {"regions", true, [](Page& p) { return new COutlineRegionsCommand(p.outline->GetOutline()); }},
        {"draw only", false, [](Page& p) { return new COutlineDrawOnlyCommand(p.outline, true); }},
        {"table model", true, [](Page& p) { return new CTableModelCommand(p.table, new CTableModel); }},
        {"crossword model", true,
         [](Page& p) { return new CCrosswordsModelCommand(p.crosswords, new CCrosswordModel); }},
        {"cd title", true, [](Page& p) { return new CPlayListCdTitleCommand(p.playlist, new CCdTitleObject); }},
        {"root folder", true, [](Page& p) { return new CFolderListRootCommand(p.folders, new CFolderObject, 1); }},
        {"month info", true, [](Page& p) { return new CMonthInfoCommand(p.month, new CMonthInfo); }},
        {"week info", true, [](Page& p) { return new CWeekInfoCommand(p.week, new CWeekInfo); }},
        {"playlist style", false, [](Page& p) { return new CPlayListStyleCommand(p.playlist, 3); }},
        {"folder background", false,
         [](Page& p) { return new CFolderListBackgroundCommand(p.folders, RGB(5, 5, 5), 1); }},
        {"folder font", false, [](Page& p) { return new CFolderListFontCommand(p.folders, LOGFONT{}, 1); }},
        {"folder colour", false, [](Page& p) { return new CFolderListColorCommand(p.folders, RGB(1, 1, 1), 1); }},
        {"folder effect", false, [](Page& p) { return new CFolderListEffectCommand(p.folders, 2, 0); }},
        {"folder style", false, [](Page& p) { return new CFolderListStyleCommand(p.folders, 2, 0); }},
        {"folder tab", false, [](Page& p) { return new CFolderListTabSizeCommand(p.folders, 20, 0); }},
        {"folder level", false, [](Page& p) { return new CFolderListLevelCommand(p.folders, 3, 0); }},
        {"month start day", false, [](Page& p) { return new CMonthStartWeekDayCommand(p.month, 0); }},
        {"month orientation", false, [](Page& p) { return new CMonthOrientationCommand(p.month, 1); }},
        {"month header", false, [](Page& p) { return new CMonthHeaderMonthCommand(p.month, 1); }},
        {"month week days", false, [](Page& p) { return new CMonthHeaderWeekDaysCommand(p.month, 3); }},
        {"month moon", false, [](Page& p) { return new CMonthMoonPhasesCommand(p.month, 2); }},
        {"month week size", false, [](Page& p) { return new CMonthWeekSizeCommand(p.month, 9); }},
        {"month week align", false, [](Page& p) { return new CMonthWeekHeaderAlignCommand(p.month, 1); }},
        {"month borders", false, [](Page& p) { return new CMonthBorderLayoutCommand(p.month, 3); }},
        {"month pen", false,
         [](Page& p) {
             // The width of a LOGPEN is a POINT of which only x counts, so this is a dashed pen of
             // width 2; the last value is its colour.
             return new CMonthBorderPenCommand(p.month, LOGPEN{PS_DASH, {2, 0}, 7});
         }},
        {"month format", false, [](Page& p) { return new CMonthTextFormatCommand(p.month, 5, CTextFormat{}); }},
        {"month region", false, [](Page& p) { return new CMonthRegionCommand(p.month, 3, "Bayern"); }},
        {"week start day", false, [](Page& p) { return new CWeekStartWeekDayCommand(p.week, 0); }},
        {"week orientation", false, [](Page& p) { return new CWeekOrientationCommand(p.week, 1); }},
        {"week week days", false, [](Page& p) { return new CWeekHeaderWeekDaysCommand(p.week, 4); }},
        {"week moon", false, [](Page& p) { return new CWeekMoonPhasesCommand(p.week, 5); }},
        {"week align", false, [](Page& p) { return new CWeekHeaderAlignCommand(p.week, 1); }},
        {"week borders", false, [](Page& p) { return new CWeekBorderLayoutCommand(p.week, 2); }},
        {"week pen", false,
         [](Page& p) {
             return new CWeekBorderPenCommand(p.week, LOGPEN{PS_DOT, {1, 0}, 3});
         }},
        {"week format", false, [](Page& p) { return new CWeekTextFormatCommand(p.week, 4, CTextFormat{}); }},
        {"week region", false, [](Page& p) { return new CWeekRegionCommand(p.week, 2, "Sachsen"); }},
    };
    return makers;
}

// googletest builds a new fixture for each test, so both start from a fresh page and an empty
// history. Only the static command table and its two static counters are shared between them.
class CommandOwnership : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failure here leaves SetUp before the global is set and skips the test body, but
        // TearDown still runs.
        ASSERT_TRUE(scratch.Init());
        // The page was already built together with the fixture, before the global pointed to this
        // scratch manager. The records counted in the tests therefore come from what happens after
        // this line.
        g_pScratchFileManager = &scratch;
    }
    void TearDown() override
    {
        // The history has to go first, while the scratch manager can still be reached through the
        // global: the commands left in it may hold records. This also covers a test that a failed
        // ASSERT ended early. Resetting the pointer afterwards keeps it from outliving the member
        // it points to.
        h.manager->Clear();
        g_pScratchFileManager = nullptr;
    }

    // The member order matters. Destruction runs backwards, so the harness goes before the page
    // objects its commands point to, and the scratch manager goes last.
    CountingScratch scratch;
    Page p;
    UndoHarness h;
};

} // namespace

// Each command is done, undone and redone through the manager, with at most one scratch record
// per swapping command after each call; clearing the history frees every record.
TEST_F(CommandOwnership, ExecuteUndoRedoKeepsAtMostOneRecordEach)
{
    // Counts the rows that keep a record, 12 in the present table, as the upper bound for the
    // whole history.
    int swapping = 0;
    for (const Maker& m : Makers()) {
        SCOPED_TRACE(m.name);
        // Taken anew for each row, because swapping commands from earlier rows are still in the
        // history with their records. With 3 live records before, a swapping command may leave 4
        // but not 5, and any other command must not go above 3.
        const int before = scratch.LiveRecords();
        // The manager takes over the command, but the pointer is kept to read its state. That
        // holds as long as the command stays in the history, so c must not be used after another
        // command is added or the history is cleared.
        CCommand* c = m.make(p);
        h.manager->AddCommand(c);
        // Fatal on purpose: undo and redo say nothing about a command that was not done, and the
        // later rows build on its result.
        ASSERT_EQ(c->GetState(), CCommand::stateDone);
        h.manager->Undo(1);
        EXPECT_EQ(c->GetState(), CCommand::stateUndone);
        EXPECT_LE(scratch.LiveRecords() - before, m.swaps ? 1 : 0);
        // Leaves the command done, so its change remains on the page for the next row and its old
        // value remains in the history.
        h.manager->Redo(1);
        EXPECT_EQ(c->GetState(), CCommand::stateDone);
        EXPECT_LE(scratch.LiveRecords() - before, m.swaps ? 1 : 0);
        // The flag counts as 0 or 1.
        swapping += m.swaps;
    }
    // Checks the sum over all rows, which would catch records piling up from commands that were
    // already behind the current one. It is a bound and not an exact count, since a command may
    // hold no record.
    EXPECT_LE(scratch.LiveRecords(), swapping);
    h.manager->Clear();
    EXPECT_EQ(scratch.LiveRecords(), 0);
}

// The three ways a command goes: never executed (a cancelled group), done (dropped as the oldest
// step, or by Clear) and undone (cleared by a new step). The sanitizers check the deletions.
TEST_F(CommandOwnership, DiscardedInEveryStateFreesWhatItHolds)
{
    // Uses four separate commands per row, so none is touched after the manager has discarded it.
    for (const Maker& m : Makers()) {
        SCOPED_TRACE(m.name);
        // Never executed: an open group is cancelled.
        ASSERT_TRUE(h.manager->BeginGroup());
        h.manager->AddCommand(m.make(p));
        h.manager->CancelGroup();
        // Done, then dropped as the oldest of one step.
        h.manager->SetMaxSteps(1);
        // Fills the only step allowed. Take a command that replaces value A by B: once done, it
        // holds A, the value that is off the object.
        h.manager->AddCommand(m.make(p));
        // Pushes out the first command while it is done, which must free A and leave B alone. This
        // second command replaces B by C and holds B; the undo puts B back, so that C is now the
        // value to free.
        h.manager->AddCommand(m.make(p));
        // Undone, then cleared by a new step.
        h.manager->Undo(1);
        // A new step makes the undone one unreachable, so it is deleted and has to free C and not
        // B, which is in use on the object again. The command added here stays done until Clear.
        h.manager->AddCommand(m.make(p));
        // Raised again before the next row, so that its cancelled group does not run under the
        // limit of one step.
        h.manager->SetMaxSteps(20);
        h.manager->Clear();
        // Checked inside the loop, where the history is empty after each row, so a leftover record
        // is reported under the name of the command that left it.
        EXPECT_EQ(scratch.LiveRecords(), 0);
    }
}
