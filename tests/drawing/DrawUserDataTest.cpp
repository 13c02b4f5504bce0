// User-data fields: the text they show, their layout helpers, attributes, copies, archive and
// XML, and their drawing on screen, in previews and in serial printing.
#include "DrawTestSupport.h"

#include "core/XmlHelpers.h"
#include "core/XmlRef.h"
#include "drawing/DrawObjTypes.h"
#include "drawing/DrawUserData.h"
#include "project/OVEvent.h"
#include "project/Participant.h"
#include "project/User.h"
#include "project/UserDataStore.h"
#include "project/XmlPage.h"
#include "project/XmlProject.h"
#include "resources/Mat.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Field 27 joins title (16), first name (1) and surname (0); 48 is the participant's first name.
class UserFieldTest : public ::testing::Test
{
protected:
    CUserDataStore store;
    CXmlProject project;
    CXmlPage page{&project};
    CUser* user = new CUser(TRUE);

    void SetUp() override
    {
        store.Load();
        user->SetFieldValue(0, "Mustermann");
        user->SetFieldValue(1, "Erika");
        user->SetFieldValue(16, "Dr.");
        project.SetUser(user);
    }

    // The ink's horizontal (or vertical) extent on a surface, or -1 without ink.
    static int InkWidth(const TestSurface& s, bool bVertical = false)
    {
        int lo = 1 << 20, hi = -1;
        for (int y = 0; y < s.Height(); ++y)
            for (int x = 0; x < s.Width(); ++x)
                if (s.At(x, y) != RGB(255, 255, 255)) {
                    const int v = bVertical ? y : x;
                    lo = std::min(lo, v), hi = std::max(hi, v);
                }
        return hi < 0 ? -1 : hi - lo + 1;
    }
};

} // namespace

TEST_F(UserFieldTest, DisplayText)
{
    CDrawUserData field(CRect(0, 0, 400, 100), 27);
    field.SetSeparator(", ");
    EXPECT_EQ(field.GetDisplayText(), ""); // no page yet
    field.SetPage(&page);
    EXPECT_EQ(field.GetDisplayText(), "Dr., Erika, Mustermann");
    user->SetFieldValue(1, "");
    EXPECT_EQ(field.GetDisplayText(), "Dr., , Mustermann");
    field.SetFieldId(99);
    EXPECT_EQ(field.GetDisplayText(), "");
    EXPECT_EQ(field.GetFieldName(), "");
    field.SetFieldId(0);
    EXPECT_EQ(field.GetFieldName(), "Surname");
    ASSERT_NE(field.GetFieldDescriptor(), nullptr);

    // Occasion and participant values come from the store's current records.
    COVEvent event;
    event.SetField(0, "Sommerfest");
    CParticipant guest;
    guest.SetField(1, "Jonas");
    store.SetEventRecord(&event);
    store.SetParticipantRecord(&guest);
    field.SetFieldId(38);
    EXPECT_EQ(field.GetDisplayText(), "Sommerfest");
    field.SetFieldId(48);
    EXPECT_EQ(field.GetDisplayText(), "Jonas");
    store.SetParticipantRecord(nullptr);
    EXPECT_EQ(field.GetDisplayText(), "");
    store.SetEventRecord(nullptr);

    project.SetUser(nullptr);
    field.SetFieldId(0);
    EXPECT_EQ(field.GetDisplayText(), "");
    user = nullptr;
    field.SetPage(nullptr);
}

TEST_F(UserFieldTest, DefaultsAttributesAndAngle)
{
    CDrawUserData field;
    EXPECT_EQ(field.GetFieldId(), -1);
    EXPECT_EQ(field.GetSeparator(), " ");
    EXPECT_EQ(field.GetFontFaceName(), "Arial");
    EXPECT_EQ(field.GetLogFont()->lfHeight, 67);
    EXPECT_EQ(field.GetHAlign(), 1);
    EXPECT_EQ(field.GetVAlign(), 4);
    EXPECT_EQ(field.GetFillColor(), RGB(0, 0, 0));
    EXPECT_EQ(field.GetFontPointSize(), 67);
    field.SetFontPointSize("12 pt");
    EXPECT_EQ(field.GetLogFont()->lfHeight, -42);
    EXPECT_EQ(field.GetLogFont()->lfWidth, 0);
    EXPECT_GT(field.GetFontPointSize(), 0);
    field.SetFontPointSize("x");
    EXPECT_EQ(field.GetLogFont()->lfHeight, 0);

    // 35 bytes of umlauts: cut after the last whole character that fits into 31 bytes.
    field.SetFontFaceName("\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4"
                          "\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4");
    EXPECT_EQ(field.GetFontFaceName().GetLength(), 30);

    CDrawUserData turned(CRect(0, 0, 100, 50));
    turned.SetTrackAngle(450);
    turned.SetTextAngle(-10);
    EXPECT_EQ(turned.GetAngle(), 3590);
    EXPECT_EQ(turned.GetLogFont()->lfEscapement, 3590);
    EXPECT_EQ(turned.GetTrackAngle(), 450);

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

TEST_F(UserFieldTest, CalcTextRectByAlignment)
{
    CDrawUserData field(CRect(100, 100, 901, 300), 0);
    field.SetPage(&page);
    field.SetFontHeight(-40);
    field.SetVAlign(0);
    field.SetHAlign(0);
    const CRect left = field.CalcTextRect();
    EXPECT_EQ(left.left, 100);
    EXPECT_EQ(left.top, 100);
    const int w = left.Width();
    EXPECT_GT(w, 40);
    field.SetHAlign(2);
    const CRect right = field.CalcTextRect();
    EXPECT_EQ(right.right, 901);
    EXPECT_EQ(right.left, 901 - w);
    field.SetHAlign(1);
    field.SetVAlign(8);
    const CRect centre = field.CalcTextRect();
    EXPECT_EQ(centre.left, 500 - w / 2);
    EXPECT_EQ(centre.right, 500 + w / 2);
    EXPECT_EQ(centre.bottom, 300);
    field.SetPage(nullptr);
}

TEST_F(UserFieldTest, FitFontEndsAtFive)
{
    CDrawUserData field(CRect(0, 0, 40, 8), 0);
    field.SetPage(&page);
    user->SetFieldValue(0, "Ein sehr langer Nachname, der nirgends hineinpasst");
    EXPECT_EQ(field.FitFont()->lfHeight, 5);
    CDrawUserData tall(CRect(0, 0, 40000, 300), 0);
    tall.SetPage(&page);
    user->SetFieldValue(0, "M");
    EXPECT_EQ(tall.FitFont()->lfHeight, 1000 - 5 * ((1000 - tall.FitFont()->lfHeight) / 5));
    EXPECT_LE(tall.FitFont()->lfHeight, 1000);
    field.SetPage(nullptr);
    tall.SetPage(nullptr);
}

TEST_F(UserFieldTest, ScreenDrawNeedsUserRecordAndScaledDrawKeepsState)
{
    CDrawUserData field(CRect(10, 10, 390, 90), 0);
    field.SetFontHeight(-50);
    {
        TestSurface s(400, 100);
        field.DrawContent(&s.dc, CRect(10, 10, 390, 90), 0); // no page
        EXPECT_TRUE(s.IsAllWhite());
    }
    page.AddObject(&field);
    page.SetModified(false);
    {
        TestSurface s(400, 100);
        field.DrawContent(&s.dc, CRect(10, 10, 390, 90), 0);
        EXPECT_GT(InkWidth(s), 50);
    }
    const LOGFONT font = *field.GetLogFont();
    const CRect pos = field.GetPosition();
    {
        TestSurface s(200, 30);
        field.DrawScaled(&s.dc, 0.5f, 0.25f);
        EXPECT_GT(InkWidth(s), 10);
        EXPECT_LT(InkWidth(s), 200);
    }
    EXPECT_EQ(std::memcmp(&font, field.GetLogFont(), sizeof font), 0);
    EXPECT_EQ(field.GetPosition(), pos);
    EXPECT_FALSE(page.IsModified());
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

TEST_F(UserFieldTest, SerialPrintingRefitsPerParticipant)
{
    // A justified participant name on a 300-dpi band: each participant's text is fitted anew, the
    // short name large, the long one smaller but inside the box.
    CDrawUserData field(CRect(0, 0, 500, 100), 48);
    field.SetJustified(true);
    field.SetHAlign(0);
    field.SetPage(&page);
    CParticipant a, b;
    a.SetField(1, "Al");
    b.SetField(1, "Maximiliane-Friederike");
    int heights[2] = {0, 0}, widths[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        store.SetParticipantRecord(i == 0 ? &a : &b);
        TestSurface band(600, 120, DT_RASPRINTER, 300);
        const CRect device(0, 0, 590, 118);
        field.DrawForPrint(&band.dc, &device, 0, 0, 1.0, 1.0, CRect(0, 0, 600, 120), 0);
        heights[i] = InkWidth(band, true);
        widths[i] = InkWidth(band);
    }
    EXPECT_GT(heights[0], heights[1] * 3 / 2);
    EXPECT_GT(heights[1], 0);
    EXPECT_GT(widths[1], widths[0]);
    EXPECT_LE(widths[1], 590);
    store.SetParticipantRecord(nullptr);
    TestSurface empty(600, 120, DT_RASPRINTER, 300);
    const CRect device(0, 0, 590, 118);
    field.DrawForPrint(&empty.dc, &device, 0, 0, 1.0, 1.0, CRect(0, 0, 600, 120), 0);
    EXPECT_TRUE(empty.IsAllWhite());
    field.SetPage(nullptr);
}

TEST_F(UserFieldTest, ArchiveRoundTrip)
{
    CDrawUserData field(CRect(5, 6, 300, 80), 27);
    field.SetJustified(true);
    field.SetTextEffect(0x41);
    field.SetFontFaceName("Times");
    field.SetFillColor(RGB(1, 2, 3));
    field.GetTextInfo().SetOutlineColor(RGB(9, 9, 9));
    field.SetHAlign(2);
    field.SetVAlign(8);
    field.SetSeparator(", ");
    field.SetTextAngle(900);
    field.SetFrame(new CMat);
    const std::vector<BYTE> bytes = ArchiveBytes(field, "4.0");

    CDrawUserData back;
    back.SetFrame(new CMat);
    field.DeleteFrame();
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
    EXPECT_NE(copy->GetFrame(), back.GetFrame());
    EXPECT_EQ(copy->GetPage(), nullptr);
    EXPECT_EQ(back.CloneForPage(nullptr), nullptr);
    std::unique_ptr<CDrawObj> onPage(back.CloneForPage(&page));
    EXPECT_EQ(onPage->GetPage(), &page);
    EXPECT_EQ(onPage->GetAngle(), 0);
}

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
    XmlAddChild(root, obj, -1);
    const std::string text = XmlTextOf(doc);
    EXPECT_NE(text.find("type=\"user_field\""), std::string::npos);

    XmlDocumentRef again = ParseXml(text);
    XmlElementRef r2(XmlGetRoot(again));
    XmlElementRef o2 = XmlFindChild(r2, "object");
    CString type;
    XmlGetStringAttribute(o2, "type", type);
    std::unique_ptr<CDrawObj> made(CreateDrawObjForType(type));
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
    CDrawUserData fresh;
    fresh.ReadXml(bo);
    EXPECT_EQ(fresh.GetFieldId(), -1);
    EXPECT_EQ(fresh.GetSeparator(), " ");
    EXPECT_EQ(fresh.GetFontFaceName(), "Arial");
    EXPECT_EQ(fresh.GetLogFont()->lfHeight, 67);
    EXPECT_EQ(fresh.GetHAlign(), 1);
    EXPECT_EQ(fresh.GetVAlign(), 4);
}
