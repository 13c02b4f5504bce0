// The CD title record and the playlist object: layout per style and CD type, XML and archive
// forms, text search, and records replaced under the cells' feet.
#include "../drawing/DrawTestSupport.h"
#include "drawing/DrawObjTypes.h"
#include "platform/user/WinUser.h"
#include "specials/playlist/CdTitleObject.h"
#include "specials/playlist/CdTrack.h"
#include "specials/playlist/DrawPlayList.h"
#include "tables/model/TableCellObject.h"
#include "tables/model/TableModel.h"
#include "undo/PlayListCdTitleCommand.h"
#include "undo/PlayListStyleCommand.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

namespace {

// Odd tracks are by "Anna" and even ones have no artist, so both forms of a title cell occur. The
// length repeats the number: track 3 has "3:03", track 12 "12:02".
CCdTitleObject* Record(int nTracks, int nType = 0)
{
    auto* rec = new CCdTitleObject;
    rec->SetType(nType);
    rec->SetTitle("Sommerhits");
    rec->SetSubtitle("Die Band");
    for (int i = 1; i <= nTracks; ++i) {
        auto* t = new CCdTrack;
        t->SetTitle(CString(("Lied " + std::to_string(i)).c_str()));
        t->SetArtist(i % 2 ? "Anna" : "");
        t->SetLength(CString((std::to_string(i) + ":0" + std::to_string(i % 10)).c_str()));
        rec->AddTail(t);
    }
    return rec;
}

// The style is a sum of bits, as the table in RowsAndColumnsPerStyle shows: 1 title row, 2
// subtitle row, 4 number column, 8 play-time column. Style and record must be set before
// BuildTable, which lays the table out from both. The default rectangle is 1000 wide and 1400
// high.
std::unique_ptr<CDrawPlayList> PlayList(CCdTitleObject* rec, DWORD style = 15, CRect pos = CRect(100, 100, 1100, 1500))
{
    auto p = std::make_unique<CDrawPlayList>(pos, 1, 1);
    p->SetStyle(style);
    p->SetCdTitle(rec);
    p->BuildTable();
    return p;
}

CString CellText(CDrawPlayList& p, int r, int c)
{
    CTableCellObject* cell = p.GetTableModel()->GetCell(r, c);
    return cell ? cell->GetText() : CString("<none>");
}

int ColumnWidth(CDrawPlayList& p, int c)
{
    // A width of -1 in a failed check means that the call did not set one.
    int w = -1;
    p.GetColumnWidth(c, &w);
    return w;
}

// Measures "1." to "n." in the given font, so the expected width follows the fonts of the machine
// instead of being a fixed number. All numbers are tried because digits need not be equally wide.
// The former font is selected back before the new one is deleted, since GDI does not delete an
// object still in use.
int Widest(const LOGFONT& lf, int n)
{
    HDC dc = ::GetDC(nullptr);
    HFONT f = ::CreateFontIndirect(&lf);
    HGDIOBJ old = ::SelectObject(dc, f);
    int w = 0;
    for (int i = 1; i <= n; ++i) {
        const std::string s = std::to_string(i) + ".";
        SIZE size{};
        ::GetTextExtentPoint32(dc, s.c_str(), (int)s.size(), &size);
        w = std::max(w, (int)size.cx);
    }
    ::SelectObject(dc, old);
    ::DeleteObject(f);
    ::ReleaseDC(nullptr, dc);
    return w;
}

TEST(PlayList, RowsAndColumnsPerStyle)
{
    struct
    {
        DWORD style;
        int rows, columns;
        const char* firstCell;
    } const cases[] = {{15, 14, 3, "Sommerhits"}, {1, 13, 1, "Sommerhits"}, {13, 13, 3, "Sommerhits"},
                       {14, 13, 3, "Die Band"},   {0, 12, 1, "Lied 1"},     {8, 12, 2, "Lied 1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        // The height is a whole multiple of the row height: 14 rows of 100 keep 1400, 13 rows of
        // 107 give 1391, and 12 rows of 116 give 1392.
        auto p = PlayList(Record(12), c.style);
        int rows = 0, columns = 0;
        p->GetRowCount(&rows);
        p->GetColumnCount(&columns);
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(columns, c.columns);
        EXPECT_EQ(CellText(*p, 0, 0).str(), c.firstCell);
        // The rectangle fits the laid-out table; the height remainder is lost.
        EXPECT_EQ(p->GetPosition().Height(), 1400 / c.rows * c.rows);
        // Without number and play-time columns the titles take the full width, 1100 - 100.
        if (c.columns == 1) {
            EXPECT_EQ(ColumnWidth(*p, 0), 1000);
        }
    }
}

TEST(PlayList, NumberColumnAndNarrowObject)
{
    auto p = PlayList(Record(12));
    // 10 units of margin are added to the widest number.
    const int number = Widest(p->GetCdTitle()->GetFont(), 12) + 10;
    EXPECT_EQ(ColumnWidth(*p, 0), number);
    // Two heading rows come first, so track 12 stands in row 13.
    EXPECT_EQ(CellText(*p, 13, 0).str(), "12.");
    EXPECT_EQ(CellText(*p, 13, 2).str(), "12:02");
    // The title column takes what the other two leave over, and the heading in row 0 spans all
    // three.
    EXPECT_EQ(ColumnWidth(*p, 0) + ColumnWidth(*p, 1) + ColumnWidth(*p, 2), 1000);
    EXPECT_EQ(p->GetTableModel()->GetCell(0, 0)->GetColumnSpan(), 3);

    // The number and play-time columns alone need more than 20 units. The title column then stops
    // at its minimum of 10 and the object grows beyond its rectangle.
    auto narrow = PlayList(Record(12), 15, CRect(0, 0, 20, 700));
    EXPECT_EQ(ColumnWidth(*narrow, 1), 10);
    EXPECT_EQ(narrow->GetPosition().Width(), ColumnWidth(*narrow, 0) + 10 + ColumnWidth(*narrow, 2));
}

TEST(PlayList, TitleCellByCdType)
{
    // Style 0 has no heading rows, so row 0 is the first track.
    auto p = PlayList(Record(2, 0), 0);
    EXPECT_EQ(CellText(*p, 0, 0).str(), "Lied 1");
    p->GetCdTitle()->SetType(1);
    CTableModel* before = p->GetTableModel();
    p->BuildTable();
    // A rebuild refills the same model object, so a pointer taken before it still holds.
    EXPECT_EQ(p->GetTableModel(), before);
    EXPECT_EQ(CellText(*p, 0, 0).str(), "Anna - Lied 1");
    EXPECT_EQ(CellText(*p, 1, 0).str(), "Lied 2"); // no artist: the title alone
}

TEST(PlayList, NewFromToolGetsAnEmptyRecord)
{
    CDrawPlayList p(CRect(0, 0, 800, 400), 1, 1);
    // The constructor alone gives no record; LoadResources makes the empty one.
    ASSERT_TRUE(p.LoadResources());
    ASSERT_NE(p.GetCdTitle(), nullptr);
    int rows = 0, columns = 0;
    p.GetRowCount(&rows);
    p.GetColumnCount(&columns);
    // The title and subtitle rows stay even without tracks.
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(columns, 3);
    // With no track to number, the column shrinks to nothing and the title column gets all 800
    // units.
    EXPECT_EQ(ColumnWidth(p, 0), 0);
    EXPECT_EQ(ColumnWidth(p, 1), 800);
    EXPECT_EQ(p.GetCdTitle()->GetTextColor(), RGB(0, 0, 0));
    EXPECT_EQ(p.GetCdTitle()->GetFont().lfHeight, -67);
    EXPECT_FALSE(p.IsRotatable());
    CDrawPlayList none;
    // A list without a record cannot be cloned, so callers have to expect null.
    EXPECT_EQ(none.Clone(), nullptr);
}

TEST(PlayList, XmlRoundTrip)
{
    CCdTitleObject* rec = Record(3, 1);
    LOGFONT lf = rec->GetFont();
    lf.lfItalic = 1;
    CTextInfo::SetFaceName(lf, "Liberation Serif");
    rec->SetFont(lf);
    rec->SetTextColor(RGB(10, 20, 30));
    rec->SetEffect(0x41);
    rec->GetBackground()->SetColor(RGB(200, 210, 220));
    // Style 13 drops the subtitle: one title row and three tracks make the 4 rows compared below,
    // in 3 columns.
    auto p = PlayList(rec, 13);
    XmlElementRef root;
    XmlDocumentRef doc(XmlCreateDocumentWithRoot("page", root.put()));
    XmlElementRef e(p->WriteXml(doc, nullptr));
    ASSERT_TRUE(e);
    CString type;
    XmlGetStringAttribute(e, "type", type);
    EXPECT_EQ(type.str(), "playlist");
    EXPECT_FALSE(XmlFindChild(e, "table")); // the table is laid out again when read

    std::unique_ptr<CDrawObj> made(CreateDrawObjForType("PlayList"));
    auto* back = dynamic_cast<CDrawPlayList*>(made.get());
    ASSERT_NE(back, nullptr);
    // No BuildTable follows, so ReadXml itself has to lay out the table whose cells are compared.
    back->ReadXml(e);
    ASSERT_NE(back->GetCdTitle(), nullptr);
    const CCdTitleObject* r = back->GetCdTitle();
    EXPECT_EQ(back->GetStyle(), 13u);
    EXPECT_EQ(r->GetType(), 1);
    EXPECT_EQ(r->GetTitle().str(), "Sommerhits");
    EXPECT_EQ(r->GetTextColor(), RGB(10, 20, 30));
    EXPECT_EQ(r->GetEffect(), 0x41);
    EXPECT_EQ(r->GetFont().lfItalic, 1);
    EXPECT_EQ(CTextInfo::GetFaceName(r->GetFont()).str(), "Liberation Serif");
    EXPECT_EQ(r->GetBackground()->GetColor(), RGB(200, 210, 220));
    ASSERT_EQ(r->GetTrackCount(), 3);
    for (int row = 0; row < 4; ++row)
        for (int c = 0; c < 3; ++c) EXPECT_EQ(CellText(*back, row, c), CellText(*p, row, c)) << row << c;

    // Missing attributes: a track without artist stays without; a font without lfItalic keeps it.
    XmlElementRef rec2(XmlCreateElement(doc, 0, "cdtitleobject"));
    XmlElementRef font(XmlCreateElement(doc, 0, "font"));
    // The name has 36 characters. A LOGFONT has room for 32 including the terminator, so 31 must
    // remain.
    XmlSetAttribute(font, "lfFaceName", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    XmlAddChild(rec2, font, -1);
    XmlElementRef tracks(XmlCreateElement(doc, 0, "tracks"));
    XmlElementRef track(XmlCreateElement(doc, 0, "song"));
    XmlSetAttribute(track, "title", "Nur Titel");
    XmlAddChild(tracks, track, -1);
    XmlAddChild(rec2, tracks, -1);
    CCdTitleObject read;
    LOGFONT italic = read.GetFont();
    italic.lfItalic = 1;
    // Set before reading, so that the check can tell a kept value from the default.
    read.SetFont(italic);
    read.ReadXml(rec2);
    EXPECT_EQ(read.GetFont().lfItalic, 1);
    EXPECT_EQ(CTextInfo::GetFaceName(read.GetFont()).GetLength(), 31);
    ASSERT_EQ(read.GetTrackCount(), 1);
    EXPECT_EQ(read.GetHead()->GetArtist().str(), "");
}

TEST(PlayList, ArchiveRoundTripAndDamage)
{
    // Style 11 has no number column: titles stand in column 0 and times in column 1, and row 6 is
    // track 5 behind the two heading rows.
    auto p = PlayList(Record(5), 11);
    const std::vector<BYTE> bytes = ArchiveBytes(*p, "4.0");
    CDrawPlayList back;
    LoadFromBytes(back, bytes, "4.0");
    ASSERT_NE(back.GetCdTitle(), nullptr);
    EXPECT_EQ(back.GetStyle(), 11u);
    EXPECT_EQ(back.GetCdTitle()->GetTrackCount(), 5);
    EXPECT_EQ(CellText(back, 6, 0).str(), "Lied 5");
    EXPECT_EQ(CellText(back, 6, 1).str(), "5:05");
    // Every cut of the bytes throws cleanly (the sanitizers watch the rest).
    for (size_t cut = 0; cut < bytes.size(); cut += 7) {
        std::vector<BYTE> part(bytes.begin(), bytes.begin() + (long)cut);
        CDrawPlayList broken;
        try {
            LoadFromBytes(broken, part, "4.0");
        } catch (CException* e) {
            // Exceptions of this kind are thrown as pointers and have to be released by whoever
            // catches them.
            e->Delete();
        } catch (...) {}
    }
}

// A pasted position far off any page (found by fuzzing) is not laid out: its sums would overflow.
TEST(PlayList, FarPositionIsNotLaidOut)
{
    auto p = PlayList(Record(2), 15, CRect(0, 0, 1000, 1000));
    const CRect far(1735288987, 0, 2000000000, 1000);
    // BuildTable must leave this rectangle exactly as it is. Left plus right alone would be
    // 3735288987, beyond the range of int.
    p->SetPosition(far);
    p->BuildTable();
    EXPECT_EQ(p->GetPosition(), far);
    // A pasted font of height -2^31 (found by fuzzing) is cut to 10 m before anything measures it.
    // (An archive refuses a position that far out, so the list goes back on the page.)
    p->SetPosition(CRect(0, 0, 1000, 1000));
    CCdTitleObject* rec = p->GetCdTitle();
    LOGFONT lf = rec->GetFont();
    // INT_MIN has no positive counterpart in int, so even turning its sign would overflow.
    lf.lfHeight = INT_MIN;
    rec->SetFont(lf);
    const std::vector<BYTE> bytes = ArchiveBytes(*p, "4.0");
    CDrawPlayList back;
    LoadFromBytes(back, bytes, "4.0");
    ASSERT_NE(back.GetCdTitle(), nullptr);
    // The limit is applied on loading, so the loaded copy is checked: 100000 tenths of a
    // millimetre are 10 m, and the sign is kept.
    EXPECT_EQ(back.GetCdTitle()->GetFont().lfHeight, -100000);
}

// The search ignores case and covers titles, subtitle and artists. Play times are left out: "3:03"
// is the length of track 3 and still must not be found.
TEST(PlayList, ContainsText)
{
    auto p = PlayList(Record(3));
    struct
    {
        const char* word;
        bool found;
    } const cases[] = {{"ANNA", true}, {"lied 3", true}, {"BAND", true}, {"3:03", false}, {"Otto", false}};
    for (const auto& c : cases) {
        CStringList words;
        words.AddTail(c.word);
        EXPECT_EQ(p->ContainsText(words), c.found) << c.word;
    }
    CStringList empty;
    // An empty word list matches nothing, rather than everything.
    EXPECT_FALSE(p->ContainsText(empty));
}

// A record dropped with its undo step: no cell may still point at its background, also the
// cells the title row covers, which an earlier subtitle row had given that background.
TEST(PlayList, DroppedRecordLeavesNoCellBehind)
{
    // Style 14 starts with the subtitle in row 0. Style 13 then puts the title there, spanning
    // three columns, so two cells of that row are covered and could keep what the subtitle row
    // gave them.
    auto p = PlayList(Record(2), 14);
    CCdTitleObject* first = p->GetCdTitle();
    auto* style = new CPlayListStyleCommand(p.get(), 13);
    auto* title = new CPlayListCdTitleCommand(p.get(), Record(2));
    // The style changes while the first record is still in place; the second command then swaps
    // the record. The other order would not leave cells from the old subtitle row to be cleaned
    // up.
    ASSERT_TRUE(style->Execute());
    ASSERT_TRUE(title->Execute());
    delete style;
    delete title; // deletes the first record
    (void)first;
    CTableModel* model = p->GetTableModel();
    // The loop visits covered cells as well, which drawing alone might pass over.
    for (int r = 0; r < model->GetRowCount(); ++r)
        for (int c = 0; c < model->GetColumnCount(); ++c)
            EXPECT_EQ(model->GetCell(r, c)->GetBackground(), p->GetCdTitle()->GetBackground()) << r << c;
    // Drawing and writing work on the list after the first record is gone, so a pointer left
    // behind would be followed here, where the sanitizers can report it.
    TestSurface s(400, 400);
    p->DrawContent(&s.dc, CRect(0, 0, 4000, 4000), 0);
    const std::vector<BYTE> bytes = ArchiveBytes(*p, "4.0");
    EXPECT_FALSE(bytes.empty());
}

} // namespace
