// Loads of the template and family views run in posted steps: refusals, stops, restarts and what
// comes in between, under the sanitizers.
#include "WizardFixture.h"

#include "platform/user/WinUser.h"
#include "res/resource.h"
#include "plugins/common/PictureInfo.h"
#include "project/XmlProject.h"
#include "templates/ThumbnailCache.h"

#include <cstring>
#include <memory>

namespace {

struct Loads : WizardFixture
{
    void SetUp() override
    {
        WizardFixture::SetUp();
        type = Type("Grußkarten");
        ASSERT_NE(type, nullptr);
        main->SetCurrentPrjType(type);
        album = AlbumWithFamily(type, 2);
        ASSERT_NE(album, nullptr);
        family = album->GetFamilyList().GetHead();
        // A long album and a long family: the same entries again, in memory only.
        const CString path = family->GetPath();
        for (int i = 0; i < 30; ++i) album->AddFamily(path, FALSE);
        const CString first = family->GetTemplateList().GetHead();
        for (int i = 0; i < 30; ++i) family->GetTemplateList().AddTail(first);
        SetMode(2);
        tpl = TplGroup()->GetTplView();
        ASSERT_NE(tpl, nullptr);
    }
    // Runs the event loop until the view holds n thumbnails.
    bool Until(CSelectViewBase* view, size_t n)
    {
        return StepUntil([&] { return view->GetPreviews().size() >= n; });
    }
    CPrjType* type = nullptr;
    CTplAlbum* album = nullptr;
    CXmlTplFamily* family = nullptr;
    CSelectTplView* tpl = nullptr;
};

TEST_F(Loads, ASecondStartIsRefusedUntilTheFirstIsStopped)
{
    ASSERT_TRUE(tpl->LoadAlbum(album, false));
    EXPECT_TRUE(tpl->IsLoading());
    EXPECT_FALSE(tpl->LoadAlbum(album, false));
    EXPECT_FALSE(tpl->LoadAlbum(nullptr, false));
    tpl->StopLoading();
    EXPECT_FALSE(tpl->LoadAlbum(nullptr, false));
    CTplAlbum orphan;
    EXPECT_FALSE(tpl->LoadAlbum(&orphan, false)); // no category
    EXPECT_TRUE(tpl->LoadAlbum(album, false));
    ASSERT_TRUE(WaitForLoads());
    EXPECT_EQ(int(tpl->GetPreviews().size()), album->GetFamilyCount());
    // The first family is selected, and ids count from 1.
    EXPECT_EQ(tpl->GetSelectedPreview(), tpl->GetPreviews()[0]);
    EXPECT_EQ(tpl->GetPreviews().back()->GetId(), album->GetFamilyCount());
}

TEST_F(Loads, StoppingKeepsWhatLoadedAndMakesNoMore)
{
    ASSERT_TRUE(tpl->LoadAlbum(album, false));
    ASSERT_TRUE(Until(tpl, 3));
    tpl->StopLoading();
    const size_t kept = tpl->GetPreviews().size();
    ASSERT_TRUE(WaitForLoads());
    EXPECT_EQ(tpl->GetPreviews().size(), kept);
    EXPECT_LT(int(kept), album->GetFamilyCount());
    EXPECT_FALSE(tpl->IsLoading());
    // Every kept thumbnail got its picture.
    EXPECT_EQ(tpl->GetPendingPictures(), 0);
}

TEST_F(Loads, ALoadStartedWhileAnotherRunsReplacesIt)
{
    CTplAlbum* other = nullptr;
    for (POSITION pos = album->GetCategory()->GetAlbumList().GetHeadPosition(); pos;) {
        CTplAlbum* a = album->GetCategory()->GetAlbumList().GetNext(pos);
        if (a != album) other = a;
    }
    ASSERT_NE(other, nullptr);
    ASSERT_TRUE(tpl->LoadAlbum(album, false));
    ASSERT_TRUE(Until(tpl, 2));
    // Another album chosen through the group mid-load, as the category window will.
    TplGroup()->ShowAlbum(other, false);
    ASSERT_TRUE(WaitForLoads());
    ASSERT_EQ(int(tpl->GetPreviews().size()), other->GetFamilyCount());
    for (size_t i = 0; i < tpl->GetPreviews().size(); ++i) {
        EXPECT_EQ(tpl->GetPreviews()[i]->GetId(), int(i) + 1);
        EXPECT_EQ(tpl->GetPreviews()[i]->GetObject(),
                  other->GetFamilyList().GetAt(other->GetFamilyList().FindIndex(INT_PTR(i))));
    }
    EXPECT_EQ(TplGroup()->GetAlbum(), other);
}

TEST_F(Loads, DoubleClickInTheFamilyViewMidLoadStopsAndMovesOn)
{
    main->SetCurrentFamily(family);
    CXMLUIManager::GetInstance()->SetMode(3);
    main->SwitchMode(); // starts the load, which the test steps through
    CSelectFamilyView* view = FamilyGroup()->GetFamilyView();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(Until(view, 2));
    ASSERT_TRUE(view->IsLoading());
    const CRect first = view->GetPreviews()[0]->GetRect();
    const CPoint at(first.left + 5, first.top + 5);
    ClickView(view, at);
    view->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    EXPECT_FALSE(view->IsLoading());
    const size_t kept = view->GetPreviews().size();
    PumpUntil([&] { return Mode() == 4; }, 5000);
    EXPECT_EQ(Mode(), 4);
    EXPECT_EQ(view->GetPreviews().size(), kept);
    EXPECT_LT(int(kept), family->GetTemplateCount());
    // The design generator shows the chosen template as its master.
    ASSERT_NE(WizardGroup()->GetDesignObject(), nullptr);
    ASSERT_EQ(WizardGroup()->GetWizardView()->GetPreviews().size(), 1u);
    EXPECT_TRUE(WizardGroup()->GetWizardView()->GetPreviews()[0]->IsMaster());
}

TEST_F(Loads, ACloseDuringALoadIsCarriedOutWhenItEnds)
{
    ASSERT_TRUE(tpl->LoadAlbum(album, false));
    main->PostMessage(WM_CLOSE);
    ASSERT_TRUE(Until(tpl, 3));
    EXPECT_TRUE(IsWindow(main->m_hWnd));
    EXPECT_TRUE(tpl->IsLoading());
    HWND hwnd = main->m_hWnd;
    EXPECT_TRUE(StepUntil([&] { return !IsWindow(hwnd); }, 20000));
}

TEST_F(Loads, AFamilyRemovedAfterTheLoadWasStoppedIsNotVisited)
{
    ASSERT_TRUE(tpl->LoadAlbum(album, false));
    ASSERT_TRUE(Until(tpl, 2));
    // The delete command stops the load first; the family then goes from the album.
    tpl->StopLoading();
    CXmlTplFamily* last = album->GetFamilyList().GetTail();
    ASSERT_TRUE(album->RemoveFamily(last, FALSE));
    ASSERT_TRUE(WaitForLoads());
    EXPECT_LT(int(tpl->GetPreviews().size()), album->GetFamilyCount() + 1);
    // A new load walks the album as it is now.
    ASSERT_TRUE(tpl->LoadAlbum(album, false));
    ASSERT_TRUE(WaitForLoads());
    EXPECT_EQ(int(tpl->GetPreviews().size()), album->GetFamilyCount());
}

} // namespace

namespace {

TEST_F(Loads, ASecondLoadComesFromTheCacheWhichANewSenderEmpties)
{
    CThumbnailCache::Shared().Clear();
    ASSERT_TRUE(tpl->LoadAlbum(album, false));
    ASSERT_TRUE(WaitForLoads());
    // The copies of one family share one file, so one picture is kept for them.
    EXPECT_EQ(CThumbnailCache::Shared().GetCount(), 1u);
    std::unique_ptr<CPictureInfo> first(tpl->GetPreviews()[0]->CaptureCanvas());
    ASSERT_TRUE(tpl->LoadAlbum(album, false));
    // A hit is drawn at once: no picture is waited for.
    ASSERT_TRUE(StepUntil([&] { return tpl->GetPreviews().size() >= 1; }));
    EXPECT_EQ(tpl->GetPendingPictures(), 0);
    ASSERT_TRUE(WaitForLoads());
    std::unique_ptr<CPictureInfo> again(tpl->GetPreviews()[0]->CaptureCanvas());
    ASSERT_TRUE(first && again);
    EXPECT_EQ(std::memcmp(first->GetData(), again->GetData(), first->GetSize()), 0);
    // The main window hears of a new sender record: the cache goes and mode 2 draws anew.
    main->OnUserDataChanged();
    EXPECT_EQ(CThumbnailCache::Shared().GetCount(), 0u);
}

} // namespace

namespace {

TEST_F(Loads, TheDeleteCommandStopsTheLoadFirst)
{
    ASSERT_TRUE(tpl->LoadAlbum(album, false));
    ASSERT_TRUE(Until(tpl, 2));
    ASSERT_TRUE(tpl->IsLoading());
    tpl->SendMessage(WM_COMMAND, MAKEWPARAM(ID_TEMPLATE_DELETE, 0), 0);
    EXPECT_FALSE(tpl->IsLoading());
    const size_t kept = tpl->GetPreviews().size();
    // What the delete then does to the list: the thumbnail goes without its family, then the
    // family leaves the album.
    CPreviewTpl* doomed = tpl->GetPreviews()[1];
    auto* family = static_cast<CXmlTplFamily*>(doomed->GetObject());
    doomed->SetObject(nullptr);
    tpl->RemovePreview(&doomed);
    ASSERT_TRUE(album->RemoveFamily(family, FALSE));
    ASSERT_TRUE(WaitForLoads());
    EXPECT_EQ(tpl->GetPreviews().size(), kept - 1);
}

} // namespace
