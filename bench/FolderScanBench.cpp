// The folder list's scan of 100,000 files in 1,000 folders (ten folders of a hundred folders of
// a hundred files each) beside `find <root> -printf ''` on the same warm tree; then the table
// built from that tree, with its time and the growth of the resident set. The best of rounds that
// take turns; fails when the scan takes more than three times as long as find.
#include "pictures/FileFilterList.h"
#include "specials/folderlist/DrawFolderList.h"
#include "specials/folderlist/ExtensionFilter.h"
#include "specials/folderlist/FolderObject.h"
#include "specials/folderlist/FolderObjectPropertyPage.h"

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

long MaxRssKb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

template <class F> double Best(int n, F f)
{
    double best = 1e9;
    for (int i = 0; i < n; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        f();
        best = std::min(best, Seconds(std::chrono::steady_clock::now() - t0));
    }
    return best;
}

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    const fs::path root = fs::temp_directory_path() / ("bench_folders_" + std::to_string(getpid()));
    for (int a = 0; a < 10; ++a)
        for (int b = 0; b < 100; ++b) {
            const fs::path dir = root / ("Gruppe " + std::to_string(a)) / ("Ordner " + std::to_string(b));
            fs::create_directories(dir);
            for (int f = 0; f < 100; ++f) std::ofstream(dir / ("Datei " + std::to_string(f) + ".txt"));
        }
    const std::string find = "find '" + root.string() + "' -printf ''";
    CFolderObject tree;
    // The two take turns, so that a busy moment of a shared machine falls on both alike.
    double tFind = 1e9, tScan = 1e9;
    for (int round = 0; round < 5; ++round) {
        tFind = std::min(tFind, Best(1, [&] {
                             if (std::system(find.c_str()) != 0) std::fprintf(stderr, "find failed\n");
                         }));
        tScan =
            std::min(tScan, Best(1, [&] {
                         CExtensionFilter all("*.*");
                         CFileFilterList filters;
                         filters.AddTail(&all);
                         CFolderObjectPropertyPage::ScanFolder(&tree, CString(root.string().c_str()), 255, 2, &filters);
                     }));
    }
    int entries = 0;
    tree.CountEntries(entries);
    std::printf("entries %d\nfind   %.3f s\nscan   %.3f s (%.2f x find)\n", entries, tFind, tScan, tScan / tFind);
    std::fflush(stdout);
    const long rss0 = MaxRssKb();
    CDrawFolderList list(CRect(0, 0, 2000, 2800), 1, 1);
    list.LoadResources();
    list.SetRootFolder(tree.Clone());
    const auto t0 = std::chrono::steady_clock::now();
    list.BuildTable();
    const double tBuild = Seconds(std::chrono::steady_clock::now() - t0);
    const long rss1 = MaxRssKb();
    std::printf("table  %.3f s, +%ld MiB resident\n", tBuild, (rss1 - rss0) / 1024);
    fs::remove_all(root);
    return tScan <= 3 * tFind ? 0 : 1;
}
