// Counter items and the counter object: formats, stepping, XML and archive forms, the page's
// stepping, screen and printer drawing.
#include "../drawing/DrawTestSupport.h"
#include "drawing/DrawObjTypes.h"
#include "project/XmlPage.h"
#include "specials/counter/CharCounter.h"
#include "specials/counter/DateCounter.h"
#include "specials/counter/DoubleCounter.h"
#include "specials/counter/DrawCounter.h"
#include "specials/counter/IntCounter.h"
#include "support/CpuTime.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <memory>
#include <string>

namespace {

std::string Text(const CCounterItem& item) { return item.GetValueText().str(); }

// Start and current value are set alike, so Reset() leads back to value. Format 0 gives decimal
// digits and 1 Roman numerals.
CIntCounter Int(int value, int format = 0, int step = 1)
{
    CIntCounter c;
    c.SetStartValue(value);
    c.SetCurrentValue(value);
    c.SetStep(step);
    c.SetFormatType(format);
    return c;
}

// The value is the character code of a lower-case letter. The format alone decides the case shown:
// 0 gives capitals, 1 small letters.
CCharCounter Letter(char c, int step = 1, int format = 1)
{
    CCharCounter l;
    l.SetStartValue(BYTE(c));
    l.SetCurrentValue(BYTE(c));
    l.SetStep(step);
    l.SetFormatType(format);
    return l;
}

// The item written to a "counter" element and read back into a fresh item of its kind.
template <class T> T XmlRoundTrip(T& item, XmlElementRef* pElement = nullptr)
{
    // The XML form has no current value, so the item read back stands at its start. pElement hands
    // the element out for tests that look at its attributes or change them before another read.
    XmlElementRef root;
    XmlDocumentRef doc(XmlCreateDocumentWithRoot("page", root.put()));
    XmlElementRef e(item.WriteXml(doc, nullptr));
    T back;
    back.ReadXml(e);
    if (pElement) *pElement = e;
    return back;
}

// Writing and reading must name the same version. Unlike the XML form, this one keeps the current
// value.
template <class T> T ArchiveRoundTrip(T& item)
{
    const std::vector<BYTE> bytes = ArchiveBytes(item, "4.0");
    T back;
    LoadFromBytes(back, bytes, "4.0");
    return back;
}

} // namespace

TEST(CounterItems, FormatTypesGiveTheirTexts)
{
    // Roman numerals have no upper limit here: 4000 simply becomes four M. Zero and negative
    // numbers have no Roman form and give an empty text, as does a format outside the known ones.
    struct Case
    {
        int value, format;
        const char* text;
    } cases[] = {{14, 1, "XIV"}, {1999, 1, "MCMXCIX"}, {4000, 1, "MMMM"}, {0, 1, ""},
                 {-5, 1, ""},    {-42, 0, "-42"},      {7, 2, ""},        {7, -1, ""}};
    for (const Case& c : cases) EXPECT_EQ(Text(Int(c.value, c.format)), c.text) << c.value << "/" << c.format;

    EXPECT_EQ(Text(Letter('a', 1, 0)), "A");
    EXPECT_EQ(Text(Letter('a', 1, 1)), "a");
    EXPECT_EQ(Text(Letter('a', 1, 2)), "");

    CDoubleCounter d;
    d.SetCurrentValue(2.5);
    // Format f shows f + 1 decimals for 0 to 2; format 3 is unknown and gives nothing.
    const char* decimals[] = {"2.5", "2.50", "2.500", ""};
    for (int f = 0; f < 4; ++f) {
        d.SetFormatType(f);
        EXPECT_EQ(Text(d), decimals[f]);
    }

    CDateCounter date;
    date.SetCurrentDate(COleDateTime(2004, 1, 31, 0, 0, 0));
    // Formats 0 and 1 put the day first, 2 and 3 the month, each with a short and then a long
    // year. The 31st cannot be taken for a month, so a swapped order shows up.
    const char* dates[] = {"31/01/04", "31/01/2004", "01/31/04", "01/31/2004", ""};
    for (int f = 0; f < 5; ++f) {
        date.SetFormatType(f);
        EXPECT_EQ(Text(date), dates[f]);
    }
}

TEST(CounterItems, AdvanceStepsEveryKindBothWays)
{
    // Letters run round a to z in both directions.
    CCharCounter y = Letter('y');
    std::string seen;
    // The text is taken before the step, so the first letter seen is the start itself.
    for (int i = 0; i < 4; ++i, y.Advance(1)) seen += Text(y);
    EXPECT_EQ(seen, "yzab");
    // Counted from a = 0, x is 23, and 23 + 3 = 26 wraps to 0.
    CCharCounter x = Letter('x', 3);
    x.Advance(1);
    EXPECT_EQ(Text(x), "a");
    CCharCounter a = Letter('a');
    a.Advance(-1);
    EXPECT_EQ(Text(a), "z");
    // From z, 25 - 27 = -2, which must wrap to 24 and not stay negative as the % operator would
    // leave it.
    a.Advance(-27);
    EXPECT_EQ(Text(a), "y");
    CCharCounter far = Letter('m', INT_MAX);
    far.Advance(INT_MAX); // no overflow: (12 + (2^31-1)^2) mod 26
    // Reducing both factors first keeps the product small: INT_MAX mod 26 is 23, 23 * 23 + 12 =
    // 541, and 541 mod 26 is 21, the letter v.
    const long long expected = (12 + (long long)INT_MAX % 26 * (INT_MAX % 26)) % 26;
    EXPECT_EQ(far.GetCurrentValue(), 'a' + expected);

    // Integers wrap in 32 bits.
    CIntCounter i = Int(INT_MAX);
    i.Advance(1);
    EXPECT_EQ(i.GetCurrentValue(), INT_MIN);
    i.Advance(-1);
    EXPECT_EQ(i.GetCurrentValue(), INT_MAX);
    // 8 * 2^30 is 2^33, whose low 32 bits are all zero.
    CIntCounter big = Int(0, 0, 1 << 30);
    big.Advance(8);
    EXPECT_EQ(big.GetCurrentValue(), 0);

    CDoubleCounter d;
    d.SetStep(0.25);
    d.Advance(3);
    EXPECT_DOUBLE_EQ(d.GetCurrentValue(), 0.75);

    // Dates cross a month end and come back; the time of day stays.
    CDateCounter date;
    date.SetFormatType(1);
    date.SetCurrentDate(COleDateTime(2004, 1, 31, 13, 30, 0));
    date.Advance(1);
    EXPECT_EQ(Text(date), "01/02/2004");
    EXPECT_EQ(date.GetCurrentDate().GetHour(), 13);
    date.Advance(-1);
    EXPECT_EQ(Text(date), "31/01/2004");
    // A negative step with a positive count goes back: seven days before the 31st is the 24th.
    date.SetStep(-7);
    date.Advance(1);
    EXPECT_EQ(Text(date), "24/01/2004");

    // Reset returns to the start.
    i.Reset();
    EXPECT_EQ(i.GetCurrentValue(), INT_MAX);
}

TEST(CounterItems, XmlFormsAndTheirLimits)
{
    CDoubleCounter d;
    // The step is written as a whole number of thousandths. The fraction is cut towards zero, so
    // 1.5 gives 1 and -1.5 gives -1, and a value beyond 32 bits stops at the nearest limit instead
    // of wrapping.
    struct Case
    {
        double value;
        int written;
        double back;
    } steps[] = {{0.25, 250, 0.25},
                 {0.0015, 1, 0.001},
                 {-0.0015, -1, -0.001},
                 {1e12, INT_MAX, INT_MAX / 1000.0},
                 {-1e12, INT_MIN, INT_MIN / 1000.0}};
    for (const Case& c : steps) {
        d.SetStep(c.value);
        d.SetStartValue(1.0);
        // Differs from the start on purpose, so that a saved current value would be noticed below.
        d.SetCurrentValue(9.0);
        XmlElementRef e;
        CDoubleCounter back = XmlRoundTrip(d, &e);
        EXPECT_EQ(XmlIntAttribute(e, "step", 0), c.written) << c.value;
        EXPECT_EQ(XmlIntAttribute(e, "startValue", 0), 1000);
        EXPECT_DOUBLE_EQ(back.GetStep(), c.back);
        EXPECT_DOUBLE_EQ(back.GetCurrentValue(), 1.0); // current value restarts at the start
    }

    CIntCounter i = Int(5, 1, 3);
    // Moves the item to 5 + 2 * 3 = 11; the copy must still come back at 5.
    i.Advance(2);
    XmlElementRef e;
    CIntCounter ib = XmlRoundTrip(i, &e);
    CString type;
    XmlGetStringAttribute(e, "type", type);
    EXPECT_EQ(type, CString("int"));
    EXPECT_EQ(ib.GetStep(), 3);
    EXPECT_EQ(ib.GetCurrentValue(), 5);
    EXPECT_EQ(ib.GetFormatType(), 1);

    CCharCounter l = Letter('q', 2, 0);
    CCharCounter lb = XmlRoundTrip(l, &e);
    // The letter is stored as its character code, in lower case although format 0 shows it as a
    // capital.
    EXPECT_EQ(XmlIntAttribute(e, "startValue", 0), int('q'));
    EXPECT_EQ(Text(lb), "Q");
    EXPECT_EQ(lb.GetStep(), 2);

    CDateCounter date;
    date.SetStartDate(COleDateTime(2004, 1, 31, 10, 0, 0));
    date.SetStep(2);
    date.SetFormatType(1);
    CDateCounter db = XmlRoundTrip(date, &e);
    EXPECT_EQ(XmlIntAttribute(e, "year", 0), 2004);
    EXPECT_EQ(Text(db), "31/01/2004");
    // The start was set to 10 o'clock; the XML form keeps the day and drops the time.
    EXPECT_EQ(db.GetCurrentDate().GetHour(), 0);
    // A month of 13 gives an invalid date that stays invalid while stepping.
    XmlSetAttribute(e, "month", "13");
    CDateCounter bad;
    bad.ReadXml(e);
    EXPECT_EQ(Text(bad), "Invalid DateTime");
    bad.Advance(3);
    EXPECT_EQ(Text(bad), "Invalid DateTime");
}

TEST(CounterItems, ArchiveCloneAndCopyKeepTheValues)
{
    // Start 9 and step 4 give a current value of 13, so start and current can be told apart after
    // loading.
    CIntCounter i = Int(9, 1, 4);
    i.Advance(1);
    CIntCounter ib = ArchiveRoundTrip(i);
    EXPECT_EQ(ib.GetStartValue(), 9);
    EXPECT_EQ(ib.GetCurrentValue(), 13);
    EXPECT_EQ(ib.GetStep(), 4);
    EXPECT_EQ(ib.GetFormatType(), 1);
    // The exact size pins the stored layout: a field added, dropped or widened fails here before
    // it makes existing archives unreadable.
    EXPECT_EQ(ArchiveBytes(i, "4.0").size(), 16u);

    CCharCounter l = Letter('c', 5, 0);
    EXPECT_EQ(ArchiveBytes(l, "4.0").size(), 10u);
    EXPECT_EQ(Text(ArchiveRoundTrip(l)), "C");

    CDateCounter date;
    date.SetStartDate(COleDateTime(2010, 5, 6, 7, 8, 9));
    date.SetCurrentDate(COleDateTime(2011, 1, 2, 0, 0, 0));
    CDateCounter db = ArchiveRoundTrip(date);
    EXPECT_TRUE(db.GetCurrentDate() == date.GetCurrentDate());
    // Reset() brings out the stored start date, which the archive keeps with its time of day.
    db.Reset();
    EXPECT_TRUE(db.GetCurrentDate() == COleDateTime(2010, 5, 6, 7, 8, 9));
    // A current date far outside the calendar loads as invalid (it once overflowed while shown).
    std::vector<BYTE> bytes = ArchiveBytes(date, "4.0");
    // Has to stop the test on failure, because the next step overwrites bytes 20 to 27, where the
    // current date lies as a double. In another layout it would hit a different field.
    ASSERT_EQ(bytes.size(), 32u);
    const double huge = 1e219;
    std::memcpy(&bytes[20], &huge, sizeof huge);
    CDateCounter far;
    LoadFromBytes(far, bytes, "4.0");
    far.SetFormatType(1);
    EXPECT_EQ(Text(far), "Invalid DateTime");

    // Copying between kinds carries the format type alone.
    CDoubleCounter d;
    d.SetStep(0.5);
    // The integer item has step 4, yet the step of 0.5 stays.
    d.CopyFrom(&i);
    EXPECT_EQ(d.GetFormatType(), 1);
    EXPECT_DOUBLE_EQ(d.GetStep(), 0.5);
    std::unique_ptr<CCounterItem> clone(l.Clone());
    EXPECT_EQ(Text(*clone), "C");
    CCharCounter other;
    // Between items of one kind the value is copied as well, so the fresh item shows the same
    // letter.
    other.CopyFrom(clone.get());
    EXPECT_EQ(Text(other), "C");
}

namespace {

// The item is handed over to the counter object and is not deleted here. Its step is left at the
// default, which is 1.
std::unique_ptr<CDrawCounter> Counter(const char* text, int pos, int value)
{
    auto c = std::make_unique<CDrawCounter>(CRect(0, 0, 600, 200));
    c->SetFontFaceName("Arial");
    c->SetText(text);
    c->SetCounterPos(pos);
    CIntCounter* item = new CIntCounter;
    item->SetStartValue(value);
    item->SetCurrentValue(value);
    c->SetCounterItem(item);
    return c;
}

} // namespace

TEST(DrawCounter, DisplayTextAndCounterPosition)
{
    // A position past either end is drawn in to that end: 99 puts the number last, -3 puts it
    // first. Positions count letters, not bytes, so in "Grüße" the ü takes one place.
    struct Case
    {
        const char* text;
        int pos;
        const char* shown;
    } cases[] = {{"Nr. ", 4, "Nr. 7"},  {"Nr. ", 0, "7Nr. "},   {"Nr. ", 99, "Nr. 7"},
                 {"Nr. ", -3, "7Nr. "}, {"Grüße", 3, "Grü7ße"}, {"", 0, "7"}};
    for (const Case& c : cases) EXPECT_EQ(Counter(c.text, c.pos, 7)->GetDisplayText().str(), c.shown) << c.text;
    auto c = Counter("Nr. ", 2, 1);
    CStringList find;
    // The capitals check that the search ignores case.
    find.AddTail("NR");
    EXPECT_TRUE(c->ContainsText(find));
    CStringList miss;
    miss.AddTail("1");
    EXPECT_FALSE(c->ContainsText(miss)); // the running value is not searched
}

TEST(DrawCounter, XmlPlainAndBase64AndThroughThePage)
{
    // Double spaces and line breaks make the writer encode the text; a single space at the end
    // does not. The "encoding" attribute is present just for encoded texts, so its presence is
    // what the test compares.
    struct Case
    {
        const char* text;
        bool encoded;
    } cases[] = {{"Los Nr. ", false}, {"", false}, {"zwei  Leer", true}, {"Zeile\r\nZwei", true}};
    for (const Case& c : cases) {
        auto counter = Counter(c.text, 3, 5);
        counter->SetJustified(true);
        counter->GetCounterItem()->Advance(4);
        XmlElementRef root;
        XmlDocumentRef doc(XmlCreateDocumentWithRoot("page", root.put()));
        XmlElementRef e(counter->WriteXml(doc, nullptr));
        ASSERT_TRUE(e);
        XmlElementRef props = XmlFindChild(e, "properties");
        CString encoding;
        EXPECT_EQ(XmlGetStringAttribute(props, "encoding", encoding), c.encoded) << c.text;
        std::unique_ptr<CDrawObj> obj(CreateDrawObjForType("counter"));
        auto* back = dynamic_cast<CDrawCounter*>(obj.get());
        ASSERT_TRUE(back);
        back->ReadXml(e);
        EXPECT_EQ(back->GetText().str(), c.text);
        // The position is limited to the length of the text, so the empty text brings 3 down to 0.
        EXPECT_EQ(back->GetCounterPos(), std::min<int>(3, int(std::string(c.text).size())));
        EXPECT_TRUE(back->IsJustified());
        auto* item = dynamic_cast<CIntCounter*>(back->GetCounterItem());
        ASSERT_TRUE(item);
        EXPECT_EQ(item->GetCurrentValue(), 5); // the current value is not saved
    }
    // An unknown kind gives no item.
    auto counter = Counter("x", 0, 1);
    XmlElementRef root;
    XmlDocumentRef doc(XmlCreateDocumentWithRoot("page", root.put()));
    XmlElementRef e(counter->WriteXml(doc, nullptr));
    // Changes the kind and leaves all else valid, so the rest of the object must still load and
    // show its text without a number.
    XmlSetAttribute(XmlFindChild(XmlFindChild(e, "properties"), "counter"), "type", "roman");
    CDrawCounter back;
    back.ReadXml(e);
    EXPECT_EQ(back.GetCounterItem(), nullptr);
    EXPECT_EQ(back.GetDisplayText().str(), "x");
}

TEST(DrawCounter, ArchiveCarriesTextPositionItemAndAngle)
{
    auto c = Counter("Karte  ", 5, 3);
    // Angles are in tenths of a degree, as in LOGFONT, so 900 is a quarter turn.
    c->SetAngle(900);
    EXPECT_EQ(c->GetLogFont().lfEscapement, 900);
    // Takes the value from 3 to 5, which the archive must keep. Position 5 lies between the word
    // and its two spaces, so lost spaces would show too.
    c->GetCounterItem()->Advance(2);
    CDrawCounter back;
    LoadFromBytes(back, ArchiveBytes(*c, "4.0"), "4.0");
    EXPECT_EQ(back.GetText().str(), "Karte  ");
    EXPECT_EQ(back.GetCounterPos(), 5);
    EXPECT_EQ(back.GetAngle(), 900);
    EXPECT_EQ(back.GetDisplayText().str(), "Karte5  ");
    std::unique_ptr<CDrawObj> clone(back.Clone());
    EXPECT_EQ(static_cast<CDrawCounter*>(clone.get())->GetDisplayText().str(), "Karte5  ");
}

TEST(DrawCounter, ThePageStepsAndResetsItsCounters)
{
    CXmlPage page;
    auto c = Counter("", 0, 10);
    // The page takes the object over, so the unique_ptr has to let go of it; raw serves to look at
    // it afterwards.
    CDrawCounter* raw = c.release();
    page.AddObject(raw);
    ASSERT_TRUE(page.HasCounter());
    // Steps add up from the current value: 10 + 3 = 13, then 13 - 1 = 12. Only the reset goes back
    // to the start of 10.
    page.StepCounters(3);
    EXPECT_EQ(raw->GetDisplayText().str(), "13");
    page.StepCounters(-1);
    EXPECT_EQ(raw->GetDisplayText().str(), "12");
    page.ResetCounters();
    EXPECT_EQ(raw->GetDisplayText().str(), "10");
}

TEST(DrawCounter, DrawsOnScreenAndForPrint)
{
    // Nothing without an item; the value with one.
    TestSurface empty(300, 120);
    CDrawCounter none(CRect(0, 0, 300, 120));
    // The object has a text, but without an item not even that is drawn, although GetDisplayText()
    // would return it.
    none.SetText("Nr. ");
    none.DrawContent(&empty.dc, CRect(0, 0, 300, 120), 0);
    EXPECT_TRUE(empty.IsAllWhite());

    auto c = Counter("Nr. ", 4, 7);
    c->SetPosition(CRect(0, 0, 300, 120));
    c->SetFontHeight(-60);
    TestSurface s(300, 120);
    c->DrawContent(&s.dc, CRect(0, 0, 300, 120), 0);
    EXPECT_FALSE(s.IsAllWhite());

    // A Roman 2^31 - 1 draws at once.
    auto roman = Counter("", 0, INT_MAX);
    roman->GetCounterItem()->SetFormatType(1);
    roman->SetPosition(CRect(0, 0, 300, 120));
    TestSurface r(300, 120);
    EXPECT_LT(CpuSecondsOf(CpuClock::Process, [&] { roman->DrawContent(&r.dc, CRect(0, 0, 300, 120), 0); }), 5.0);
    EXPECT_FALSE(r.IsAllWhite());

    // Printing at 600 dpi keeps the caller's clip.
    TestSurface p(1000, 400, DT_RASPRINTER, 600);
    // Covers the left half of a surface 1000 wide, while the object is printed across the full
    // width.
    HRGN clip = ::CreateRectRgn(0, 0, 500, 400);
    ::SelectClipRgn(p.dc.m_hDC, clip);
    const CRect device(0, 0, 1000, 400);
    c->DrawForPrint(&p.dc, &device, 0, 0, 1.0, 1.0, CRect(0, 0, 1000, 400), 10);
    EXPECT_FALSE(p.IsAllWhite());
    // ASSERT stops at the first coloured pixel; EXPECT could report up to 200,000 of them.
    for (int y = 0; y < 400; ++y)
        for (int x = 500; x < 1000; ++x) ASSERT_EQ(p.At(x, y), RGB(255, 255, 255)) << x << "," << y;
    // GetClipRgn() fills a region that must already exist, and returns 1 when a clip is set and 0
    // when there is none. SelectClipRgn() works with a copy, so clip is still ours to compare and
    // delete.
    HRGN after = ::CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(::GetClipRgn(p.dc.m_hDC, after), 1);
    EXPECT_TRUE(::EqualRgn(after, clip));
    ::DeleteObject(after);
    ::DeleteObject(clip);
}
