// The resource manager choosing an album of 1,000 photos in its tree (offscreen): the time to the
// first screenful of thumbnails and to all of them, beside a Qt QListView in icon mode filled with
// QImageReader thumbnails of the same thumbnail files. The photos (640 x 480 JPEG), their album and
// its thumbnail files are made here through the resource model; every run is a new start.
//   bench_resmanager [count [folder]]    (run from the Release tree's bin folder; it needs plugins/)
// With a folder, what is made stays there and a later run with the same folder and count takes it
// as it is (making 1,000 photos one by one takes a while).
#include "ResManagerSetup.h"

#include "core/PicturePluginManager.h"
#include "core/ZipEntry.h"
#include "platform/base/GlobalMemory.h"
#include "platform/base/Registry.h"
#include "platform/imaging/ImageBasics.h"
#include "platform/imaging/ImageFiles.h"
#include "platform/mfc/Profile.h"
#include "platform/user/View.h"
#include "platform/user/ListCtrl.h"
#include "platform/user/TreeCtrl.h"
#include "platform/user/WindowInternal.h"
#include "platform/user/WinUser.h"
#include "platform/zip/ZipArchive.h"
#include "resmanager/AlbumsView.h"
#include "resmanager/ObjectsView.h"
#include "resmanager/ResManagerWnd.h"
#include "resources/DataManager.h"
#include "resources/OVAlbum.h"
#include "resources/ResType.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QImageReader>
#include <QListView>
#include <QPainter>
#include <QScrollBar>
#include <QStandardItemModel>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

int g_count = 1000;
constexpr int kRuns = 5;
constexpr char kTitle[] = "Bench Fotos";

// Records the end of the first paint that shows a screenful of items with their pictures.
class FirstScreenful : public QObject
{
public:
    FirstScreenful(QAbstractItemView* view, std::function<bool()> full, QElapsedTimer& clock)
        : m_view(view), m_full(std::move(full)), m_clock(clock)
    {
        view->viewport()->installEventFilter(this);
    }
    ~FirstScreenful() override
    {
        if (m_view) m_view->viewport()->removeEventFilter(this);
    }
    double at = -1; // ms
    int paints = 0;

protected:
    bool eventFilter(QObject* obj, QEvent* e) override
    {
        if (e->type() != QEvent::Paint || m_inside) return false;
        m_inside = true;
        obj->event(e); // the paint itself, then the check
        m_inside = false;
        ++paints;
        if (at < 0 && m_full()) at = double(m_clock.nsecsElapsed()) / 1e6;
        return true;
    }

private:
    QPointer<QAbstractItemView> m_view;
    std::function<bool()> m_full;
    QElapsedTimer& m_clock;
    bool m_inside = false;
};

// The items a screenful holds in an icon view of that grid.
int screenful(const QAbstractItemView* view, QSize grid, int count)
{
    const QSize area = view->viewport()->size();
    const int columns = std::max(1, area.width() / std::max(1, grid.width()));
    const int rows = (area.height() + grid.height() - 1) / std::max(1, grid.height());
    return std::min(count, columns * rows);
}

struct Times
{
    double first = 0, all = 0;
};

// QImageReader on this thread: each thumbnail file of the album fitted into the thumbnail size
// on magenta, shown as icons of a list view over a standard item model.
Times baseline(const CString& archive, const std::vector<CString>& entries, QSize thumb, QSize grid)
{
    QListView view;
    view.setViewMode(QListView::IconMode);
    view.setResizeMode(QListView::Adjust);
    view.setMovement(QListView::Static);
    view.setIconSize(thumb);
    view.setGridSize(grid);
    auto* model = new QStandardItemModel(&view);
    view.setModel(model);
    view.resize(800, 600);
    view.show();
    QCoreApplication::processEvents();
    QElapsedTimer clock;
    FirstScreenful probe(
        &view, [&] { return model->rowCount() >= screenful(&view, grid, int(entries.size())); }, clock);
    const int firstScreen = screenful(&view, grid, int(entries.size()));
    clock.start();
    CZipArchive zip;
    zip.Open(archive, CZipArchive::zipOpenReadOnly);
    for (size_t i = 0; i < entries.size(); ++i) {
        QImage image(thumb, QImage::Format_RGB32);
        image.fill(QColor(255, 0, 255));
        HGLOBAL block = nullptr;
        DWORD size = 0;
        if (ExtractZipEntry(zip, entries[i], block, size)) {
            QByteArray bytes(static_cast<const char*>(GlobalLock(block)), int(size));
            GlobalUnlock(block);
            GlobalFree(block);
            QBuffer buffer(&bytes);
            QImageReader reader(&buffer, "bmp");
            const QSize fitted = reader.size().scaled(thumb, Qt::KeepAspectRatio);
            reader.setScaledSize(fitted);
            QPainter(&image).drawImage((thumb.width() - fitted.width()) / 2, (thumb.height() - fitted.height()) / 2,
                                       reader.read());
        }
        model->appendRow(new QStandardItem(QIcon(QPixmap::fromImage(image)), QString("Foto %1").arg(i)));
        // The first screenful is shown as soon as it is there, the rest at the end.
        if (int(i) + 1 == firstScreen)
            for (int turn = 0; turn < 2; ++turn) QCoreApplication::processEvents();
    }
    view.repaint();
    QCoreApplication::processEvents();
    Times t;
    t.all = double(clock.nsecsElapsed()) / 1e6;
    t.first = probe.at < 0 ? t.all : probe.at;
    return t;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1) g_count = std::max(1, std::atoi(argv[1]));
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    char tmpl[] = "/tmp/orvik-resmanager-bench-XXXXXX";
    const bool kept = argc > 2;
    if (!kept && !mkdtemp(tmpl)) return 1;
    const fs::path root = kept ? fs::path(argv[2]) : fs::path(tmpl);
    const fs::path made = root / ("made-" + std::to_string(g_count));
    fs::create_directories(root / "Bilder");
    bench::UseBenchHome(root);
    ProfileWriteInt("Settings", "ClipartInstallType", 0);
    ProfileWriteString("Settings", "ClipartDataPath", "\\Clipart");

    CPicturePluginManager host;
    host.LoadPlugins();
    g_pPicturePluginManager = &host;

    // The tool: photos with some detail, added to a new album with their thumbnails.
    auto manager = std::make_unique<CDataManager>();
    manager->LoadSettings();
    CResType* photos = manager->FindResType(ResTypeId::Photo);
    if (!photos || (!photos->FindAlbumByTitle(kTitle) && !manager->CreateAlbum(photos, kTitle))) {
        std::printf("no photo album\n");
        return 1;
    }
    fs::create_directories(fs::path(manager->GetDataFolder().GetString()) / "Fotos");
    COVAlbum* album = photos->FindAlbumByTitle(kTitle);
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < g_count && !fs::exists(made); ++i) {
        ToolkitBitmap b;
        if (ImgCreate(&b, 640, 480, 24) != IMG_SUCCESS) return 1;
        for (LONG y = 0; y < b.height; ++y) {
            BYTE* row = b.bits + size_t(y) * b.stride;
            for (LONG x = 0; x < b.width; ++x) {
                row[3 * x] = BYTE(x / 3 + i);
                row[3 * x + 1] = BYTE(y / 2 + 7 * i);
                row[3 * x + 2] = BYTE(((x ^ y) & 0x20) ? 200 : 40 + i % 100);
            }
        }
        const fs::path file = root / "Bilder" / ("foto" + std::to_string(i) + ".jpg");
        if (ImgSaveFile(file.c_str(), &b, IMG_FILE_JPEG, 24, 25) != IMG_SUCCESS) return 1;
        COVObj* obj = manager->CreateObjectFromFile(photos, TRUE, TRUE, file.c_str());
        if (!obj) return 1;
        obj->SetTitle(("Foto " + std::to_string(i)).c_str());
        if (!album->AddObject(obj)) return 1;
    }
    if (!fs::exists(made)) {
        std::printf("made %d photos and their album in %.1f s\n", g_count, double(clock.nsecsElapsed()) / 1e9);
        std::ofstream{made};
    }

    std::vector<double> first, all, qFirst, qAll;
    int shown = 0, thumbs = 0;
    CSize thumb, spacing;
    for (int run = 0; run < kRuns; ++run) {
        // A new start: the album is chosen before it was loaded.
        manager.reset();
        RegCloseStore();
        manager = std::make_unique<CDataManager>();
        manager->LoadSettings();
        photos = manager->FindResType(ResTypeId::Photo);
        album = photos->FindAlbumByTitle(kTitle);
        bench::ResManagerWindow window;
        if (!window.Open(*manager)) {
            std::printf("no resource manager frame\n");
            return 1;
        }
        CResManagerWnd* frame = window.frame;
        CAlbumsView* tree = frame->GetAlbumsView();
        CObjectsView* objects = frame->GetObjectsView();
        HTREEITEM item = tree->FindItem(tree->FindItem(nullptr, photos), album);
        WindowWidget* widget = WidgetOf(objects->GetSafeHwnd());
        auto* view = widget ? qobject_cast<QAbstractItemView*>(widget->nativeChild()) : nullptr;
        if (!item || !view) {
            std::printf("no album item or no list\n");
            return 1;
        }
        thumb = objects->GetThumbnailSize();
        spacing = objects->GetSpacing();
        CListCtrl& list = objects->GetListCtrl();
        // A screenful: the items that fit the view, each with its picture.
        auto full = [&] {
            const int want = screenful(view, QSize(spacing.cx, spacing.cy), g_count);
            if (list.GetItemCount() < want) return false;
            LVITEM it{};
            it.mask = LVIF_IMAGE;
            for (it.iItem = 0; it.iItem < want; ++it.iItem)
                if (!list.GetItem(&it) || it.iImage < 0) return false;
            return true;
        };
        clock.restart();
        FirstScreenful probe(view, full, clock);
        tree->GetTreeCtrl().SelectItem(item);
        bench::PumpToIdle();
        all.push_back(double(clock.nsecsElapsed()) / 1e6);
        first.push_back(probe.at < 0 ? all.back() : probe.at);
        shown = list.GetItemCount();
        thumbs = 0;
        LVITEM it{};
        it.mask = LVIF_IMAGE;
        for (it.iItem = 0; it.iItem < shown; ++it.iItem) thumbs += list.GetItem(&it) && it.iImage >= 0;

        std::vector<CString> entries;
        for (POSITION pos = album->GetObjectList().GetHeadPosition(); pos;)
            entries.push_back(album->GetObjectList().GetNext(pos)->GetThumbnailName());
        const Times q =
            baseline(album->GetArchivePath(), entries, QSize(thumb.cx, thumb.cy), QSize(spacing.cx, spacing.cy));
        qFirst.push_back(q.first);
        qAll.push_back(q.all);
        window.owner.DestroyWindow();
        bench::PumpToIdle();
    }
    const double ratio = median(all) / median(qAll);
    std::printf("an album of %d photos (%d items, %d thumbnails of %ld x %ld), median of %d new starts:\n"
                "  resource manager: first screenful %.0f ms, all %.0f ms\n"
                "  QImageReader into a QListView: first screenful %.0f ms, all %.0f ms\n"
                "  whole fill ratio %.2f\n",
                g_count, shown, thumbs, long(thumb.cx), long(thumb.cy), kRuns, median(first), median(all),
                median(qFirst), median(qAll), ratio);
    manager.reset();
    g_pPicturePluginManager = nullptr;
    if (!kept) fs::remove_all(root);
    return shown == g_count && thumbs == g_count ? 0 : 1;
}
