// The start wizard's loads on the default data set: an album of 500 single templates (mode 2)
// and a family of 500 templates (mode 3), made here from one template of the data set. Each load
// is timed to its last picture, the first 12 thumbnails separately, and the largest gap of a
// 10 ms timer on the user-interface thread is taken meanwhile; a second load shows the cache.
// Beside it: QImageReader decoding the same stored previews to the cell size on as many threads
// into a QListWidget in icon mode.
//   bench_wizard [count]    (run from the Release tree's bin folder; it needs Data/ and skins/)
#include "DataSetBench.h"

#include "app/MainWnd.h"
#include "platform/user/WinUser.h"
#include "project/Category.h"
#include "project/PrjType.h"
#include "project/TplAlbum.h"
#include "project/XmlTplFamily.h"
#include "templates/SelFamilyGroupWnd.h"
#include "templates/SelTplGroupWnd.h"
#include "templates/SelectFamilyView.h"
#include "templates/SelectTplView.h"
#include "templates/SelectViewBase.h"
#include "templates/ThumbnailCache.h"
#include "templates/ThumbnailLoader.h"
#include "ui/XMLUIManager.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QImageReader>
#include <QListWidget>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

int g_count = 500;

// Dispatches one message at a time, as the program's loop does, until done() holds.
void stepUntil(const std::function<bool()>& done)
{
    MSG m;
    while (!done()) {
        if (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&m);
            DispatchMessage(&m);
        } else {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        }
    }
}

struct Figures
{
    double total = 0, first12 = 0, gap = 0;
};

// One load of the view, started by start(): to the last picture, the first 12 and the largest
// gap of a 10 ms timer.
Figures timeLoad(CSelectViewBase* view, const std::function<void()>& start)
{
    QElapsedTimer clock, tick;
    double gap = 0;
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        gap = std::max(gap, double(tick.nsecsElapsed()) / 1e6);
        tick.restart();
    });
    Figures f;
    clock.start();
    tick.start();
    timer.start();
    start();
    stepUntil([&] {
        if (f.first12 == 0 && view->GetPreviews().size() >= 12) {
            bool ready = true;
            for (int id = 1; id <= 12; ++id) ready = ready && !view->HasPendingPicture(id);
            if (ready) f.first12 = double(clock.nsecsElapsed()) / 1e6;
        }
        return !CSelectViewBase::AnyLoadRunning() && CThumbnailLoader::Shared().GetPending() == 0 &&
               view->GetPendingPictures() == 0;
    });
    f.total = double(clock.nsecsElapsed()) / 1e6;
    timer.stop();
    f.gap = gap;
    return f;
}

// QImageReader on worker threads, the pictures shown as icons of a list widget.
double baseline(const std::vector<std::string>& files, QSize cell)
{
    QListWidget list;
    list.setViewMode(QListWidget::IconMode);
    list.setIconSize(cell);
    list.resize(1000, 800);
    list.show();
    std::mutex lock;
    std::deque<QImage> done;
    std::atomic<size_t> next{0};
    const unsigned threads = std::clamp(std::max(1u, std::thread::hardware_concurrency()) - 1, 2u, 8u);
    QElapsedTimer clock;
    clock.start();
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t)
        pool.emplace_back([&] {
            for (size_t i; (i = next++) < files.size();) {
                QImage image;
                QByteArray bytes;
                if (bench::StoredPreview(files[i], bytes)) {
                    QBuffer buffer(&bytes);
                    QImageReader reader(&buffer, "jpg");
                    reader.setScaledSize(cell);
                    image = reader.read();
                }
                std::lock_guard<std::mutex> g(lock);
                done.push_back(image);
            }
        });
    size_t shown = 0;
    while (shown < files.size()) {
        std::deque<QImage> batch;
        {
            std::lock_guard<std::mutex> g(lock);
            batch.swap(done);
        }
        for (QImage& image : batch) {
            list.addItem(new QListWidgetItem(QIcon(QPixmap::fromImage(image)), QString::number(++shown)));
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    for (std::thread& t : pool) t.join();
    list.repaint();
    return double(clock.nsecsElapsed()) / 1e6;
}

struct BenchApp : bench::DataSetApp
{
    void run() override
    {
        CMainWnd* main = GetMainWindow();
        CPrjType* type = bench::GreetingCards();
        if (!main || !type) {
            std::printf("no main window or no greeting cards\n");
            return;
        }
        // The bench's templates: copies of one template of the data set, in a folder of its own.
        fs::path folder;
        std::vector<std::string> files;
        if (!bench::CopyBirthdayTemplate(type, g_count, folder, files)) {
            std::printf("no source template\n");
            return;
        }
        std::ofstream(folder / "familie.fgk", std::ios::binary) << bench::FamilyFile("\\blanko1\\bench", g_count);

        CCategory* category = type->GetBlankoCategories().GetHead();
        category->AddAlbum("Bench Einzeln", FALSE);
        category->AddAlbum("Bench Familie", FALSE);
        CTplAlbum* singles = category->FindAlbum("Bench Einzeln");
        CTplAlbum* families = category->FindAlbum("Bench Familie");
        for (int i = 0; i < g_count; ++i)
            singles->AddFamily(("\\blanko1\\bench\\tpl" + std::to_string(i)).c_str(), TRUE);
        CXmlTplFamily* big = families->AddFamily("\\blanko1\\bench\\familie", FALSE);
        big->Load(FALSE);

        main->ShowWindow(SW_SHOWNORMAL);
        main->SetWindowPos(nullptr, 0, 0, 1280, 1000, SWP_NOZORDER);
        main->SetCurrentPrjType(type);
        main->SetCurrentCategory(category);
        CXMLUIManager::GetInstance()->SetMode(2);
        main->SwitchMode();
        auto* tplGroup = dynamic_cast<CSelTplGroupWnd*>(main->GetGroup(2));
        CSelectTplView* tpl = tplGroup->GetTplView();
        CThumbnailCache::Shared().Clear();
        Figures a1 = timeLoad(tpl, [&] { tplGroup->ShowAlbum(singles, false); });
        Figures a2 = timeLoad(tpl, [&] { tplGroup->ShowAlbum(singles, false); });
        std::printf("mode 2, %d single templates: %zu thumbnails, whole load %.0f ms, first 12 %.0f ms, largest timer "
                    "gap %.1f ms\n",
                    g_count, tpl->GetPreviews().size(), a1.total, a1.first12, a1.gap);
        std::printf("mode 2 again (cache): %.0f ms (%.2f of the first), first 12 %.0f ms, largest gap %.1f ms\n",
                    a2.total, a2.total / a1.total, a2.first12, a2.gap);

        // The family group is built with its first showing; the family then loads as mode 3 loads it.
        main->SetCurrentFamily(nullptr);
        CXMLUIManager::GetInstance()->SetMode(3);
        main->SwitchMode();
        main->SetCurrentFamily(big);
        auto* famGroup = dynamic_cast<CSelFamilyGroupWnd*>(main->GetGroup(3));
        CSelectFamilyView* fam = famGroup->GetFamilyView();
        Figures f1 = timeLoad(fam, [&] { main->SwitchMode(); });
        Figures f2 = timeLoad(fam, [&] {
            fam->StopLoading();
            fam->LoadFamilies(big, false);
        });
        std::printf(
            "mode 3, a family of %d: %zu thumbnails, whole load %.0f ms, first 12 %.0f ms, largest timer gap %.1f ms\n",
            g_count, fam->GetPreviews().size(), f1.total, f1.first12, f1.gap);
        std::printf("mode 3 again (cache): %.0f ms (%.2f of the first), first 12 %.0f ms, largest gap %.1f ms\n",
                    f2.total, f2.total / f1.total, f2.first12, f2.gap);

        const CSize cell = tpl->GetCellSize();
        const double q = baseline(files, QSize(cell.cx, cell.cy));
        std::printf("QImageReader on %u threads into a QListWidget: %.0f ms; ratio mode 2 %.2f, mode 3 %.2f\n",
                    std::clamp(std::max(1u, std::thread::hardware_concurrency()) - 1, 2u, 8u), q, a1.total / q,
                    f1.total / q);
        fs::remove_all(folder);
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1) g_count = std::max(12, std::atoi(argv[1]));
    return bench::RunDataSetApp<BenchApp>("orvik-wizard-bench", argv);
}
