// The selection, object and page structure commands on pages of real draw objects: what each does
// and undoes, who owns an object that is off its page, the scratch records of deleted pictures,
// and the names and descriptions by object class.
#include "UndoTestSupport.h"

#include "drawing/DrawBackground.h"
#include "drawing/DrawClipart.h"
#include "drawing/DrawGroup.h"
#include "drawing/DrawOutline.h"
#include "drawing/DrawPicture.h"
#include "drawing/DrawPoly.h"
#include "drawing/DrawRect.h"
#include "drawing/DrawRoundText.h"
#include "drawing/DrawText.h"
#include "drawing/DrawUserData.h"
#include "plugins/common/PictureInfo.h"
#include "project/XmlPage.h"
#include "project/XmlProject.h"
#include "resources/DataManager.h"
#include "resources/Picture.h"
#include "undo/AddObjectCommand.h"
#include "undo/ChangePageCommand.h"
#include "undo/ChangeZOrderCommand.h"
#include "undo/DeleteObjectCommand.h"
#include "undo/GroupObjectsCommand.h"
#include "undo/SelectCommand.h"
#include "undo/UngroupObjectsCommand.h"
#include "undo/UnselectCommand.h"

#include <cstring>
#include <functional>
#include <memory>

namespace {

// One class draws lines, ellipses and both kinds of rectangle, so the commands have to take the
// name from the shape and not from the class alone. The caller owns the result.
CDrawRect* Shape(CDrawRect::Shape shape)
{
    auto* r = new CDrawRect(CRect(0, 0, 40, 30));
    r->SetShape(shape);
    return r;
}

// A 24-bit picture of w x h pixels.
CPicture* PictureOf(int w, int h)
{
    // Bitmap rows are padded to a multiple of four bytes: a width of 5 gives 15 bytes, rounded up
    // to 16, while a width of 64 gives 192 and needs no padding.
    const DWORD stride = DWORD((w * 3 + 3) & ~3);
    const DWORD size = sizeof(BITMAPINFOHEADER) + stride * DWORD(h);
    auto* info = new CPictureInfo;
    BYTE* b = info->Alloc(size);
    // Fills header and pixels alike; the header is then zeroed and set field by field, which
    // leaves the pixels an even grey.
    std::memset(b, 0x40, size);
    auto* hdr = reinterpret_cast<BITMAPINFOHEADER*>(b);
    std::memset(hdr, 0, sizeof(*hdr));
    hdr->biSize = sizeof(BITMAPINFOHEADER);
    hdr->biWidth = w;
    hdr->biHeight = h;
    hdr->biPlanes = 1;
    hdr->biBitCount = 24;
    hdr->biSizeImage = stride * DWORD(h);
    auto* p = new CPicture;
    p->SetPictureInfo(info);
    return p;
}

// A picture object showing a w x h picture.
CDrawPicture* PictureObject(int w, int h)
{
    auto* obj = new CDrawPicture(CRect(0, 0, 100, 100), PictureOf(w, h));
    // EXPECT and not ASSERT, since a function that returns a value cannot use the ASSERT macros.
    EXPECT_TRUE(obj->LoadResources());
    return obj;
}

// The page's objects as indexes into the fixture's list.
std::vector<int> Order(CXmlPage& page, const std::vector<CDrawObj*>& objs)
{
    // Walks the page from the head of its list, which is place 0, and writes down for each object
    // its index in objs. An object the list does not know becomes -1, so an unexpected one shows
    // up in the comparison.
    std::vector<int> out;
    for (POSITION pos = page.GetObjects().GetHeadPosition(); pos;) {
        CDrawObj* o = page.GetObjects().GetNext(pos);
        int i = 0;
        while (i < int(objs.size()) && objs[size_t(i)] != o) ++i;
        out.push_back(i < int(objs.size()) ? i : -1);
    }
    return out;
}

// A page of n rectangles, numbered by their place.
struct RectPage
{
    // The page owns the rectangles; objs holds plain pointers for numbering. Tests append further
    // objects to objs to give them the next numbers, and an entry remains there when its object
    // leaves the page.
    explicit RectPage(int n)
    {
        for (int i = 0; i < n; ++i) {
            objs.push_back(new CDrawRect(CRect(i, i, i + 10, i + 10)));
            page.AddObject(objs.back());
        }
    }
    // The leading :: is needed because the member's own name hides the free function.
    std::vector<int> Order() { return ::Order(page, objs); }
    CXmlPage page;
    std::vector<CDrawObj*> objs;
};

// The scratch manager of the run, counting its records.
struct ScratchScope
{
    // Makes this scratch manager the global one for as long as the scope lives. Tests declare it
    // first, so pages and commands are destroyed while it is still there and can free their
    // records through it.
    ScratchScope()
    {
        EXPECT_TRUE(scratch.Init());
        g_pScratchFileManager = &scratch;
    }
    ~ScratchScope() { g_pScratchFileManager = nullptr; }
    CountingScratch scratch;
};

} // namespace

TEST(StructureCommands, NamesByObjectClass)
{
    const struct
    {
        // Each row has a maker instead of an object, because the loop needs two separate objects
        // of the kind. An empty string means that the command has no name for that kind, as for
        // the background and for no object at all.
        const char* what;
        std::function<CDrawObj*()> make;
        const char *select, *unselect, *add, *del, *zorder;
    } rows[] = {
        {"picture", [] { return new CDrawPicture(CRect(0, 0, 9, 9), new CPicture); }, "Select object (image)",
         "Unselect object (image)", "add object (image)", "delete object (image)", "Change Z-order(image)"},
        {"text", [] { return new CDrawText(CRect(0, 0, 9, 9)); }, "Select object (text)", "Unselect object (text)",
         "add object (text)", "delete object (text)", "Change Z-order(text)"},
        {"round text", [] { return new CDrawRoundText(CRect(0, 0, 9, 9)); }, "Select object (text)",
         "Unselect object (text)", "add object (text)", "delete object (text)", "Change Z-order(text)"},
        {"user field", [] { return new CDrawUserData(CRect(0, 0, 9, 9)); }, "Select object (user field)",
         "Unselect object (user field)", "add object (user field)", "delete object (user field)",
         "Change Z-order(user field)"},
        {"group", [] { return new CDrawGroup(CRect(0, 0, 9, 9)); }, "Select object (group)", "Unselect object (group)",
         "group objects", "delete object (group)", ""},
        {"clipart", [] { return new CDrawClipart(); }, "Select object (clipart)", "Unselect object (clipart)",
         "add object (clipart)", "delete object (clipart)", "Change Z-order(clipart)"},
        {"outline", [] { return new CDrawOutline(); }, "Select object (outline)", "Unselect object (outline)",
         "add object (outline)", "delete object (outline)", "Change Z-order(outline)"},
        {"polygon", [] { return new CDrawPoly(CRect(0, 0, 9, 9)); }, "select object (polygon)",
         "Unselect object (polygon)", "add object (polygon)", "", "Change Z-order(poly)"},
        {"line", [] { return Shape(CDrawRect::line); }, "select object (line)", "Unselect object (line)",
         "add object (line)", "delete object (line)", "Change Z-order(line)"},
        {"ellipse", [] { return Shape(CDrawRect::ellipse); }, "Select object (ellipse)", "Unselect object (rectangle)",
         "add object (ellipse)", "delete object (ellipse)", "Change Z-order(ellipse)"},
        {"rounded rectangle", [] { return Shape(CDrawRect::roundRectangle); }, "select object (round rectangle)",
         "Unselect object (round rectangle)", "add object (round rectangle)", "delete object (round rectangle)",
         "Change Z-order(round rectangle)"},
        {"rectangle", [] { return Shape(CDrawRect::rectangle); }, "select object (rectangle)",
         "Unselect object (rectangle)", "add object (rectangle)", "delete object (rectangle)",
         "Change Z-order(rectangle)"},
        {"background", [] { return new CDrawBackground(); }, "", "", "", "", ""},
        {"none", [] { return nullptr; }, "", "", "", "", ""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        // Lent to the select, unselect, delete and z-order commands below. They are not executed,
        // so none of them takes it over and this pointer frees it.
        std::unique_ptr<CDrawObj> obj(r.make());
        EXPECT_EQ(CSelectCommand(obj.get(), false).GetName(), r.select);
        EXPECT_EQ(CUnselectCommand(obj.get(), false).GetName(), r.unselect);
        // Gets a second object from the maker: the command deletes an object it has not placed,
        // and sharing obj would delete it twice.
        CAddObjectCommand add(nullptr, r.make()); // owns its object, never executed
        EXPECT_EQ(add.GetName(), r.add);
        EXPECT_EQ(add.GetDescription(), "");
        EXPECT_EQ(CDeleteObjectCommand(nullptr, obj.get()).GetName(), r.del);
        EXPECT_EQ(CChangeZOrderCommand(nullptr, obj.get(), 0).GetName(), r.zorder);
        EXPECT_EQ(CSelectCommand(obj.get(), false).GetDescription(), "");
        EXPECT_EQ(CUnselectCommand(obj.get(), false).GetDescription(), "");
        EXPECT_EQ(CDeleteObjectCommand(nullptr, obj.get()).GetDescription(), "");
    }
    CXmlPage page;
    CDrawObjList none;
    // The names of these commands do not depend on an object, so a null group and an empty list
    // are enough.
    EXPECT_EQ(CGroupObjectsCommand(&page, nullptr, none).GetName(), "group objects");
    EXPECT_EQ(CUngroupObjectsCommand(&page, nullptr).GetName(), "ungroup objects");
    EXPECT_EQ(CGroupObjectsCommand(&page, nullptr, none).GetDescription(), "");
    EXPECT_EQ(CUngroupObjectsCommand(&page, nullptr).GetDescription(), "");
    EXPECT_EQ(CChangePageCommand(nullptr, 1).GetName(), "Page changed");
}

TEST(StructureCommands, ZOrderAndPageDescriptions)
{
    // The type names are global and the loop overwrites the first one, so the old value is kept to
    // be put back afterwards.
    CString savedTypeName = g_strResTypeNames[0];
    const struct
    {
        const char* what;
        std::function<CDrawObj*()> make;
        // The text put into the global type name for this row. It shows up in the description of a
        // picture only: with an empty name the picture's kind is empty too, while shapes keep
        // their fixed words.
        const char* typeName;
        const char* kind;
    } rows[] = {
        {"polygon", [] { return new CDrawPoly(CRect(0, 0, 9, 9)); }, "Bilder", ""},
        {"ellipse", [] { return Shape(CDrawRect::ellipse); }, "Bilder", "Ellipse"},
        {"rounded rectangle", [] { return Shape(CDrawRect::roundRectangle); }, "Bilder", "RoundRectangle"},
        {"line", [] { return Shape(CDrawRect::line); }, "Bilder", "Line"},
        {"rectangle", [] { return Shape(CDrawRect::rectangle); }, "Bilder", "Rectangle"},
        {"picture", [] { return new CDrawPicture(CRect(0, 0, 9, 9), new CPicture); }, "Bilder", "Bilder"},
        {"picture, type not installed", [] { return new CDrawPicture(CRect(0, 0, 9, 9), new CPicture); }, "", ""},
        {"text", [] { return new CDrawText(CRect(0, 0, 9, 9)); }, "Bilder", ""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        g_strResTypeNames[0] = r.typeName;
        // Three rectangles take places 0 to 2, so the object added next stands at 3.
        RectPage p(3);
        CDrawObj* obj = r.make();
        p.page.AddObject(obj);
        CChangeZOrderCommand cmd(&p.page, obj, 1);
        // The old place is read when the command runs. Until then the description shows -1, and
        // after Execute it shows 3.
        EXPECT_EQ(cmd.GetDescription(),
                  std::string("Applied to object: ") + r.kind + "\n\nOld Z-Order: -1\nNew Z-Order: 1");
        ASSERT_TRUE(cmd.Execute());
        EXPECT_EQ(cmd.GetDescription(),
                  std::string("Applied to object: ") + r.kind + "\n\nOld Z-Order: 3\nNew Z-Order: 1");
    }
    g_strResTypeNames[0] = savedTypeName;

    CXmlProject project;
    for (int i = 0; i < 3; ++i) project.GetPageList().AddTail(new CXmlPage(&project));
    project.SetCurrentPageIndex(0);
    CChangePageCommand page(&project, 2);
    // Running the command is what records the old page, 0, that the description then names.
    ASSERT_TRUE(page.Execute());
    EXPECT_EQ(page.GetDescription(), "Applied to object: Page\n\nOld Page: 0\nNew Page: 2");
}

TEST(StructureCommands, ZOrderMovesOnePlaceAtATimeAndBack)
{
    const struct
    {
        // The object goes to the place given by "to" and those in between move up by one: from 2
        // to 5, the objects 3, 4 and 5 take places 2, 3 and 4. Moving to the same place is a
        // success that changes nothing.
        int from, to;
        std::vector<int> after;
    } rows[] = {
        {5, 2, {0, 1, 5, 2, 3, 4}},
        {2, 5, {0, 1, 3, 4, 5, 2}},
        {0, 5, {1, 2, 3, 4, 5, 0}},
        {3, 3, {0, 1, 2, 3, 4, 5}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::to_string(r.from) + " to " + std::to_string(r.to));
        RectPage p(6);
        CChangeZOrderCommand cmd(&p.page, p.objs[size_t(r.from)], r.to);
        EXPECT_FALSE(cmd.Undo()); // never executed: no old place yet
        ASSERT_TRUE(cmd.Execute());
        EXPECT_EQ(p.Order(), r.after);
        ASSERT_TRUE(cmd.Undo());
        EXPECT_EQ(p.Order(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
        // Redo goes through Execute again and must give the same order as the first time.
        ASSERT_TRUE(cmd.Execute());
        EXPECT_EQ(p.Order(), r.after);
    }
    RectPage p(2);
    // Never added to the page, so it has no place to move from and the command fails.
    CDrawRect stranger;
    EXPECT_FALSE(CChangeZOrderCommand(&p.page, &stranger, 0).Execute());
    EXPECT_FALSE(CChangeZOrderCommand(&p.page, p.objs[0], -1).Execute());
    // A refused move must not leave the page half changed.
    EXPECT_EQ(p.Order(), (std::vector<int>{0, 1}));
}

TEST(StructureCommands, DeleteAndUndoPutsTheObjectBackAtItsPlace)
{
    // The first, a middle and the last place, since putting an object back at either end of the
    // list differs from putting it between two others.
    for (int index : {0, 2, 4}) {
        SCOPED_TRACE(index);
        RectPage p(5);
        CDeleteObjectCommand cmd(&p.page, p.objs[size_t(index)]);
        ASSERT_TRUE(cmd.Execute());
        // Off the page, but not deleted: the command holds the object so that Undo can put this
        // same one back.
        EXPECT_EQ(p.page.IndexOfObject(p.objs[size_t(index)]), -1);
        EXPECT_EQ(p.page.GetObjects().GetCount(), 4);
        ASSERT_TRUE(cmd.Undo());
        EXPECT_EQ(p.Order(), (std::vector<int>{0, 1, 2, 3, 4}));
        EXPECT_EQ(cmd.GetState(), CCommand::stateUndone);
    }
}

TEST(StructureCommands, DeletedPictureWaitsInTheScratchFile)
{
    ScratchScope s;
    RectPage p(1);
    // The rectangle has place 0, so the picture gets place 1, where Undo has to return it.
    auto* pic = PictureObject(64, 48);
    p.page.AddObject(pic);
    {
        // Lives in a block of its own, so that its destruction can be checked while the page and
        // the scratch manager still exist.
        CDeleteObjectCommand cmd(&p.page, pic);
        ASSERT_TRUE(cmd.Execute());
        // A record number other than 0 means that the picture's data now lies in the scratch file.
        // The object keeps its CPicture, but without the data.
        EXPECT_NE(cmd.GetScratchRecord(), 0u);
        EXPECT_EQ(s.scratch.LiveRecords(), 1);
        EXPECT_FALSE(pic->GetPicture()->HasPicture());
        ASSERT_TRUE(cmd.Undo());
        // Undo loads the data back, frees the record and sets the number to 0, so there is nothing
        // left to free a second time.
        EXPECT_EQ(cmd.GetScratchRecord(), 0u);
        EXPECT_EQ(s.scratch.LiveRecords(), 0);
        EXPECT_TRUE(pic->GetPicture()->HasPicture());
        EXPECT_EQ(p.page.IndexOfObject(pic), 1);
        // Leaves the command in the done state, in which it owns the deleted object.
        ASSERT_TRUE(cmd.Execute());
        EXPECT_EQ(s.scratch.LiveRecords(), 1);
    }
    // Discarding the done deletion deleted the picture and freed its record.
    EXPECT_EQ(s.scratch.LiveRecords(), 0);
    EXPECT_EQ(p.page.GetObjects().GetCount(), 1);
}

TEST(StructureCommands, PictureThatCannotBeReloadedComesBackAndTheRecordStaysWithTheCommand)
{
    ScratchScope s;
    CXmlPage page;
    auto* pic = PictureObject(16, 16);
    page.AddObject(pic);
    // Held by pointer, so that the test can discard the command and then look at the scratch
    // manager.
    auto cmd = std::make_unique<CDeleteObjectCommand>(&page, pic);
    ASSERT_TRUE(cmd->Execute());
    DWORD record = cmd->GetScratchRecord();
    ASSERT_NE(record, 0u);
    // Damage the record so that it cannot be read back.
    const DWORD zero = 0;
    // Four zero bytes over the start of the data are enough to make the reload fail.
    ASSERT_TRUE(s.scratch.Write(record, &zero, sizeof(zero), 0));
    // A failed reload does not fail the Undo: the object returns to its place, and the command
    // keeps the record number so that the record is still freed later.
    ASSERT_TRUE(cmd->Undo());
    EXPECT_EQ(page.IndexOfObject(pic), 0);
    EXPECT_EQ(cmd->GetScratchRecord(), record);
    EXPECT_EQ(s.scratch.LiveRecords(), 1);
    // Deleting again frees the record still held before anything else.
    ASSERT_TRUE(cmd->Execute());
    EXPECT_LE(s.scratch.LiveRecords(), 1);
    // Either outcome is accepted, as long as the count agrees with the command: one live record if
    // it holds a number, none if it holds 0. A record left over from the first deletion would
    // break this.
    EXPECT_EQ(s.scratch.LiveRecords(), cmd->GetScratchRecord() ? 1 : 0);
    cmd.reset();
    EXPECT_EQ(s.scratch.LiveRecords(), 0);
}

TEST(StructureCommands, GroupAndUngroupKeepThePlaces)
{
    // Group objects 1 and 3 of five, undo, redo; the group sits above the higher of them.
    {
        RectPage p(5);
        auto* group = new CDrawGroup;
        CDrawObjList members;
        members.AddTail(p.objs[1]);
        members.AddTail(p.objs[3]);
        // Gives the group the number 5, next to the rectangles 0 to 4.
        p.objs.push_back(group);
        auto* cmd = new CGroupObjectsCommand(&p.page, group, members);
        ASSERT_TRUE(cmd->Execute());
        // Objects 1 and 3 leave the page for the group, and the group takes the place right above
        // where 3 was, below 4.
        EXPECT_EQ(p.Order(), (std::vector<int>{0, 2, 5, 4}));
        EXPECT_EQ(group->GetObjects().GetCount(), 2);
        ASSERT_TRUE(cmd->Undo());
        // Each member returns to its own former place, though the two were not neighbours.
        EXPECT_EQ(p.Order(), (std::vector<int>{0, 1, 2, 3, 4}));
        EXPECT_EQ(group->GetObjects().GetCount(), 0);
        // Discarding the undone step deletes only the empty group (the page still owns the rest).
        delete cmd;
        // The entry for the deleted group is still in objs, which does no harm because Order
        // compares pointers without following them.
        EXPECT_EQ(p.Order(), (std::vector<int>{0, 1, 2, 3, 4}));
    }
    // Ungrouping a group in the middle and on top; undo puts it back where it was.
    for (bool top : {false, true}) {
        SCOPED_TRACE(top ? "topmost group" : "group in the middle");
        RectPage p(2);
        auto* a = new CDrawRect(CRect(0, 0, 5, 5));
        auto* b = new CDrawRect(CRect(5, 5, 9, 9));
        CDrawObjList list;
        list.AddTail(a);
        list.AddTail(b);
        auto* group = new CDrawGroup(list);
        // Numbers the group 2 and its members 3 and 4, after the rectangles 0 and 1. The members
        // start inside the group and not on the page.
        p.objs.insert(p.objs.end(), {group, a, b});
        if (top)
            p.page.AddObject(group);
        else
            p.page.InsertObjectBefore(group, 1);
        // Either 0, 1, 2 with the group on top or 0, 2, 1 with it in the middle.
        const std::vector<int> before = p.Order();
        auto cmd = std::make_unique<CUngroupObjectsCommand>(&p.page, group);
        ASSERT_TRUE(cmd->Execute());
        // The members take the group's place in their own order: 0, 2, 1 becomes 0, 3, 4, 1.
        EXPECT_EQ(p.Order(), (top ? std::vector<int>{0, 1, 3, 4} : std::vector<int>{0, 3, 4, 1}));
        ASSERT_TRUE(cmd->Undo());
        EXPECT_EQ(p.Order(), before);
        EXPECT_EQ(group->GetObjects().GetCount(), 2);
        // Executed again so that the command is discarded as done; in that state the empty group
        // belongs to it.
        ASSERT_TRUE(cmd->Execute());
        cmd.reset(); // done: the empty group goes, its former members stay on the page
        // Two rectangles and the two former members.
        EXPECT_EQ(p.page.GetObjects().GetCount(), 4);
    }
}

TEST(StructureCommands, ChangePageRecordsOnlyARealTurn)
{
    UndoHarness h;
    CXmlProject project;
    for (int i = 0; i < 3; ++i) project.GetPageList().AddTail(new CXmlPage(&project));
    project.SetCurrentPageIndex(0);
    // The project is already on page 0, so there is nothing to turn. The command is dropped
    // without a step, and the history is not told of one.
    h.manager->AddCommand(new CChangePageCommand(&project, 0), false);
    EXPECT_FALSE(h.manager->CanUndo());
    EXPECT_TRUE(h.history.calls.empty());
    h.manager->AddCommand(new CChangePageCommand(&project, 2), false);
    // Already turned: with false as its second argument AddCommand runs the command before
    // recording it.
    EXPECT_EQ(project.GetCurrentPageIndex(), 2);
    h.manager->Undo(1);
    EXPECT_EQ(project.GetCurrentPageIndex(), 0);
    h.manager->Redo(1);
    EXPECT_EQ(project.GetCurrentPageIndex(), 2);
}

TEST(StructureCommands, MissingTargetsChangeNothing)
{
    CXmlPage page;
    // On the stack, so a command that deleted this rectangle after failing would crash the test.
    // Commands that own their object from the start get one made with new.
    CDrawRect rect;
    CDrawGroup group;
    CDrawObjList none;
    // Declared after the page and the objects, so the commands are destroyed before what they
    // point to.
    std::vector<std::unique_ptr<CCommand>> cmds;
    cmds.emplace_back(new CAddObjectCommand(nullptr, new CDrawRect)); // owns the object it never placed
    cmds.emplace_back(new CDeleteObjectCommand(nullptr, &rect));
    cmds.emplace_back(new CGroupObjectsCommand(nullptr, new CDrawGroup, none)); // owns the group
    cmds.emplace_back(new CGroupObjectsCommand(&page, nullptr, none));
    cmds.emplace_back(new CUngroupObjectsCommand(nullptr, &group));
    cmds.emplace_back(new CUngroupObjectsCommand(&page, nullptr));
    cmds.emplace_back(new CChangeZOrderCommand(nullptr, &rect, 0));
    cmds.emplace_back(new CChangePageCommand(nullptr, 1));
    for (auto& c : cmds) {
        SCOPED_TRACE(typeid(*c).name());
        // A failed Execute must leave the state at stateNew. Undo then fails as well, because
        // there is nothing to take back.
        EXPECT_FALSE(c->Execute());
        EXPECT_FALSE(c->Undo());
        EXPECT_EQ(c->GetState(), CCommand::stateNew);
    }
    EXPECT_FALSE(CAddObjectCommand(&page, nullptr).Execute());
    EXPECT_FALSE(CDeleteObjectCommand(&page, nullptr).Execute());
    EXPECT_EQ(page.GetObjects().GetCount(), 0);
}

TEST(SelectionCommands, UndoAndRedoFollowTheView)
{
    UndoHarness h;
    CDrawRect a, b;
    h.manager->AddCommand(new CSelectCommand(&a, false), false);
    // Making b the selection: a deselected, b selected, one step.
    h.manager->BeginGroup();
    // The group makes one step of both commands, so a single Undo deselects b and selects a again.
    h.manager->AddCommand(new CUnselectCommand(&a, true), false);
    h.manager->AddCommand(new CSelectCommand(&b, false), false);
    h.manager->EndGroup();
    EXPECT_FALSE(h.view.IsSelected(&a));
    EXPECT_TRUE(h.view.IsSelected(&b));
    h.manager->Undo(1);
    EXPECT_TRUE(h.view.IsSelected(&a));
    EXPECT_FALSE(h.view.IsSelected(&b));
    h.manager->Redo(1);
    // The select command was made with false and replaces the selection, so only b is left after
    // the Redo.
    EXPECT_EQ(h.view.GetSelectedCount(), 1);
    EXPECT_TRUE(h.view.IsSelected(&b));
    // Redoing a selection with add-to-selection keeps the others.
    h.manager->AddCommand(new CSelectCommand(&a, true), false);
    h.manager->Undo(1);
    h.manager->Redo(1);
    EXPECT_EQ(h.view.GetSelectedCount(), 2);
}

TEST(SelectionCommands, WithoutTheViewTheyFailAndTheManagerStops)
{
    UndoHarness h;
    CDrawRect a;
    h.manager->AddCommand(new CSelectCommand(&a, false), false);
    h.manager->AddCommand(new CUnselectCommand(&a, false), false);
    ASSERT_EQ(h.manager->GetUndoCount(), 2u);
    // The commands reach the view through this lookup, so without it both Execute and Undo fail.
    CEditTplProjGroupWnd::SetMainGroupLookup(nullptr);
    h.manager->Undo(1);
    // The step that could not be undone stays on the undo stack and is not moved over to the redo
    // stack, so the count is still 2.
    EXPECT_EQ(h.manager->GetUndoCount(), 2u);
    EXPECT_FALSE(h.manager->CanRedo());
    h.manager->AddCommand(new CSelectCommand(&a, false), false); // not recorded, and deleted
    EXPECT_EQ(h.manager->GetUndoCount(), 2u);
    EXPECT_FALSE(CSelectCommand(nullptr, false).Execute());
}

// Every command class here executed, undone and redone on one page, then discarded in each state
// and in each way the manager discards commands; the sanitizers watch for leaks and double frees.
TEST(StructureCommands, OwnershipThroughTheManager)
{
    // Declared first, so it outlasts the manager's commands and the project, which may still hold
    // or free records.
    ScratchScope s;
    UndoHarness h;
    CXmlProject project;
    for (int i = 0; i < 2; ++i) project.GetPageList().AddTail(new CXmlPage(&project));
    project.SetCurrentPageIndex(0);
    CXmlPage& page = *project.GetPage(0);
    auto* pic = PictureObject(32, 32);
    auto* text = new CDrawText(CRect(0, 0, 50, 20));
    auto* poly = new CDrawPoly(CRect(0, 0, 50, 50));
    page.AddObject(pic);
    page.AddObject(text);
    page.AddObject(poly);
    // Shared by the group and the ungroup command, so just one of them may delete it. Once both
    // are done, the group command leaves it alone and the ungroup command, whose group is now
    // empty, frees it.
    auto* group = new CDrawGroup;
    CDrawObjList pair;
    pair.AddTail(text);
    pair.AddTail(poly);

    // The order matters, because each command works on the page as the previous ones left it: the
    // group has to be formed before it can be ungrouped, and the picture is deleted last among the
    // page's changes. The makers capture by reference and build a command only when its turn
    // comes.
    std::vector<std::function<CCommand*()>> makers = {
        [&] { return new CSelectCommand(pic, false); },
        [&] { return new CUnselectCommand(pic, false); },
        [&] { return new CAddObjectCommand(&page, Shape(CDrawRect::ellipse)); },
        [&] { return new CChangeZOrderCommand(&page, pic, 1); },
        [&] { return new CGroupObjectsCommand(&page, group, pair); },
        [&] { return new CUngroupObjectsCommand(&page, group); },
        [&] { return new CDeleteObjectCommand(&page, pic); },
        [&] { return new CChangePageCommand(&project, 1); },
    };
    // Each executed, undone and redone as a step of its own.
    for (auto& make : makers) {
        h.manager->AddCommand(make(), false);
        // No record exists until the deletion runs, and then there is one. Two would mean that a
        // redo had written a new record without the old one being freed.
        EXPECT_LE(s.scratch.LiveRecords(), 1);
        h.manager->Undo(1);
        EXPECT_LE(s.scratch.LiveRecords(), 1);
        // Leaves the step done, which the next maker relies on.
        h.manager->Redo(1);
    }
    EXPECT_EQ(s.scratch.LiveRecords(), 1); // the deleted picture's
    // Undone steps go with the next new step; done ones with Clear.
    h.manager->Undo(2);
    // The two undone steps are the page change and the deletion. Undoing the deletion reloaded the
    // picture and freed its record.
    EXPECT_EQ(s.scratch.LiveRecords(), 0);
    // A new step discards the undone ones. The undone deletion must not delete the picture, which
    // is back on the page.
    h.manager->AddCommand(new CAddObjectCommand(&page, Shape(CDrawRect::line)), false);
    // The picture deleted again and dropped, done, as the oldest step at limit 1.
    ASSERT_NE(page.IndexOfObject(pic), -1);
    h.manager->SetMaxSteps(1);
    h.manager->AddCommand(new CDeleteObjectCommand(&page, pic), false);
    // The deletion is now the only step kept, and its picture waits in the scratch file.
    EXPECT_EQ(s.scratch.LiveRecords(), 1);
    h.manager->AddCommand(new CAddObjectCommand(&page, Shape(CDrawRect::rectangle)), false);
    // Adding another step pushes the deletion out at the limit of 1. It goes while done, so it
    // deletes the picture and frees the record with it.
    EXPECT_EQ(s.scratch.LiveRecords(), 0);
    h.manager->SetMaxSteps(20);
    // Never executed: a group left open when the manager goes.
    h.manager->BeginGroup();
    h.manager->AddCommand(new CAddObjectCommand(&page, new CDrawText(CRect(0, 0, 9, 9))), false);
    h.manager->AddCommand(new CChangeZOrderCommand(&page, page.GetObjects().GetHead(), 0), false);
    // Never run, so it does not own the page's first object and must leave it alone when
    // discarded. The add command two lines up is the opposite case: it has to delete the text it
    // never placed.
    h.manager->AddCommand(new CDeleteObjectCommand(&page, page.GetObjects().GetHead()), false);
    // Reaches the commands collected in the open group too, although they are not yet a step on
    // either stack.
    h.manager->Clear();
    EXPECT_EQ(s.scratch.LiveRecords(), 0);
    delete h.manager;
    // Cleared so that the harness does not work with the deleted manager when it is destroyed.
    h.manager = nullptr;
    EXPECT_EQ(s.scratch.LiveRecords(), 0);
}
