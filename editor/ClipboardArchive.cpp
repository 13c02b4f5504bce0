#include "editor/ClipboardArchive.h"

#include "drawing/DrawGroup.h"
#include "platform/base/GlobalMemory.h"
#include "platform/mfc/Archive.h"
#include "platform/mfc/Exception.h"
#include "platform/mfc/MemFile.h"
#include "platform/mfc/SharedFile.h"
#include "platform/user/Clipboard.h"
#include "resources/ArchiveVersion.h"

#include <cstring>
#include <set>
#include <vector>

namespace ClipboardArchive {

namespace {

// A version is a short text such as "4.0".
constexpr int kMaxVersionLength = 16;

void freeAll(CDrawObjList& objects)
{
    while (!objects.IsEmpty()) delete objects.RemoveHead();
}

// Records the tree's objects as owned. A member met before (a reference to an object read
// earlier, or one listed twice) is taken out of its group, so that the tree owns each object
// once; false when that happened.
bool claimTree(CDrawObj* pObj, std::set<CDrawObj*>& seen)
{
    seen.insert(pObj);
    bool whole = true;
    if (auto* group = dynamic_cast<CDrawGroup*>(pObj)) {
        CDrawObjList& members = group->GetObjects();
        for (POSITION pos = members.GetHeadPosition(); pos;) {
            POSITION at = pos;
            CDrawObj* member = members.GetNext(pos);
            if (!member || seen.count(member)) {
                members.RemoveAt(at);
                whole = false;
            } else if (!claimTree(member, seen)) {
                whole = false;
            }
        }
    }
    return whole;
}

} // namespace

UINT Format()
{
    static const UINT format = ::RegisterClipboardFormat("Papyrel");
    return format;
}

HGLOBAL Write(const CDrawObjList& objects)
{
    CSharedFile file(GMEM_MOVEABLE | GMEM_SHARE, 4096);
    try {
        CArchive ar(&file, CArchive::store, 4096);
        const CString version(ORVIK_FORMAT_VERSION);
        CArchiveVersionScope scope(ar, version);
        ar << version;
        ar << DWORD(objects.GetCount());
        for (POSITION pos = objects.GetHeadPosition(); pos;) ar.WriteObject(objects.GetNext(pos));
        ar.Close();
    } catch (CException* e) {
        e->Delete();
        return nullptr;
    }
    const SIZE_T length = SIZE_T(file.GetLength());
    HGLOBAL block = file.Detach();
    // The file grows in steps; the block keeps only what was written.
    if (block && length > 0 && GlobalSize(block) > length)
        if (HGLOBAL fitted = GlobalReAlloc(block, length, GMEM_MOVEABLE)) block = fitted;
    return block;
}

bool Read(const void* pData, size_t nSize, CDrawObjList& objects)
{
    if (!pData || nSize == 0 || nSize > 0x7FFFFFFF) return false;
    std::vector<BYTE> bytes(static_cast<const BYTE*>(pData), static_cast<const BYTE*>(pData) + nSize);
    CMemFile file(bytes.data(), UINT(bytes.size()));
    std::set<CDrawObj*> seen;
    bool ok = false;
    CDrawGroup::BeginArchiveRead();
    try {
        CArchive ar(&file, CArchive::load, 4096);
        // Names of files and folders come back as they were copied, whatever their bytes.
        ar.SetExactStrings(true);
        CString version;
        ar >> version;
        if (version.IsEmpty() || version.GetLength() > kMaxVersionLength)
            AfxThrowArchiveException(CArchiveException::badSchema);
        CArchiveVersionScope scope(ar, version);
        DWORD count = 0;
        ar >> count;
        // Each object takes at least a class tag of two bytes.
        if (count == 0 || count > kMaxObjects || count > nSize / 2)
            AfxThrowArchiveException(CArchiveException::badIndex);
        for (DWORD i = 0; i < count; ++i) {
            CObject* read = ar.ReadObject(RUNTIME_CLASS(CDrawObj));
            auto* obj = dynamic_cast<CDrawObj*>(read);
            if (!obj) AfxThrowArchiveException(CArchiveException::badClass);
            // A reference to an object read before would be owned twice.
            if (seen.count(obj) || !CDrawGroup::NoteArchiveObject(obj))
                AfxThrowArchiveException(CArchiveException::badIndex);
            if (!claimTree(obj, seen)) {
                delete obj;
                AfxThrowArchiveException(CArchiveException::badIndex);
            }
            objects.AddTail(obj);
        }
        ar.Close();
        ok = true;
    } catch (CException* e) {
        e->Delete();
    } catch (...) {}
    CDrawGroup::EndArchiveRead();
    if (!ok) freeAll(objects);
    return ok;
}

} // namespace ClipboardArchive
