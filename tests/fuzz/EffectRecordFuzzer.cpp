// The picture editor's records from outside: the first byte picks the effect record's element
// "effects" (0) or a layer object's archive form (1). What reads whole is written again and reads
// back to the same.
#include "FuzzSupport.h"

#include "core/XmlHelpers.h"
#include "pictures/EffObj.h"
#include "pictures/OVEffect.h"
#include "resources/ArchiveVersion.h"

#include <cstring>
#include <string>

namespace {

// The length comes from the save call, so the text needs no terminator; a failed save gives an
// empty string.
std::string Text(IXMLDocument* doc)
{
    DWORD size = 0;
    std::string text;
    if (HGLOBAL h = XmlSaveToMemory(doc, size)) {
        text.assign(static_cast<const char*>(GlobalLock(h)), size);
        GlobalUnlock(h);
        GlobalFree(h);
    }
    return text;
}

std::string Written(const COVEffect& e)
{
    XmlElementRef root;
    XmlDocumentRef doc(XmlCreateDocumentWithRoot("root", root.put()));
    XmlElementRef el(e.WriteXml(doc));
    FUZZ_CHECK(el);
    // The element is hung below the root first, because the text is saved from the document as a
    // whole.
    XmlAddChild(root, el, -1);
    return Text(doc);
}

void Effects(const uint8_t* data, size_t size)
{
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, size ? size : 1);
    // The comma puts the unlock under the same condition as the lock, so empty input does neither.
    if (size) std::memcpy(GlobalLock(h), data, size), GlobalUnlock(h);
    XmlDocumentRef doc(XmlLoadFromMemory(h, DWORD(size)));
    GlobalFree(h);
    if (!doc) return;
    XmlElementRef root(XmlGetRoot(doc));
    COVEffect first;
    first.ReadXml(root);
    XmlElementRef inner = XmlFindChild(root, "effects");
    // This second read goes into the record that the root was just read into, so it meets whatever
    // values that read left.
    first.ReadXml(inner);
    const std::string once = Written(first);
    // Read back from what it wrote, the record writes the same text.
    HGLOBAL h2 = GlobalAlloc(GMEM_MOVEABLE, once.size());
    std::memcpy(GlobalLock(h2), once.data(), once.size()), GlobalUnlock(h2);
    XmlDocumentRef again(XmlLoadFromMemory(h2, DWORD(once.size())));
    GlobalFree(h2);
    FUZZ_CHECK(again);
    XmlElementRef againRoot(XmlGetRoot(again));
    COVEffect second;
    second.ReadXml(XmlFindChild(againRoot, "effects"));
    // Comparing written text instead of fields lets the first read adjust odd input, as long as
    // the adjusted values then stay stable.
    FUZZ_CHECK(Written(second) == once);
}

void Layer(const uint8_t* data, size_t size)
{
    CEffObj first;
    const bool whole = Loaded(data, size, [&](CArchive& ar) {
        // The store and the second load below open the same scope with the same version, so all
        // three passes agree on the layout.
        CArchiveVersionScope scope(ar, ORVIK_FORMAT_VERSION);
        first.Serialize(ar);
    });
    // These calls come before the test of whole, so they also run on an object whose reading broke
    // off halfway; its geometry must be usable even then.
    FUZZ_CHECK(first.GetAngle() == first.GetTrackAngle());
    (void)first.GetBoundingRect();
    for (int n = 1; n <= 9; ++n) (void)first.GetHandle(n);
    if (!whole) return;
    auto store = [](CEffObj& o) {
        return Stored([&](CArchive& ar) {
            CArchiveVersionScope scope(ar, ORVIK_FORMAT_VERSION);
            o.Serialize(ar);
        });
    };
    const Bytes once = store(first);
    CEffObj second;
    FUZZ_CHECK(Loaded(once, [&](CArchive& ar) {
        CArchiveVersionScope scope(ar, ORVIK_FORMAT_VERSION);
        second.Serialize(ar);
    }));
    FUZZ_CHECK(store(second) == once);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    // Only the lowest bit counts: 2 selects the effects and 3 the layer. The byte itself is not
    // passed on.
    if (data[0] & 1)
        Layer(data + 1, size - 1);
    else
        Effects(data + 1, size - 1);
    return 0;
}
