// The picture-editing project's layer objects and the effect record "effects".
#include "core/DoubleRect.h"
#include "core/XmlHelpers.h"
#include "pictures/EffObj.h"
#include "pictures/EffProject.h"
#include "pictures/OVEffect.h"
#include "platform/gdi/DC.h"
#include "platform/mfc/Archive.h"
#include "platform/mfc/MemFile.h"
#include "platform/user/WinUser.h"
#include "plugins/common/PictureInfo.h"
#include "resources/ArchiveVersion.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

CPictureInfo* filled(int w, int h, COLORREF c)
{
    auto* p = new CPictureInfo;
    p->CreateThumbnail(CSize(w, h), c, nullptr);
    return p;
}

// Walks the list from its head, the rearmost object, to its tail, the topmost. GetNext moves the
// position on and sets it to null behind the last one.
std::vector<int> numbers(CEffProject& p)
{
    std::vector<int> out;
    for (POSITION pos = p.GetObjects().GetHeadPosition(); pos;) out.push_back(p.GetObjects().GetNext(pos)->GetNumber());
    return out;
}

std::string attr(IXMLElement* e, const char* name)
{
    CString v;
    XmlGetStringAttribute(e, name, v);
    return v.GetString();
}

} // namespace

TEST(EffLayers, OrderOperationsKeepTheListAndNumberTheObjects)
{
    CEffProject project(filled(40, 30, RGB(10, 20, 30)), filled(40, 30, RGB(10, 20, 30)));
    EXPECT_TRUE(project.IsBlank());
    EXPECT_FALSE(project.IsModified());
    EXPECT_TRUE(project.AreAllObjectsReady());
    CEffObj* obj[4];
    // The objects are 5 wide and start 10 apart, which leaves gaps for the hit tests further down.
    for (int i = 0; i < 4; ++i) {
        obj[i] = new CEffObj(CRect(i * 10, 0, i * 10 + 5, 5));
        project.AddObject(obj[i]);
    }
    EXPECT_TRUE(project.IsModified());
    EXPECT_FALSE(project.IsBlank());
    EXPECT_EQ(obj[2]->GetProject(), &project);
    // An object gets its number when it is added and keeps it, so the numbers show how later moves
    // reorder the list.
    EXPECT_EQ(numbers(project), (std::vector<int>{0, 1, 2, 3}));
    // Each row starts from the result of the one before, so their order matters. Indexes mean
    // places in the list, not numbers: moving 3 before 1 in {3, 2, 1, 0} takes number 0 from the
    // end and gives {3, 0, 2, 1}. Out of range indexes change nothing.
    const struct
    {
        const char* what;
        std::function<void()> op;
        std::vector<int> after;
    } rows[] = {
        {"backward on the head", [&] { project.MoveBackward(obj[0]); }, {0, 1, 2, 3}},
        {"forward on the tail", [&] { project.MoveForward(obj[3]); }, {0, 1, 2, 3}},
        {"forward", [&] { project.MoveForward(obj[1]); }, {0, 2, 1, 3}},
        {"to the back", [&] { project.MoveToBack(obj[3]); }, {3, 0, 2, 1}},
        {"to the front", [&] { project.MoveToFront(obj[3]); }, {0, 2, 1, 3}},
        {"swap", [&] { project.SwapObjects(0, 3); }, {3, 2, 1, 0}},
        {"swap out of range", [&] { project.SwapObjects(0, 4); }, {3, 2, 1, 0}},
        {"move 3 before 1", [&] { project.MoveObject(3, 1); }, {3, 0, 2, 1}},
        {"move to itself", [&] { project.MoveObject(2, 2); }, {3, 0, 2, 1}},
        {"move out of range", [&] { project.MoveObject(-1, 2); }, {3, 0, 2, 1}},
    };
    for (const auto& r : rows) {
        r.op();
        EXPECT_EQ(numbers(project), r.after) << r.what;
    }
    CEffObjList some;
    some.AddTail(obj[0]);
    some.AddTail(obj[2]);
    // The list is {3, 0, 2, 1} by now: object 0 stands at index 1 and object 2 at index 2.
    EXPECT_EQ(project.GetHighestIndex(some), 2);
    CEffObj stranger(CRect(0, 0, 1, 1));
    CEffObjList none;
    none.AddTail(&stranger);
    // Objects that are not in the project count as not found, not as index 0.
    EXPECT_EQ(project.GetHighestIndex(none), -1);
    EXPECT_EQ(project.GetObjectIndex(&stranger), -1);
    EXPECT_EQ(project.GetObjectAt(9), nullptr);
    // The topmost object at a point; none where no object is.
    EXPECT_EQ(project.ObjectFromPoint(CPoint(12, 2)), obj[1]);
    // x = 7 lies in the gap between the object ending at 5 and the one starting at 10.
    EXPECT_EQ(project.ObjectFromPoint(CPoint(7, 2)), nullptr);
    project.InsertObjectAfter(new CEffObj(CRect(0, 0, 5, 5)), 0);
    EXPECT_EQ(numbers(project), (std::vector<int>{3, 4, 0, 2, 1}));
    EXPECT_EQ(project.ObjectFromPoint(CPoint(2, 2)), obj[0]); // above the one inserted after the head
    project.RemoveObject(obj[2]);
    // RemoveObject takes the object out of the list without deleting it, so this falls to the
    // caller. The remaining objects are not renumbered.
    delete obj[2];
    EXPECT_EQ(numbers(project), (std::vector<int>{3, 4, 0, 1}));
    EXPECT_FALSE(project.ContainsGroup());
}

TEST(EffLayers, AnglesHandlesAndCursors)
{
    CEffObj obj(CRect(0, 0, 100, 50));
    EXPECT_TRUE(obj.SetAngle(-10));
    // Angles are tenths of a degree kept from 0 to 3599, so -10 becomes 3590.
    EXPECT_EQ(obj.GetAngle(), 3590);
    // The setters report whether the value changed. One full turn more reduces to the same 3590,
    // so the answer is no.
    EXPECT_FALSE(obj.SetAngle(3590 + 3600));
    EXPECT_FALSE(obj.SetTrackAngle(-10)); // equal to the angle
    EXPECT_TRUE(obj.SetTrackAngle(900));
    // Makes the tracked angle the object's own; until then the two can differ.
    obj.CommitAngle();
    EXPECT_EQ(obj.GetAngle(), 900);
    EXPECT_EQ(CEffObj::ReduceAngle(7201), 1);

    CEffObj flat(CRect(0, 0, 100, 50));
    EXPECT_EQ(flat.GetHandleCount(), 9);
    // Handles 1 to 8 run clockwise from the top left corner, with corners and side centres in
    // turn.
    const CPoint expected[] = {{0, 0}, {50, 0}, {100, 0}, {100, 25}, {100, 50}, {50, 50}, {0, 50}, {0, 25}};
    for (int n = 1; n <= 8; ++n) {
        const CPoint h = flat.GetHandle(n);
        // Tolerates a deviation of one unit in total over both coordinates.
        EXPECT_LE(std::abs(h.x - expected[n - 1].x) + std::abs(h.y - expected[n - 1].y), 1) << n;
    }
    // Turned a quarter, the bounding rectangle stands upright about the same centre.
    flat.SetAngle(900);
    // The centre is (50, 25). After the quarter turn the half width is 25 and the half height 50,
    // which gives 25 to 75 across and -25 to 75 down.
    EXPECT_EQ(flat.GetBoundingRect(), CRect(25, -25, 75, 75));
    EXPECT_EQ(flat.GetRotatedPosition(), CRect(25, -25, 75, 75));
    EXPECT_EQ(flat.GetRotatedPositionRect(), flat.GetBoundingRect());

    // Handle cursors turn with the tracking angle.
    const struct
    {
        int angle;
        LPCSTR h1, h2, h3, h4;
    } rows[] = {{0, IDC_SIZENWSE, IDC_SIZENS, IDC_SIZENESW, IDC_SIZEWE},
                {3400, IDC_SIZENWSE, IDC_SIZENS, IDC_SIZENESW, IDC_SIZEWE},
                {1800, IDC_SIZENWSE, IDC_SIZENS, IDC_SIZENESW, IDC_SIZEWE},
                {450, IDC_SIZEWE, IDC_SIZENWSE, IDC_SIZENS, IDC_SIZENESW},
                {900, IDC_SIZENESW, IDC_SIZEWE, IDC_SIZENWSE, IDC_SIZENS},
                {2930, IDC_SIZENS, IDC_SIZENESW, IDC_SIZEWE, IDC_SIZENWSE}};
    for (const auto& r : rows) {
        CEffObj o(CRect(0, 0, 10, 10));
        o.SetAngle(r.angle);
        // Opposite handles share a cursor, so four entries serve eight handles: 1 and 5 take the
        // first.
        const LPCSTR want[4] = {r.h1, r.h2, r.h3, r.h4};
        for (int n = 1; n <= 8; ++n)
            EXPECT_EQ(o.GetHandleCursor(n), ::LoadCursor(nullptr, want[(n - 1) % 4])) << r.angle << " " << n;
    }
    EXPECT_EQ(obj.GetHandleCursor(9), obj.GetHandleCursor(10));
    EXPECT_NE(obj.GetHandleCursor(9), ::LoadCursor(nullptr, IDC_ARROW));
}

TEST(EffLayers, RectanglesAtTheEndsOfTheIntRangeKeepTheirGeometryInRange)
{
    // As an archive may bring them: sums of the sides overflow an int.
    const CRect rows[] = {
        {0x4000000A, 0x140000, 0x6E000046, 0x1C2}, {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, {INT_MAX, 0, INT_MIN, 10}};
    // In the first row the left and right sides add up to 0xAE000050, beyond the largest int of
    // 0x7FFFFFFF. The third has its left side right of its right one, and the bounding rectangle
    // must still come out in order.
    for (const CRect& r : rows) {
        CEffObj obj(r);
        obj.SetAngle(1234);
        // The results are dropped on purpose: at these sizes it matters that the calculation runs
        // for each handle.
        for (int n = 1; n <= 9; ++n) (void)obj.GetHandle(n);
        const CRect b = obj.GetBoundingRect();
        EXPECT_LE(b.left, b.right);
    }
}

TEST(EffLayers, ArchiveVersionComparesAsANumber)
{
    // Compared as text, 10.0 would sort before 2.0 and lose its angle. 1.10 is below 2.0 either
    // way and has none.
    const struct
    {
        const char* version;
        bool angle;
    } rows[] = {{"1.5", false}, {"2.0", true}, {"4.0", true}, {"10.0", true}, {"1.10", false}};
    for (const auto& r : rows) {
        CEffObj obj(CRect(1, 2, 30, 40));
        obj.SetAngle(450);
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            // Tells Serialize which version it works for, so it has to be in place before the
            // call, on loading as well as on storing.
            CArchiveVersionScope scope(ar, r.version);
            obj.Serialize(ar);
            ar.Close();
        }
        // Four ints for the rectangle make 16 bytes; the angle adds 4 from version 2.0 on.
        EXPECT_EQ(file.GetLength(), r.angle ? 20u : 16u) << r.version;
        // Storing left the position at the end of the file, where loading would find nothing.
        file.SeekToBegin();
        CEffObj back;
        {
            CArchive ar(&file, CArchive::load);
            CArchiveVersionScope scope(ar, r.version);
            back.Serialize(ar);
            ar.Close();
        }
        EXPECT_EQ(back.GetPosition(), CRect(1, 2, 30, 40));
        EXPECT_EQ(back.GetTrackRect(), CRect(1, 2, 30, 40));
        // An archive without the angle gives 0, although the stored object was turned by 450.
        EXPECT_EQ(back.GetAngle(), r.angle ? 450 : 0) << r.version;
        EXPECT_EQ(back.GetTrackAngle(), back.GetAngle());
    }
}

TEST(EffLayers, ScaledDrawingPutsEveryObjectBack)
{
    CEffProject project(filled(40, 30, RGB(1, 2, 3)), filled(40, 30, RGB(1, 2, 3)));
    auto* obj = new CEffObj(CRect(5, 5, 10, 10));
    project.AddObject(obj);
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    // The target is twice the project's 40 by 30. Both rectangles of the object must read as
    // before, or each scaled drawing would move the layers.
    project.DrawScaled(&dc, CRect(80, 60, 160, 120));
    EXPECT_EQ(obj->GetPosition(), CRect(5, 5, 10, 10));
    EXPECT_EQ(obj->GetTrackRect(), CRect(5, 5, 10, 10));
}

TEST(EffectRecord, WritesItsDefaultsAndReadsKeepMissingValues)
{
    XmlElementRef root;
    XmlDocumentRef doc(XmlCreateDocumentWithRoot("root", root.put()));
    COVEffect fresh;
    XmlElementRef e(fresh.WriteXml(doc));
    ASSERT_TRUE(e);
    EXPECT_EQ(XmlGetTagName(e), CString("effects"));
    // Flags are written as words, reals with six decimals and colours as decimal numbers: 16777215
    // is 0xFFFFFF, white.
    const struct
    {
        const char* name;
        const char* value;
    } rows[] = {{"adjust_sharpness", "true"},
                {"crop", "false"},
                {"negative", "false"},
                {"colors", "3"},
                {"contrast", "1.000000"},
                {"gamma", "1.000000"},
                {"saturation", "1.000000"},
                {"crop_right", "1.000000"},
                {"crop_bottom", "1.000000"},
                {"crop_left", "0.000000"},
                {"brightness", "0.000000"},
                {"color2", "16777215"},
                {"color1", "0"},
                {"swirl", "0"},
                {"fish_eye", "0"}};
    for (const auto& r : rows) EXPECT_EQ(attr(e, r.name), r.value) << r.name;

    // A read keeps what the element does not name, reals included.
    XmlSetAttribute(e, "colors", "7");
    XmlSetAttribute(e, "brightness", "0.25");
    XmlSetAttribute(e, "negative", "true");
    COVEffect changed;
    changed.ReadXml(e);
    EXPECT_EQ(changed.GetColors(), 7);
    EXPECT_FLOAT_EQ(changed.GetBrightness(), 0.25f);
    // This element names gamma and sharpness and nothing else, so the 7 for colors must survive
    // from the read before. A sharpness that is no number ends up as 0.
    XmlElementRef partial(XmlCreateElement(doc, 0, "effects"));
    XmlSetAttribute(partial, "gamma", "2.5");
    XmlSetAttribute(partial, "sharpness", "viel");
    changed.ReadXml(partial);
    EXPECT_FLOAT_EQ(changed.GetContrast(), 1.0f);
    EXPECT_FLOAT_EQ(changed.GetGamma(), 2.5f);
    EXPECT_FLOAT_EQ(changed.GetSharpness(), 0.0f);
    EXPECT_EQ(changed.GetColors(), 7);
    // A null element is accepted and changes nothing: negative is still on from the first read.
    changed.ReadXml(nullptr);
    EXPECT_EQ(changed.GetValueByName("Negativ"), 1);

    // The clone belongs to the caller, hence the unique_ptr.
    std::unique_ptr<COVEffect> copy(changed.Clone());
    EXPECT_FLOAT_EQ(copy->GetGamma(), 2.5f);
    // The parameters are packed into 32-bit words. A float fills one, gamma being word 2, and a
    // double fills two, crop_bottom being words 30 and 31. memcpy reads them without breaking the
    // aliasing and alignment rules.
    DWORD block[COVEffect::kParamWords];
    copy->GetPictureParams(block);
    float gamma;
    std::memcpy(&gamma, &block[2], 4);
    EXPECT_FLOAT_EQ(gamma, 2.5f);
    EXPECT_EQ(block[18], 1u); // sharpness adjustment always on
    double cropBottom;
    std::memcpy(&cropBottom, &block[30], 8);
    EXPECT_DOUBLE_EQ(cropBottom, 1.0);

    // A huge value from a damaged file is written back whole and reads back the same.
    XmlElementRef huge(XmlCreateElement(doc, 0, "effects"));
    XmlSetAttribute(huge, "crop_bottom", "1.4444444444444444e62");
    COVEffect big;
    big.ReadXml(huge);
    XmlElementRef again(big.WriteXml(doc));
    COVEffect back;
    back.ReadXml(again);
    XmlElementRef twice(back.WriteXml(doc));
    // Compares two written texts, not the input, since the value is written with plain digits and
    // not with an exponent.
    EXPECT_EQ(attr(again, "crop_bottom"), attr(twice, "crop_bottom"));
    // 1.44e62 has 63 digits before the decimal point, so a text cut to a short buffer would fail
    // here.
    EXPECT_GT(attr(again, "crop_bottom").size(), 60u);
}

TEST(EffectRecord, ValuesByNameAndTheRegionStack)
{
    COVEffect e;
    // A known effect that is off gives 0 and a name the function does not answer to gives -1.
    // Upper and lower case count, as the last of these lines shows.
    EXPECT_EQ(e.GetValueByName("Fischauge"), 0);
    EXPECT_EQ(e.GetValueByName("Ölbild"), 0);
    EXPECT_EQ(e.GetValueByName("Helligkeit"), -1);
    EXPECT_EQ(e.GetValueByName("fischauge"), -1);

    // -1 means that the stack is empty; setting a value or removing an entry then does nothing.
    EXPECT_EQ(e.GetCurrentEntry(), -1);
    e.SetEntryValue2(7); // no entry yet: nothing
    e.RemoveEntry();
    EXPECT_EQ(e.GetCurrentEntry(), -1);
    e.AddEntry();
    // The first entry gets default values, while later ones start as copies.
    EXPECT_DOUBLE_EQ(e.GetEntry(0).left, 0.35);
    EXPECT_EQ(e.GetEntry(0).value1, 50);
    EXPECT_EQ(e.GetEntryValue2(), 120);
    // The setters work on the current entry, which is the one added last.
    e.SetEntryRect(CDoubleRect(0.1, 0.2, 0.3, 0.4));
    e.SetEntryValue2(9);
    e.AddEntry(); // a copy of the one below
    EXPECT_DOUBLE_EQ(e.GetEntry(1).bottom, 0.4);
    EXPECT_EQ(e.GetEntryValue2(), 9);
    // Two entries exist already, so 40 more would make 42. The stack stops at 32, index 31, and
    // further calls add nothing.
    for (int i = 0; i < 40; ++i) e.AddEntry();
    EXPECT_EQ(e.GetCurrentEntry(), 31);
    e.SetEntryValue2(77);
    e.RemoveEntry(); // takes the entry above
    EXPECT_EQ(e.GetCurrentEntry(), 30);
    // 77 was set on entry 31 and the copies below hold 9. Reading 77 at index 30 shows that the
    // top entry moved down and the one beneath it was dropped.
    EXPECT_EQ(e.GetEntryValue2(), 77);
}
