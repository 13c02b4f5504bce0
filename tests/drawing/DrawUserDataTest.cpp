// User-data fields: the text they show, their layout helpers, attributes, copies, archive and
// XML, and their drawing on screen, in previews and in serial printing.
#include "DrawTestSupport.h"
#include "resources/ResourceFixture.h"

#include "core/XmlHelpers.h"
#include "core/XmlRef.h"
#include "drawing/DrawGroup.h"
#include "drawing/DrawObjTypes.h"
#include "drawing/DrawPicture.h"
#include "drawing/DrawRect.h"
#include "drawing/DrawRoundText.h"
#include "drawing/DrawText.h"
#include "drawing/DrawTextRendering.h"
#include "drawing/DrawUserData.h"
#include "project/OVEvent.h"
#include "project/Participant.h"
#include "project/User.h"
#include "project/UserDataStore.h"
#include "project/XmlPage.h"
#include "project/XmlProject.h"
#include "resources/DataManager.h"
#include "resources/Mat.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <utility>

namespace {

// Field 27 joins title (16), first name (1) and surname (0); 48 is the participant's first name.
class UserFieldTest : public ::testing::Test
{
protected:
    // The fields and the page are never handed this store, yet changing its current event or
    // participant changes the text a field shows. A test therefore works on the store's records
    // and reads the result from the field.
    CUserDataStore store;
    CXmlProject project;
    // Takes the project's address, so the project stays declared above it: members are constructed
    // in declaration order and destroyed in reverse.
    CXmlPage page{&project};
    // SetUp passes this pointer to the project. Tests that later call SetUser(nullptr) also set it
    // to null and do not use the record again.
    CUser* user = new CUser(TRUE);

    void SetUp() override
    {
        // The tables are built before a test looks up a field name or descriptor by id.
        store.BuildFieldTables();
        user->SetFieldValue(0, "Mustermann");
        user->SetFieldValue(1, "Erika");
        user->SetFieldValue(16, "Dr.");
        project.SetUser(user);
    }

    // The ink's horizontal (or vertical) extent on a surface, or -1 without ink.
    static int InkWidth(const TestSurface& s, bool bVertical = false)
    {
        // The start values are the reverse of a real range: the first inked pixel replaces both,
        // because no surface here is 1 << 20 pixels wide or high. If hi is still -1 at the end,
        // nothing was drawn.
        int lo = 1 << 20, hi = -1;
        for (int y = 0; y < s.Height(); ++y)
            for (int x = 0; x < s.Width(); ++x)
                if (s.At(x, y) != RGB(255, 255, 255)) {
                    const int v = bVertical ? y : x;
                    lo = std::min(lo, v), hi = std::max(hi, v);
                }
        // Both ends are inked pixels, hence the + 1: ink in columns 10 to 14 gives 5.
        return hi < 0 ? -1 : hi - lo + 1;
    }
};

} // namespace

// Follows one field through the three sources of its text: the page's user record, the current
// event and the current participant. The same object is reused with new ids, so the text has to be
// looked up again on each call.
TEST_F(UserFieldTest, DisplayText)
{
    CDrawUserData field(CRect(0, 0, 400, 100), 27);
    field.SetSeparator(", ");
    EXPECT_EQ(field.GetDisplayText(), ""); // no page yet
    field.SetPage(&page);
    EXPECT_EQ(field.GetDisplayText(), "Dr., Erika, Mustermann");
    // An empty part keeps its place in the joined text. With the first name gone, both separators
    // remain and two of them meet in the middle.
    user->SetFieldValue(1, "");
    EXPECT_EQ(field.GetDisplayText(), "Dr., , Mustermann");
    // An id without a table entry gives empty strings for text and name, not an error.
    field.SetFieldId(99);
    EXPECT_EQ(field.GetDisplayText(), "");
    EXPECT_EQ(field.GetFieldName(), "");
    field.SetFieldId(0);
    EXPECT_EQ(field.GetFieldName(), "Surname");
    ASSERT_NE(field.GetFieldDescriptor(), nullptr);

    // Occasion and participant values come from the store's current records.
    store.GetCurrentEvent()->SetField(0, "Sommerfest");
    CParticipant guest;
    guest.Clear();
    guest.SetField(1, "Jonas");
    store.SetParticipant(&guest);
    field.SetFieldId(38);
    EXPECT_EQ(field.GetDisplayText(), "Sommerfest");
    field.SetFieldId(48);
    EXPECT_EQ(field.GetDisplayText(), "Jonas");
    // The field still has its page and a valid id here, so the empty text comes from the emptied
    // record alone.
    store.GetCurrentParticipant()->Clear();
    EXPECT_EQ(field.GetDisplayText(), "");
    store.GetCurrentEvent()->Clear();

    // Without a user record a user value reads as empty, although the page and project are still
    // attached.
    project.SetUser(nullptr);
    field.SetFieldId(0);
    EXPECT_EQ(field.GetDisplayText(), "");
    user = nullptr;
    // The field lives in the test body and the page in the fixture, so the field lets go of the
    // page before it is destroyed.
    field.SetPage(nullptr);
}

// Covers values that need no page: constructor defaults, font size parsing, the length limit of
// the face name, angle normalisation and the exchange of field ids.
TEST_F(UserFieldTest, DefaultsAttributesAndAngle)
{
    CDrawUserData field;
    EXPECT_EQ(field.GetFieldId(), -1);
    EXPECT_EQ(field.GetSeparator(), " ");
    EXPECT_EQ(field.GetFontFaceName(), "Arial");
    // The default height is positive, and the point size getter below returns a positive height
    // unchanged.
    EXPECT_EQ(field.GetLogFont()->lfHeight, 67);
    EXPECT_EQ(field.GetHAlign(), 1);
    EXPECT_EQ(field.GetVAlign(), 4);
    EXPECT_EQ(field.GetFillColor(), RGB(0, 0, 0));
    EXPECT_EQ(field.GetFontPointSize(), 67);
    // Only the leading number counts. Heights are in tenths of a millimetre, so 12 points are 12 *
    // 254 / 72 = 42.3, stored as -42; the minus sign marks a character height in a LOGFONT.
    field.SetFontPointSize("12 pt");
    EXPECT_EQ(field.GetLogFont()->lfHeight, -42);
    EXPECT_EQ(field.GetLogFont()->lfWidth, 0);
    EXPECT_GT(field.GetFontPointSize(), 0);
    // Text without a number is not rejected: it sets the height to 0.
    field.SetFontPointSize("x");
    EXPECT_EQ(field.GetLogFont()->lfHeight, 0);

    // 35 bytes of umlauts: cut after the last whole character that fits into 31 bytes.
    field.SetFontFaceName("\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4"
                          "\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4");
    // Each umlaut takes two bytes in UTF-8, so 15 of them make 30. Filling the 31st byte would
    // leave half a character at the end of the name.
    EXPECT_EQ(field.GetFontFaceName().GetLength(), 30);

    CDrawUserData turned(CRect(0, 0, 100, 50));
    turned.SetTrackAngle(450);
    // Angles are tenths of a degree and wrap into one turn: -10 becomes 3600 - 10 = 3590. The
    // escapement in the font follows, while the track angle set before keeps its own value.
    turned.SetTextAngle(-10);
    EXPECT_EQ(turned.GetAngle(), 3590);
    EXPECT_EQ(turned.GetLogFont()->lfEscapement, 3590);
    EXPECT_EQ(turned.GetTrackAngle(), 450);

    // The two arrays are parallel: an id found in the first is replaced by the entry at the same
    // index in the second. Id 5 is at index 1 and becomes 50; id 7 is not listed, so the call
    // returns false and leaves it.
    CArray<int, int> oldIds, newIds;
    oldIds.Add(3), oldIds.Add(5);
    newIds.Add(30), newIds.Add(50);
    turned.SetFieldId(5);
    EXPECT_TRUE(turned.ReplaceFieldId(oldIds, newIds));
    EXPECT_EQ(turned.GetFieldId(), 50);
    turned.SetFieldId(7);
    EXPECT_FALSE(turned.ReplaceFieldId(oldIds, newIds));
    EXPECT_EQ(turned.GetFieldId(), 7);
}

// Shows which edge of the box stays put for each alignment. Horizontal values are 0 for left, 1
// for centre and 2 for right; vertical 0 keeps the top edge and 8 the bottom edge.
TEST_F(UserFieldTest, CalcTextRectByAlignment)
{
    // The width of 801 is odd on purpose, so that the centred case further down has a half unit to
    // drop.
    CDrawUserData field(CRect(100, 100, 901, 300), 0);
    field.SetPage(&page);
    field.SetFontHeight(-40);
    field.SetVAlign(0);
    field.SetHAlign(0);
    const CRect left = field.CalcTextRect();
    EXPECT_EQ(left.left, 100);
    EXPECT_EQ(left.top, 100);
    // The measured width is kept as the reference: the right-aligned and centred rectangles must
    // come from the same measure and differ in place.
    const int w = left.Width();
    EXPECT_GT(w, 40);
    field.SetHAlign(2);
    const CRect right = field.CalcTextRect();
    EXPECT_EQ(right.right, 901);
    EXPECT_EQ(right.left, 901 - w);
    field.SetHAlign(1);
    field.SetVAlign(8);
    const CRect centre = field.CalcTextRect();
    // The middle of 100 and 901 is 500.5, cut to 500, and half the text width is cut as well. A
    // text 201 wide would give 400 to 600, one unit less than measured, so left and right are
    // compared separately and not by width.
    EXPECT_EQ(centre.left, 500 - w / 2);
    EXPECT_EQ(centre.right, 500 + w / 2);
    EXPECT_EQ(centre.bottom, 300);

    // Without text (no participant yet) the box stays as designed, so the text that comes later
    // is laid out in it and not in a sliver.
    field.SetFieldId(48);
    EXPECT_EQ(field.GetDisplayText(), "");
    EXPECT_EQ(field.CalcTextRect(), CRect(100, 100, 901, 300));
    field.SetFieldId(58); // the participant's title, first name and surname: only separators
    field.SetSeparator(", ");
    EXPECT_EQ(field.CalcTextRect(), CRect(100, 100, 901, 300));
    CParticipant guest;
    guest.Clear();
    guest.SetField(2, "Berg");
    store.SetParticipant(&guest);
    // One filled part is enough to make the joined text count as text, and the rectangle shrinks
    // below the box's 801.
    EXPECT_LT(field.CalcTextRect().Width(), 801);
    store.GetCurrentParticipant()->Clear();
    field.SetPage(nullptr);
}

// Checks both ends of the search for a font that fits: the floor of 5 when the text fits at no
// size, and the steps of 5 below 1000 when it does.
TEST_F(UserFieldTest, FitFontEndsAtFive)
{
    CDrawUserData field(CRect(0, 0, 40, 8), 0);
    field.SetPage(&page);
    user->SetFieldValue(0, "Ein sehr langer Nachname, der nirgends hineinpasst");
    // Such a long name cannot fit into 40 by 8 units, so the search stops at its smallest height
    // instead of going on to 0 or below.
    EXPECT_EQ(field.FitFont()->lfHeight, 5);
    CDrawUserData tall(CRect(0, 0, 40000, 300), 0);
    tall.SetPage(&page);
    user->SetFieldValue(0, "M");
    // The right side gives back the height only if its distance from 1000 is a multiple of 5. A
    // height of 235 gives 765 / 5 = 153 and 1000 - 765 = 235; a height of 237 would give 240 and
    // fail.
    EXPECT_EQ(tall.FitFont()->lfHeight, 1000 - 5 * ((1000 - tall.FitFont()->lfHeight) / 5));
    // Needed beside the step check, which would also accept 1005: -5 / 5 is -1, and 1000 + 5 is
    // 1005 again.
    EXPECT_LE(tall.FitFont()->lfHeight, 1000);
    field.SetPage(nullptr);
    tall.SetPage(nullptr);
}

// Two rules are checked together: nothing is drawn on screen without a page or a user record, and
// drawing at a scale leaves the field's font, box and the page's modified flag as they were.
TEST_F(UserFieldTest, ScreenDrawNeedsUserRecordAndScaledDrawKeepsState)
{
    CDrawUserData field(CRect(10, 10, 390, 90), 0);
    field.SetFontHeight(-50);
    {
        TestSurface s(400, 100);
        field.DrawContent(&s.dc, CRect(10, 10, 390, 90), 0); // no page
        EXPECT_TRUE(s.IsAllWhite());
    }
    // The page now refers to an object on the stack, so the test has to take the field out again
    // before it ends.
    page.AddObject(&field);
    // The flag is cleared after the setup, so that a set flag further down can come from the
    // drawing alone.
    page.SetModified(false);
    {
        TestSurface s(400, 100);
        field.DrawContent(&s.dc, CRect(10, 10, 390, 90), 0);
        EXPECT_GT(InkWidth(s), 50);
    }
    // Copied by value, since GetLogFont returns a pointer into the field and would show the
    // changed font on both sides of the comparison.
    const LOGFONT font = *field.GetLogFont();
    const CRect pos = field.GetPosition();
    {
        TestSurface s(200, 30);
        // The box of 380 by 80 becomes 190 by 20 at these factors and fits the 200 by 30 surface.
        field.DrawScaled(&s.dc, 0.5f, 0.25f);
        EXPECT_GT(InkWidth(s), 10);
        EXPECT_LT(InkWidth(s), 200);
    }
    // The whole structure is compared byte by byte, including the part of the face name behind its
    // terminator, so a font that was merely rebuilt with equal settings could fail here.
    EXPECT_EQ(std::memcmp(&font, field.GetLogFont(), sizeof font), 0);
    EXPECT_EQ(field.GetPosition(), pos);
    EXPECT_FALSE(page.IsModified());
    // The scaled drawing is repeated with the lock set: a locked field must come out of it with
    // the same box and an unmodified page too.
    field.SetLocked(true);
    TestSurface s(200, 30);
    field.DrawScaled(&s.dc, 0.5f, 0.25f);
    EXPECT_EQ(field.GetPosition(), pos);
    EXPECT_FALSE(page.IsModified());

    project.SetUser(nullptr);
    user = nullptr;
    TestSurface none(400, 100);
    field.DrawContent(&none.dc, CRect(10, 10, 390, 90), 0);
    EXPECT_TRUE(none.IsAllWhite());
    page.RemoveObject(&field);
}

TEST_F(UserFieldTest, ScaledDrawingTakesTheSmallerFactorForTheFont)
{
    // Scaled by a quarter across and a half down, the font shrinks by the quarter: the text is
    // as high as the same field drawn with a quarter of its font height.
    CDrawUserData field(CRect(40, 40, 760, 200), 0);
    field.SetFontHeight(-60);
    field.SetPage(&page);
    TestSurface scaled(200, 100);
    field.DrawScaled(&scaled.dc, 0.25f, 0.5f);
    CDrawUserData quarter(CRect(10, 20, 190, 100), 0);
    quarter.SetFontHeight(-15);
    quarter.SetPage(&page);
    TestSurface plain(200, 100);
    quarter.DrawContent(&plain.dc, CRect(10, 20, 190, 100), 0);
    // Without ink both measures would be -1 and the comparisons below would agree on two blank
    // surfaces.
    ASSERT_GT(InkWidth(plain, true), 5);
    EXPECT_NEAR(InkWidth(scaled, true), InkWidth(plain, true), 1);
    EXPECT_NEAR(InkWidth(scaled), InkWidth(plain), 2);
    field.SetPage(nullptr);
    quarter.SetPage(nullptr);
}

// Prints the same field for one participant after another, as a serial print does, and compares
// the size of the ink. First the font adapts to the box, then, without justification, the font
// stays and the line may leave the box.
TEST_F(UserFieldTest, SerialPrintingRefitsPerParticipant)
{
    // A justified participant name on a 300-dpi band: each participant's text is fitted anew, the
    // short name large, the long one smaller but inside the box.
    CDrawUserData field(CRect(0, 0, 500, 100), 48);
    field.SetJustified(true);
    field.SetHAlign(0);
    field.SetPage(&page);
    CParticipant a, b;
    a.Clear();
    b.Clear();
    a.SetField(1, "Al");
    b.SetField(1, "Maximiliane-Friederike");
    int heights[2] = {0, 0}, widths[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        store.SetParticipant(i == 0 ? &a : &b);
        TestSurface band(600, 120, DT_RASPRINTER, 300);
        // The field's box in device pixels: 500 * 300 / 254 is 590 and 100 * 300 / 254 is 118,
        // both cut to whole numbers.
        const CRect device(0, 0, 590, 118);
        field.DrawForPrint(&band.dc, &device, 0, 0, 1.0, 1.0, CRect(0, 0, 600, 120), 0);
        heights[i] = InkWidth(band, true);
        widths[i] = InkWidth(band);
    }
    // The short name must come out more than one and a half times as high as the long one, which a
    // font size kept from the first participant could not give.
    EXPECT_GT(heights[0], heights[1] * 3 / 2);
    EXPECT_GT(heights[1], 0);
    EXPECT_GT(widths[1], widths[0]);
    EXPECT_LE(widths[1], 590);
    store.GetCurrentParticipant()->Clear();
    TestSurface empty(600, 120, DT_RASPRINTER, 300);
    const CRect device(0, 0, 590, 118);
    field.DrawForPrint(&empty.dc, &device, 0, 0, 1.0, 1.0, CRect(0, 0, 600, 120), 0);
    EXPECT_TRUE(empty.IsAllWhite());

    // A plain field whose box was fitted to the short name prints the long one on one line of
    // its own width, not broken into the short name's box.
    field.SetJustified(false);
    field.SetHAlign(1);
    field.SetFontHeight(-40);
    store.SetParticipant(&a);
    // The box is now just as large as "Al" needs at this font height, so the long name cannot fit
    // into it on one line.
    field.SetPosition(field.CalcTextRect());
    const CRect fitted = field.GetPosition();
    for (int i = 0; i < 2; ++i) {
        store.SetParticipant(i == 0 ? &a : &b);
        TestSurface band(600, 120, DT_RASPRINTER, 300);
        field.DrawForPrint(&band.dc, &device, 0, 0, 1.0, 1.0, CRect(0, 0, 600, 120), 0);
        heights[i] = InkWidth(band, true);
        widths[i] = InkWidth(band);
    }
    EXPECT_GT(heights[0], 0);
    // Font and size are the same for both names, so a single line has nearly the same ink height.
    // A second line would add a whole line's distance and pass this limit.
    EXPECT_LT(heights[1], heights[0] * 3 / 2);
    // Broken into the narrow box, the long name would stay about as wide as "Al"; more than four
    // times the width shows that it left the box.
    EXPECT_GT(widths[1], widths[0] * 4);
    EXPECT_EQ(field.GetPosition(), fitted); // printing leaves the box as it was
    store.GetCurrentParticipant()->Clear();
    field.SetPage(nullptr);
}

// Saves one field with and once without a frame and loads both into the same target, which shows
// that loading replaces what the target held. Copies are then made from the loaded field.
TEST_F(UserFieldTest, ArchiveRoundTrip)
{
    CDrawUserData field(CRect(5, 6, 300, 80), 27);
    field.SetJustified(true);
    field.SetTextEffect(0x41);
    field.SetFontFaceName("Times");
    field.SetFillColor(RGB(1, 2, 3));
    // This colour is set so that its absence can be seen: the loaded field reports black, since
    // the outline colour does not travel in the archive.
    field.GetTextInfo().SetOutlineColor(RGB(9, 9, 9));
    field.SetHAlign(2);
    field.SetVAlign(8);
    field.SetSeparator(", ");
    field.SetTextAngle(900);
    field.SetFrame(new CMat);
    const std::vector<BYTE> bytes = ArchiveBytes(field, "4.0");

    CDrawUserData back;
    // The target starts with a frame, so that the archive without one has something to remove.
    back.SetFrame(new CMat);
    field.DeleteFrame();
    // Written after the frame was deleted, while the bytes taken earlier still describe the framed
    // field.
    const std::vector<BYTE> noFrame = ArchiveBytes(field, "4.0");
    LoadFromBytes(back, noFrame, "4.0");
    EXPECT_FALSE(back.HasFrame());
    LoadFromBytes(back, bytes, "4.0");
    EXPECT_TRUE(back.HasFrame());
    EXPECT_TRUE(back.IsJustified());
    EXPECT_EQ(back.GetTextEffect(), 0x41u);
    EXPECT_EQ(back.GetFontFaceName(), "Times");
    EXPECT_EQ(back.GetFillColor(), RGB(1, 2, 3));
    EXPECT_EQ(back.GetTextInfo().GetOutlineColor(), RGB(0, 0, 0));
    EXPECT_EQ(back.GetHAlign(), 2);
    EXPECT_EQ(back.GetVAlign(), 8);
    EXPECT_EQ(back.GetFieldId(), 27);
    EXPECT_EQ(back.GetSeparator(), ", ");
    EXPECT_EQ(back.GetAngle(), 900);
    EXPECT_EQ(back.GetPosition(), CRect(5, 6, 300, 80));

    std::unique_ptr<CDrawUserData> copy(static_cast<CDrawUserData*>(back.Clone()));
    EXPECT_EQ(copy->GetFieldId(), 27);
    EXPECT_EQ(copy->GetAngle(), 900);
    EXPECT_TRUE(copy->HasFrame());
    // The clone gets a frame object of its own, so deleting or changing one field's frame does not
    // touch the other's.
    EXPECT_NE(copy->GetFrame(), back.GetFrame());
    EXPECT_EQ(copy->GetPage(), nullptr);
    // A page is required for this kind of copy; without one the result is null and the caller has
    // to expect that.
    EXPECT_EQ(back.CloneForPage(nullptr), nullptr);
    std::unique_ptr<CDrawObj> onPage(back.CloneForPage(&page));
    EXPECT_EQ(onPage->GetPage(), &page);
    // Unlike the plain clone above, which keeps the 900, the copy made for a page starts unturned.
    EXPECT_EQ(onPage->GetAngle(), 0);
}

// The element goes through text and a second parse, and the object is made from the type
// attribute, so the type name, the factory and the reader are tested as one chain.
TEST_F(UserFieldTest, XmlRoundTripAndMissingAttributes)
{
    CDrawUserData field(CRect(5, 6, 300, 80), 45);
    field.SetJustified(true);
    field.SetSeparator(" - ");
    field.SetFontFaceName("Courier New");
    field.SetBold(true);
    field.SetHAlign(0);
    XmlElementRef root;
    XmlDocumentRef doc(XmlCreateDocumentWithRoot("objects", root.put()));
    XmlElementRef obj(field.WriteXml(doc, nullptr));
    ASSERT_TRUE(obj);
    // WriteXml returns the element without hanging it into the tree; without this call the
    // document text would hold an empty root.
    XmlAddChild(root, obj, -1);
    const std::string text = XmlTextOf(doc);
    EXPECT_NE(text.find("type=\"user_field\""), std::string::npos);

    XmlDocumentRef again = ParseXml(text);
    XmlElementRef r2(XmlGetRoot(again));
    XmlElementRef o2 = XmlFindChild(r2, "object");
    CString type;
    XmlGetStringAttribute(o2, "type", type);
    std::unique_ptr<CDrawObj> made(CreateDrawObjForType(type));
    // The cast checks that the factory maps the type name to the user field's class. The
    // unique_ptr still owns the object, so this pointer is a mere view of it.
    auto* back = dynamic_cast<CDrawUserData*>(made.get());
    ASSERT_NE(back, nullptr);
    back->ReadXml(o2);
    EXPECT_EQ(back->GetFieldId(), 45);
    EXPECT_TRUE(back->IsJustified());
    EXPECT_EQ(back->GetSeparator(), " - ");
    EXPECT_EQ(back->GetFontFaceName(), "Courier New");
    EXPECT_TRUE(back->IsBold());
    EXPECT_EQ(back->GetHAlign(), 0);

    // A bare "properties" keeps what the constructor set.
    XmlDocumentRef bare = ParseXml("<objects><object type=\"user_field\"><position left=\"1\" top=\"2\" right=\"3\" "
                                   "bottom=\"4\" angle=\"0\"/><properties/></object></objects>");
    XmlElementRef br(XmlGetRoot(bare));
    XmlElementRef bo = XmlFindChild(br, "object");
    // A new object is essential here: the expected values are the constructor's, and an object
    // used before would bring its own.
    CDrawUserData fresh;
    fresh.ReadXml(bo);
    EXPECT_EQ(fresh.GetFieldId(), -1);
    EXPECT_EQ(fresh.GetSeparator(), " ");
    EXPECT_EQ(fresh.GetFontFaceName(), "Arial");
    EXPECT_EQ(fresh.GetLogFont()->lfHeight, 67);
    EXPECT_EQ(fresh.GetHAlign(), 1);
    EXPECT_EQ(fresh.GetVAlign(), 4);
}

// ---- layout probes ---------------------------------------------------------------------------

namespace {

// The topmost row with ink, or -1.
int InkTop(const TestSurface& s)
{
    // Rows are the outer loop, so the first inked pixel found is already in the topmost row and
    // the search can stop.
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x)
            if (s.At(x, y) != RGB(255, 255, 255)) return y;
    return -1;
}

// The rightmost column with ink, or -1.
int InkRight(const TestSurface& s)
{
    // Columns are the outer loop and run from the right, so the first hit is in the rightmost
    // inked column.
    for (int x = s.Width() - 1; x >= 0; --x)
        for (int y = 0; y < s.Height(); ++y)
            if (s.At(x, y) != RGB(255, 255, 255)) return x;
    return -1;
}

} // namespace

TEST_F(UserFieldTest, CentringOffsetIsTruncatedWhereTextsRoundIt)
{
    // Three lines centred in boxes of growing height: half the free space is a whole number for
    // every other height; there the text object rounds up and the user field does not.
    user->SetFieldValue(0, "Eins\r\nZwei\r\nDrei");
    std::set<int> lags;
    // Six heights in a row give three even and three odd amounts of free space. If the lines took
    // 135 units, a height of 150 would leave 15, half of it 7.5: the field starts at 7, the text
    // object at 8. At 151 both start at 8.
    for (int h = 150; h < 156; ++h) {
        SCOPED_TRACE(h);
        const CRect box(20, 10, 380, 10 + h);
        CDrawUserData field(box, 0);
        field.SetFontHeight(-40);
        field.SetPage(&page);
        CDrawText text(box, "Eins\r\nZwei\r\nDrei");
        // Both objects use the same font, so a difference in the top row can come from the placing
        // alone.
        text.SetLogFont(field.GetLogFont());
        TestSurface a(400, 200), b(400, 200);
        field.DrawContent(&a.dc, box, 0);
        text.DrawContent(&b.dc, box, 0);
        ASSERT_GE(InkTop(a), 10);
        lags.insert(InkTop(b) - InkTop(a));
        field.SetPage(nullptr);
    }
    // Both lags have to occur and no other: 0 where the free space is even, 1 where it is odd. A
    // set ignores how often each was seen.
    EXPECT_EQ(lags, (std::set<int>{0, 1}));
}

TEST_F(UserFieldTest, ClipWidenedByHalfThePointSize)
{
    // A point size of 30 widens a 200 units wide box by 15 on each side.
    CDrawUserData field(CRect(0, 0, 200, 50), 0);
    // A positive height counts as the point size itself, which makes the margin a fixed number: 30
    // / 2 = 15. The top and bottom of the rectangle stay as they are.
    field.SetFontHeight(30);
    EXPECT_EQ(field.GetTextClipRect(CRect(100, 20, 300, 70)), CRect(85, 20, 315, 70));
    field.SetFontPointSize("41");
    // The height is negative after this setter, so the expected margin is taken from the getter
    // and not written down as a number. The check below makes sure it is not too small to matter.
    const int half = field.GetFontPointSize() / 2;
    EXPECT_GT(half, 10);
    EXPECT_EQ(field.GetTextClipRect(CRect(100, 20, 300, 70)), CRect(100 - half, 20, 300 + half, 70));

    // The shadow of a right-aligned field reaches past the box, where a text object's is cut off.
    user->SetFieldValue(0, "Wolf");
    const CRect box(20, 20, 300, 120);
    field.SetPosition(box);
    field.SetFontHeight(-80);
    field.SetHAlign(2);
    field.SetTextEffect(TEXT_EFFECT_SHADOW);
    field.SetPage(&page);
    CDrawText text(box, "Wolf");
    text.SetLogFont(field.GetLogFont());
    text.SetHAlign(2);
    text.SetTextEffect(TEXT_EFFECT_SHADOW);
    TestSurface a(400, 150), b(400, 150);
    field.DrawContent(&a.dc, box, 0);
    text.DrawContent(&b.dc, box, 0);
    // The right edge is exclusive: a box ending at 300 has 299 as its last column. The text object
    // stays left of it, while the field's shadow passes it but ends within the widened clip.
    EXPECT_LT(InkRight(b), box.right);
    EXPECT_GE(InkRight(a), box.right);
    EXPECT_LT(InkRight(a), box.right + field.GetFontPointSize() / 2);
    field.SetPage(nullptr);
}

// Guards against stale measurements: whatever a field keeps from its first drawing must not show
// after a change. Each change is made to a drawn field and to an unused one, and the two are
// compared by size, clip, screen pixels and printed pixels.
TEST_F(UserFieldTest, KeptMeasuresFollowEveryChange)
{
    // A field drawn once and then changed draws as a fresh field with the changed attributes.
    const CRect box(20, 20, 300, 120);
    // Gives both fields the same starting point. It is called before the change, so that the
    // change has the last word.
    auto setUp = [&](CDrawUserData& f) {
        f.SetFontHeight(-60);
        f.SetPage(&page);
    };
    const struct
    {
        const char* name;
        std::function<void(CDrawUserData&)> change;
    } changes[] = {
        {"height", [](CDrawUserData& f) { f.SetFontHeight(-120); }},
        {"points", [](CDrawUserData& f) { f.SetFontPointSize("48"); }},
        {"face", [](CDrawUserData& f) { f.SetFontFaceName("DejaVu Serif"); }},
        {"bold", [](CDrawUserData& f) { f.SetBold(true); }},
        {"italic", [](CDrawUserData& f) { f.SetItalic(true); }},
        {"alignment", [](CDrawUserData& f) { f.SetHAlign(2); }},
        {"angle", [](CDrawUserData& f) { f.SetTextAngle(-100); }},
        {"field id", [](CDrawUserData& f) { f.SetFieldId(1); }},
        {"position", [](CDrawUserData& f) { f.SetPosition(CRect(40, 30, 250, 140)); }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.name);
        CDrawUserData kept(box, 0), fresh(box, 0);
        setUp(kept);
        TestSurface before(400, 200);
        // This first drawing is the point of the test: it lets the field keep its measures for the
        // old attributes, which the next call then makes outdated.
        kept.DrawContent(&before.dc, kept.GetPosition(), 0);
        const int points = kept.GetFontPointSize();
        c.change(kept);
        setUp(fresh);
        c.change(fresh);
        EXPECT_EQ(kept.GetFontPointSize(), fresh.GetFontPointSize());
        EXPECT_EQ(kept.GetTextClipRect(box), fresh.GetTextClipRect(box));
        TestSurface a(400, 200), b(400, 200);
        kept.DrawContent(&a.dc, kept.GetPosition(), 0);
        fresh.DrawContent(&b.dc, fresh.GetPosition(), 0);
        EXPECT_TRUE(a.Pixels() == b.Pixels());
        // Printed on a 300-dpi band after a screen drawing, and again after the change.
        auto print = [](CDrawUserData& f, TestSurface& band) {
            const CRect p = f.GetPosition();
            // Converts the box from tenths of a millimetre to 300-dpi pixels, cutting fractions:
            // 20 becomes 23, 300 becomes 354 and 120 becomes 141.
            const CRect device(p.left * 300 / 254, p.top * 300 / 254, p.right * 300 / 254, p.bottom * 300 / 254);
            f.DrawForPrint(&band.dc, &device, 0, 0, 1.0, 1.0, CRect(0, 0, 480, 240), 0);
        };
        TestSurface pa(480, 240, DT_RASPRINTER, 300), pb(480, 240, DT_RASPRINTER, 300);
        print(kept, pa);
        print(fresh, pb);
        EXPECT_TRUE(pa.Pixels() == pb.Pixels());
        // Only these two changes are required to alter the point size. They are picked by their
        // name in the table, so renaming an entry there would silently skip this check.
        if (std::strcmp(c.name, "height") == 0 || std::strcmp(c.name, "points") == 0) {
            EXPECT_NE(kept.GetFontPointSize(), points);
        }
        kept.SetPage(nullptr);
        fresh.SetPage(nullptr);
    }
    // The user record's value changes under the field; a print between screen drawings.
    CDrawUserData kept(box, 0), fresh(box, 0);
    setUp(kept);
    TestSurface before(400, 200), a(400, 200), b(400, 200), band(480, 240, DT_RASPRINTER, 300);
    kept.DrawContent(&before.dc, box, 0);
    // The box (20, 20, 300, 120) in 300-dpi pixels, here rounded to the nearest: 23.6 gives 24,
    // 354.3 gives 354 and 141.7 gives 142.
    const CRect device(24, 24, 354, 142);
    kept.DrawForPrint(&band.dc, &device, 0, 0, 1.0, 1.0, CRect(0, 0, 480, 240), 0);
    // No setter of the field is called for this change, so the field has to notice by itself that
    // its text is no longer the one it measured.
    user->SetFieldValue(0, "Schmidt-Rottluff");
    setUp(fresh);
    kept.DrawContent(&a.dc, box, 0);
    fresh.DrawContent(&b.dc, box, 0);
    EXPECT_TRUE(a.Pixels() == b.Pixels());
    // Proves that the new name reached the surface; otherwise two fields both showing the old name
    // would pass the comparison above.
    EXPECT_FALSE(a.Pixels() == before.Pixels());
    kept.SetPage(nullptr);
    fresh.SetPage(nullptr);
}

TEST_F(UserFieldTest, LinesBreakWhereTheDrawnDeviceMeasuresThem)
{
    // On a device that maps one unit across to two pixels the font keeps its height, so a line
    // takes half as many units there: the user field breaks where that device measures, the
    // text object on the desktop.
    auto bands = [](const TestSurface& s) {
        int n = 0;
        bool inInk = false;
        for (int y = 0; y < s.Height(); ++y) {
            bool ink = false;
            for (int x = 0; x < s.Width() && !ink; ++x) ink = s.At(x, y) != RGB(255, 255, 255);
            // Adds 1 on the step from a blank row to an inked one and 0 otherwise, so a line
            // counts once however many rows it covers.
            n += ink && !inInk;
            inInk = ink;
        }
        return n;
    };
    const char* words = "Erika Mustermann aus Musterstadt";
    user->SetFieldValue(0, words);
    const CRect box(10, 10, 310, 290);
    CDrawUserData field(box, 0);
    field.SetFontHeight(-40);
    field.SetPage(&page);
    CDrawText text(box, words);
    text.SetLogFont(field.GetLogFont());
    auto stretched = [](TestSurface& s) {
        ::SetMapMode(s.dc.m_hDC, MM_ANISOTROPIC);
        ::SetWindowExtEx(s.dc.m_hDC, 1, 1, nullptr);
        ::SetViewportExtEx(s.dc.m_hDC, 2, 1, nullptr);
    };
    // The surfaces are 640 wide because the stretched box reaches from 2 * 10 = 20 to 2 * 310 =
    // 620.
    TestSurface plainField(640, 300), plainText(640, 300), wideField(640, 300), wideText(640, 300);
    field.DrawContent(&plainField.dc, box, 0);
    text.DrawContent(&plainText.dc, box, 0);
    // The mapping is set on two surfaces of their own, so the plain drawings stay a valid
    // reference.
    stretched(wideField);
    stretched(wideText);
    field.DrawContent(&wideField.dc, box, 0);
    text.DrawContent(&wideText.dc, box, 0);
    // With one line there would be nothing to save, and the comparison of the stretched drawings
    // would mean nothing.
    ASSERT_GE(bands(plainText), 2);
    EXPECT_EQ(bands(plainField), bands(plainText)) << "on an unscaled device both agree";
    EXPECT_EQ(bands(wideText), bands(plainText));
    EXPECT_LT(bands(wideField), bands(wideText));
    field.SetPage(nullptr);
}

TEST_F(UserFieldTest, TurnedLinesAnchorAtTheMiddleOfTheirBox)
{
    // A quarter turn: a text object's line is anchored at half its ascent, a user field's at the
    // middle of its box, half the descent farther along the line's turned downward direction,
    // which points right.
    auto centre = [](const TestSurface& s) {
        long sx = 0, sy = 0, n = 0;
        for (int y = 0; y < s.Height(); ++y)
            for (int x = 0; x < s.Width(); ++x)
                if (s.At(x, y) != RGB(255, 255, 255)) sx += x, sy += y, ++n;
        return n ? std::pair<double, double>(double(sx) / n, double(sy) / n) : std::pair<double, double>(-1, -1);
    };
    user->SetFieldValue(0, "Mustermann");
    const CRect box(50, 50, 550, 550);
    CDrawUserData field(box, 0);
    field.SetFontHeight(-80);
    field.SetTextAngle(900);
    field.SetPage(&page);
    CDrawText text(box, "Mustermann");
    text.SetLogFont(field.GetLogFont());
    text.SetTextAngle(900);
    TestSurface a(600, 600), b(600, 600);
    field.DrawContent(&a.dc, box, 0);
    text.DrawContent(&b.dc, box, 0);
    const auto [fx, fy] = centre(a);
    const auto [tx, ty] = centre(b);
    ASSERT_GT(fx, 0);
    ASSERT_GT(tx, 0);
    TextRendering::DesktopDC desk;
    // The metrics are taken from an upright copy of the font, so the field's own font keeps its
    // angle and the height and ascent are those of an unturned line.
    LOGFONT upright = *field.GetLogFont();
    upright.lfEscapement = upright.lfOrientation = 0;
    const TEXTMETRIC tm = TextRendering::MeasureFont(desk, upright);
    // One anchor is at half the ascent, the other at half the height, so they differ by half the
    // descent: a height of 90 and an ascent of 72 would give 9. At 900 tenths of a degree this
    // shift is purely horizontal, hence the 0 expected for y.
    EXPECT_NEAR(fx - tx, (tm.tmHeight - tm.tmAscent) / 2.0, 1.5);
    EXPECT_NEAR(fy - ty, 0, 1.5);
    field.SetPage(nullptr);
}

// A field drawn straight onto a window surface gives the pixels of the same field drawn through
// the layer (a bitmap whose top bytes are set): upright and turned (a clip of many rectangles),
// glyphs overlapping at bold sizes, small and large glyphs, black and coloured.
TEST_F(UserFieldTest, SurfaceAndLayerDrawTheSamePixels)
{
    struct Case
    {
        int height, angle;
        bool bold;
        COLORREF colour;
    };
    const Case cases[] = {
        {-40, 0, true, RGB(0, 0, 0)},    {-46, 0, true, RGB(170, 20, 60)},   {-23, 0, false, RGB(0, 0, 0)},
        {-40, 150, true, RGB(0, 0, 0)},  {-46, 900, true, RGB(20, 90, 200)}, {-90, 0, true, RGB(0, 0, 0)},
        {-90, 300, false, RGB(0, 0, 0)},
    };
    const int w = 320, h = 200;
    const CRect box(20, 30, 300, 170);
    for (const Case& c : cases) {
        CDrawUserData field(box, 0);
        field.SetFontHeight(c.height);
        field.SetBold(c.bold);
        field.SetFillColor(c.colour);
        if (c.angle) field.SetAngle(c.angle);
        field.SetPage(&page);

        TestSurface direct(w, h);
        field.DrawContent(&direct.dc, box, 0);

        // The rows run from top to bottom, so pixel i in this bitmap is the same place as pixel i
        // of the test surface.
        BITMAPINFO bmi = TopDownBitmapInfo(w, h);
        void* bits = nullptr;
        HDC mem = ::CreateCompatibleDC(nullptr);
        HBITMAP bm = ::CreateDIBSection(mem, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
        ASSERT_TRUE(bm && bits);
        auto* px = static_cast<uint32_t*>(bits);
        // White with the top byte set as well, which is what makes this bitmap count as a layer
        // for the drawing code.
        std::fill(px, px + w * h, 0xFFFFFFFFu);
        // The former bitmap is kept to be selected back at the end, because a bitmap must not be
        // deleted while it is selected into a device context.
        HGDIOBJ old = ::SelectObject(mem, bm);
        CDC layered;
        layered.Attach(mem);
        field.DrawContent(&layered, box, 0);
        // A CDC deletes its attached handle when it is destroyed, so the handle is taken back here
        // and released once, by DeleteDC below.
        layered.Detach();
        int differing = 0, inked = 0;
        for (int i = 0; i < w * h; ++i) {
            // The top byte is masked out on both sides: it may differ between surface and layer,
            // while the colour may not.
            differing += (px[i] & 0xFFFFFF) != (direct.Pixels()[size_t(i)] & 0xFFFFFF);
            inked += (px[i] & 0xFFFFFF) != 0xFFFFFF;
        }
        // Two blank pictures would agree perfectly, so a minimum of ink is required as well.
        EXPECT_GT(inked, 200) << c.height << " at " << c.angle;
        EXPECT_EQ(differing, 0) << c.height << " at " << c.angle << (c.bold ? ", bold" : "");
        ::SelectObject(mem, old);
        ::DeleteObject(bm);
        ::DeleteDC(mem);
        field.SetPage(nullptr);
    }
}

// A profile of its own, for the extended mode that the data manager reads from it.
class UserFieldModes : public ResourceFixture
{
protected:
    CUserDataStore store;
    CXmlProject project;
    CXmlPage page{&project};
    CUser* user = new CUser;

    void SetUp() override
    {
        // This override hides the base class's SetUp, which has to be called by hand and runs
        // before the store is loaded.
        ResourceFixture::SetUp();
        store.Load();
        user->SetFieldValue(0, "Mustermann");
        project.SetUser(user);
    }
};

// Loading resources has a side effect in extended mode: a plain field's box shrinks to its text
// and the page counts as modified. The test runs the plain mode first, then switches the profile
// and loads the same fields again.
TEST_F(UserFieldModes, ExtendedModeSizesPlainFieldsToTheirText)
{
    const CRect box(100, 100, 1900, 700);
    auto* plain = new CDrawUserData(box, 0);
    auto* justified = new CDrawUserData(box, 0);
    justified->SetJustified(true);
    page.AddObject(plain);
    page.AddObject(justified);

    Start(); // no "QM": the plain mode
    page.SetModified(false);
    EXPECT_TRUE(plain->LoadResources());
    EXPECT_EQ(plain->GetPosition(), box);
    EXPECT_FALSE(page.IsModified());

    // The profile entry is written before Start, since the mode is read from the profile when the
    // manager starts.
    SetProfile("QM", "1");
    Start();
    ASSERT_TRUE(manager->IsExtendedMode());
    // Calculated before LoadResources, while the field still has its full box; afterwards there
    // would be no independent value to compare with.
    const CRect fitted = plain->CalcTextRect();
    ASSERT_NE(fitted, box);
    EXPECT_TRUE(plain->LoadResources());
    EXPECT_EQ(plain->GetPosition(), fitted);
    // With the default alignments the text sits in the middle of its box, so shrinking the box
    // leaves its centre where it was.
    EXPECT_EQ(plain->GetPosition().CenterPoint(), box.CenterPoint());
    EXPECT_TRUE(page.IsModified());
    // A justified field fits its font to the box, so the box is the given size and must not follow
    // the text.
    EXPECT_TRUE(justified->LoadResources());
    EXPECT_EQ(justified->GetPosition(), box);

    // Without a user record there is no text to size to.
    project.SetUser(nullptr);
    user = nullptr;
    // The earlier call shrank the box, so it is set back to show that a field without text keeps
    // the size it is given.
    plain->SetPosition(box);
    EXPECT_TRUE(plain->LoadResources());
    EXPECT_EQ(plain->GetPosition(), box);
}

// ---- the format commands on groups ---------------------------------------------------------

namespace {

// A group of a text, a picture and a nested group holding a round text and a user field.
struct MixedGroup
{
    // These raw pointers serve to look at the members from outside. The objects hang in the group
    // built in the constructor, which the unique_ptr deletes.
    CDrawText* text = new CDrawText(CRect(0, 0, 300, 60), "Text");
    CDrawPicture* picture = new CDrawPicture;
    CDrawRoundText* round = new CDrawRoundText(CRect(0, 100, 200, 300), "Rund");
    CDrawUserData* field = new CDrawUserData(CRect(0, 300, 300, 360), 0);
    std::unique_ptr<CDrawGroup> group;
    CDrawGroup* nested = nullptr;

    MixedGroup()
    {
        // The stock font they start from is bold.
        text->SetBold(false);
        round->SetBold(false);
        field->SetBold(false);
        CDrawObjList inner;
        inner.AddTail(round);
        inner.AddTail(field);
        // The inner group must exist before the outer list is filled, since it is itself a member
        // of that list.
        nested = new CDrawGroup(inner);
        CDrawObjList outer;
        outer.AddTail(text);
        outer.AddTail(picture);
        outer.AddTail(nested);
        group = std::make_unique<CDrawGroup>(outer);
    }
};

} // namespace

// Runs each group setter on a fresh mixed group and asks the members directly whether it arrived,
// at the top level as well as in the nested group.
TEST_F(UserFieldTest, GroupSettersReachTextsAndUserFieldsAtAnyDepth)
{
    struct Case
    {
        const char* name;
        std::function<void(CDrawGroup&)> apply;
        std::function<bool(CDrawText*)> textChanged;
        std::function<bool(CDrawUserData*)> fieldChanged;
    };
    const Case cases[] = {
        {"bold", [](CDrawGroup& g) { g.SetBold(true); }, [](CDrawText* t) { return t->IsBold(); },
         [](CDrawUserData* u) { return u->IsBold(); }},
        {"italic", [](CDrawGroup& g) { g.SetItalic(true); }, [](CDrawText* t) { return t->IsItalic(); },
         [](CDrawUserData* u) { return u->IsItalic(); }},
        {"underline", [](CDrawGroup& g) { g.SetUnderline(true); }, [](CDrawText* t) { return t->IsUnderline(); },
         [](CDrawUserData* u) { return u->IsUnderline(); }},
        {"effect", [](CDrawGroup& g) { g.SetTextEffect(0x24); },
         [](CDrawText* t) { return t->GetTextEffect() == 0x24; },
         [](CDrawUserData* u) { return u->GetTextEffect() == 0x24; }},
        {"horizontal", [](CDrawGroup& g) { g.SetHAlign(2); }, [](CDrawText* t) { return t->GetHAlign() == 2; },
         [](CDrawUserData* u) { return u->GetHAlign() == 2; }},
        {"vertical", [](CDrawGroup& g) { g.SetVAlign(8); }, [](CDrawText* t) { return t->GetVAlign() == 8; },
         [](CDrawUserData* u) { return u->GetVAlign() == 8; }},
        {"face", [](CDrawGroup& g) { g.SetFontFaceName("Liberation Serif"); },
         [](CDrawText* t) { return t->GetFontFaceName() == "Liberation Serif"; },
         [](CDrawUserData* u) { return u->GetFontFaceName() == "Liberation Serif"; }},
        {"height", [](CDrawGroup& g) { g.SetFontHeight(-77); },
         [](CDrawText* t) { return t->GetLogFont()->lfHeight == -77 && t->GetLogFont()->lfWidth == 0; },
         [](CDrawUserData* u) { return u->GetLogFont()->lfHeight == -77 && u->GetLogFont()->lfWidth == 0; }},
        {"colour", [](CDrawGroup& g) { g.SetTextColor(RGB(10, 20, 30)); },
         [](CDrawText* t) { return t->GetFillColor() == RGB(10, 20, 30); },
         [](CDrawUserData* u) { return u->GetFillColor() == RGB(10, 20, 30); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MixedGroup m;
        // A width other than 0 is planted in the fonts so that the height case can show that it is
        // reset. With a width of 0 from the start that half of the check would pass by itself.
        m.text->GetLogFont()->lfWidth = 12;
        m.field->GetLogFont()->lfWidth = 12;
        m.round->GetLogFont()->lfWidth = 12;
        const COLORREF pictureFill = m.picture->GetFillColor();
        page.AddObject(m.group.get());
        page.SetModified(false);
        // The attribute must be absent at first; otherwise a setter that does nothing would pass
        // the checks that follow.
        EXPECT_FALSE(c.textChanged(m.text));
        EXPECT_FALSE(c.fieldChanged(m.field));
        c.apply(*m.group);
        EXPECT_TRUE(c.textChanged(m.text));
        EXPECT_TRUE(c.textChanged(m.round)) << "round texts are texts";
        EXPECT_TRUE(c.fieldChanged(m.field)) << "the user field inside the nested group";
        // The picture takes part in the group but keeps its fill colour, even when the text colour
        // is set.
        EXPECT_EQ(m.picture->GetFillColor(), pictureFill);
        EXPECT_FALSE(page.IsModified());
        // The group is deleted at the end of this round together with the struct, so the page must
        // let go of it before then.
        page.RemoveObject(m.group.get());
    }
}

// Group queries give a common value when the members agree and a neutral one when they do not:
// false, an empty string, 0 or -1, depending on the query.
TEST_F(UserFieldTest, GroupQueriesCountUserFieldsAsText)
{
    // A round text and a user field are text; one rectangle among them is not.
    auto* round = new CDrawRoundText(CRect(0, 0, 100, 100), "a");
    auto* field = new CDrawUserData(CRect(0, 0, 100, 50), 0);
    round->SetBold(true);
    field->SetBold(false);
    CDrawObjList list;
    list.AddTail(round);
    list.AddTail(field);
    CDrawGroup texts(list);
    EXPECT_TRUE(texts.ContainsOnlyTextObjects());
    EXPECT_FALSE(texts.IsAllBold()) << "the user field is not bold";
    field->SetBold(true);
    EXPECT_TRUE(texts.IsAllBold());
    field->SetItalic(true);
    EXPECT_FALSE(texts.IsAllItalic());
    round->SetItalic(true);
    EXPECT_TRUE(texts.IsAllItalic());
    EXPECT_FALSE(texts.IsAllUnderline());

    // Faces compared without case, the head member's spelling returned.
    round->SetFontFaceName("Arial");
    field->SetFontFaceName("ARIAL");
    EXPECT_EQ(texts.GetFontFaceName(), "Arial");
    field->SetFontFaceName("Courier New");
    EXPECT_EQ(texts.GetFontFaceName(), "");

    round->SetTextEffect(0x11);
    field->SetTextEffect(0x11);
    EXPECT_EQ(texts.GetTextEffect(), 0x11u);
    field->SetTextEffect(0x10);
    // The two effects share the bit 0x10, yet the answer is 0: effects are compared as whole
    // values, not reduced to their common bits.
    EXPECT_EQ(texts.GetTextEffect(), 0u);

    // Point sizes: a user field's positive height is its size.
    round->SetFontHeight(40);
    field->SetFontHeight(40);
    EXPECT_EQ(texts.GetFontPointSize(), 40);
    field->SetFontHeight(41);
    EXPECT_EQ(texts.GetFontPointSize(), -1);

    // The head member's font, through nested groups, is the user field's.
    auto* headField = new CDrawUserData(CRect(0, 0, 10, 10), 1);
    headField->SetFontHeight(-99);
    CDrawObjList inner;
    inner.AddTail(headField);
    CDrawObjList outer;
    // The user field is one level down and the rectangle sits beside its group, so the font query
    // has to descend into the first member to find a font.
    outer.AddTail(new CDrawGroup(inner));
    outer.AddTail(new CDrawRect(CRect(0, 0, 10, 10)));
    CDrawGroup withRect(outer);
    EXPECT_EQ(withRect.GetFirstMemberFont().lfHeight, -99);
    EXPECT_FALSE(withRect.ContainsOnlyTextObjects());
    // The user field starts with a bold font, so it is the rectangle, which is no text, that makes
    // the answer false.
    EXPECT_FALSE(withRect.IsAllBold());

    // A picture at the head: no common size and no common effect, even when the rest agree.
    auto* pictureFirst = new CDrawPicture;
    auto* t1 = new CDrawUserData(CRect(0, 0, 10, 10), 1);
    auto* t2 = new CDrawText(CRect(0, 0, 10, 10), "b");
    t1->SetTextEffect(0x5);
    t2->SetTextEffect(0x5);
    CDrawObjList mixed;
    mixed.AddTail(pictureFirst);
    mixed.AddTail(t1);
    mixed.AddTail(t2);
    CDrawGroup h(mixed);
    // The two members behind the picture share their effect, but the head member sets the value to
    // compare with, and a picture has none to offer.
    EXPECT_EQ(h.GetFontPointSize(), -1);
    EXPECT_EQ(h.GetTextEffect(), 0u);
    EXPECT_EQ(h.GetFontFaceName(), "");
}
