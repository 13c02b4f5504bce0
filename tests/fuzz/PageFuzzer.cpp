// A project page's element: whatever page a document holds reads into a page, which draws itself
// fitted and scaled and writes itself; that written page reads back to the same text.
#include "FuzzSupport.h"

#include "core/XmlHelpers.h"
#include "platform/base/MessageBox.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiSurface.h"
#include "project/Category.h"
#include "project/XmlPage.h"
#include "project/XmlProject.h"

#include <QGuiApplication>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// At least one byte is allocated, because a movable block of size zero has no memory to lock. The
// block is freed as soon as the document is built.
XmlDocumentRef Parse(const void* data, size_t size)
{
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, size ? size : 1);
    if (size) std::memcpy(GlobalLock(h), data, size), GlobalUnlock(h);
    XmlDocumentRef doc(XmlLoadFromMemory(h, DWORD(size)));
    GlobalFree(h);
    return doc;
}

// The first "page" below the root, read into the page; false without one.
bool Read(CXmlPage& page, const void* data, size_t size)
{
    XmlDocumentRef doc = Parse(data, size);
    if (!doc) return false;
    XmlElementRef root(XmlGetRoot(doc));
    XmlElementRef element = XmlFindChild(root, "page");
    if (!element) return false;
    page.ReadXml(element);
    return true;
}

// The page goes below a "pages" root because Read looks for a "page" child of the root, so this
// text can be fed straight back to it.
std::string Written(CXmlPage& page)
{
    XmlElementRef root;
    XmlDocumentRef doc(XmlCreateDocumentWithRoot("pages", root.put()));
    FUZZ_CHECK(doc);
    XmlElementRef e(page.WriteXml(doc, nullptr));
    FUZZ_CHECK(e);
    XmlAddChild(root, e, 0);
    DWORD n = 0;
    HGLOBAL h = XmlSaveToMemory(doc, n);
    FUZZ_CHECK(h);
    std::string s(static_cast<const char*>(GlobalLock(h)), n);
    GlobalUnlock(h);
    GlobalFree(h);
    return s;
}

// The picture is not checked; the three drawing routes only have to run. The surface is 64 by 48
// pixels of 4 bytes, so a row takes 256 bytes. The DC draws into the vector's memory and is
// deleted before the vector goes.
void Draw(CXmlPage& page)
{
    std::vector<uint32_t> pixels(64 * 48, 0xFFFFFFFFu);
    GdiSurfaceDesc d;
    d.pixels = pixels.data();
    d.width = 64;
    d.height = 48;
    d.stride = 4 * 64;
    CDC dc;
    dc.Attach(CreateSurfaceDC(d));
    page.Draw(CRect(0, 0, 64, 48), &dc, false);
    page.DrawScaled(&dc, CRect(2, 1, 62, 47));
    page.DrawUserFields(CRect(0, 0, 64, 48), &dc);
    ::DeleteDC(dc.Detach());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    new QGuiApplication(*argc, *argv);
    SetMessageBoxHandler([](const MessageBoxRequest& r) { return DefaultMessageBoxAnswer(r.type); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CCategory category;
    category.SetSize(CSize(640, 480));
    CXmlProject project;
    project.SetCategory(&category);
    CXmlPage page(&project);
    if (!Read(page, data, size)) return 0;
    // Drawing comes before writing, so anything it changes in the page is already in the first
    // text.
    Draw(page);
    const std::string first = Written(page);
    // The copy is compared with nothing: it is made, and destroyed before the page and project it
    // came from.
    std::unique_ptr<CXmlPage> copy(page.Clone(&project));
    CXmlPage back(&project);
    FUZZ_CHECK(Read(back, first.data(), first.size()));
    // The input is not the yardstick here; the page's own first text is.
    FUZZ_CHECK(Written(back) == first);
    return 0;
}
