// The template manager on the tests' project type: a frame made as the resource manager's page
// makes it, inside an owner window, recording the private messages its views send; albums of
// templates written with stored previews of one colour each.
#pragma once

#include "templates/analysis/AnalysisFixture.h"

#include "drawing/DrawRect.h"
#include "platform/user/ListCtrl.h"
#include "platform/user/TreeCtrl.h"
#include "templates/manager/TplManagerDetailsView.h"
#include "templates/manager/TplManagerDocument.h"
#include "templates/manager/TplManagerListView.h"
#include "templates/manager/TplManagerMessages.h"
#include "templates/manager/TplManagerTreeView.h"
#include "templates/manager/TplManagerWnd.h"

#include <memory>

// The frame with a record of every private message that reached it.
class RecordingManagerWnd : public CTplManagerWnd
{
public:
    // One message with its parameters and the value that the frame returned for it.
    struct Sent
    {
        UINT msg;
        WPARAM wParam;
        LPARAM lParam;
        LRESULT result;
    };
    std::vector<Sent> sent;
    // The messages from the given number on, in recorded order. The record holds nothing below
    // WM_USER + 1, so the default returns all of it.
    std::vector<UINT> Messages(UINT from = WM_USER) const
    {
        std::vector<UINT> out;
        for (const Sent& s : sent)
            if (s.msg >= from) out.push_back(s.msg);
        return out;
    }
    size_t Count(UINT msg) const
    {
        size_t n = 0;
        for (const Sent& s : sent) n += s.msg == msg;
        return n;
    }

protected:
    // The base class handles the message first, because its result is part of the record. A
    // message sent while another one is being handled is therefore recorded before the outer one.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        LRESULT r = CTplManagerWnd::WindowProc(message, wParam, lParam);
        // Keeps WM_USER + 1 to WM_USER + 499; window messages of the system lie below that.
        if (message > WM_USER && message < WM_USER + 500) sent.push_back(Sent{message, wParam, lParam, r});
        return r;
    }
};

class ManagerFixture : public AnalysisFixture
{
protected:
    // Parent of the frame and of the dialogs. It stays null in tests that open no window.
    std::unique_ptr<RecordingOwner> owner;
    // Set by Open and not deleted by the fixture: it ends with the owner's window.
    RecordingManagerWnd* frame = nullptr;
    CTplManagerDocument* document = nullptr;
    CTplAlbum* album = nullptr;

    // The tests' project type again, now with its two category files, so that changes are saved.
    void SetUp() override
    {
        AnalysisFixture::SetUp();
        // RemoveHead hands out the pointer without deleting the type, so each one is deleted here.
        // The members type and folded are stale from here until they are set again below.
        CPrjTypeList& types = manager->GetPrjTypeList();
        while (!types.IsEmpty()) delete types.RemoveHead();
        // The archive brings the type with id 3 again, this time naming the files blanko.dat and
        // dp.dat; LoadProjectTypes has to run after it is written.
        WriteArchive(DataFolder() / "Types" / "karten.zip",
                     {{"index.xml", "<?xml version=\"1.0\"?><prjtype version=\"2.0\" id=\"3\" name=\"Karten\" "
                                    "tpl_ext=\"tpl\" prj_ext=\"prj\" tpl_family_ext=\"fgk\" data_path=\"\\Karten\" "
                                    "blanko_dat_file=\"\\blanko.dat\" dp_dat_file=\"\\dp.dat\"/>"}});
        ASSERT_TRUE(manager->LoadProjectTypes());
        type = manager->FindPrjTypeById(3);
        ASSERT_NE(type, nullptr);
        folded = AddCategory(5, "Klappkarte", CSize(1000, 500), true, "bmp", true);
        postcard = AddCategory(7, "Postkarte", CSize(700, 500), false, "jpg", true);
        paper = AddCategory(9, "Briefpapier", CSize(2100, 2970), false, "bmp", false);
        fs::create_directories(TypeFolder());
        ASSERT_FALSE(manager->GetPrjTypeSubFolder(type, TRUE).IsEmpty()) << type->GetBlankoDatFile().GetString();
    }

    // The owner's window goes first and takes the frame and its views with it. Pending events run
    // while the owner object still exists, and only then is it freed. The base class comes last.
    void TearDown() override
    {
        if (owner) owner->DestroyWindow();
        PumpFor(5);
        owner.reset();
        document = nullptr; // gone with its last view
        AnalysisFixture::TearDown();
    }

    // A template of the album with a stored preview filled with one colour.
    void AddColouredTemplate(CTplAlbum* to, const std::string& entry, COLORREF colour)
    {
        // Lists the entry at the end of the album; the file that it names is written below.
        to->AddFamily(entry.c_str(), TRUE);
        fs::path file = TemplateFile(entry);
        fs::create_directories(file.parent_path());
        CXmlProject project(nullptr, to->GetCategory());
        project.SetName(entry.c_str());
        // As large as the category's page, so the stored preview shows a single colour.
        auto* rect = new CDrawRect(CRect(CPoint(0, 0), to->GetCategory()->GetSize()));
        rect->SetFilled(true);
        rect->SetFillColor(colour);
        project.GetPage(0)->AddObject(rect);
        ASSERT_TRUE(project.SaveAs(file.c_str(), FALSE, TRUE)) << file;
    }

    // Has to run before the helpers below, which reach the views through frame. The owner is made
    // first, as its window is the parent, and is 20 larger each way than the frame.
    void Open(int cx = 900, int cy = 600)
    {
        owner = std::make_unique<RecordingOwner>(cx + 20, cy + 20);
        document = new CTplManagerDocument;
        frame = new RecordingManagerWnd;
        CCreateContext ctx;
        // The views made during creation get the document from this context.
        ctx.m_pCurrentDoc = document;
        LPCTSTR cls = AfxRegisterWndClass(CS_DBLCLKS, nullptr, (HBRUSH)(COLOR_WINDOW + 1), nullptr);
        ASSERT_TRUE(frame->CreateEx(WS_EX_CONTROLPARENT, cls, nullptr, WS_CHILD | WS_VISIBLE, 0, 0, cx, cy,
                                    owner->hwnd(), nullptr, &ctx));
        frame->ShowWindow(SW_SHOW);
        PumpFor(10);
        // Drops what was sent during creation, so tests count only the messages that they cause.
        frame->sent.clear();
    }

    CTplManagerTreeView* Tree() const { return frame->GetTreeView(); }
    CTreeCtrl& TreeCtrl() const { return Tree()->GetTreeCtrl(); }
    CTplManagerListView* List() const { return frame->GetListView(); }
    CListCtrl& ListCtrl() const { return List()->GetListCtrl(); }
    CTplManagerDetailsView* Details() const { return frame->GetDetailsView(); }

    HTREEITEM TreeChild(HTREEITEM parent, const CObject* obj) const { return Tree()->FindChild(parent, obj); }
    HTREEITEM TypeItem() const { return TreeChild(TVI_ROOT, type); }
    // Selects the tree item of the object by walking down from the project type.
    void SelectInTree(const std::vector<const CObject*>& path)
    {
        // The path leads down level by level, for example type, category list, category, album. A
        // parent is expanded before its child is looked up; an object that is not found ends the
        // walk with the selection unchanged.
        HTREEITEM h = TVI_ROOT;
        for (const CObject* o : path) {
            if (h != TVI_ROOT) Tree()->ExpandItem(h);
            h = TreeChild(h, o);
            ASSERT_NE(h, nullptr);
        }
        TreeCtrl().SelectItem(h);
        PumpFor(5);
    }
    // Empty if the status bar has no text control.
    std::string StatusText() const
    {
        CString t;
        if (CStatic* s = frame->GetStatusBar().GetTextCtrl()) s->GetWindowText(t);
        return t.GetString();
    }
    std::vector<std::string> Labels() const
    {
        std::vector<std::string> out;
        for (int i = 0; i < ListCtrl().GetItemCount(); ++i) out.push_back(ListCtrl().GetItemText(i, 0).GetString());
        return out;
    }
    // Clears the old selection row by row, then selects the given rows; the last one keeps the
    // focus. An empty list leaves nothing selected.
    void SelectOnly(std::initializer_list<int> rows)
    {
        for (int i = 0; i < ListCtrl().GetItemCount(); ++i) ListCtrl().SetItemState(i, 0, LVIS_SELECTED);
        for (int r : rows) ListCtrl().SetItemState(r, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        PumpFor(5);
    }
    void Command(CWnd* view, UINT id) { view->SendMessage(WM_COMMAND, id, 0); }
};
