// The template manager's thumbnail list showing a family of 500 templates with stored previews,
// made here from one template of the default data set, beside QImageReader decoding the same
// previews to the thumbnail size into a QListWidget in icon mode on one thread; then "Update
// previews" over a family of 100 of them.
//   bench_tplmanager [count]    (run from the Release tree's bin folder; it needs Data/)
#include "DataSetBench.h"

#include "platform/user/View.h"
#include "platform/user/WinUser.h"
#include "project/Category.h"
#include "project/PrjType.h"
#include "project/TplAlbum.h"
#include "project/XmlTplFamily.h"
#include "res/resource.h"
#include "templates/manager/TplManagerDocument.h"
#include "templates/manager/TplManagerListView.h"
#include "templates/manager/TplManagerWnd.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QImageReader>
#include <QListWidget>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

int g_count = 500;
constexpr int kUpdated = 100;

void pump()
{
    MSG m;
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&m);
        DispatchMessage(&m);
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// QImageReader on this thread, each preview fitted into the thumbnail on magenta, shown as icons
// of a list widget.
double baseline(const std::vector<std::string>& files, QSize thumb)
{
    QListWidget list;
    list.setViewMode(QListWidget::IconMode);
    list.setIconSize(thumb);
    list.resize(1000, 800);
    list.show();
    QElapsedTimer clock;
    clock.start();
    for (size_t i = 0; i < files.size(); ++i) {
        QImage image;
        QByteArray bytes;
        if (bench::StoredPreview(files[i], bytes)) {
            QBuffer buffer(&bytes);
            QImageReader reader(&buffer, "jpg");
            const QSize fitted = reader.size().scaled(thumb, Qt::KeepAspectRatio);
            reader.setScaledSize(fitted);
            const QImage picture = reader.read();
            image = QImage(thumb, QImage::Format_RGB32);
            image.fill(QColor(255, 0, 255));
            QPainter(&image).drawImage((thumb.width() - fitted.width()) / 2, (thumb.height() - fitted.height()) / 2,
                                       picture);
        }
        list.addItem(new QListWidgetItem(QIcon(QPixmap::fromImage(image)), QString::number(i)));
    }
    list.repaint();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return double(clock.nsecsElapsed()) / 1e6;
}

struct BenchApp : bench::DataSetApp
{
    void run() override
    {
        CPrjType* type = bench::GreetingCards();
        fs::path folder;
        std::vector<std::string> files;
        if (!type || !bench::CopyBirthdayTemplate(type, g_count, folder, files)) {
            std::printf("no greeting cards or no source template\n");
            return;
        }
        std::ofstream(folder / "familie.fgk", std::ios::binary) << bench::FamilyFile("\\blanko1\\bench", g_count);
        std::ofstream(folder / "hundert.fgk", std::ios::binary) << bench::FamilyFile("\\blanko1\\bench", kUpdated);
        CCategory* category = type->GetBlankoCategories().GetHead();
        category->AddAlbum("Bench Familie", FALSE);
        CTplAlbum* album = category->FindAlbum("Bench Familie");
        CXmlTplFamily* big = album->AddFamily("\\blanko1\\bench\\familie", FALSE);
        CXmlTplFamily* hundred = album->AddFamily("\\blanko1\\bench\\hundert", FALSE);

        // The manager as its page hosts it: document and frame, here in a window of their own.
        LPCTSTR cls = AfxRegisterWndClass(CS_DBLCLKS, nullptr, (HBRUSH)(COLOR_WINDOW + 1), nullptr);
        CWnd owner;
        owner.CreateEx(0, cls, "Bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 1020, 720, nullptr, nullptr);
        auto* document = new CTplManagerDocument;
        auto* frame = new CTplManagerWnd;
        CCreateContext ctx;
        ctx.m_pCurrentDoc = document;
        if (!frame->CreateEx(WS_EX_CONTROLPARENT, cls, nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 1000, 700,
                             owner.GetSafeHwnd(), nullptr, &ctx)) {
            std::printf("no manager frame\n");
            return;
        }
        pump();
        CTplManagerListView* list = frame->GetListView();
        const CSize thumb = list->GetThumbSize();

        // The best of three runs each, taken in turns, as the machine may be busy.
        QElapsedTimer clock;
        double shown = 1e12, q = 1e12;
        for (int run = 0; run < 3; ++run) {
            clock.restart();
            list->ShowContents(big);
            list->UpdateWindow();
            pump();
            shown = std::min(shown, double(clock.nsecsElapsed()) / 1e6);
            q = std::min(q, baseline(files, QSize(thumb.cx, thumb.cy)));
        }
        std::printf("a family of %d: %d thumbnails of %ld x %ld shown in %.0f ms; QImageReader on one thread into a "
                    "QListWidget %.0f ms; ratio %.2f\n",
                    g_count, list->GetListCtrl().GetItemCount(), long(thumb.cx), long(thumb.cy), shown, q, shown / q);

        list->ShowContents(hundred);
        pump();
        clock.restart();
        list->SendMessage(WM_COMMAND, MAKEWPARAM(ID_TM_UPDATE_PREVIEWS, 0), 0);
        pump();
        const double updated = double(clock.nsecsElapsed()) / 1e6;
        std::printf("Update previews over %d templates: %.0f ms (%.1f ms a template)\n", kUpdated, updated,
                    updated / kUpdated);
        owner.DestroyWindow();
        pump();
        fs::remove_all(folder);
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1) g_count = std::max(kUpdated, std::atoi(argv[1]));
    return bench::RunDataSetApp<BenchApp>("orvik-tplmanager-bench", argv);
}
