// The table model with its rows, cells and backgrounds: the grid operations, copies, the archive
// form against a hand-made fixture, damaged archives, and the scratch swap with failing writes.
#include "core/ScratchFileManager.h"
#include "core/XmlHelpers.h"
#include "platform/mfc/Archive.h"
#include "platform/mfc/Exception.h"
#include "platform/mfc/MemFile.h"
#include "platform/mfc/Rect.h"
#include "plugins/common/PictureInfo.h"
#include "tables/model/TableBackground.h"
#include "tables/model/TableCellObject.h"
#include "tables/model/TableModel.h"
#include "tables/model/TableRow.h"
#include "tables/model/TableScratch.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// A read that fails is recorded without stopping the loop, and the preset -1 shows up in the
// result if the call left the width alone. A model without columns gives an empty vector.
std::vector<int> Widths(const CTableModel& m)
{
    std::vector<int> out;
    for (int c = 0; c < m.GetColumnCount(); ++c) {
        int w = -1;
        EXPECT_TRUE(m.GetColumnWidth(c, &w));
        out.push_back(w);
    }
    return out;
}

// Create has to come before the setters: until then the model holds only its two counts and has no
// cells to fetch. Each text names the cell's first place, such as "1/2" for row 1, column 2, so a
// test can tell which cell it finds after lines have moved.
std::unique_ptr<CTableModel> Model(int rows, const std::vector<int>& widths)
{
    auto m = std::make_unique<CTableModel>(rows, (int)widths.size());
    EXPECT_TRUE(m->Create());
    for (int c = 0; c < (int)widths.size(); ++c) m->SetColumnWidth(c, widths[size_t(c)]);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < (int)widths.size(); ++c)
            m->GetCell(r, c)->SetText(CString(std::to_string(r) + "/" + std::to_string(c)));
    return m;
}

LOGPEN Pen(UINT style, int width, COLORREF color)
{
    LOGPEN p;
    // Clears lopnWidth.y as well, which is not set below; ExpectSameModel compares pens byte by
    // byte.
    std::memset(&p, 0, sizeof p);
    p.lopnStyle = style;
    p.lopnWidth.x = width;
    p.lopnColor = color;
    return p;
}

// A 24-bit picture whose pixel (x, y) (top row 0) has blue x, green y and red 7.
CPictureInfo* Gradient(int w, int h)
{
    // Bitmap rows are padded to a multiple of four bytes: a width of 2 needs 6 and takes 8, a
    // width of 3 needs 9 and takes 12.
    const DWORD stride = DWORD((w * 3 + 3) & ~3);
    // The picture is not deleted in these tests; each caller hands the pointer straight to
    // SetPicture.
    auto* p = new CPictureInfo;
    BYTE* b = p->Alloc(40 + stride * DWORD(h));
    // Zeroing fills the unset header fields, with compression 0 meaning plain RGB, and gives the
    // row padding a fixed value.
    std::memset(b, 0, 40 + stride * DWORD(h));
    auto* hd = reinterpret_cast<BITMAPINFOHEADER*>(b);
    hd->biSize = 40;
    hd->biWidth = w;
    hd->biHeight = h;
    hd->biPlanes = 1;
    hd->biBitCount = 24;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // A positive biHeight means the bottom row is stored first, so with h = 2 the top row
            // y = 0 is stored row 1. The pixels start right after the 40-byte header, as 24-bit
            // pictures here carry no colour table.
            BYTE* px = b + 40 + size_t(h - 1 - y) * stride + size_t(x) * 3;
            // The cast wraps at 256: in a picture 400 wide, pixel 256 has blue 0 again.
            px[0] = BYTE(x);
            px[1] = BYTE(y);
            px[2] = 7;
        }
    return p;
}

// The blue and green of a 24-bit bottom-up picture at (x, y), top row 0.
std::pair<int, int> At(const CPictureInfo& p, int x, int y)
{
    const int w = p.GetWidth(), h = p.GetHeight();
    const size_t stride = size_t((w * 3 + 3) & ~3);
    // The same row order and padding as in Gradient. Nothing checks the range, so x and y must lie
    // inside the picture.
    const BYTE* px = p.GetBits() + size_t(h - 1 - y) * stride + size_t(x) * 3;
    return {px[0], px[1]};
}

// Gives each test its own scratch file and publishes it through the global pointer for the time of
// the test. The tests that save to or load from scratch need this fixture.
class Scratch : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // If this fails, SetUp returns at once and the global pointer is not set.
        ASSERT_TRUE(m_scratch.Init());
        g_pScratchFileManager = &m_scratch;
    }
    void TearDown() override
    {
        // The write failure switch outlives a test. Resetting it here, where control also comes
        // after a fatal assertion, keeps one test's failing writes out of the next.
        TableScratch::FailWritesAfter(-1);
        // Cleared while m_scratch still exists, since the member goes only with the fixture
        // object, after TearDown.
        g_pScratchFileManager = nullptr;
    }
    CScratchFileManager m_scratch;
};

// Compares sizes, texts, horizontal alignment, column spans and the four border pens. Vertical
// alignment, row span, no-wrap and backgrounds are left out, so a test that cares about them
// checks them itself. A fatal assertion leaves only this function; the calling test goes on.
void ExpectSameModel(const CTableModel& a, const CTableModel& b)
{
    // The counts are fatal because the loops below run to a's counts and use the same indexes on
    // b.
    ASSERT_EQ(a.GetRowCount(), b.GetRowCount());
    ASSERT_EQ(a.GetColumnCount(), b.GetColumnCount());
    EXPECT_EQ(Widths(a), Widths(b));
    for (int r = 0; r < a.GetRowCount(); ++r) {
        int ha = 0, hb = 0;
        EXPECT_TRUE(a.GetRowHeight(r, &ha) && b.GetRowHeight(r, &hb));
        EXPECT_EQ(ha, hb);
        for (int c = 0; c < a.GetColumnCount(); ++c) {
            const CTableCellObject* x = a.GetCell(r, c);
            const CTableCellObject* y = b.GetCell(r, c);
            ASSERT_TRUE(x && y);
            EXPECT_EQ(x->GetText(), y->GetText());
            EXPECT_EQ(x->GetHAlign(), y->GetHAlign());
            EXPECT_EQ(x->GetColumnSpan(), y->GetColumnSpan());
            // Border sides are numbered from 1 to 4, not from 0.
            for (int s = 1; s <= 4; ++s) {
                LOGPEN px = x->GetBorderPen(s), py = y->GetBorderPen(s);
                EXPECT_EQ(0, std::memcmp(&px, &py, sizeof px));
            }
        }
    }
}

} // namespace

TEST(TableModel, CreateBuildsDefaultGrid)
{
    CTableModel m(3, 2);
    EXPECT_EQ(m.GetRowList().size(), 0u); // the counts alone until Create
    ASSERT_TRUE(m.Create());
    EXPECT_EQ(m.GetRowList().size(), 3u);
    EXPECT_EQ(Widths(m), (std::vector<int>{770, 770}));
    EXPECT_EQ(m.GetTotalColumnWidth(), 1540);
    // Three default rows of 67 each.
    EXPECT_EQ(m.GetTotalRowHeight(), 201);
    const CTableCellObject* cell = m.GetCell(2, 1);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->GetText(), CString("Hier bitte Text eingeben"));
    for (int side = 1; side <= 4; ++side) {
        EXPECT_EQ(cell->GetBorderPen(side).lopnStyle, (UINT)PS_NULL);
        EXPECT_EQ(cell->GetBorderPen(side).lopnWidth.x, 1);
    }
    ASSERT_NE(cell->GetBackground(), nullptr);
    // The top byte is set, which no RGB() value has, so the default differs from every colour a
    // caller can build with RGB().
    EXPECT_EQ(cell->GetBackground()->GetColor(), (COLORREF)0xFF000000);
    EXPECT_EQ(cell->GetBackground()->GetType(), 0);
    EXPECT_EQ(cell->GetColumnSpan(), 1);
    EXPECT_FALSE(cell->GetNoWrap());

    // Without columns the rows still exist but hold no cells, the width block is empty and column
    // 0 is already out of range.
    CTableModel empty(2, 0);
    ASSERT_TRUE(empty.Create());
    int w = 0;
    EXPECT_FALSE(empty.GetColumnWidth(0, &w));
    EXPECT_EQ(empty.GetTotalColumnWidth(), 0);
    EXPECT_EQ(empty.GetWidthBlockSize(), 0u);
    EXPECT_EQ(empty.GetRowList()[0]->GetCount(), 0);
}

TEST(TableModel, ColumnOperationsMoveWidths)
{
    struct Case
    {
        std::vector<int> before;
        // 'r' removes and 'i' inserts at the index; 'a' appends and ignores the index.
        char op;
        int index;
        bool ok;
        // The widths expected afterwards. A refused operation repeats the widths from before, and
        // a new column comes in at 770. Inserting at an index equal to the count is refused: index
        // 3 with three columns fails, and only an append adds at the end.
        std::vector<int> after;
    } cases[] = {
        {{100, 200, 300, 400}, 'r', 1, true, {100, 300, 400}}, {{100, 200, 300}, 'i', 1, true, {100, 770, 200, 300}},
        {{100, 200, 300}, 'i', 0, true, {770, 100, 200, 300}}, {{100, 200, 300}, 'i', 3, false, {100, 200, 300}},
        {{100, 200, 300}, 'i', -1, false, {100, 200, 300}},    {{100, 200}, 'r', 2, false, {100, 200}},
        {{100, 200}, 'a', 0, true, {100, 200, 770}},           {{100}, 'r', 0, true, {}},
    };
    for (const Case& c : cases) {
        auto m = Model(2, c.before);
        bool ok = c.op == 'r' ? m->RemoveColumn(c.index) : c.op == 'i' ? m->InsertColumn(c.index) : m->AppendColumn();
        EXPECT_EQ(ok, c.ok) << c.op << c.index;
        EXPECT_EQ(Widths(*m), c.after) << c.op << c.index;
        // Each row has to gain or lose its cell along with the width, down to no cells once the
        // only column is removed.
        for (const CTableRow* row : m->GetRowList()) EXPECT_EQ(row->GetCount(), (int)c.after.size());
        // The block holds four bytes a column, so three columns make 12 and none makes 0.
        EXPECT_EQ(m->GetWidthBlockSize(), 4 * c.after.size());
    }
    // Cells follow their columns.
    auto m = Model(1, {1, 2, 3});
    // Taking out the middle column moves "0/2" from column 2 to 1. The insert that follows puts a
    // default cell at 1 and pushes "0/2" back to 2.
    ASSERT_TRUE(m->RemoveColumn(1));
    EXPECT_EQ(m->GetCell(0, 1)->GetText(), CString("0/2"));
    ASSERT_TRUE(m->InsertColumn(1));
    EXPECT_EQ(m->GetCell(0, 1)->GetText(), CString("Hier bitte Text eingeben"));
    EXPECT_EQ(m->GetCell(0, 2)->GetText(), CString("0/2"));
}

TEST(TableModel, RowOperationsAndLookups)
{
    auto m = Model(2, {10, 20});
    // As with columns, an index equal to the count is refused, here 2 with two rows.
    EXPECT_FALSE(m->InsertRow(2, nullptr));
    EXPECT_FALSE(m->RemoveRow(-1));
    // Without a model row the new line gets the default height of 67 and default cells, and the
    // old row 0 moves to 1.
    ASSERT_TRUE(m->InsertRow(0, nullptr));
    EXPECT_EQ(m->GetRowCount(), 3);
    EXPECT_EQ(m->GetCell(1, 0)->GetText(), CString("0/0"));
    int h = 0;
    ASSERT_TRUE(m->GetRowHeight(0, &h));
    EXPECT_EQ(h, 67);

    // A model row lends height and cell clones (span included); missing cells are defaults.
    CTableRow model(120);
    // The cell is made on the heap and passed to the row through AddTail; the test does not delete
    // it.
    auto* first = new CTableCellObject;
    first->SetText("x");
    first->SetColumnSpan(2);
    first->SetTag(9);
    model.AddTail(first);
    // The model row has one cell and the table two columns, so column 1 of the new row 3 has
    // nothing to be cloned from.
    ASSERT_TRUE(m->AppendRow(&model));
    const CTableCellObject* clone = m->GetCell(3, 0);
    EXPECT_EQ(clone->GetText(), CString("x"));
    EXPECT_EQ(clone->GetColumnSpan(), 2);
    // The tag 9 stays with the source cell; a clone starts at 0.
    EXPECT_EQ(clone->GetTag(), 0);
    EXPECT_EQ(m->GetCell(3, 1)->GetText(), CString("Hier bitte Text eingeben"));
    ASSERT_TRUE(m->GetRowHeight(3, &h));
    EXPECT_EQ(h, 120);
    int span = 0;
    ASSERT_TRUE(m->GetCellSpanWidth(3, 0, &span));
    // The cell spans both columns, so its width is 10 + 20.
    EXPECT_EQ(span, 30);
    EXPECT_FALSE(m->GetCellSpanWidth(4, 0, &span));
    // The failed call also resets the result: span held 30 before it.
    EXPECT_EQ(span, 0);

    // One step outside each edge: below zero, and at the counts of four rows and two columns.
    for (auto [r, c] : {std::pair{-1, 0}, {0, -1}, {4, 0}, {0, 2}}) EXPECT_EQ(m->GetCell(r, c), nullptr) << r << c;

    // 0x0D is 8 + 4 + 1. The vertical setter keeps 8 + 4 = 0x0C and the horizontal one keeps 1, so
    // neither takes in bits that belong to the other.
    ASSERT_TRUE(m->SetRowVAlign(0, 0x0D));
    ASSERT_TRUE(m->SetColumnHAlign(1, 0x0D));
    EXPECT_EQ(m->GetCell(0, 0)->GetVAlign(), 0x0C);
    EXPECT_EQ(m->GetCell(2, 1)->GetHAlign(), 0x01);
    EXPECT_FALSE(m->SetColumnHAlign(2, 1));
}

TEST(TableCell, CloneCopyAndBackgroundOwnership)
{
    // Declared before the cells that point to it, so it is destroyed after them.
    CTableBackground shared;
    shared.SetColor(RGB(1, 2, 3));
    CTableCellObject a;
    // With false the cell only points to the background and does not own it.
    a.SetBackground(&shared, false);
    a.SetIcon(reinterpret_cast<CMaskedPicture*>(&a)); // any non-null pointer: never followed
    a.SetTag(5);
    // A clone of a sharing cell points to the same background and does not own it either. The icon
    // and the tag are not carried over.
    std::unique_ptr<CTableCellObject> sharedClone(a.CloneCell());
    EXPECT_EQ(sharedClone->GetBackground(), &shared);
    EXPECT_FALSE(sharedClone->OwnsBackground());
    EXPECT_EQ(sharedClone->GetIcon(), nullptr);
    EXPECT_EQ(sharedClone->GetTag(), 0);

    CTableCellObject b;
    b.GetBackground()->SetColor(RGB(9, 9, 9));
    // A cell that owns its background gives the clone a separate copy with the same colour.
    std::unique_ptr<CTableCellObject> ownClone(b.CloneCell());
    EXPECT_NE(ownClone->GetBackground(), b.GetBackground());
    EXPECT_EQ(ownClone->GetBackground()->GetColor(), RGB(9, 9, 9));

    // Copying into a cell that shares writes into the shared record.
    a.CopyFrom(&b);
    // The cell still points to the shared record, so the copied colour lands there and every other
    // cell that shares it sees the change. The cell's own tag stays.
    EXPECT_EQ(shared.GetColor(), RGB(9, 9, 9));
    EXPECT_EQ(a.GetTag(), 5);

    // Setting the owned background again keeps it alive (ASan would see it freed).
    CTableBackground* own = b.GetBackground();
    b.SetBackground(own, true);
    EXPECT_EQ(b.GetBackground()->GetColor(), RGB(9, 9, 9));

    // Sides run from 1 to 4. Reading side 5 gives an all-zero pen, and the write to side 0 below
    // changes none of the four.
    LOGPEN zero = b.GetBorderPen(5);
    EXPECT_EQ(zero.lopnStyle, 0u);
    EXPECT_EQ(zero.lopnWidth.x, 0);
    b.SetBorderPen(0, Pen(PS_SOLID, 4, 1));
    for (int s = 1; s <= 4; ++s) EXPECT_EQ(b.GetBorderPen(s).lopnStyle, (UINT)PS_NULL);
}

TEST(TableBackground, CopyCloneAndRenderWithoutTurn)
{
    CTableBackground bg;
    bg.SetType(1);
    bg.SetFilePath("a.png");
    bg.SetTileHorizontal(true);
    bg.SetPicture(Gradient(4, 4));
    CTableBackground other;
    other.CopyFrom(&bg);
    EXPECT_EQ(other.GetFilePath(), CString("a.png"));
    EXPECT_TRUE(other.GetTileHorizontal());
    ASSERT_NE(other.GetPicture(), nullptr);
    // The picture itself is duplicated, so the two backgrounds do not depend on each other's
    // pointer.
    EXPECT_NE(other.GetPicture(), bg.GetPicture());
    std::unique_ptr<CTableBackground> clone(bg.Clone());
    EXPECT_EQ(clone->GetType(), 1);
    // Angles count in tenths of a degree, so 3600 is a full turn either way and is treated like 0:
    // nothing is prepared.
    for (int angle : {0, 3600, -3600}) {
        // Render clears the flag, so it is set again for each angle; otherwise the check below
        // would pass on the result of the round before.
        bg.SetDirty(true);
        EXPECT_TRUE(bg.Render(CRect(0, 0, 10, 10), angle));
        EXPECT_EQ(bg.GetPreparedPicture(), nullptr);
        EXPECT_FALSE(bg.IsDirty());
    }
    CTableBackground none;
    EXPECT_TRUE(none.Render(CRect(0, 0, 5, 5), 0));
    // Without a picture an unturned render succeeds, but a turned one has nothing to turn and
    // reports failure.
    EXPECT_FALSE(none.Render(CRect(0, 0, 5, 5), 900));
    ASSERT_TRUE(bg.Render(CRect(0, 0, 10, 6), 900));
    ASSERT_NE(bg.GetPreparedPicture(), nullptr);
    // The area is 10 wide and 6 high; at 90 degrees the prepared picture takes the height as its
    // width.
    EXPECT_EQ(bg.GetPreparedPicture()->GetWidth(), 6); // turned by a right angle
}

TEST(TableBackground, TilesAtProbePixels)
{
    // Probes: (x, y) in the area and the picture pixel (blue = x, green = y) expected there.
    struct Probe
    {
        int x, y, px, py;
    };
    struct Case
    {
        bool tileH, tileV;
        int w, h;
        std::vector<Probe> probes;
    } cases[] = {
        // 100 x 50 across 250 x 120, horizontally: three tiles 100 wide, full height stretched to 120;
        // the third, 50 wide, shows the picture's left half.
        {true,
         false,
         250,
         120,
         {{0, 0, 0, 0}, {99, 119, 99, 49}, {100, 60, 0, 25}, {249, 0, 49, 0}, {225, 119, 25, 49}}},
        // Both ways over an exact multiple: the last column and row are empty, the rest repeat.
        {true, true, 200, 100, {{0, 0, 0, 0}, {150, 75, 50, 25}, {199, 99, 99, 49}, {100, 50, 0, 0}}},
        // Neither: one stretched picture.
        {false, false, 200, 100, {{0, 0, 0, 0}, {199, 99, 99, 49}, {100, 50, 50, 25}}},
    };
    for (const Case& c : cases) {
        CTableBackground bg;
        bg.SetPicture(Gradient(100, 50));
        bg.SetTileHorizontal(c.tileH);
        bg.SetTileVertical(c.tileV);
        // The caller owns the composed picture.
        std::unique_ptr<CPictureInfo> area(bg.ComposeArea(c.w, c.h));
        ASSERT_NE(area, nullptr);
        // The size checks are fatal because At does not check its range and would read past a
        // smaller picture.
        ASSERT_EQ(area->GetWidth(), c.w);
        ASSERT_EQ(area->GetHeight(), c.h);
        // In the first case, area pixel (249, 0) lies in the third tile, which starts at 200, so
        // it shows picture column 49. Row 60 of 120 falls on 60 * 50 / 120 = 25, as the 50 picture
        // rows are stretched over the full height.
        for (const Probe& p : c.probes)
            EXPECT_EQ(At(*area, p.x, p.y), std::make_pair(p.px, p.py))
                << c.w << "x" << c.h << " at " << p.x << "," << p.y;
    }
}

// The archive form written by hand: 1 row, 2 columns, widths 300 and 400, height 90.
TEST(TableModel, ArchiveRoundTripAgainstFixture)
{
    auto m = Model(1, {300, 400});
    m->SetRowHeight(0, 90);
    m->GetCell(0, 0)->SetBorderPen(2, Pen(PS_SOLID, 3, RGB(1, 2, 3)));
    m->GetCell(0, 1)->SetColumnSpan(2);
    m->GetCell(0, 1)->SetNoWrap(true);
    m->GetCell(0, 1)->GetBackground()->SetColor(RGB(10, 20, 30));

    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        m->Serialize(ar);
        // Closing writes out what the archive still buffers; the length read below would otherwise
        // be too short.
        ar.Close();
    }
    const ULONGLONG length = file.GetLength();
    std::vector<BYTE> bytes(length);
    file.SeekToBegin();
    file.Read(bytes.data(), (UINT)length);
    // Copies the bytes instead of casting, because an offset after a text part need not be a
    // multiple of four.
    auto i32 = [&](size_t at) {
        int v = 0;
        std::memcpy(&v, &bytes[at], 4);
        return v;
    };
    EXPECT_EQ(i32(0), 1);
    EXPECT_EQ(i32(4), 2);
    // The width block is preceded by its size in bytes, 8 for two columns, and not by a number of
    // columns.
    EXPECT_EQ(i32(8), 8);
    EXPECT_EQ(i32(12), 300);
    EXPECT_EQ(i32(16), 400);
    EXPECT_EQ(i32(20), 90);

    // Every cell after its text part: four pens, the fifth, no-wrap, spans, then the background.
    CMemFile cellFile;
    {
        CArchive ar(&cellFile, CArchive::store);
        // The text part is stored alone to measure its length, so the offsets below do not depend
        // on its inner form.
        CTextObject text(m->GetCell(0, 1)->GetText());
        text.CopyFrom(m->GetCell(0, 1));
        text.Serialize(ar);
        ar.Close();
    }
    const size_t textBytes = (size_t)cellFile.GetLength();
    // Cell (0, 1) is the last thing in the archive, so its start is counted back from the end.
    // After the text come five pens of 16 bytes (80), no-wrap (1) and two spans of 4, which makes
    // 89, followed by the background's type, colour and three single bytes.
    const size_t cell1 = bytes.size() - (textBytes + 89 + 4 + 4 + 1 + 1 + 1); // empty path: one length byte
    EXPECT_EQ(bytes[cell1 + textBytes + 80], 1);                              // no-wrap
    EXPECT_EQ(i32(cell1 + textBytes + 81), 2);                                // column span
    EXPECT_EQ(i32(cell1 + textBytes + 85), 1);                                // row span
    EXPECT_EQ(i32(cell1 + textBytes + 89), 0);                                // background type
    EXPECT_EQ((COLORREF)i32(cell1 + textBytes + 93), RGB(10, 20, 30));

    // Reading the bytes left the position at the end, so it has to go back before the load.
    file.SeekToBegin();
    CTableModel back;
    {
        CArchive ar(&file, CArchive::load);
        back.Serialize(ar);
    }
    ExpectSameModel(*m, back);
    // No-wrap and the background are not part of ExpectSameModel.
    EXPECT_TRUE(back.GetCell(0, 1)->GetNoWrap());
    EXPECT_EQ(back.GetCell(0, 1)->GetBackground()->GetColor(), RGB(10, 20, 30));
    EXPECT_EQ(back.GetRowList().size(), 1u);
}

TEST(TableModel, DamagedArchivesFailCleanly)
{
    auto m = Model(3, {100, 200});
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        m->Serialize(ar);
        ar.Close();
    }
    std::vector<BYTE> good((size_t)file.GetLength());
    file.SeekToBegin();
    file.Read(good.data(), (UINT)good.size());

    // Loads a model from the bytes and tells whether that threw. The model is declared outside the
    // try block so that it can still be inspected after a failure.
    auto load = [](std::vector<BYTE> bytes) {
        CMemFile f;
        f.Write(bytes.data(), (UINT)bytes.size());
        f.SeekToBegin();
        CTableModel model;
        bool threw = false;
        try {
            CArchive ar(&f, CArchive::load);
            model.Serialize(ar);
        } catch (CException* e) {
            // MFC exceptions are thrown by pointer and are released through Delete.
            e->Delete();
            threw = true;
        }
        EXPECT_EQ((int)model.GetRowList().size(), model.GetRowCount()); // list and count in step
        return threw;
    };
    auto patched = [&](size_t at, int value) {
        std::vector<BYTE> b = good;
        std::memcpy(&b[at], &value, 4);
        return b;
    };
    // The undamaged bytes have to load first, or the failures below would prove nothing about the
    // damage.
    EXPECT_FALSE(load(good));
    EXPECT_TRUE(load(patched(0, 0x7FFFFFFF))); // rows beyond what remains
    EXPECT_TRUE(load(patched(4, 0x40000000))); // columns beyond what remains
    EXPECT_TRUE(load(patched(0, -1)));         // negative count
    // Two columns need a block of 8 bytes, so 12 contradicts the column count.
    EXPECT_TRUE(load(patched(8, 12)));         // width block not four bytes a column
    // The cuts fall inside the row count (3), right after the widths where the first row begins (4
    // + 4 + 4 + 8 = 20), in the middle, and one byte before the end.
    for (size_t cut : {size_t(3), size_t(20), good.size() / 2, good.size() - 1})
        EXPECT_TRUE(load(std::vector<BYTE>(good.begin(), good.begin() + (long)cut))) << cut;
}

TEST_F(Scratch, SwapOutAndBackKeepsEverything)
{
    auto m = Model(2, {111, 222, 333});
    m->GetCell(1, 2)->SetBorderPen(3, Pen(PS_DOT, 2, RGB(4, 5, 6)));
    CTableBackground shared;
    shared.SetColor(RGB(7, 7, 7));
    m->GetCell(0, 0)->SetBackground(&shared, false);
    m->GetCell(0, 1)->GetBackground()->SetPicture(Gradient(3, 2));
    m->GetCell(0, 1)->GetBackground()->SetType(1);
    // Saving empties the model, so a clone is kept to compare with.
    auto before = std::unique_ptr<CTableModel>(m->Clone());

    // Both are passed by reference. A record of 0 stands for none yet: the save makes one and
    // moves the offset past what it wrote.
    DWORD record = 0, offset = 0;
    ASSERT_TRUE(m->SaveToScratch(record, offset));
    EXPECT_NE(record, 0u);
    EXPECT_EQ(offset, before->GetScratchSize());
    // A successful save drops rows and widths from memory but keeps the counts.
    EXPECT_TRUE(m->GetRowList().empty());
    EXPECT_EQ(m->GetWidthBlockSize(), 0u);
    EXPECT_EQ(m->GetRowCount(), 2);
    EXPECT_EQ(m->GetColumnCount(), 3);

    // Loading needs its own offset from 0, as the save left the other one at the end.
    DWORD readAt = 0;
    ASSERT_TRUE(m->LoadFromScratch(record, readAt));
    ExpectSameModel(*before, *m);
    // The shared background came back as the cell's own copy; the picture came back whole.
    EXPECT_TRUE(m->GetCell(0, 0)->OwnsBackground());
    EXPECT_EQ(m->GetCell(0, 0)->GetBackground()->GetColor(), RGB(7, 7, 7));
    const CPictureInfo* picture = m->GetCell(0, 1)->GetBackground()->GetPicture();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetSize(), before->GetCell(0, 1)->GetBackground()->GetPicture()->GetSize());
    EXPECT_EQ(0, std::memcmp(picture->GetData(), before->GetCell(0, 1)->GetBackground()->GetPicture()->GetData(),
                             picture->GetSize()));
    // The record is still there after the load, and freeing it is left to the caller.
    m_scratch.Free(record);

    CTableCellObject cell;
    cell.SetBackground(nullptr, true);
    // Without a background a cell adds 80 bytes of pens, a 4-byte mark for the background and 9
    // closing bytes to its text. The qualified call takes the text part's size even if the method
    // is virtual.
    EXPECT_EQ(cell.GetScratchSize(), static_cast<const CTextObject&>(cell).CTextObject::GetScratchSize() + 93);
}

TEST_F(Scratch, FailedWriteKeepsContentAndFreesRecord)
{
    auto m = Model(3, {10, 20});
    m->GetCell(2, 1)->GetBackground()->SetPicture(Gradient(2, 2));
    auto before = std::unique_ptr<CTableModel>(m->Clone());
    // The larger the number, the further the save gets before a write fails, starting with the
    // very first write.
    for (int n : {0, 1, 3, 10, 25}) {
        TableScratch::FailWritesAfter(n);
        DWORD record = 0, offset = 0;
        EXPECT_FALSE(m->SaveToScratch(record, offset)) << n;
        // The record made by the failed save is given back and the variable is 0 again, so the
        // next round starts without one.
        EXPECT_EQ(record, 0u) << n;
        ExpectSameModel(*before, *m);
        EXPECT_NE(m->GetCell(2, 1)->GetBackground()->GetPicture(), nullptr) << n;
    }
    // Switched off so that the refusal below comes from the record's size alone.
    TableScratch::FailWritesAfter(-1);
    // A record too small for the model is refused before anything is written.
    DWORD small = m_scratch.Allocate(8, FALSE), offset = 0;
    EXPECT_FALSE(m->SaveToScratch(small, offset));
    // A record passed in by the caller keeps its number when the save fails, unlike one the save
    // made itself.
    EXPECT_EQ(small != 0, true);
    ExpectSameModel(*before, *m);
}

// The batches go through a window of memory much smaller than this model and its picture.
TEST_F(Scratch, ModelLargerThanTheBatchWindowSwapsWhole)
{
    auto m = Model(60, std::vector<int>(12, 50));
    for (int r = 0; r < 60; ++r)
        for (int c = 0; c < 12; ++c)
            m->GetCell(r, c)->SetText(CString(std::string(300 + r * 12 + c, char('a' + (r + c) % 26))));
    m->GetCell(50, 5)->GetBackground()->SetPicture(Gradient(400, 300));
    auto before = std::unique_ptr<CTableModel>(m->Clone());
    ASSERT_GT(before->GetScratchSize(), 3u * 256 * 1024);

    // A write failing once whole windows went to the record still frees it and keeps the model.
    TableScratch::FailWritesAfter(3000);
    DWORD record = 0, offset = 0;
    EXPECT_FALSE(m->SaveToScratch(record, offset));
    EXPECT_EQ(record, 0u);
    TableScratch::FailWritesAfter(-1);
    ExpectSameModel(*before, *m);

    // The failed save may have moved the offset, so it starts from 0 again.
    offset = 0;
    ASSERT_TRUE(m->SaveToScratch(record, offset));
    EXPECT_EQ(offset, before->GetScratchSize());
    DWORD readAt = 0;
    ASSERT_TRUE(m->LoadFromScratch(record, readAt));
    // The load has to consume exactly as many bytes as the save wrote.
    EXPECT_EQ(readAt, offset);
    ExpectSameModel(*before, *m);
    const CPictureInfo* picture = m->GetCell(50, 5)->GetBackground()->GetPicture();
    const CPictureInfo* original = before->GetCell(50, 5)->GetBackground()->GetPicture();
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(picture->GetSize(), original->GetSize());
    EXPECT_EQ(0, std::memcmp(picture->GetData(), original->GetData(), picture->GetSize()));
    m_scratch.Free(record);
}

TEST_F(Scratch, DamagedRecordLeavesRowsAndCountInStep)
{
    auto m = Model(3, {10, 20});
    DWORD record = 0, offset = 0;
    ASSERT_TRUE(m->SaveToScratch(record, offset));
    // Cut the third row's cell count to an impossible one.
    const DWORD size = m_scratch.GetRecordSize(record);
    std::vector<BYTE> bytes(size);
    ASSERT_TRUE(m_scratch.Read(record, bytes.data(), size, 0));
    // Finds the start of a row by walking over the rows before it, since texts and backgrounds
    // vary in length. It reads the copy taken before the damage.
    auto rowAt = [&](int r) {
        DWORD at = 4 + 8 + 8;
        for (int i = 0; i < r; ++i) {
            // Each row opens with 8 bytes, of which the second four hold the cell count.
            at += 8;
            for (int c = 0; c < 2; ++c) {
                DWORD textLen = 0;
                std::memcpy(&textLen, &bytes[at + 80], 4);
                // The text length sits at byte 80 of the cell and the text follows it; then come
                // 80 bytes of pens. A cell without a background takes 84 + 80 + 4 + 9 = 177 bytes
                // plus its text.
                at += 84 + textLen + 80;
                DWORD present = 0;
                std::memcpy(&present, &bytes[at], 4);
                at += 4;
                // A background holds four blocks of varying length, each behind its own 4-byte
                // length. Each length can be found only once the ones before it are known. The
                // fixed part is 10 + 4 * 4 = 26 bytes.
                if (present) {
                    DWORD p1 = 0, p2 = 0, a = 0, b = 0;
                    std::memcpy(&p1, &bytes[at + 10], 4);
                    std::memcpy(&p2, &bytes[at + 14 + p1], 4);
                    std::memcpy(&a, &bytes[at + 18 + p1 + p2], 4);
                    std::memcpy(&b, &bytes[at + 22 + p1 + p2 + a], 4);
                    at += 26 + p1 + p2 + a + b;
                }
                at += 9;
            }
        }
        return at;
    };
    const DWORD third = rowAt(2);
    const DWORD huge = 0x10000000;
    // Four bytes into the row, so only the cell count is overwritten.
    ASSERT_TRUE(m_scratch.Write(record, &huge, 4, third + 4));
    DWORD readAt = 0;
    EXPECT_FALSE(m->LoadFromScratch(record, readAt));
    // The two rows read whole are kept, and the row count drops from 3 to 2 to match the list.
    EXPECT_EQ(m->GetRowList().size(), 2u);
    EXPECT_EQ(m->GetRowCount(), 2);
    m_scratch.Free(record);
}

TEST(TableModel, XmlCarriesCountsOnly)
{
    IXMLDocument* doc = nullptr;
    ASSERT_TRUE(XmlCreateDocument(&doc));
    CTableModel m(4, 7);
    IXMLElement* e = m.WriteXml(doc);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(XmlGetTagName(e), CString("table"));
    EXPECT_EQ(XmlIntAttribute(e, "rows", -1), 4);
    EXPECT_EQ(XmlIntAttribute(e, "columns", -1), 7);
    CTableModel back;
    back.ReadXml(e);
    EXPECT_EQ(back.GetRowCount(), 4);
    EXPECT_EQ(back.GetColumnCount(), 7);
    // Reading sets the counts but builds no rows, just as before Create.
    EXPECT_TRUE(back.GetRowList().empty());
    // A value that is no number leaves the row count as it was.
    XmlSetAttribute(e, "rows", "x");
    back.ReadXml(e);
    EXPECT_EQ(back.GetRowCount(), 4);
    // A null element has to be accepted; the test asks only that the call returns.
    back.ReadXml(nullptr);
    // WriteXml and XmlCreateDocument each leave the caller a reference to release.
    e->Release();
    doc->Release();
}
