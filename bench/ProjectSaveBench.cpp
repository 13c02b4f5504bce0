// Saving a one-page project of 4,000 and of 40,000 rectangles as a template file: the time of each
// save (the best of three) and what one object costs, which stays the same when saving is linear.
#include "drawing/DrawRect.h"
#include "project/Category.h"
#include "project/XmlPage.h"
#include "project/XmlProject.h"

#include <QGuiApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

double SaveMs(CCategory& category, int n, const std::string& path)
{
    CXmlProject project(nullptr, &category);
    for (int i = 0; i < n; ++i) {
        const int x = (i * 7) % 650, y = (i * 13) % 450;
        project.GetPage(0)->AddObject(new CDrawRect(CRect(x, y, x + 40, y + 30)));
    }
    double best = 1e300;
    for (int run = 0; run < 3; ++run) {
        const auto t0 = std::chrono::steady_clock::now();
        if (!project.SaveAs(path.c_str(), FALSE, FALSE)) return -1;
        best = std::min(best, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    return best;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    char folder[] = "/tmp/orvik-bench-save-XXXXXX";
    if (!mkdtemp(folder)) return 1;
    const std::string path = std::string(folder) + "/viele.tpl";
    CCategory category;
    category.SetSize(CSize(700, 500));
    category.SetPreviewExt("jpg");
    std::printf("%-16s %12s %14s\n", "objects", "save ms", "us per object");
    for (int n : {4000, 40000}) {
        const double ms = SaveMs(category, n, path);
        if (ms < 0) {
            std::printf("%-16d %12s\n", n, "failed");
            return 1;
        }
        std::printf("%-16d %12.1f %14.2f\n", n, ms, 1000 * ms / n);
    }
    std::remove(path.c_str());
    rmdir(folder);
    return 0;
}
