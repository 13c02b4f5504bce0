// Month and week calendars, playlists and folder lists keep the frame a user gives them: through the page
// file, copy and paste, and undo; an archive of the older format (no frame) still pastes.
#include "../drawing/MatAlbumFixture.h"
#include "../drawing/DrawTestSupport.h"

#include "core/XmlHelpers.h"
#include "editor/ClipboardArchive.h"
#include "platform/base/GlobalMemory.h"
#include "platform/mfc/Archive.h"
#include "platform/mfc/MemFile.h"
#include "project/XmlPage.h"
#include "resources/DataManager.h"
#include "resources/ArchiveVersion.h"
#include "specials/folderlist/DrawFolderList.h"
#include "specials/playlist/DrawPlayList.h"
#include "tables/DrawMonth.h"
#include "tables/calendar/DrawWeek.h"
#include "undo/FrameCommand.h"
#include "undo/UndoManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

struct Kind
{
    const char* name;
    std::function<CDrawTable*()> make;
};

const Kind kKinds[] = {
    {"month", [] { return new CDrawMonth(CRect(100, 100, 800, 600), 1, 1); }},
    {"week", [] { return new CDrawWeek(CRect(100, 100, 800, 300), 1, 1); }},
    {"playlist", [] { return new CDrawPlayList(CRect(100, 100, 800, 500), 1, 1); }},
    {"folder list", [] { return new CDrawFolderList(CRect(100, 100, 800, 500), 1, 1); }},
};

std::string PageText(CXmlPage& page)
{
    XmlElementRef root;
    XmlDocumentRef doc(XmlCreateDocumentWithRoot("pages", root.put()));
    XmlElementRef e(page.WriteXml(doc, nullptr));
    XmlAddChild(root, e, 0);
    return XmlTextOf(doc);
}

// The page of a saved page text, with its objects' resources loaded.
std::unique_ptr<CXmlPage> Reopened(const std::string& text)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size());
    std::memcpy(GlobalLock(block), text.data(), text.size());
    GlobalUnlock(block);
    XmlDocumentRef doc(XmlLoadFromMemory(block, DWORD(text.size())));
    GlobalFree(block);
    auto page = std::make_unique<CXmlPage>();
    if (!doc) return page;
    XmlElementRef root(XmlGetRoot(doc));
    page->ReadXml(XmlFindChild(root, "page"));
    page->LoadResources();
    return page;
}

// Copy and paste: the objects through the clipboard's archive, their resources loaded.
CDrawTable* Pasted(CDrawObj* pObj, CDrawObjList& pasted)
{
    CDrawObjList list;
    list.AddTail(pObj);
    HGLOBAL block = ClipboardArchive::Write(list);
    if (!block) return nullptr;
    const bool read = ClipboardArchive::Read(GlobalLock(block), GlobalSize(block), pasted);
    GlobalUnlock(block);
    GlobalFree(block);
    if (!read || pasted.GetCount() != 1) return nullptr;
    pasted.GetHead()->LoadResources();
    return dynamic_cast<CDrawTable*>(pasted.GetHead());
}

// The object has a loaded frame, the album's mat of that file.
void ExpectFrame(CDrawObj* pObj, const char* name)
{
    ASSERT_NE(pObj, nullptr);
    CMat* mat = pObj->GetFrame();
    ASSERT_NE(mat, nullptr);
    CMat probe;
    probe.SetUrl(name);
    probe.SetRelativePath(TRUE);
    // The reader keeps the data manager's form of the name, which the resolver matches without case.
    EXPECT_EQ(g_pDataManager->GetObjectFilePath(mat).CompareNoCase(g_pDataManager->GetObjectFilePath(&probe)), 0);
    EXPECT_TRUE(mat->IsLoaded());
}

void FreeAll(CDrawObjList& list)
{
    while (!list.IsEmpty()) delete list.RemoveHead();
}

class FramedLists : public MatAlbumFixture
{};

} // namespace

TEST_F(FramedLists, FrameSurvivesThePageFileCopyPasteAndUndo)
{
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.name);
        CXmlPage page;
        CDrawTable* obj = k.make();
        page.AddObject(obj);
        ASSERT_TRUE(obj->LoadResources());
        const std::string unframed = PageText(page);
        EXPECT_EQ(unframed.find("<frame"), std::string::npos);

        CUndoManager undo;
        undo.AddCommand(new CFrameCommand(obj, LoadedMat("Oval.bmp")), true);
        ExpectFrame(obj, "Oval.bmp");

        // Saved and opened again: the frame comes back, loaded from the album, and is drawn.
        const std::string saved = PageText(page);
        ASSERT_NE(saved.find("<frame"), std::string::npos) << saved;
        std::unique_ptr<CXmlPage> reopened = Reopened(saved);
        ASSERT_EQ(reopened->GetObjectList().GetCount(), 1);
        CDrawObj* read = reopened->GetObjectList().GetHead();
        EXPECT_EQ(read->GetRuntimeClass(), obj->GetRuntimeClass());
        ExpectFrame(read, "Oval.bmp");
        TestSurface surface(1000, 700);
        read->Draw(CRect(0, 0, 1000, 700), &surface.dc);
        EXPECT_GT(surface.CountOf(kFrameRed), 0);

        // Copied and pasted, the copy of the reopened object too.
        CDrawObjList pasted, pastedAgain;
        ExpectFrame(Pasted(obj, pasted), "Oval.bmp");
        ExpectFrame(Pasted(read, pastedAgain), "Oval.bmp");
        FreeAll(pasted);
        FreeAll(pastedAgain);

        // Undo takes the frame away, redo gives it back; what is saved follows.
        undo.Undo(1);
        EXPECT_EQ(obj->GetFrame(), nullptr);
        EXPECT_EQ(PageText(page), unframed);
        undo.Redo(1);
        ExpectFrame(obj, "Oval.bmp");
        EXPECT_EQ(PageText(page), saved);
    }
}

// The archive of format 4.0 has no frame: such a paste reads whole, without one.
TEST_F(FramedLists, OlderArchivesHaveNoFrame)
{
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.name);
        std::unique_ptr<CDrawTable> obj(k.make());
        ASSERT_TRUE(obj->LoadResources());
        obj->SetMat(LoadedMat("Eckig.bmp"));
        auto store = [&](const char* version) {
            CMemFile file;
            {
                CArchive ar(&file, CArchive::store);
                CArchiveVersionScope scope(ar, version);
                ar.WriteObject(obj.get());
                ar.Close();
            }
            return std::vector<BYTE>(file.GetBufferPtr(), file.GetBufferPtr() + file.GetLength());
        };
        const std::vector<BYTE> older = store("4.0"), newer = store(ORVIK_FORMAT_VERSION);
        EXPECT_GT(newer.size(), older.size());
        CMemFile file(const_cast<BYTE*>(older.data()), UINT(older.size()));
        CArchive ar(&file, CArchive::load);
        CArchiveVersionScope scope(ar, "4.0");
        std::unique_ptr<CObject> read(ar.ReadObject(nullptr));
        auto* back = dynamic_cast<CDrawTable*>(read.get());
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->GetFrame(), nullptr);
        EXPECT_EQ(back->GetPosition(), obj->GetPosition());
    }
}
