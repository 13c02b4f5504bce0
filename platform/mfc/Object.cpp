/*
 * Keeps one process-wide list of class records and uses it to find classes and create objects by
 * name, also for records read from an archive. Records enter the list through AFX_CLASSINIT
 * constructors, which run while static objects are initialized, and lookups scan it under the same
 * mutex. Kind tests need no list: they follow base pointers from the object's own record.
 */
#include "platform/mfc/Object.h"
#include "platform/mfc/Archive.h"

#include <cstring>
#include <mutex>
#include <vector>

namespace {

struct ClassList
{
    std::mutex mutex;
    std::vector<CRuntimeClass*> classes;
};

ClassList& classList()
{
    // Built on first use, because registrars in other source files may run before this file's
    // statics are initialized.
    static ClassList list;
    return list;
}

} // namespace

CRuntimeClass CObject::classCObject = {"CObject", (int)sizeof(CObject), 0xFFFF, nullptr, nullptr};
static AFX_CLASSINIT _init_CObject(&CObject::classCObject);

AFX_CLASSINIT::AFX_CLASSINIT(CRuntimeClass* pNewClass)
{
    auto& list = classList();
    std::lock_guard<std::mutex> lock(list.mutex);
    list.classes.push_back(pNewClass);
}

CObject* CRuntimeClass::CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const
{
    // The walk starts at the class itself, so a class counts as derived from itself.
    for (const CRuntimeClass* c = this; c; c = c->m_pBaseClass)
        if (c == pBaseClass) return TRUE;
    return FALSE;
}

CRuntimeClass* CRuntimeClass::FromName(const char* name)
{
    if (!name) return nullptr;
    auto& list = classList();
    std::lock_guard<std::mutex> lock(list.mutex);
    // If two records share a name, the one registered first is found.
    for (CRuntimeClass* c : list.classes)
        if (std::strcmp(c->m_lpszClassName, name) == 0) return c;
    return nullptr;
}

CObject* CRuntimeClass::CreateObject(const char* name, const CRuntimeClass* pExpected)
{
    CRuntimeClass* c = FromName(name);
    // The kind is checked on the record, so no constructor runs for a class that pExpected rules
    // out.
    if (!c || (pExpected && !c->IsDerivedFrom(pExpected))) return nullptr;
    return c->CreateObject();
}

CRuntimeClass* CObject::GetRuntimeClass() const { return &CObject::classCObject; }

BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const { return GetRuntimeClass()->IsDerivedFrom(pClass); }

BOOL CObject::IsSerializable() const { return GetRuntimeClass()->IsSerializable(); }

void CObject::Serialize(CArchive&) {}

// A class record in an archive: schema WORD, name length WORD, the name's bytes.
void CRuntimeClass::Store(CArchive& ar) const
{
    WORD nLen = (WORD)std::strlen(m_lpszClassName);
    ar << (WORD)m_wSchema << nLen;
    ar.Write(m_lpszClassName, nLen);
}

CRuntimeClass* CRuntimeClass::Load(CArchive& ar, UINT* pwSchemaNum)
{
    WORD wSchema, nLen;
    ar >> wSchema >> nLen;
    if (pwSchemaNum) *pwSchemaNum = wSchema;
    // Class names are short; a longer one is no class of ours.
    char szClassName[64];
    // One byte is kept for the terminating zero: a name of 63 bytes fits, one of 64 does not.
    if (nLen >= sizeof szClassName) return nullptr;
    if (ar.Read(szClassName, nLen) != nLen) AfxThrowArchiveException(CArchiveException::endOfFile, ar.m_strFileName);
    szClassName[nLen] = 0;
    return FromName(szClassName);
}
