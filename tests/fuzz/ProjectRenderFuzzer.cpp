// A project opened as the Open command reads it (first byte odd: the whole archive; even: its
// "index.xml" inside an archive the target writes), every page drawn as the export draws it, as
// the preview captures it and as printing renders its page image, then saved with its preview
// and read back. The same page must give the same picture bytes each time it is captured.
#include "FuzzSupport.h"
#include "ProjectSample.h"

#include "core/PicturePluginManager.h"
#include "platform/base/MessageBox.h"
#include "platform/gdi/DC.h"
#include "platform/user/WinUser.h"
#include "plugins/common/PictureInfo.h"
#include "print/PaperFormat.h"
#include "print/PrintInfo.h"
#include "print/PrintManager.h"
#include "print/PrnPageMemDC.h"
#include "project/TplPreviewer.h"

#include <cstring>
#include <memory>

namespace {

namespace fs = std::filesystem;

fs::path g_root;
std::unique_ptr<CDataManager> g_manager;
std::unique_ptr<CPicturePluginManager> g_plugins;
std::unique_ptr<CPrintManager> g_printer;

constexpr int kMaxPages = 4;

bool SameBytes(const CPictureInfo* a, const CPictureInfo* b)
{
    if (!a || !b) return a == b;
    return a->GetSize() == b->GetSize() && std::memcmp(a->GetData(), b->GetData(), a->GetSize()) == 0;
}

// The export's route: the page scaled onto a white 24-bit section.
void DrawAsExport(CXmlProject& project, int page)
{
    const CSize size = project.GetPageSize();
    if (size.cx <= 0 || size.cy <= 0) return;
    const int w = std::max(1, int(size.cx / 4)), h = std::max(1, int(size.cy / 4));
    if (w > 2000 || h > 2000) return;
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = w;
    bmi.bmiHeader.biHeight = h;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 24;
    HDC screen = ::GetDC(nullptr);
    HDC mem = ::CreateCompatibleDC(screen);
    void* bits = nullptr;
    HBITMAP section = ::CreateDIBSection(screen, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
    ::ReleaseDC(nullptr, screen);
    if (section && bits) {
        HGDIOBJ old = ::SelectObject(mem, section);
        project.DrawPageScaled(CSize(w, h), CDC::FromHandle(mem), page);
        ::SelectObject(mem, old);
    }
    if (section) ::DeleteObject(section);
    ::DeleteDC(mem);
}

// The preview's route: rendered and captured twice, the same bytes both times.
void CaptureAsPreview(CXmlProject& project, int page)
{
    CTplPreviewer previewer(&project);
    HDC screen = ::GetDC(nullptr);
    previewer.CreateBitmap(CDC::FromHandle(screen));
    ::ReleaseDC(nullptr, screen);
    previewer.RenderPage(page, RGB(255, 255, 255), false);
    std::unique_ptr<CPictureInfo> first(previewer.GetPicture()), second(previewer.GetPicture());
    FUZZ_CHECK(SameBytes(first.get(), second.get()));
}

// Printing's route: the page image with its raster pieces cut out, twice, the same pieces.
void RenderForPrint(CXmlProject& project, int page)
{
    CPaperFormat format;
    format.Parse("Karten;A;A-1;A4;Hoch;1;1;0;0;0;0;10;5;0;0;Rechteck;Nein;File;A4;Eine;");
    PrintInfo info{};
    info.pPageType = &format;
    info.pProject = &project;
    info.nFirstPosition = info.nLastPosition = info.nSides = info.nCopies = 1;
    std::unique_ptr<CPrnPageMemDC> first(g_printer->CreatePageDC(&project, page + 1, &info, nullptr));
    std::unique_ptr<CPrnPageMemDC> second(g_printer->CreatePageDC(&project, page + 1, &info, nullptr));
    FUZZ_CHECK(!first == !second);
    if (!first || !first->m_pPictures) return;
    FUZZ_CHECK(second->m_pPictures && first->m_pPictures->GetCount() == second->m_pPictures->GetCount());
    for (POSITION a = first->m_pPictures->GetHeadPosition(), b = second->m_pPictures->GetHeadPosition(); a && b;)
        FUZZ_CHECK(SameBytes(first->m_pPictures->GetNext(a), second->m_pPictures->GetNext(b)));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const char* base = fs::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
    std::string tmpl = std::string(base) + "/orvik-fuzz-render-XXXXXX";
    FUZZ_CHECK(mkdtemp(tmpl.data()));
    g_root = tmpl;
    std::atexit([] {
        g_printer.reset();
        g_plugins.reset();
        g_manager.reset();
        std::error_code ec;
        fs::remove_all(g_root, ec);
    });
    album_sample::UseRoot(g_root);
    project_sample::WriteType(g_root);
    g_manager = project_sample::StartManager();
    // The preview is stored as the category's picture type through the program's plug-ins.
    g_plugins = std::make_unique<CPicturePluginManager>();
    g_plugins->LoadPlugins();
    FUZZ_CHECK(g_plugins->GetCount() > 0);
    g_pPicturePluginManager = g_plugins.get();
    g_printer = std::make_unique<CPrintManager>();
    SetMessageBoxHandler([](const MessageBoxRequest& r) { return DefaultMessageBoxAnswer(r.type); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    CXmlProject project;
    if (!project_sample::LoadFuzzedProject(g_root, data, size, project)) return 0;
    const fs::path out = g_root / "out.prj";
    bool quiet = true;
    const int pages = std::min(project.GetPageCount(), kMaxPages);
    for (int i = 0; i < pages; ++i) {
        DrawAsExport(project, i);
        CaptureAsPreview(project, i);
        RenderForPrint(project, i);
    }
    const int read = project.GetPageCount();
    FUZZ_CHECK(project.SaveAs(out.c_str(), TRUE, TRUE));
    CXmlProject again;
    FUZZ_CHECK(again.Load(out.c_str(), FALSE, &quiet));
    FUZZ_CHECK(again.GetPageCount() == read);
    return 0;
}
