// Pictures whose file names hold control characters or bytes that are no UTF-8, dropped from the
// desktop onto an album: they are found, stored, and there with their thumbnails at the next start.
#include "UiTestSupport.h"
#include "PhotoManagerFixture.h"

#include "resmanager/AlbumsView.h"
#include "resmanager/ObjectsView.h"
#include "resmanager/ResManagerWnd.h"
#include "resources/OVAlbum.h"
#include "resources/ResType.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>

#include <cctype>
#include <cstring>
#include <set>

namespace {

// A file address as a desktop's file manager puts it into a drag's URI list: every byte of the
// name that is not plain ASCII percent-encoded.
std::string FileUri(const std::string& path)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string uri = "file://";
    for (unsigned char c : path) {
        if (std::isalnum(c) || std::strchr("/-._~", c)) {
            uri += char(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 0xF];
        }
    }
    return uri;
}

class DroppedFileNames : public PhotoManagerFixture
{
protected:
    void SetUp() override
    {
        PhotoManagerFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(StartWithPhotos(false));
    }
    // The middle colours of the thumbnails the list shows, in list order.
    static std::vector<COLORREF> ShownThumbnails(CObjectsView* list)
    {
        std::vector<COLORREF> out;
        for (int i = 0; i < list->GetListCtrl().GetItemCount(); ++i) {
            LVITEM item{};
            item.mask = LVIF_IMAGE;
            item.iItem = i;
            EXPECT_TRUE(list->GetListCtrl().GetItem(&item));
            out.push_back(Middle(list->GetThumbList(), item.iImage));
        }
        return out;
    }
};

} // namespace

TEST_F(DroppedFileNames, PicturesWithAnyFileNameAreThereAfterARestart)
{
    ASSERT_TRUE(manager->CreateAlbum(photos, "Urlaub"));
    const fs::path folder = root / "Ablage";
    fs::create_directories(folder);
    const struct
    {
        std::string name;
        COLORREF colour;
    } pictures[] = {
        {"Strand\x01 am Meer.bmp", RGB(200, 0, 0)}, // a control character
        {"M\xFC" "nchen.bmp", RGB(0, 160, 0)},      // Latin-1, no UTF-8
        {"Käse.bmp", RGB(0, 0, 200)},               // UTF-8
    };
    std::string uris;
    for (const auto& p : pictures) {
        std::ofstream((folder / p.name).string(), std::ios::binary) << SolidBmp(40, 40, p.colour);
        uris += FileUri((folder / p.name).string()) + "\r\n";
    }

    CResManagerWnd* frame = Open(760, 520);
    CObjectsView* list = ShowPhotoAlbum(frame, photos->FindAlbumByTitle("Urlaub"));
    // The desktop's drag enters the thumbnail list, moves over it and drops there.
    auto* area = qobject_cast<QAbstractScrollArea*>(InputWidgetOf(list->GetListCtrl().m_hWnd));
    QWidget* target = area ? area->viewport() : InputWidgetOf(list->GetListCtrl().m_hWnd);
    ASSERT_NE(target, nullptr);
    QMimeData data;
    data.setData("text/uri-list", QByteArray::fromStdString(uris));
    const QPoint at(30, 30);
    // Dropped three times: from the second time on the names that come with the files are taken.
    for (int count : {3, 6, 9}) {
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &move);
        EXPECT_TRUE(move.isAccepted());
        QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        ASSERT_TRUE(PumpUntil([&] { return list->GetListCtrl().GetItemCount() == count; })) << count;
    }
    std::vector<COLORREF> colours;
    for (int i = 0; i < 9; ++i) colours.push_back(pictures[i % 3].colour);
    EXPECT_EQ(ShownThumbnails(list), colours);

    // The next start reads every one of them back, with no word of a damaged archive.
    owner.DestroyWindow();
    PumpFor(5);
    Start();
    photos = manager->FindResType(ResTypeId::Photo);
    ASSERT_NE(photos, nullptr);
    COVAlbum* album = photos->FindAlbumByTitle("Urlaub");
    ASSERT_NE(album, nullptr);
    frame = Open(760, 520);
    list = ShowPhotoAlbum(frame, album);
    ASSERT_EQ(list->GetListCtrl().GetItemCount(), 9);
    EXPECT_EQ(ShownThumbnails(list), colours);
    std::set<std::string> entries;
    for (int i = 0; i < 9; ++i) {
        auto* obj = reinterpret_cast<COVObj*>(list->GetListCtrl().GetItemData(i));
        ASSERT_NE(obj, nullptr);
        EXPECT_EQ(std::string(manager->GetObjectFilePath(obj)), (folder / pictures[i % 3].name).string()) << i;
        entries.insert(obj->GetEntryName().str());
        entries.insert(obj->GetThumbnailName().str());
    }
    EXPECT_EQ(entries.size(), 18u) << "each object has entries of its own";
    EXPECT_TRUE(messages.empty()) << messages.front();
    if (const char* out = std::getenv("ORVIK_SCREENSHOT")) {
        PumpFor(300);
        EXPECT_TRUE(InputWidgetOf(owner.m_hWnd)->grab().save(QString::fromUtf8(out), "PNG"));
    }
}
