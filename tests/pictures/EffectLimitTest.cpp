// The limit on the effects of a photo or a background where effects come in through the user: a
// project file opened with Ctrl+O, a clipboard block of another program pasted with Ctrl+V, and
// "Effekt übernehmen" in the picture editor. Beyond the limit the user is told and nothing of the
// effects is taken; at the limit everything is.
#include "FilterPlugin.h"
#include "support/CpuTime.h"
#include "support/StandardSkinFixture.h"
#include "support/TempDir.h"
#include "support/WindowTestKit.h"

#include "app/MainApp.h"
#include "app/MainWnd.h"
#include "core/EffectPluginManager.h"
#include "drawing/DrawBackground.h"
#include "drawing/DrawPicture.h"
#include "drawing/EffectList.h"
#include "editor/ClipboardArchive.h"
#include "editor/DrawTool.h"
#include "editor/EditPictureGroupWnd.h"
#include "editor/EditTplProjGroupWnd.h"
#include "editor/HistoryDlg.h"
#include "editor/TemplatesView.h"
#include "pictures/EffProject.h"
#include "pictures/EffStep.h"
#include "platform/base/GlobalMemory.h"
#include "platform/base/MessageBox.h"
#include "platform/mfc/Profile.h"
#include "platform/user/FileDialog.h"
#include "plugins/common/Effect.h"
#include "plugins/common/PictureInfo.h"
#include "project/Category.h"
#include "project/PrjType.h"
#include "project/XmlPage.h"
#include "project/XmlProject.h"
#include "res/resource.h"
#include "resmanager/CategWnd.h"
#include "resources/Picture.h"
#include "resources/PictureServices.h"
#include "resources/ResType.h"
#include "ui/XMLScrollbar.h"
#include "ui/XMLSliderWnd.h"
#include "ui/XMLToolbar.h"
#include "undo/EffectsCommand.h"
#include "undo/UndoManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr COLORREF kBlue = RGB(0, 128, 255);

struct EffectLimit : StandardSkinFixture
{
    void SetUp() override
    {
        // Backgrounds in a data folder of the test's own.
        NameStandardSkin("Papyrel Effekte");
        setenv("XDG_DATA_HOME", Folder().c_str(), 1);
        ProfileWriteString("Settings", "DataPath", "\\Daten");
        ProfileWriteInt("Settings", "BackgroundInstallType", 0);
        ProfileWriteString("Settings", "BackgroundDataPath", "\\Hintergruende");
        ASSERT_NO_FATAL_FAILURE(LoadNamedSkin());
        // A card type (id 2) with one card (id 1), as the file names them.
        const std::string index = "<?xml version=\"1.0\"?><prjtype id=\"2\" name=\"Karte\" tpl_ext=\"ckt\" "
                                  "prj_ext=\"ckp\"/>";
        ASSERT_NO_FATAL_FAILURE(WriteZip(Folder() / "type2.zip", "index.xml", index));
        type = new CPrjType((Folder() / "type2.zip").c_str());
        auto* card = new CCategory;
        card->SetId(1);
        card->SetSize(CSize(1200, 800));
        card->SetPrjType(type);
        type->GetBlankoCategories().GetList().AddTail(card);
        data->GetPrjTypeList().AddTail(type);

        undo = std::make_unique<CUndoManager>();
        ASSERT_NO_FATAL_FAILURE(OpenMainWindow());
        main->MoveWindow(0, 0, 1100, 860);
        main->SetCurrentPrjType(type);
        main->SetCurrentCategory(card);
        app.SetCurrentProject(card->CreateProject());
        view = EnterPageEditing();
        ASSERT_NE(view, nullptr);
        CDrawTool::SetCurrentToolId(CDrawTool::kSelectTool);

        brighter.reset(LoadBrightness(host, Folder()));
        ASSERT_TRUE(brighter);
        int up = 300;
        brighter->SetParamValue(0, up);

        previous = SetMessageBoxHandler([this](const MessageBoxRequest& r) {
            boxes.push_back(r.text);
            return IDNO;
        });
    }
    void TearDown() override
    {
        SetMessageBoxHandler(previous);
        SetFileDialogHandler(nullptr);
        undo.reset();
        main->SetCurrentPrjType(nullptr);
        main->SetCurrentCategory(nullptr);
        CloseMainWindow();
        app.SetEffProject(nullptr);
        app.SetCurrentProject(nullptr);
        ReleaseSkin();
        unsetenv("XDG_DATA_HOME");
        PumpFor(1);
    }
    fs::path Folder() const { return fs::path(dir.Path()); }
    static std::string LimitText()
    {
        CString format, text;
        format.LoadString(IDS_TOO_MANY_EFFECTS);
        text.Format(format.GetString(), CEffectList::kMaxEffects);
        return text.str();
    }
    // The photo brightened n times.
    void GiveEffects(CDrawPicture& photo, int n) const
    {
        CEffectArray effects;
        for (int i = 0; i < n; ++i) effects.Add(brighter.get());
        photo.SetEffects(effects);
    }
    // A blue photo of the given size.
    static CPicture* Photo(int w, int h)
    {
        auto* picture = new CPicture;
        picture->SetPictureInfo(CreateFilledPicture(w, h, 24, kBlue));
        return picture;
    }
    // Where the data manager looks for a type's files.
    fs::path TypeFolder(ResTypeId id) const
    {
        std::string folder = data->FindResType(id)->GetTypeFolder(data->GetDataFolder()).str();
        for (char& c : folder)
            if (c == '\\') c = '/';
        fs::create_directories(folder);
        return folder;
    }
    // A view pixel at a page point.
    COLORREF Shown(CPoint page)
    {
        view->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        PumpFor(10);
        CPoint p = page + view->GetPageOffset();
        view->LogicalToClient(p);
        return WindowPixel(view->m_hWnd, p.x, p.y);
    }

    TempDir dir;
    CPrjType* type = nullptr;
    std::unique_ptr<CUndoManager> undo;
    CTemplatesView* view = nullptr;
    CEffectPluginManager host;
    std::unique_ptr<CEffect> brighter;
    MessageBoxHandler previous;
    std::vector<std::string> boxes;
};

} // namespace

// A card whose blue background carries the effects, opened with Ctrl+O: at the limit it shows
// brightened; beyond it, as another program may write it, the card opens at once with the message
// and shows its background plain, with nothing of the effects kept.
TEST_F(EffectLimit, AFileWithMoreEffectsThanTheLimitOpensAtOnceWithOneMessage)
{
    CPictureInfo* blue = CreateFilledPicture(400, 300, 24, kBlue);
    ASSERT_TRUE(blue->SaveBmpFile((TypeFolder(ResTypeId::Background) / "grund.bmp").c_str()));
    delete blue;
    auto file = [&](int n) {
        std::string effects = "<effects>";
        for (int i = 0; i < n; ++i) effects += "<effect name=\"Helligkeit\"><param id=\"1\" value=\"300\"/></effect>";
        effects += "</effects>";
        const std::string index =
            "<?xml version=\"1.0\"?><XMLProject name=\"Karte\"><project_type id=\"2\"/><category id=\"1\"/>"
            "<pages><page><background path=\"\\grund.bmp\" relpath=\"true\" tile=\"false\">" +
            effects + "</background><objects/></page></pages></XMLProject>";
        const fs::path path = Folder() / ("effekte" + std::to_string(n) + ".ckp");
        WriteZip(path, "index.xml", index);
        return path;
    };
    std::string chosen;
    SetFileDialogHandler([&](const FileDialogRequest&) -> std::optional<FileDialogAnswer> {
        FileDialogAnswer a;
        a.paths = {chosen};
        return a;
    });
    const struct
    {
        int effects;
        bool kept;
    } cases[] = {{CEffectList::kMaxEffects, true}, {1000, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.effects);
        chosen = file(c.effects).string();
        boxes.clear();
        view->SetFocus();
        bool opened = false;
        const double took = CpuSecondsOf(CpuClock::Process, [&] {
            PressKey(view->m_hWnd, Qt::Key_O, Qt::ControlModifier);
            opened = PumpUntil([&] { return app.GetCurrentProject()->GetProjectPath().str() == chosen; }, 60000);
        });
        ASSERT_TRUE(opened);
        CXmlPage* page = Page();
        ASSERT_NE(page->GetBackground(), nullptr);
        EXPECT_EQ(page->GetBackground()->GetEffects().GetSize(), c.kept ? c.effects : 0);
        EXPECT_EQ(Shown(CPoint(600, 400)) == kBlue, !c.kept);
        if (c.kept) {
            EXPECT_TRUE(boxes.empty());
        } else {
            EXPECT_EQ(boxes, std::vector<std::string>{LimitText()});
            EXPECT_LT(took, 1.0);
        }
    }
}

// A clipboard block of another program with a photo beyond the limit is refused with the message
// and pastes nothing; one at the limit pastes with all its effects.
TEST_F(EffectLimit, APastedPhotoBeyondTheLimitIsRefused)
{
    const struct
    {
        int effects;
        bool pasted;
    } cases[] = {{CEffectList::kMaxEffects + 1, false}, {CEffectList::kMaxEffects, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.effects);
        CDrawPicture photo(CRect(100, 100, 300, 250), Photo(40, 30));
        GiveEffects(photo, c.effects);
        CDrawObjList list;
        list.AddTail(&photo);
        HGLOBAL block = ClipboardArchive::Write(list);
        ASSERT_NE(block, nullptr);
        ASSERT_TRUE(::OpenClipboard(nullptr));
        ::EmptyClipboard();
        ::SetClipboardData(ClipboardArchive::Format(), block);
        ::CloseClipboard();
        boxes.clear();
        view->SetFocus();
        PressKey(view->m_hWnd, Qt::Key_V, Qt::ControlModifier);
        PumpFor(5);
        if (c.pasted) {
            EXPECT_TRUE(boxes.empty());
            ASSERT_EQ(Page()->GetObjectList().GetCount(), 1);
            auto* pasted = dynamic_cast<CDrawPicture*>(Page()->GetObjectList().GetHead());
            ASSERT_NE(pasted, nullptr);
            EXPECT_EQ(pasted->GetEffects().GetSize(), c.effects);
        } else {
            EXPECT_EQ(boxes, std::vector<std::string>{LimitText()});
            EXPECT_EQ(Page()->GetObjectList().GetCount(), 0);
            EXPECT_FALSE(undo->CanUndo());
        }
    }
    view->Select(nullptr);
}

// In the picture editor a photo at the limit takes no further step: "Effekt übernehmen" tells the
// limit and the history stays as it was. Stepped back one step, the next effect replaces the last.
TEST_F(EffectLimit, TheEditorTakesNoStepBeyondTheLimit)
{
    auto* photo = new CDrawPicture(CRect(100, 100, 300, 250), Photo(40, 30));
    GiveEffects(*photo, CEffectList::kMaxEffects);
    Page()->AddObject(photo);
    view->Select(photo, FALSE);
    CWnd* effects = main->GetEditTplProjGroup()->GetToolbar()->GetDlgItem(2031); // "Foto-Effekte"
    ASSERT_NE(effects, nullptr);
    Click(effects->m_hWnd);
    ASSERT_TRUE(PumpUntil([&] { return ui->GetMode() == 6; }));
    auto* group = dynamic_cast<CEditPictureGroupWnd*>(main->GetEditPictureGroup());
    ASSERT_NE(group, nullptr);
    CHistoryDlg* steps = group->GetStepList();
    ASSERT_NE(steps, nullptr);
    auto* list = static_cast<CListBox*>(steps->GetDlgItem(IDC_EH_LIST));
    ASSERT_EQ(list->GetCount(), CEffectList::kMaxEffects + 1);
    CCategWnd* categ = CCategWnd::OfGroup(group);
    ASSERT_NE(categ, nullptr);
    CWnd* commit = categ->GetDlgItem(1305); // "Effekt übernehmen"
    ASSERT_NE(commit, nullptr);
    auto project = [&] { return app.GetEffProject(); };
    auto tryAndCommit = [&](int level) {
        main->ApplyListEffect(brighter.get());
        auto* slider = dynamic_cast<CXMLSliderWnd*>(group->GetSliderWnd());
        ASSERT_NE(slider, nullptr);
        slider->SendMessage(WM_XMLSLIDER_DRAGGED, WPARAM(level), 0);
        PumpFor(5);
        Click(commit->m_hWnd);
        PumpFor(5);
    };

    boxes.clear();
    ASSERT_NO_FATAL_FAILURE(tryAndCommit(100));
    EXPECT_EQ(boxes, std::vector<std::string>{LimitText()});
    EXPECT_EQ(list->GetCount(), CEffectList::kMaxEffects + 1);

    // A click on the line before the last.
    list->SetTopIndex(CEffectList::kMaxEffects - 1);
    CRect line;
    ASSERT_NE(list->GetItemRect(CEffectList::kMaxEffects - 1, &line), LB_ERR);
    ClickAt(list->m_hWnd, QPoint(line.CenterPoint().x, line.CenterPoint().y));
    ASSERT_TRUE(PumpUntil([&] { return project()->GetSelectedStep() == CEffectList::kMaxEffects - 1; }));
    boxes.clear();
    ASSERT_NO_FATAL_FAILURE(tryAndCommit(-100));
    EXPECT_TRUE(boxes.empty());
    list = static_cast<CListBox*>(group->GetStepList()->GetDlgItem(IDC_EH_LIST));
    ASSERT_EQ(list->GetCount(), CEffectList::kMaxEffects + 1);
    auto* last = static_cast<CEffStep*>(list->GetItemDataPtr(CEffectList::kMaxEffects));
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->GetEffect()->GetParamValue(0), -100);
    group->SetCurrentEffect(nullptr);
    group->SetSourceObject(nullptr);
    view->Select(nullptr);
}
