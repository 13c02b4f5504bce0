// The 10-up business-card sheet (2 x 5 cards of 85 x 54 mm on A4: a photo area, two texts and a
// bar) printed to PDF at 300 dpi as whole processes: this program printing it through the print
// manager and the "PDF" printer, beside glabels-3-batch printing the same sheet from a glabels
// document the bench writes. Medians of the runs, peak memory, and both PDFs kept for a look.
// Fails when ours takes more than half of glabels' time.
//   bench_print [runs]         the comparison
//   bench_print --print FILE   one print (what the comparison times)
#include "BenchProcess.h"
#include "CardSheet.h"

#include "platform/gdi/DC.h"
#include "platform/print/Winspool.h"
#include "print/PaperFormat.h"
#include "print/PrintManager.h"
#include "project/Category.h"
#include "project/XmlPage.h"
#include "project/XmlProject.h"

#include <QApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

int PrintOnce(const char* file)
{
    int argc = 1;
    char name[] = "bench_print";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    CCategory card;
    card.SetSize(CSize(850, 540));
    CXmlProject project(nullptr, &card);
    bench::AddCardObjects(project.GetPage(0));

    CPaperFormat format;
    format.Parse(bench::kCardSheet);
    CPrintManager manager;
    manager.SetProject(&project);
    SpoolerSetPdfTarget(file);
    std::vector<BYTE> dm(size_t(DocumentProperties(nullptr, nullptr, const_cast<LPSTR>("PDF"), nullptr, nullptr, 0)));
    DocumentProperties(nullptr, nullptr, const_cast<LPSTR>("PDF"), reinterpret_cast<DEVMODE*>(dm.data()), nullptr,
                       DM_OUT_BUFFER);
    PrintInfo info{};
    info.pDC = new CDC;
    if (!info.pDC->CreateDC("WINSPOOL", "PDF", nullptr, dm.data())) return 1;
    info.pPageType = &format;
    info.pProject = &project;
    info.nFirstPosition = 1;
    info.nLastPosition = 10;
    info.nSides = 1;
    info.nCopies = 1;
    info.fScaleX = info.fScaleY = 1;
    const bool ok = manager.Print(&info);
    delete info.pPageDC;
    delete info.pDC;
    return ok ? 0 : 1;
}

// The same card as a glabels document (after glabels-3.0.dtd), with the photo area as a picture;
// every object carries its (identity) affine matrix, without which glabels draws nothing.
void WriteGlabels(const fs::path& dir)
{
    QImage photo(295, 402, QImage::Format_RGB32); // 25 x 34 mm at 300 dpi
    QPainter p(&photo);
    QLinearGradient g(0, 0, photo.width(), 0);
    g.setColorAt(0, QColor(30, 90, 200));
    g.setColorAt(1, QColor(250, 200, 60));
    p.fillRect(photo.rect(), g);
    p.end();
    photo.save(QString::fromStdString((dir / "photo.png").string()));
    std::ofstream(dir / "karte.glabels")
        << "<?xml version=\"1.0\"?>\n"
           "<Glabels-document xmlns=\"http://glabels.org/xmlns/3.0/\">\n"
           "  <Template brand=\"Avery\" part=\"C32011-10\" size=\"A4\" description=\"Business Cards\">\n"
           "    <Meta category=\"card\"/>\n"
           "    <Label-rectangle id=\"0\" width=\"85mm\" height=\"54mm\" round=\"0mm\" x_waste=\"0mm\" "
           "y_waste=\"0mm\">\n"
           "      <Markup-margin size=\"3.2mm\"/>\n"
           "      <Layout nx=\"2\" ny=\"5\" x0=\"15mm\" y0=\"13.5mm\" dx=\"95mm\" dy=\"54mm\"/>\n"
           "    </Label-rectangle>\n"
           "  </Template>\n"
           "  <Objects id=\"0\" rotate=\"False\">\n"
           "    <Object-image x=\"55mm\" y=\"10mm\" w=\"25mm\" h=\"34mm\" a0=\"1\" a1=\"0\" a2=\"0\" a3=\"1\" a4=\"0\" "
           "a5=\"0\" src=\""
        << (dir / "photo.png").string()
        << "\"/>\n"
           "    <Object-box x=\"0mm\" y=\"0mm\" w=\"85mm\" h=\"6mm\" line_width=\"0pt\" line_color=\"0x143c8cff\" "
           "fill_color=\"0x143c8cff\" a0=\"1\" a1=\"0\" a2=\"0\" a3=\"1\" a4=\"0\" "
           "a5=\"0\"/>\n"
           "    <Object-text x=\"5mm\" y=\"15mm\" w=\"47mm\" h=\"11mm\" justify=\"Left\" valign=\"Top\" a0=\"1\" "
           "a1=\"0\" a2=\"0\" "
           "a3=\"1\" a4=\"0\" a5=\"0\">\n"
           "      <Span font_family=\"Liberation Sans\" font_size=\"17\" font_weight=\"Regular\" font_italic=\"False\" "
           "color=\"0x000000ff\" line_spacing=\"1\">Anna Muster</Span>\n"
           "    </Object-text>\n"
           "    <Object-text x=\"5mm\" y=\"38mm\" w=\"47mm\" h=\"10mm\" justify=\"Left\" valign=\"Top\" a0=\"1\" "
           "a1=\"0\" a2=\"0\" "
           "a3=\"1\" a4=\"0\" a5=\"0\">\n"
           "      <Span font_family=\"Liberation Sans\" font_size=\"8.5\" font_weight=\"Regular\" "
           "font_italic=\"False\" color=\"0x000000ff\" line_spacing=\"1\">Musterstraße 1, 12345 Musterstadt</Span>\n"
           "    </Object-text>\n"
           "  </Objects>\n"
           "</Glabels-document>\n";
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 2 && std::strcmp(argv[1], "--print") == 0) return PrintOnce(argv[2]);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const fs::path dir = fs::temp_directory_path() / "orvik-print-bench";
    fs::create_directories(dir);
    {
        int qargc = 1;
        char name[] = "bench_print";
        char* qargv[] = {name, nullptr};
        QApplication app(qargc, qargv);
        WriteGlabels(dir);
    }
    const std::string self = fs::canonical("/proc/self/exe").string();
    const std::string ours = (dir / "orvik.pdf").string(), theirs = (dir / "glabels.pdf").string();
    const bench::Sample a =
        bench::Median("env QT_QPA_PLATFORM=offscreen '" + self + "' --print '" + ours + "' >/dev/null 2>&1", runs);
    const bench::Sample b = bench::Median(
        "glabels-3-batch -o '" + theirs + "' '" + (dir / "karte.glabels").string() + "' >/dev/null 2>&1", runs);
    std::printf("10-up card sheet to PDF at 300 dpi, whole process, median of %d\n", runs);
    std::printf("  orvik            %8.1f ms  peak %6ld KiB  %s\n", a.ms, a.peakKiB, ours.c_str());
    std::printf("  glabels-3-batch  %8.1f ms  peak %6ld KiB  %s\n", b.ms, b.peakKiB, theirs.c_str());
    std::printf("  ratio            %8.2f (target <= 0.5)\n", a.ms / b.ms);
    return a.ms <= 0.5 * b.ms ? 0 : 1;
}
