// Every album object class in each of its archive forms and as object XML. An object that read
// its input stores it again, and that stored form, read into a new object, stores to the same
// bytes; an object that refused its input can still be stored, cloned and deleted.
#include "FuzzSupport.h"

#include "core/XmlHelpers.h"
#include "platform/base/MessageBox.h"
#include "resources/OVColor.h"
#include "resources/OVFont.h"
#include "resources/OVObj.h"
#include "resources/OVText.h"

#include <cstring>
#include <memory>
#include <string>

namespace {

const char* const kClasses[] = {"COVText",  "COVFont",       "COVColor",    "CUserData", "CCounterType",
                                "CPicture", "CDPBackground", "CBackground", "CBCFrame",  "CClipart",
                                "CStencil", "CMat",          "COutline"};
constexpr int kClassCount = sizeof kClasses / sizeof kClasses[0];

enum Form { kSerialize, kContent, kFull, kFullWithPicture, kOwn, kXml, kFormCount };

std::unique_ptr<COVObj> Make(int cls)
{
    return std::unique_ptr<COVObj>(
        static_cast<COVObj*>(CRuntimeClass::CreateObject(kClasses[cls], RUNTIME_CLASS(COVObj))));
}

// The class's own record (text, font, colour); the plain record for the others.
void Own(COVObj& obj, CArchive& ar)
{
    if (auto* t = dynamic_cast<COVText*>(&obj))
        t->SerializeText(ar, 0);
    else if (auto* f = dynamic_cast<COVFont*>(&obj))
        f->SerializeFont(ar, 0);
    else if (auto* c = dynamic_cast<COVColor*>(&obj))
        c->SerializeColor(ar, 0);
    else
        obj.Serialize(ar);
}

void Exchange(COVObj& obj, Form form, CArchive& ar)
{
    switch (form) {
    case kSerialize: obj.Serialize(ar); break;
    case kContent: obj.SerializeContent(ar); break;
    case kFull: obj.SerializeFull(ar, FALSE); break;
    case kFullWithPicture: obj.SerializeFull(ar, TRUE); break;
    default: Own(obj, ar); break;
    }
}

HGLOBAL Block(const uint8_t* data, size_t size)
{
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, size ? size : 1);
    if (size) std::memcpy(GlobalLock(h), data, size), GlobalUnlock(h);
    return h;
}

bool LoadXml(COVObj& obj, const uint8_t* data, size_t size)
{
    HGLOBAL h = Block(data, size);
    BOOL ok = obj.LoadFromXmlMemory(h, (DWORD)size);
    GlobalFree(h);
    return ok;
}

std::string SavedXml(COVObj& obj)
{
    obj.ExchangeXml(FALSE);
    DWORD n = 0;
    HGLOBAL h = XmlSaveToMemory(obj.GetDocument(), n);
    FUZZ_CHECK(h);
    std::string s((const char*)GlobalLock(h), n);
    GlobalUnlock(h);
    GlobalFree(h);
    return s;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Damaged documents are reported in a message box: answered at once.
    SetMessageBoxHandler([](const MessageBoxRequest& r) { return DefaultMessageBoxAnswer(r.type); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2) return 0;
    const int cls = data[0] % kClassCount;
    const Form form = Form(data[1] % kFormCount);
    data += 2, size -= 2;
    std::unique_ptr<COVObj> obj = Make(cls);
    FUZZ_CHECK(obj);

    if (form == kXml) {
        if (!LoadXml(*obj, data, size)) return 0;
        std::string first = SavedXml(*obj);
        std::unique_ptr<COVObj> back = Make(cls);
        FUZZ_CHECK(LoadXml(*back, (const uint8_t*)first.data(), first.size()));
        FUZZ_CHECK(SavedXml(*back) == first);
        return 0;
    }

    bool read = Loaded(data, size, [&](CArchive& ar) { Exchange(*obj, form, ar); });
    Bytes first = Stored([&](CArchive& ar) { Exchange(*obj, form, ar); });
    std::unique_ptr<COVObj> copy(obj->Clone());
    if (!read) return 0;
    std::unique_ptr<COVObj> back = Make(cls);
    FUZZ_CHECK(Loaded(first, [&](CArchive& ar) { Exchange(*back, form, ar); }));
    FUZZ_CHECK(Stored([&](CArchive& ar) { Exchange(*back, form, ar); }) == first);
    return 0;
}
