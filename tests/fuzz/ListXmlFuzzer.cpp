// A playlist or folder list's object element as a page file holds it (the page makes the object
// by the element's "type"). What was read writes and reads again to the same element.
#include "FuzzSupport.h"

#include "core/XmlHelpers.h"
#include "drawing/DrawObj.h"
#include "drawing/DrawObjTypes.h"
#include "platform/base/GlobalMemory.h"
#include "platform/base/MessageBox.h"

#include <QGuiApplication>

#include <cstdlib>

#include <cstring>
#include <memory>
#include <string>

namespace {

// The object's element written into a page of the document, as text.
std::string Written(CDrawObj& obj, XmlDocumentRef& doc, XmlElementRef& e)
{
    XmlElementRef page;
    doc = XmlDocumentRef(XmlCreateDocumentWithRoot("page", page.put()));
    e = XmlElementRef(obj.WriteXml(doc, nullptr));
    if (!e) return std::string();
    DWORD n = 0;
    HGLOBAL h = XmlSaveToMemory(doc, n);
    std::string s(static_cast<const char*>(GlobalLock(h)), n);
    GlobalUnlock(h);
    GlobalFree(h);
    return s;
}

} // namespace

// The playlist measures its columns with the platform's fonts.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = [] {
        SetMessageBoxHandler([](const MessageBoxRequest&) { return IDOK; });
        return true;
    }();
    (void)quiet;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size ? size : 1);
    if (!block) return 0;
    if (size) std::memcpy(GlobalLock(block), data, size);
    GlobalUnlock(block);
    XmlDocumentRef doc(XmlLoadFromMemory(block, (DWORD)size));
    GlobalFree(block);
    if (!doc) return 0;
    XmlElementRef root(XmlGetRoot(doc));
    CString type;
    XmlGetStringAttribute(root, "type", type);
    if (type.CompareNoCase("playlist") != 0 && type.CompareNoCase("folderlist") != 0) return 0;
    std::unique_ptr<CDrawObj> first(CreateDrawObjForType(type));
    if (!first) return 0;
    first->ReadXml(root);
    first->LoadResources();
    XmlDocumentRef docA, docB;
    XmlElementRef a, b;
    const std::string once = Written(*first, docA, a);
    FUZZ_CHECK(a);
    std::unique_ptr<CDrawObj> second(CreateDrawObjForType(type));
    second->ReadXml(a);
    second->LoadResources();
    FUZZ_CHECK(Written(*second, docB, b) == once);
    return 0;
}
