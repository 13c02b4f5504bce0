// The spooler over Qt PrintSupport (CUPS queues) and Qt's PDF output.
#include "platform/print/Winspool.h"

#include "platform/base/LastError.h"
#include "platform/base/MessageBox.h"
#include "platform/gdi/GdiSurface.h"
#include "platform/user/WindowInternal.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <unistd.h>
#include <vector>

#define ERROR_INVALID_LEVEL 124L
#define ERROR_INVALID_PRINTER_NAME 1801L

namespace {

// The built-in printer's name, and the one it takes when a queue is called "PDF" already (a
// queue name holds no blank, so that one is always free).
constexpr char kPdfName[] = "PDF";
constexpr char kPdfOtherName[] = "PDF (Datei)";
constexpr WORD kDriverExtra = 256; // the full queue name, zero-terminated

// One paper of a printer. The id is what a DEVMODE and DC_PAPERS carry; 0 means not yet assigned,
// so no finished list contains it.
struct Paper
{
    std::string name;
    WORD id = 0;
    QPageSize size;
};

// A snapshot of one queue, or of the built-in PDF printer. defaultPaper is an index into papers
// and is only meaningful when papers is not empty.
struct Printer
{
    std::string name;
    std::string driver;
    std::string location;
    bool pdf = false;
    bool isDefault = false;
    std::vector<Paper> papers;
    int defaultPaper = 0;
    std::vector<int> resolutions;
    int defaultResolution = 300;
    bool grayscale = true; // the queue can print in grey
};

// Load rebuilds this list as a whole, so a Printer or Paper pointer taken from it is good only
// until the next reload. Whatever must last longer keeps the printer's name instead.
std::vector<Printer> g_printers;
bool g_loaded = false;
// Upper bound in bytes for the pixel buffer EndPage draws into, 32 MiB unless changed.
size_t g_bandLimit = size_t(32) << 20;
std::string g_pdfTarget;

// Identifiers unique within one list: Qt's Windows number where free, else from 256 on.
void AssignIds(std::vector<Paper>& papers)
{
    // Indexed by identifier, with a place for each value a WORD can hold.
    std::vector<bool> used(65536, false);
    for (Paper& p : papers) {
        // Qt gives 0 for a size without a Windows number. If two papers both report 9, the first
        // keeps 9 and the second stays at 0 here, then gets 256 from the loop below.
        const int w = p.size.windowsId();
        if (w > 0 && w < 256 && !used[size_t(w)]) {
            p.id = WORD(w);
            used[size_t(w)] = true;
        }
    }
    int next = 256;
    for (Paper& p : papers)
        if (!p.id) {
            while (used[size_t(next)]) ++next;
            p.id = WORD(next);
            used[size_t(next++)] = true;
        }
}

// Takes the queues already found because its own name depends on them: a queue called "pdf" makes
// this printer "PDF (Datei)".
Printer PdfPrinter(const std::vector<Printer>& queues)
{
    Printer p;
    // Printer names are unique, without regard to case.
    const bool taken = std::any_of(queues.begin(), queues.end(), [](const Printer& q) {
        return QString::fromStdString(q.name).compare(QLatin1String(kPdfName), Qt::CaseInsensitive) == 0;
    });
    p.name = taken ? kPdfOtherName : kPdfName;
    p.driver = "Orvik PDF";
    p.pdf = true;
    for (QPageSize::PageSizeId id :
         {QPageSize::A4, QPageSize::A3, QPageSize::A5, QPageSize::A6, QPageSize::B5, QPageSize::Letter,
          QPageSize::Legal, QPageSize::Executive, QPageSize::Tabloid, QPageSize::EnvelopeDL, QPageSize::EnvelopeC5}) {
        QPageSize s(id);
        p.papers.push_back({s.key().toStdString(), 0, s});
    }
    AssignIds(p.papers);
    p.resolutions = {300, 600, 1200};
    p.defaultResolution = 300;
    return p;
}

// Without force a loaded list is kept; with force the system is asked again. The PDF printer is
// appended last, so its name can be checked against each queue and the list is never empty, even
// on a system without queues.
void Load(bool force)
{
    if (g_loaded && !force) return;
    g_printers.clear();
    const QString def = QPrinterInfo::defaultPrinterName();
    for (const QPrinterInfo& info : QPrinterInfo::availablePrinters()) {
        Printer p;
        p.name = info.printerName().toStdString();
        p.driver = info.makeAndModel().toStdString();
        p.location = info.location().toStdString();
        p.isDefault = info.printerName() == def;
        p.grayscale = info.supportedColorModes().contains(QPrinter::GrayScale);
        const QPageSize defSize = info.defaultPageSize();
        for (const QPageSize& s : info.supportedPageSizes()) {
            // Sizes can be equal in dimensions and still be separate entries, so the key must
            // match too. The index is taken before the push, which makes it that of the entry
            // about to be added.
            if (s.isEquivalentTo(defSize) && s.key() == defSize.key()) p.defaultPaper = int(p.papers.size());
            p.papers.push_back({s.key().toStdString(), 0, s});
        }
        AssignIds(p.papers);
        // Qt tells a queue's resolutions only through a printer object, so one is made just to be
        // asked.
        QPrinter probe(info, QPrinter::HighResolution);
        for (int r : probe.supportedResolutions())
            if (r >= 72 && r <= 2400) p.resolutions.push_back(r);
        // Keeps the default at 72 or more, since ResolutionOf falls back to it without another
        // check and the pixel sizes are computed from it.
        p.defaultResolution = probe.resolution() >= 72 ? probe.resolution() : 300;
        g_printers.push_back(std::move(p));
    }
    g_printers.push_back(PdfPrinter(g_printers));
    g_loaded = true;
}

// Loads the list on first use and compares names exactly, case included. The pointer leads into
// g_printers and must not be kept across a reload.
Printer* Find(const char* name)
{
    if (!name) return nullptr;
    Load(false);
    for (Printer& p : g_printers)
        if (p.name == name) return &p;
    return nullptr;
}

// Cuts to size - 1 characters and fills the rest with zeros, so the field is always terminated:
// "Letter" into 4 bytes becomes "Let". The size must be at least 1, or size - 1 wraps around.
void Copy(char* dst, size_t size, const std::string& s)
{
    const size_t n = std::min(size - 1, s.size());
    std::memcpy(dst, s.data(), n);
    std::memset(dst + n, 0, size - n);
}

// dm must point to sizeof(DEVMODE) + kDriverExtra bytes, because the full queue name is written
// directly behind the structure. dmDeviceName may hold only a shortened one.
void FillDefaults(const Printer& p, DEVMODE* dm)
{
    std::memset(dm, 0, sizeof(DEVMODE) + kDriverExtra);
    Copy(dm->dmDeviceName, CCHDEVICENAME, p.name);
    dm->dmSpecVersion = 0x0401;
    dm->dmSize = sizeof(DEVMODE);
    dm->dmDriverExtra = kDriverExtra;
    dm->dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES | DM_PRINTQUALITY | DM_YRESOLUTION | DM_COLOR | DM_DUPLEX |
                   DM_COLLATE | DM_FORMNAME;
    dm->dmOrientation = DMORIENT_PORTRAIT;
    if (!p.papers.empty()) {
        const Paper& paper = p.papers[size_t(p.defaultPaper)];
        dm->dmPaperSize = short(paper.id);
        Copy(dm->dmFormName, CCHFORMNAME, paper.name);
    }
    dm->dmScale = 100;
    dm->dmCopies = 1;
    dm->dmPrintQuality = short(p.defaultResolution);
    dm->dmYResolution = short(p.defaultResolution);
    dm->dmColor = DMCOLOR_COLOR;
    dm->dmDuplex = DMDUP_SIMPLEX;
    Copy(reinterpret_cast<char*>(dm) + sizeof(DEVMODE), kDriverExtra, p.name);
}

// An identifier the printer does not know falls back to its default paper; null comes back only
// when the printer has no papers. The pointer leads into p.papers, which PromptProperties relies
// on when it compares addresses.
const Paper* PaperOf(const Printer& p, const DEVMODE* dm)
{
    if (p.papers.empty()) return nullptr;
    if (dm && (dm->dmFields & DM_PAPERSIZE))
        for (const Paper& paper : p.papers)
            if (paper.id == WORD(dm->dmPaperSize)) return &paper;
    return &p.papers[size_t(p.defaultPaper)];
}

// The vertical resolution wins over the print quality. Negative qualities, which Windows uses for
// draft to high, do not count as dpi and lead to the default. A request for 450 is kept for a
// queue, but the PDF printer, which takes only its listed values, turns it into 300.
int ResolutionOf(const Printer& p, const DEVMODE* dm)
{
    int r = 0;
    if (dm && (dm->dmFields & DM_YRESOLUTION) && dm->dmYResolution > 0) r = dm->dmYResolution;
    if (!r && dm && (dm->dmFields & DM_PRINTQUALITY) && dm->dmPrintQuality > 0) r = dm->dmPrintQuality;
    if (r < 72 || r > 2400) return p.defaultResolution;
    if (p.pdf && std::find(p.resolutions.begin(), p.resolutions.end(), r) == p.resolutions.end())
        return p.defaultResolution;
    return r;
}

// ---- printer DCs and documents ----

struct PdfFile
{
    // The printer is declared before the painter so that destruction runs the other way round: a
    // painter has to go before the device it paints on.
    std::unique_ptr<QPrinter> printer;
    std::unique_ptr<QPainter> painter;
    std::string target, temp;
    int pages = 0;
    bool failed = false;
};

// What the spooler knows about one printer DC, copied out of the Printer so that a reload of the
// list does not disturb it. Sizes and offsets are in device pixels: physW and physH are the whole
// sheet, horz and vert the printable part, offX and offY where that part begins. failed sticks
// from the first error until the next StartDoc.
struct PrinterDC
{
    std::string printer;
    bool pdf = false;
    QPageSize size;
    bool landscape = false;
    bool gray = false;
    int dpi = 300;
    int physW = 0, physH = 0, offX = 0, offY = 0, horz = 0, vert = 0;
    ABORTPROC abort = nullptr;
    bool inDoc = false, inPage = false, failed = false;
    std::string docName;
    // CUPS: one job per document.
    std::unique_ptr<QPrinter> qprinter;
    std::unique_ptr<QPainter> painter;
    int pages = 0;
    // PDF outside a job: its own file.
    std::unique_ptr<PdfFile> ownFile;
};

// A function-local static, so the map exists whenever it is first asked for, whatever the order of
// static initialisation.
std::map<HDC, std::unique_ptr<PrinterDC>>& Dcs()
{
    static std::map<HDC, std::unique_ptr<PrinterDC>> m;
    return m;
}

// A job gathers the PDF documents printed between SpoolerBeginJob and SpoolerEndJob in one file,
// g_jobFile. One failed document sets g_jobFailed, and then the whole file is dropped. Queue
// documents take no part in this and stay one print job each.
bool g_inJob = false;
bool g_jobFailed = false;
std::unique_ptr<PdfFile> g_jobFile;

// The way each document function gets at its state. A handle that is not a printer DC gives null,
// and so does one deleted in the meantime, whose entry is removed here.
PrinterDC* DcOf(HDC hdc)
{
    auto it = Dcs().find(hdc);
    if (it == Dcs().end()) return nullptr;
    if (GetObjectType(hdc) == 0) { // the DC went: so does its document
        GdiDeleteRecording(GdiStopRecording(hdc));
        Dcs().erase(it);
        return nullptr;
    }
    return it->second.get();
}

// Erasing returns the next iterator, so the loop steps forward itself only when the entry stays.
void DropDeadDcs()
{
    for (auto it = Dcs().begin(); it != Dcs().end();)
        if (GetObjectType(it->first) == 0)
            it = Dcs().erase(it);
        else
            ++it;
}

// Answers requests for a DC by device name. It settles paper, orientation, colour and resolution
// from the DEVMODE, or from the printer's defaults without one, and later changes to that DEVMODE
// have no effect on the DC.
HDC CreatePrinterDC(LPCSTR, LPCSTR device, LPCSTR, const void* devMode, BOOL)
{
    Printer* p = Find(device);
    if (!p) {
        SetLastError(ERROR_INVALID_PRINTER_NAME);
        return nullptr;
    }
    const auto* dm = static_cast<const DEVMODE*>(devMode);
    const Paper* paper = PaperOf(*p, dm);
    if (!paper) return nullptr;
    auto pdc = std::make_unique<PrinterDC>();
    pdc->printer = p->name;
    pdc->pdf = p->pdf;
    pdc->size = paper->size;
    pdc->landscape = dm && (dm->dmFields & DM_ORIENTATION) && dm->dmOrientation == DMORIENT_LANDSCAPE;
    // Grey needs both the request and a queue able to do it; otherwise the page is printed in
    // colour.
    pdc->gray = p->grayscale && dm && (dm->dmFields & DM_COLOR) && dm->dmColor == DMCOLOR_MONOCHROME;
    pdc->dpi = ResolutionOf(*p, dm);
    // Stays at zero for the PDF printer, whose printable area is therefore the whole sheet.
    QMarginsF margins;
    if (!p->pdf) {
        QPrinter probe(QPrinterInfo::printerInfo(QString::fromStdString(p->name)), QPrinter::HighResolution);
        probe.setPageSize(paper->size);
        QPageLayout layout = probe.pageLayout();
        layout.setUnits(QPageLayout::Point);
        margins = layout.minimumMargins();
    }
    double ml = margins.left(), mt = margins.top(), mr = margins.right(), mb = margins.bottom();
    if (pdc->landscape) {
        // Turning the sheet moves each margin one side on. Portrait margins of left 10, top 20,
        // right 30 and bottom 40 become left 20, top 30, right 40 and bottom 10; l and t are saved
        // because they would be overwritten.
        const double l = ml, t = mt;
        ml = t, mt = mr, mr = mb, mb = l;
    }
    auto px = [&](double points) { return int(std::lround(points * pdc->dpi / 72.0)); };
    // The paper itself from its definition (ISO sizes in millimetres), margins in points.
    const QSizeF mm = paper->size.size(QPageSize::Millimeter);
    const double wmm = pdc->landscape ? mm.height() : mm.width(), hmm = pdc->landscape ? mm.width() : mm.height();
    // At 300 dpi, A4 with 210 by 297 mm becomes 2480 by 3508 pixels. Margins of 12 points are 50
    // pixels each, which leaves a printable area of 2380 by 3408.
    pdc->physW = int(std::lround(wmm * pdc->dpi / 25.4));
    pdc->physH = int(std::lround(hmm * pdc->dpi / 25.4));
    pdc->offX = px(ml);
    pdc->offY = px(mt);
    // At least one pixel remains even if the margins eat up the sheet; EndPage divides by horz.
    pdc->horz = std::max(1, pdc->physW - pdc->offX - px(mr));
    pdc->vert = std::max(1, pdc->physH - pdc->offY - px(mb));
    // Describes the printable area only. No pixel buffer is given here: what is drawn on a page is
    // recorded, and EndPage supplies the pixels band by band.
    GdiSurfaceDesc desc;
    desc.width = pdc->horz;
    desc.height = pdc->vert;
    desc.technology = DT_RASPRINTER;
    desc.dpiX = desc.dpiY = pdc->dpi;
    desc.horzRes = pdc->horz;
    desc.vertRes = pdc->vert;
    desc.physicalWidth = pdc->physW;
    desc.physicalHeight = pdc->physH;
    desc.physicalOffsetX = pdc->offX;
    desc.physicalOffsetY = pdc->offY;
    desc.bitsPixel = 24;
    HDC hdc = CreateSurfaceDC(desc);
    if (!hdc) return nullptr;
    // Entries of deleted DCs are cleared whenever a new one is made, so the map does not keep
    // growing. If the system hands out an old handle value again, the assignment below replaces
    // its entry.
    DropDeadDcs();
    Dcs()[hdc] = std::move(pdc);
    return hdc;
}

// Runs during static initialisation and registers the handler before main starts; the comma
// expression only exists to give the constant a value.
const bool g_handlerInstalled = (GdiSetCreateDCHandler(&CreatePrinterDC), true);

void SetUpPrinter(QPrinter& q, const PrinterDC& pdc)
{
    // Full page and zero margins put the painter's origin at the corner of the sheet, so EndPage
    // must add offX and offY itself. With the resolution set to the DC's dpi, one painter unit is
    // one device pixel.
    q.setFullPage(true);
    q.setResolution(pdc.dpi);
    q.setPageSize(pdc.size);
    q.setPageOrientation(pdc.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    q.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    q.setDuplex(QPrinter::DuplexNone);
    q.setCopyCount(1);
    q.setColorMode(pdc.gray ? QPrinter::GrayScale : QPrinter::Color);
    // docName has to be set before this is called; StartDoc stores it before it opens a file.
    q.setDocName(QString::fromStdString(pdc.docName.empty() ? std::string("Doc") : pdc.docName));
}

// The save dialog of the "PDF" printer's file: a name chosen without ".pdf" gets it, as
// print-to-file dialogs do, before the dialog asks whether to replace a file of that name.
class PdfFileDialog : public QFileDialog
{
public:
    PdfFileDialog() : QFileDialog(nullptr, QString::fromUtf8("PDF-Datei speichern"))
    {
        // Qt's own dialog is needed: accept below looks up its name field, which a native dialog
        // does not have.
        setOption(QFileDialog::DontUseNativeDialog, true);
        setIconProvider(NameOnlyFileIcons());
        setAcceptMode(QFileDialog::AcceptSave);
        setFileMode(QFileDialog::AnyFile);
        setNameFilter(QString::fromUtf8("PDF-Dateien (*.pdf)"));
    }
    void accept() override
    {
        const QStringList files = selectedFiles();
        // A folder is left alone, since accepting one means entering it. "Brief" becomes
        // "Brief.pdf" in the field before the base class reads it, so the question about replacing
        // concerns the final name.
        if (files.size() == 1 && !files[0].isEmpty() && !QFileInfo(files[0]).isDir() &&
            !files[0].endsWith(".pdf", Qt::CaseInsensitive))
            if (auto* name = findChild<QLineEdit*>("fileNameEdit")) name->setText(files[0] + ".pdf");
        QFileDialog::accept();
    }
};

// Prepares a file but writes nothing yet; painting begins with the first page. A target set
// beforehand skips the dialog. False means no target was chosen, as after a cancel, and the caller
// must drop the PdfFile.
bool OpenPdf(PdfFile& f, const PrinterDC& pdc)
{
    std::string target = g_pdfTarget;
    if (target.empty()) {
        PdfFileDialog dialog;
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            target = dialog.selectedFiles().first().toStdString();
    }
    if (target.empty()) return false;
    f.target = target;
    // "/tmp/a.pdf" is written as "/tmp/a.pdf.part". Being in the same folder, it can simply be
    // renamed, and an existing target stays whole until then.
    f.temp = target + ".part";
    f.printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    f.printer->setOutputFormat(QPrinter::PdfFormat);
    f.printer->setOutputFileName(QString::fromStdString(f.temp));
    SetUpPrinter(*f.printer, pdc);
    return true;
}

// Closes the file; renames it over the target when everything went well.
bool ClosePdf(PdfFile& f, bool ok)
{
    bool written = true;
    // Ending the painter is what finishes the PDF, so its result counts and the rename has to come
    // afterwards.
    if (f.painter) written = f.painter->end();
    f.painter.reset();
    f.printer.reset();
    // A document without pages counts as not written. In every other case than a successful
    // rename, the partial file is removed and the target keeps its old content.
    if (ok && written && f.pages > 0 && !f.failed && std::rename(f.temp.c_str(), f.target.c_str()) == 0) return true;
    std::remove(f.temp.c_str());
    return false;
}

// The painter a page goes to, opened at the document's first page; the next page is started.
QPainter* PagePainter(PrinterDC& pdc)
{
    QPrinter* q = nullptr;
    std::unique_ptr<QPainter>* painter = nullptr;
    int* pages = nullptr;
    if (pdc.pdf) {
        // Inside a job all PDF documents share one painter and one page count, so a second
        // document continues behind the pages of the first.
        PdfFile* f = g_inJob ? g_jobFile.get() : pdc.ownFile.get();
        if (!f) return nullptr;
        q = f->printer.get();
        painter = &f->painter;
        pages = &f->pages;
    } else {
        // The queue is not opened until a page is finished, so a document without pages sends
        // nothing to it.
        if (!pdc.qprinter) {
            pdc.qprinter = std::make_unique<QPrinter>(QPrinterInfo::printerInfo(QString::fromStdString(pdc.printer)),
                                                      QPrinter::HighResolution);
            SetUpPrinter(*pdc.qprinter, pdc);
        }
        q = pdc.qprinter.get();
        painter = &pdc.painter;
        pages = &pdc.pages;
    }
    if (!*painter) {
        *painter = std::make_unique<QPainter>();
        // Beginning to paint already opens the first page, which is why newPage is called only in
        // the other branch. On failure the painter is dropped, so no half-opened one is found by
        // the next call.
        if (!(*painter)->begin(q)) {
            painter->reset();
            return nullptr;
        }
    } else {
        // Set before newPage so that it applies to the page about to start. Documents of one job
        // may differ in paper and orientation.
        q->setPageSize(pdc.size);
        q->setPageOrientation(pdc.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
        if (!q->newPage()) return nullptr;
    }
    ++*pages;
    (*painter)->setRenderHint(QPainter::LosslessImageRendering, true);
    (*painter)->setRenderHint(QPainter::SmoothPixmapTransform, false);
    return painter->get();
}

// Expects 32-bit pixels. The mask leaves out the top byte, which Format_RGB32 does not use for
// colour, so 0xFFFFFFFF and 0x00FFFFFF both count as white.
bool IsBlank(const QImage& band)
{
    for (int y = 0; y < band.height(); ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(band.constScanLine(y));
        for (int x = 0; x < band.width(); ++x)
            if ((row[x] & 0xFFFFFFu) != 0xFFFFFFu) return false;
    }
    return true;
}

// Carries the printer's DC into the playback, because the abort procedure expects that handle and
// not the one of the band.
struct AbortContext
{
    HDC hdc;
    ABORTPROC proc;
};

// Called while a recording is played; false stops it. proc must not be null, and EndPage passes
// this function only when an abort procedure is set.
bool KeepGoing(void* context)
{
    auto* a = static_cast<AbortContext*>(context);
    return a->proc(a->hdc, 0) != FALSE;
}

// "Eigenschaften": the queue's papers, orientation, resolutions and colour modes as Qt knows
// them, written into dm on OK.
int PromptProperties(const Printer& p, DEVMODE* dm, HWND owner)
{
    // Without a widget application no dialog can be shown. That counts as a cancel, so
    // DocumentProperties leaves the caller's buffer alone.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return IDCANCEL;
    QWidget* parent = nullptr;
    if (WindowWidget* w = WidgetOf(GetAncestor(owner, GA_ROOT))) parent = w;
    QDialog dlg(parent);
    dlg.setObjectName("printerProperties");
    dlg.setWindowTitle(QString::fromUtf8("Eigenschaften von %1").arg(QString::fromStdString(p.name)));
    auto* form = new QFormLayout;
    auto* paper = new QComboBox;
    paper->setObjectName("paper");
    const Paper* chosen = PaperOf(p, dm);
    for (const Paper& pp : p.papers) {
        paper->addItem(pp.size.name(), int(pp.id));
        // Addresses can be compared because PaperOf returns an element of this same list.
        if (&pp == chosen) paper->setCurrentIndex(paper->count() - 1);
    }
    auto* orientation = new QComboBox;
    orientation->setObjectName("orientation");
    orientation->addItem(QString::fromUtf8("Hochformat"), DMORIENT_PORTRAIT);
    orientation->addItem(QString::fromUtf8("Querformat"), DMORIENT_LANDSCAPE);
    orientation->setCurrentIndex(dm->dmOrientation == DMORIENT_LANDSCAPE ? 1 : 0);
    auto* resolution = new QComboBox;
    resolution->setObjectName("resolution");
    const int current = ResolutionOf(p, dm);
    std::vector<int> resolutions = p.resolutions;
    // A queue may run at a resolution it does not list. Adding the current one keeps the dialog
    // from silently changing it on OK.
    if (std::find(resolutions.begin(), resolutions.end(), current) == resolutions.end()) resolutions.push_back(current);
    std::sort(resolutions.begin(), resolutions.end());
    for (int r : resolutions) {
        resolution->addItem(QString::fromUtf8("%1 dpi").arg(r), r);
        if (r == current) resolution->setCurrentIndex(resolution->count() - 1);
    }
    auto* color = new QComboBox;
    color->setObjectName("color");
    color->addItem(QString::fromUtf8("Farbe"), DMCOLOR_COLOR);
    if (p.grayscale) color->addItem(QString::fromUtf8("Graustufen"), DMCOLOR_MONOCHROME);
    // Entry 1 exists only for a printer that can do grey, hence the test here too.
    color->setCurrentIndex(p.grayscale && dm->dmColor == DMCOLOR_MONOCHROME ? 1 : 0);
    form->addRow(QString::fromUtf8("Drucker:"), new QLabel(QString::fromStdString(p.name)));
    form->addRow(QString::fromUtf8("Papier:"), paper);
    form->addRow(QString::fromUtf8("Ausrichtung:"), orientation);
    form->addRow(QString::fromUtf8("Auflösung:"), resolution);
    form->addRow(QString::fromUtf8("Farbe:"), color);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(QString::fromUtf8("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QString::fromUtf8("Abbrechen"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
    form->addRow(buttons);
    dlg.setLayout(form);
    if (dlg.exec() != QDialog::Accepted) return IDCANCEL;
    // With an empty paper list this is 0, which matches no paper, and the paper fields stay as
    // they were.
    const WORD id = WORD(paper->currentData().toInt());
    for (const Paper& pp : p.papers)
        if (pp.id == id) {
            dm->dmPaperSize = short(id);
            Copy(dm->dmFormName, CCHFORMNAME, pp.name);
        }
    dm->dmOrientation = short(orientation->currentData().toInt());
    dm->dmPrintQuality = dm->dmYResolution = short(resolution->currentData().toInt());
    dm->dmColor = short(color->currentData().toInt());
    // A paper picked from the list replaces a custom length and width, so their flags are cleared.
    dm->dmFields = (dm->dmFields | DM_ORIENTATION | DM_PAPERSIZE | DM_PRINTQUALITY | DM_YRESOLUTION | DM_COLOR) &
                   ~DWORD(DM_PAPERLENGTH | DM_PAPERWIDTH);
    return IDOK;
}

} // namespace

// Called twice as a rule: first without a buffer to learn the size through needed, then with one.
// The buffer holds the array of PRINTER_INFO_2 first and behind it, for each printer, its DEVMODE
// and strings; the pointers lead into that same buffer, so it must not be moved.
BOOL EnumPrinters(DWORD flags, LPSTR, DWORD level, LPBYTE buf, DWORD cbBuf, LPDWORD needed, LPDWORD returned)
{
    if (needed) *needed = 0;
    if (returned) *returned = 0;
    if (level != 2) {
        SetLastError(ERROR_INVALID_LEVEL);
        return FALSE;
    }
    // Asks the system anew each time, which invalidates pointers Find has returned before.
    Load(true);
    std::vector<const Printer*> list;
    if (flags & PRINTER_ENUM_DEFAULT) {
        // The PDF printer is never the default, so without a default queue this list stays empty.
        for (const Printer& p : g_printers)
            if (p.isDefault) list.push_back(&p);
    } else {
        for (const Printer& p : g_printers) list.push_back(&p);
    }
    const size_t dmSize = sizeof(DEVMODE) + kDriverExtra;
    size_t total = list.size() * sizeof(PRINTER_INFO_2);
    for (const Printer* p : list) {
        // The same rounding to 8 as in the filling loop below, since a DEVMODE is written there:
        // an offset of 21 becomes 24. The spare 8 bytes at the end of each printer's sum cover
        // "RAW" with its zero.
        total = (total + 7) & ~size_t(7);
        total += dmSize;
        total += 3 * (p->name.size() + 1) + p->driver.size() + 1 + p->location.size() + 1 + 8;
    }
    if (needed) *needed = DWORD(total);
    if (!buf || cbBuf < total) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    std::memset(buf, 0, total);
    auto* infos = reinterpret_cast<PRINTER_INFO_2*>(buf);
    size_t at = list.size() * sizeof(PRINTER_INFO_2);
    // Appends a string with its zero at the running offset and returns where it went. The size
    // check above has already made room for it.
    auto text = [&](const std::string& s) {
        char* dst = reinterpret_cast<char*>(buf + at);
        std::memcpy(dst, s.c_str(), s.size() + 1);
        at += s.size() + 1;
        return dst;
    };
    for (size_t i = 0; i < list.size(); ++i) {
        const Printer& p = *list[i];
        at = (at + 7) & ~size_t(7);
        auto* dm = reinterpret_cast<DEVMODE*>(buf + at);
        FillDefaults(p, dm);
        at += dmSize;
        PRINTER_INFO_2& info = infos[i];
        info.pDevMode = dm;
        info.pPrinterName = text(p.name);
        info.pPortName = text(p.name);
        info.pShareName = text(p.name);
        info.pDriverName = text(p.driver);
        info.pLocation = text(p.location);
        info.pDatatype = text("RAW");
        info.Attributes = PRINTER_ATTRIBUTE_LOCAL | (p.isDefault ? PRINTER_ATTRIBUTE_DEFAULT : 0);
    }
    if (returned) *returned = DWORD(list.size());
    return TRUE;
}

BOOL OpenPrinter(LPSTR printerName, HANDLE* phPrinter, void*)
{
    if (!phPrinter) return FALSE;
    *phPrinter = nullptr;
    Printer* p = Find(printerName);
    if (!p) {
        SetLastError(ERROR_INVALID_PRINTER_NAME);
        return FALSE;
    }
    *phPrinter = new std::string(p->name);
    return TRUE;
}

BOOL ClosePrinter(HANDLE hPrinter)
{
    // The handle is the string OpenPrinter allocated, so each one may be closed once only.
    if (!hPrinter) return FALSE;
    delete static_cast<std::string*>(hPrinter);
    return TRUE;
}

// Mode 0 asks for the buffer size. Otherwise the result is built from the printer's defaults, then
// the caller's settings, then the dialog, each overriding the one before, and copied out at the
// very end.
LONG DocumentProperties(HWND hWnd, HANDLE hPrinter, LPSTR deviceName, DEVMODE* out, const DEVMODE* in, DWORD mode)
{
    const Printer* p = hPrinter ? Find(static_cast<std::string*>(hPrinter)->c_str()) : Find(deviceName);
    if (!p) return -1;
    if (mode == 0) return LONG(sizeof(DEVMODE) + kDriverExtra);
    if (!(mode & DM_OUT_BUFFER) || !out) return IDOK;
    // Working on a copy lets in and out be the same buffer and leaves out untouched when the
    // dialog is cancelled.
    std::vector<BYTE> work(sizeof(DEVMODE) + kDriverExtra);
    auto* dm = reinterpret_cast<DEVMODE*>(work.data());
    FillDefaults(*p, dm);
    // Only fields flagged in dmFields are taken over, and only with values the printer can serve.
    // An unknown paper or a copy count of 0 leaves the default standing, and grey is ignored for a
    // queue without it.
    if ((mode & DM_IN_BUFFER) && in && in->dmSize >= sizeof(DEVMODE) - 8) {
        if (in->dmFields & DM_ORIENTATION)
            dm->dmOrientation = in->dmOrientation == DMORIENT_LANDSCAPE ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
        if (in->dmFields & DM_PAPERSIZE)
            for (const Paper& paper : p->papers)
                if (paper.id == WORD(in->dmPaperSize)) {
                    dm->dmPaperSize = in->dmPaperSize;
                    Copy(dm->dmFormName, CCHFORMNAME, paper.name);
                }
        if ((in->dmFields & DM_COPIES) && in->dmCopies > 0) dm->dmCopies = in->dmCopies;
        // Already reduced to something usable: 450 for the PDF printer arrives here as 300. Both
        // axes get the same value.
        const int r = ResolutionOf(*p, in);
        if ((in->dmFields & (DM_PRINTQUALITY | DM_YRESOLUTION)) && r > 0)
            dm->dmPrintQuality = dm->dmYResolution = short(r);
        if (in->dmFields & DM_COLLATE) dm->dmCollate = in->dmCollate;
        if ((in->dmFields & DM_COLOR) && p->grayscale && in->dmColor == DMCOLOR_MONOCHROME)
            dm->dmColor = DMCOLOR_MONOCHROME;
    }
    if ((mode & DM_IN_PROMPT) && PromptProperties(*p, dm, hWnd) != IDOK) return IDCANCEL;
    // Writes the driver part as well, so out must be as large as mode 0 reports.
    std::memcpy(out, work.data(), work.size());
    return IDOK;
}

// With a null output only the count is returned, from which the caller sizes its array. Papers,
// sizes and names come in the same order, so one index fits all three lists.
int DeviceCapabilities(LPCSTR device, LPCSTR, WORD capability, LPSTR output, const DEVMODE*)
{
    const Printer* p = Find(device);
    if (!p) return -1;
    const int n = int(p->papers.size());
    switch (capability) {
    case DC_PAPERS:
        if (output)
            for (int i = 0; i < n; ++i) reinterpret_cast<WORD*>(output)[i] = p->papers[size_t(i)].id;
        return n;
    case DC_PAPERSIZE:
        if (output)
            for (int i = 0; i < n; ++i) {
                const QSizeF mm = p->papers[size_t(i)].size.size(QPageSize::Millimeter);
                // In tenths of a millimetre: A4 gives 2100 by 2970.
                reinterpret_cast<POINT*>(output)[i] = {LONG(std::lround(mm.width() * 10)),
                                                       LONG(std::lround(mm.height() * 10))};
            }
        return n;
    case DC_PAPERNAMES:
        if (output)
            for (int i = 0; i < n; ++i) {
                // A slot holds 64 characters; a name of 64 has no terminating zero.
                char* slot = output + 64 * i;
                const std::string& name = p->papers[size_t(i)].name;
                std::memset(slot, 0, 64);
                std::memcpy(slot, name.data(), std::min<size_t>(64, name.size()));
            }
        return n;
    case DC_ENUMRESOLUTIONS:
        if (output)
            for (size_t i = 0; i < p->resolutions.size(); ++i) {
                // Two values per resolution, horizontal and vertical, so the array needs twice the
                // returned count. The PDF printer yields 300, 300, 600, 600, 1200, 1200.
                reinterpret_cast<LONG*>(output)[2 * i] = p->resolutions[i];
                reinterpret_cast<LONG*>(output)[2 * i + 1] = p->resolutions[i];
            }
        return int(p->resolutions.size());
    default: return -1;
    }
}

// Answers one question only, the default printer under "windows" and "device", in the form
// "name,winspool,name". Other keys, or a system without a default queue, return the caller's
// default text.
DWORD GetProfileString(LPCSTR appName, LPCSTR keyName, LPCSTR defaultText, LPSTR out, DWORD size)
{
    if (!out || size == 0) return 0;
    std::string value = defaultText ? defaultText : "";
    if (appName && keyName && strcasecmp(appName, "windows") == 0 && strcasecmp(keyName, "device") == 0) {
        Load(true);
        for (const Printer& p : g_printers)
            if (p.isDefault) value = p.name + ",winspool," + p.name;
    }
    // Cut to leave room for the zero, which the returned length does not count.
    const size_t n = std::min<size_t>(size - 1, value.size());
    std::memcpy(out, value.data(), n);
    out[n] = 0;
    return DWORD(n);
}

BOOL GetVersionEx(LPOSVERSIONINFO info)
{
    // The answer is constant and does not depend on the system the program runs on.
    if (!info) return FALSE;
    info->dwMajorVersion = 5;
    info->dwMinorVersion = 1;
    info->dwBuildNumber = 2600;
    info->dwPlatformId = VER_PLATFORM_WIN32_NT;
    std::memset(info->szCSDVersion, 0, sizeof info->szCSDVersion);
    return TRUE;
}

// Opens a document on a printer DC and returns a positive number, or SP_ERROR if one is already
// open. For the PDF printer the target is settled now, so a cancelled dialog fails here and not at
// the first page; a queue is contacted only by EndPage.
int StartDoc(HDC hdc, const DOCINFO* info)
{
    PrinterDC* pdc = DcOf(hdc);
    if (!pdc || pdc->inDoc) return SP_ERROR;
    pdc->docName = info && info->lpszDocName ? info->lpszDocName : "Doc";
    pdc->failed = false;
    pdc->pages = 0;
    if (pdc->pdf) {
        if (g_inJob) {
            // Only the first document of a job asks for a file; later ones find it open and add
            // their pages.
            if (!g_jobFile) {
                g_jobFile = std::make_unique<PdfFile>();
                if (!OpenPdf(*g_jobFile, *pdc)) {
                    g_jobFile.reset();
                    // Remembered so that SpoolerEndJob reports the failure even though there is no
                    // file to close.
                    g_jobFailed = true;
                    return SP_ERROR;
                }
            }
        } else {
            pdc->ownFile = std::make_unique<PdfFile>();
            if (!OpenPdf(*pdc->ownFile, *pdc)) {
                pdc->ownFile.reset();
                return SP_ERROR;
            }
        }
    }
    pdc->inDoc = true;
    static int jobId = 0;
    return ++jobId;
}

// From here on, drawing calls on the DC are recorded and not rendered. EndPage replays them, as
// often as there are bands.
int StartPage(HDC hdc)
{
    PrinterDC* pdc = DcOf(hdc);
    if (!pdc || !pdc->inDoc || pdc->inPage) return SP_ERROR;
    if (!GdiStartRecording(hdc)) return SP_ERROR;
    pdc->inPage = true;
    return 1;
}

// Turns the recorded page into pixels strip by strip, so that memory stays within the band limit
// however high the resolution is, and paints each strip onto the sheet.
int EndPage(HDC hdc)
{
    PrinterDC* pdc = DcOf(hdc);
    if (!pdc || !pdc->inPage) return SP_ERROR;
    // Cleared before anything can fail, so EndDoc does not try to finish the same page again.
    pdc->inPage = false;
    // Owns the recording from here, which frees it on each of the returns below.
    std::unique_ptr<GdiRecording, void (*)(GdiRecording*)> rec(GdiStopRecording(hdc), GdiDeleteRecording);
    QPainter* painter = PagePainter(*pdc);
    if (!painter) {
        pdc->failed = true;
        return SP_ERROR;
    }
    // A4 at 600 dpi without margins is 4961 pixels wide, or 19844 bytes a row. 32 MiB hold 1690
    // such rows, so the 7016 rows take four full bands and one of 256. The minimum of one row
    // keeps the loop moving under a tiny limit.
    const int rowsPerBand = int(std::max<size_t>(1, g_bandLimit / (size_t(pdc->horz) * 4)));
    QImage band(pdc->horz, std::min(rowsPerBand, pdc->vert), QImage::Format_RGB32);
    if (band.isNull()) {
        pdc->failed = true;
        return SP_ERROR;
    }
    GdiSurfaceDesc desc;
    desc.technology = DT_RASPRINTER;
    desc.dpiX = desc.dpiY = pdc->dpi;
    desc.horzRes = pdc->horz;
    desc.vertRes = pdc->vert;
    desc.physicalWidth = pdc->physW;
    desc.physicalHeight = pdc->physH;
    desc.physicalOffsetX = pdc->offX;
    desc.physicalOffsetY = pdc->offY;
    desc.bitsPixel = 24;
    HDC bandDC = nullptr;
    AbortContext abort{hdc, pdc->abort};
    for (int y0 = 0; y0 < pdc->vert; y0 += rowsPerBand) {
        // Asked before each band as well as during playback, so a page of simple content can be
        // stopped too.
        if (pdc->abort && !pdc->abort(hdc, 0)) {
            pdc->failed = true;
            break;
        }
        const int rows = std::min(rowsPerBand, pdc->vert - y0);
        // The buffer is reused, so the previous band has to be wiped to paper white.
        band.fill(0xFFFFFFFFu);
        // Fetched for each band, because Qt may move the pixels when another image still shares
        // them.
        desc.pixels = band.bits();
        desc.width = pdc->horz;
        desc.height = rows;
        desc.stride = int(band.bytesPerLine());
        // Tells the surface which page row its first row stands for, so the same recording yields
        // the next strip each time.
        desc.bandOrigin = {0, y0};
        if (!bandDC)
            bandDC = CreateSurfaceDC(desc);
        else
            GdiSetSurface(bandDC, desc);
        if (!bandDC || !GdiPlayRecording(rec.get(), bandDC, pdc->abort ? &KeepGoing : nullptr, &abort)) {
            pdc->failed = true;
            break;
        }
        // The last band is usually shorter than the buffer, and only its valid rows may be
        // painted.
        const QImage slice = rows == band.height() ? band : band.copy(0, 0, pdc->horz, rows);
        // White strips are skipped to keep the output small. The page itself already exists, so an
        // empty page still comes out as a blank sheet.
        if (!IsBlank(slice)) painter->drawImage(QPointF(pdc->offX, pdc->offY + y0), slice);
    }
    if (bandDC) DeleteDC(bandDC);
    return pdc->failed ? SP_ERROR : 1;
}

int EndDoc(HDC hdc)
{
    PrinterDC* pdc = DcOf(hdc);
    if (!pdc || !pdc->inDoc) return SP_ERROR;
    // A page left open is finished first; if that fails it shows in failed, which is read only
    // afterwards.
    if (pdc->inPage) EndPage(hdc);
    pdc->inDoc = false;
    bool ok = !pdc->failed;
    if (pdc->pdf) {
        if (g_inJob) {
            // The shared file stays open for the job's next document, and only the failure is
            // noted.
            if (!ok) g_jobFailed = true;
        } else if (pdc->ownFile) {
            ok = ClosePdf(*pdc->ownFile, ok);
            pdc->ownFile.reset();
        }
    } else {
        // end is called first in the expression so that it runs even when an earlier error has
        // already cleared ok.
        if (pdc->painter) ok = pdc->painter->end() && ok;
        if (pdc->qprinter && pdc->qprinter->printerState() == QPrinter::Error) ok = false;
        pdc->painter.reset();
        pdc->qprinter.reset();
    }
    return ok ? 1 : SP_ERROR;
}

// Throws away the open page and the document. Within a job the pages cannot be taken out of the
// shared file again, so the whole job is marked as failed.
int AbortDoc(HDC hdc)
{
    PrinterDC* pdc = DcOf(hdc);
    if (!pdc) return SP_ERROR;
    if (pdc->inPage) GdiDeleteRecording(GdiStopRecording(hdc));
    pdc->inPage = pdc->inDoc = false;
    if (pdc->pdf) {
        if (g_inJob)
            g_jobFailed = true;
        else if (pdc->ownFile) {
            ClosePdf(*pdc->ownFile, false);
            pdc->ownFile.reset();
        }
    } else {
        // Aborted while the painter still exists, before either is released; the painter then goes
        // first.
        if (pdc->qprinter) pdc->qprinter->abort();
        pdc->painter.reset();
        pdc->qprinter.reset();
    }
    return 1;
}

int SetAbortProc(HDC hdc, ABORTPROC proc)
{
    PrinterDC* pdc = DcOf(hdc);
    if (!pdc) return SP_ERROR;
    // Null removes the procedure, and EndPage then runs without asking.
    pdc->abort = proc;
    return 1;
}

void SpoolerBeginJob()
{
    // A file left from a job that was never ended is discarded, not completed.
    if (g_jobFile) ClosePdf(*g_jobFile, false);
    g_jobFile.reset();
    g_inJob = true;
    g_jobFailed = false;
}

// Keeps the job's file only if the caller agrees and no document failed. Without a PDF document
// there is no file, and the result is just that condition.
BOOL SpoolerEndJob(BOOL ok)
{
    const bool want = ok && !g_jobFailed;
    BOOL result = want;
    if (g_jobFile) result = ClosePdf(*g_jobFile, want);
    g_jobFile.reset();
    g_inJob = false;
    g_jobFailed = false;
    return result;
}

// Applies to each PDF opened from now on, until it is changed; an empty path brings the save
// dialog back.
void SpoolerSetPdfTarget(const std::string& path) { g_pdfTarget = path; }

// Zero restores the 32 MiB. A change takes effect with the next EndPage.
void SpoolerSetBandLimit(size_t bytes) { g_bandLimit = bytes ? bytes : size_t(32) << 20; }

// Only marks the list as stale; the next lookup reloads it.
void SpoolerRefresh() { g_loaded = false; }
