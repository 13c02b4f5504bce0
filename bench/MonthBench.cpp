// A month calendar (6 x 7 days, month and week-day headers, borders, moon icons) printed through
// PrintTable at 600 dpi and drawn with DrawContent at 100 %, each beside QPainter drawing the same
// texts, lines and icons into an image of the same size. Prints the times and ratios; fails when
// either takes more than twice as long as QPainter.
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiSurface.h"
#include "platform/mfc/OleDateTime.h"
#include "tables/DrawMonth.h"
#include "tables/calendar/MonthInfo.h"
#include "tables/model/TableCellObject.h"
#include "tables/model/TableModel.h"

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

const int kRounds = 5;

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

template <class F> double Best(F f)
{
    double best = 1e9;
    for (int i = 0; i < kRounds; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        f();
        best = std::min(best, Seconds(std::chrono::steady_clock::now() - t0));
    }
    return best;
}

struct Surface
{
    Surface(int w, int h, int dpi) : pixels(size_t(w) * h, 0xFFFFFFFFu), width(w), height(h)
    {
        GdiSurfaceDesc d;
        d.pixels = pixels.data();
        d.width = w;
        d.height = h;
        d.stride = 4 * w;
        d.technology = dpi > 96 ? DT_RASPRINTER : DT_RASDISPLAY;
        d.dpiX = d.dpiY = dpi;
        dc.Attach(CreateSurfaceDC(d));
    }
    ~Surface() { ::DeleteDC(dc.Detach()); }
    std::vector<uint32_t> pixels;
    int width, height;
    CDC dc;
};

// The same picture with QPainter: per cell its text in the cell's font, four border lines and, on
// moon days, an icon.
void PaintWithQt(QImage& image, const CDrawMonth& month, double scale, const QImage& icon)
{
    QPainter p(&image);
    p.fillRect(image.rect(), Qt::white);
    const CTableModel* m = month.GetTableModel();
    p.setPen(QPen(Qt::gray, 1));
    LOGFONT current{};
    double y = 0;
    for (int r = 0; r < m->GetRowCount(); ++r) {
        int h = 0;
        m->GetRowHeight(r, &h);
        double x = 0;
        for (int c = 0; c < m->GetColumnCount(); ++c) {
            int w = 0;
            m->GetColumnWidth(c, &w);
            const QRectF cell(x, y, w * scale, h * scale);
            const CTableCellObject* tc = m->GetCell(r, c);
            // Each cell's own face at its own size, as the cell draws it.
            const LOGFONT& lf = *tc->GetLogFont();
            if (std::memcmp(&lf, &current, sizeof lf)) {
                current = lf;
                QFont font(QString::fromUtf8(lf.lfFaceName));
                font.setPixelSize(std::max(1, int(std::abs(lf.lfHeight) * scale + 0.5)));
                font.setWeight(QFont::Weight(std::clamp<int>(lf.lfWeight ? int(lf.lfWeight) : 400, 1, 1000)));
                font.setItalic(lf.lfItalic != 0);
                p.setFont(font);
            }
            p.drawText(cell, Qt::AlignCenter, QString::fromUtf8(tc->GetText().GetString()));
            for (int i = 0; i < int(2 * scale + 0.5); ++i) p.drawRect(cell.adjusted(i, i, -i, -i));
            if (tc->GetIcon())
                p.drawImage(QRectF(cell.right() - cell.width() / 4, cell.bottom() - cell.height() / 4, cell.width() / 4,
                                   cell.height() / 4),
                            icon);
            x += w * scale;
        }
        y += h * scale;
    }
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const CRect pos(0, 0, 1400, 1000);
    auto month = std::make_unique<CDrawMonth>(pos, 1, 1);
    month->LoadResources();
    auto* info = new CMonthInfo;
    info->SetDate(COleDateTime(2027, 5, 1, 0, 0, 0)); // six weeks from Monday
    month->SetMonthInfo(info);
    month->SetHeaderMonth(2);
    month->SetHeaderWeekDays(2);
    month->SetMoonPhasesDisplay(getenv("NOMOON") ? 0 : 5);
    month->SetBorderLayout(7);
    month->SetBorderPen(LOGPEN{PS_SOLID, {2, 0}, RGB(120, 120, 120)});
    month->BuildTable();
    std::printf("grid %d x %d\n", month->GetTableModel()->GetRowCount(), month->GetTableModel()->GetColumnCount());
    QImage icon(32, 32, QImage::Format_ARGB32);
    icon.fill(QColor(250, 236, 170));

    int failures = 0;
    struct Case
    {
        const char* name;
        int dpi;
        bool print;
    } cases[] = {{"PrintTable at 600 dpi", 600, true}, {"DrawContent at 100 %", 254, false}};
    // ORVIK_BENCH_REPEAT=n repeats the drawing n times more (for a profiler).
    const int repeat = getenv("ORVIK_BENCH_REPEAT") ? atoi(getenv("ORVIK_BENCH_REPEAT")) : 0;
    for (const Case& c : cases) {
        if (repeat > 0 && c.print) continue;
        const double scale = c.dpi / 254.0;
        const int w = int(pos.Width() * scale + 0.5), h = int(pos.Height() * scale + 0.5);
        Surface s(w, h, c.print ? c.dpi : 96);
        const CRect device(0, 0, w, h);
        const double ours = Best([&] {
            if (c.print)
                month->PrintTable(&s.dc, &device, 0, 0, 1.0f, 1.0f, CRect(), 0);
            else
                month->DrawContent(&s.dc, pos, 0);
        });
        for (int i = 0; i < repeat; ++i) month->DrawContent(&s.dc, pos, 0);
        QImage image(w, h, QImage::Format_RGB32);
        const double qt = Best([&] { PaintWithQt(image, *month, scale, icon); });
        const double ratio = ours / qt;
        std::printf("%-24s %8.2f ms   QPainter %8.2f ms   ratio %.2f\n", c.name, ours * 1e3, qt * 1e3, ratio);
        if (ratio > 2.0) ++failures;
    }
    return failures ? 1 : 0;
}
