/*
 * Moves numbers, strings and object graphs between memory and a CFile through one buffer, in a
 * direction fixed at construction. When storing, m_cur is the next free byte and flushBuffer
 * empties the buffer; when loading, the bytes from m_cur to m_max are read ahead and fillSome tops
 * them up. Classes and objects share one running index, kept in m_storeMap by the writer and as
 * positions in m_loadArray by the reader, so both sides must enter them in the same order.
 * Buffered output reaches the file when the buffer fills, at Flush or Close, or on destruction
 * unless bNoFlushOnDelete is set.
 */
#include "platform/mfc/Archive.h"

#include "platform/base/Utf8.h"
#include "platform/mfc/Array.h"
#include "platform/mfc/List.h"

#include <climits>

namespace {

// Tags that open a class or object record: 0 is null, 0xFFFF a class described right after it,
// 0x8000 plus an index a known class, and 0x7FFF announces a DWORD tag. Short indexes stay below
// 0x7FFF, so a short class tag is at most 0xFFFE and can't be mistaken for 0xFFFF.
constexpr WORD wNullTag = 0;
constexpr WORD wNewClassTag = 0xFFFF;
constexpr WORD wClassTag = 0x8000;
constexpr WORD wBigObjectTag = 0x7FFF;
constexpr DWORD dwBigClassTag = 0x80000000;
// Keeps indexes well below the dwBigClassTag bit, which tells classes from objects in a DWORD tag.
constexpr DWORD nMaxMapCount = 0x3FFFFFFE;

// UTF-16LE to UTF-8; a lone surrogate becomes U+FFFD.
std::string utf16ToUtf8(const std::string& bytes)
{
    std::string out;
    out.reserve(bytes.size());
    size_t n = bytes.size() / 2;
    auto unit = [&](size_t i) {
        return (char16_t)((unsigned char)bytes[2 * i] | ((unsigned char)bytes[2 * i + 1] << 8));
    };
    for (size_t i = 0; i < n; ++i) {
        char16_t u = unit(i);
        // A valid pair uses up two units: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
        // 0x1F600. The i + 1 < n test comes first so that a high surrogate at the end never reads
        // past the bytes.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < n && unit(i + 1) >= 0xDC00 && unit(i + 1) <= 0xDFFF) {
            Utf8Append(out, 0x10000 + (((char32_t)u - 0xD800) << 10) + ((char32_t)unit(i + 1) - 0xDC00));
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            Utf8Append(out, 0xFFFD);
        } else {
            Utf8Append(out, u);
        }
    }
    return out;
}

} // namespace

// The buffer has at least 64 bytes, so put and get can count on any number fitting once it has
// been flushed or refilled. A null pFile throws, and the last argument is ignored.
CArchive::CArchive(CFile* pFile, UINT nMode, int nBufSize, void*)
    : m_pFile(pFile), m_nMode(nMode), m_buffer((size_t)std::max(nBufSize, 64))
{
    if (!pFile) AfxThrowInvalidArgException();
    m_strFileName = pFile->GetFilePath();
    m_cur = m_max = m_buffer.data();
    m_end = m_buffer.data() + m_buffer.size();
    // Index 0 stands for the null object, so real entries start at 1, as m_nMapCount does when
    // storing.
    m_loadArray.push_back({nullptr, false, 0});
}

CArchive::~CArchive()
{
    if (!m_pFile) return;
    if (IsStoring() && (m_nMode & bNoFlushOnDelete)) {
        Abort();
        return;
    }
    // A CException must not leave the destructor, so a failing last write goes unreported here;
    // callers who need to know call Close themselves.
    try {
        Close();
    } catch (CException* e) {
        e->Delete();
    }
}

void CArchive::throwArchive(int cause) const { AfxThrowArchiveException(cause, m_strFileName); }

UINT CArchive::GetObjectSchema()
{
    UINT n = m_nObjectSchema;
    m_nObjectSchema = (UINT)-1;
    return n;
}

void CArchive::flushBuffer()
{
    if (!m_pFile) throwArchive(CArchiveException::genericException);
    BYTE* base = m_buffer.data();
    if (m_cur > base) {
        UINT n = (UINT)(m_cur - base);
        // Reset before the write, so that if Write throws, a later flush doesn't send the same
        // bytes again.
        m_cur = base;
        m_pFile->Write(base, n);
    }
}

size_t CArchive::fillSome(size_t nWanted)
{
    if (IsStoring()) throwArchive(CArchiveException::writeOnly);
    if (!m_pFile) throwArchive(CArchiveException::genericException);
    size_t have = (size_t)(m_max - m_cur);
    if (have >= nWanted) return have;
    BYTE* base = m_buffer.data();
    // Unread bytes slide to the front to make room behind them; they may be part of a number that
    // straddles two reads.
    if (m_cur != base) {
        std::memmove(base, m_cur, have);
        m_cur = base;
        m_max = base + have;
    }
    // A single Read may bring less than asked, so it repeats until enough is there or the file
    // ends. Each call asks for all the free room, not just nWanted.
    while (have < nWanted) {
        UINT got = m_pFile->Read(m_max, (UINT)(m_buffer.size() - have));
        if (got == 0) break;
        m_max += got;
        have += got;
    }
    return have;
}

void CArchive::fillBuffer(size_t nNeeded)
{
    if (fillSome(nNeeded) < nNeeded) throwArchive(CArchiveException::endOfFile);
}

ULONGLONG CArchive::remaining()
{
    ULONGLONG buffered = (ULONGLONG)(m_max - m_cur);
    if (!m_pFile) return buffered;
    try {
        ULONGLONG len = m_pFile->GetLength(), pos = m_pFile->GetPosition();
        return buffered + (len > pos ? len - pos : 0);
    } catch (CException* e) {
        e->Delete();
        // With an unknown length CheckAvailable lets every count pass, and the end of the file is
        // noticed only by the read itself.
        return ~0ULL;
    }
}

void CArchive::CheckAvailable(ULONGLONG nBytes)
{
    // The buffered bytes are compared first, which spares asking the file for its length in the
    // common case.
    if (nBytes > (ULONGLONG)(m_max - m_cur) && nBytes > remaining()) throwArchive(CArchiveException::endOfFile);
}

void CArchive::Flush()
{
    if (!m_pFile) return;
    if (IsStoring()) {
        flushBuffer();
        return;
    }
    // Give back what was read ahead, so the file stands where the archive stopped.
    size_t have = (size_t)(m_max - m_cur);
    m_cur = m_max = m_buffer.data();
    // With 4096 bytes read ahead and 100 of them used, the file moves back by 3996.
    if (have) m_pFile->Seek(-(LONGLONG)have, CFile::current);
}

void CArchive::Close()
{
    if (!m_pFile) return;
    try {
        Flush();
    } catch (...) {
        // The archive lets go of the file even when the flush fails, so the destructor won't try a
        // second time.
        m_pFile = nullptr;
        m_cur = m_max = m_buffer.data();
        throw;
    }
    m_pFile = nullptr;
}

void CArchive::Abort()
{
    m_pFile = nullptr;
    m_cur = m_max = m_buffer.data();
}

UINT CArchive::Read(void* lpBuf, UINT nMax)
{
    if (IsStoring()) throwArchive(CArchiveException::writeOnly);
    if (nMax == 0) return 0;
    if (!lpBuf) AfxThrowInvalidArgException();
    BYTE* out = (BYTE*)lpBuf;
    size_t take = std::min((size_t)(m_max - m_cur), (size_t)nMax);
    std::memcpy(out, m_cur, take);
    m_cur += take;
    size_t done = take;
    if (done < nMax) {
        if (!m_pFile) throwArchive(CArchiveException::genericException);
        size_t left = nMax - done;
        // The buffer is empty by now, so a large rest goes straight into the caller's memory. With
        // a 4096-byte buffer holding 96 bytes, a request for 10000 copies 96 and reads 9904
        // directly.
        if (left >= m_buffer.size()) {
            while (left) {
                UINT got = m_pFile->Read(out + done, (UINT)left);
                if (got == 0) break;
                done += got;
                left -= got;
            }
        } else {
            size_t have = fillSome(left);
            take = std::min(have, left);
            std::memcpy(out + done, m_cur, take);
            m_cur += take;
            done += take;
        }
    }
    return (UINT)done;
}

void CArchive::Write(const void* lpBuf, UINT nMax)
{
    if (IsLoading()) throwArchive(CArchiveException::readOnly);
    if (nMax == 0) return;
    if (!lpBuf) AfxThrowInvalidArgException();
    if (nMax <= (size_t)(m_end - m_cur)) {
        std::memcpy(m_cur, lpBuf, nMax);
        m_cur += nMax;
        return;
    }
    // Earlier bytes must reach the file first, or a block written directly below would overtake
    // them.
    flushBuffer();
    if (nMax >= m_buffer.size()) {
        m_pFile->Write(lpBuf, nMax);
    } else {
        std::memcpy(m_cur, lpBuf, nMax);
        m_cur += nMax;
    }
}

BOOL CArchive::ReadString(CString& rString)
{
    std::string line;
    bool any = false;
    for (;;) {
        // Tells the end of the file from an empty line: at the end nothing sets any, while a lone
        // "\n" does and yields an empty string.
        if (m_cur == m_max && fillSome(1) == 0) break;
        BYTE* nl = (BYTE*)std::memchr(m_cur, '\n', (size_t)(m_max - m_cur));
        BYTE* stop = nl ? nl : m_max;
        line.append((const char*)m_cur, (size_t)(stop - m_cur));
        any = true;
        m_cur = nl ? nl + 1 : m_max;
        if (nl) break;
    }
    if (!any) return FALSE;
    // Removed only once the line is complete, since "\r" and "\n" may arrive in different buffer
    // fills.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    rString = std::move(line);
    return TRUE;
}

LPTSTR CArchive::ReadString(LPTSTR lpsz, UINT nMax)
{
    if (!lpsz || nMax == 0) return nullptr;
    UINT n = 0;
    bool any = false;
    // nMax includes the terminating zero: with nMax 4, "abcdef" gives "abc" and the rest stays for
    // the next call. When null is returned, lpsz is left untouched.
    while (n + 1 < nMax) {
        if (m_cur == m_max && fillSome(1) == 0) break;
        any = true;
        char ch = (char)*m_cur++;
        if (ch == '\n') break;
        lpsz[n++] = ch;
    }
    if (!any) return nullptr;
    if (n > 0 && lpsz[n - 1] == '\r') --n;
    lpsz[n] = 0;
    return lpsz;
}

void CArchive::WriteString(LPCTSTR lpsz)
{
    if (lpsz) Write(lpsz, (UINT)std::strlen(lpsz));
}

void CArchive::WriteCount(DWORD_PTR dwCount)
{
    // 0xFFFF is the escape to the longer form, so 65534 takes two bytes but 65535 takes six.
    if (dwCount < 0xFFFF) {
        *this << (WORD)dwCount;
        return;
    }
    *this << (WORD)0xFFFF;
    if (dwCount < 0xFFFFFFFF) {
        *this << (DWORD)dwCount;
    } else {
        *this << (DWORD)0xFFFFFFFF;
        *this << (ULONGLONG)dwCount;
    }
}

DWORD_PTR CArchive::ReadCount()
{
    WORD w;
    *this >> w;
    ULONGLONG count = w;
    if (w == 0xFFFF) {
        DWORD d;
        *this >> d;
        count = d;
        if (d == 0xFFFFFFFF) *this >> count;
    }
    // Every element takes at least one byte.
    CheckAvailable(count);
    return (DWORD_PTR)count;
}

void CArchive::writeStringLength(ULONGLONG len)
{
    // Length 300 is stored as FF 2C 01. The WORD form ends before 0xFFFE because readStringLength
    // takes that value as the mark of a wide string.
    if (len < 0xFF) {
        *this << (BYTE)len;
    } else if (len < 0xFFFE) {
        *this << (BYTE)0xFF << (WORD)len;
    } else if (len < 0xFFFFFFFF) {
        *this << (BYTE)0xFF << (WORD)0xFFFF << (DWORD)len;
    } else {
        *this << (BYTE)0xFF << (WORD)0xFFFF << (DWORD)0xFFFFFFFF << len;
    }
}

ULONGLONG CArchive::readStringLength(bool& wide)
{
    wide = false;
    BYTE b;
    *this >> b;
    if (b < 0xFF) return b;
    WORD w;
    *this >> w;
    // After this mark the length starts over with its byte form, and counts UTF-16 units instead
    // of bytes.
    if (w == 0xFFFE) {
        wide = true;
        *this >> b;
        if (b < 0xFF) return b;
        *this >> w;
    }
    if (w < 0xFFFF) return w;
    DWORD d;
    *this >> d;
    if (d < 0xFFFFFFFF) return d;
    ULONGLONG q;
    *this >> q;
    return q;
}

void CArchive::readBytesInto(std::string& out, ULONGLONG len)
{
    // In steps, so that a length the file cannot back is never allocated at once.
    while (len) {
        size_t chunk = (size_t)std::min<ULONGLONG>(len, 1 << 20);
        size_t old = out.size();
        out.resize(old + chunk);
        if (Read(&out[old], (UINT)chunk) != chunk) throwArchive(CArchiveException::endOfFile);
        len -= chunk;
    }
}

CArchive& CArchive::operator<<(const CString& s)
{
    writeStringLength((ULONGLONG)s.GetLength());
    Write(s.GetString(), (UINT)s.GetLength());
    return *this;
}

CArchive& CArchive::operator>>(CString& s)
{
    bool wide;
    ULONGLONG len = readStringLength(wide);
    // Such a length would overflow when doubled and could then slip through CheckAvailable as a
    // small number.
    if (wide && len > ULLONG_MAX / 2) throwArchive(CArchiveException::endOfFile);
    ULONGLONG bytes = wide ? len * 2 : len;
    CheckAvailable(bytes);
    // One UTF-16 unit becomes at most three bytes of UTF-8, so a third of INT_MAX keeps the
    // converted text within an int length.
    if (len > (ULONGLONG)(wide ? INT_MAX / 3 : INT_MAX)) throwArchive(CArchiveException::genericException);
    std::string text;
    readBytesInto(text, bytes);
    // 8-bit strings written by the original are Windows-1252.
    s = wide ? utf16ToUtf8(text) : m_exactStrings ? std::move(text) : LegacyTextToUtf8(text);
    return *this;
}

CArchive& CArchive::operator>>(bool& b)
{
    BYTE by;
    *this >> by;
    b = by != 0;
    return *this;
}

void CArchive::WriteClass(const CRuntimeClass* pClassRef)
{
    if (IsLoading()) throwArchive(CArchiveException::readOnly);
    if (!pClassRef || !pClassRef->IsSerializable()) throwArchive(CArchiveException::badClass);
    auto it = m_storeMap.find(pClassRef);
    if (it != m_storeMap.end()) {
        DWORD idx = it->second;
        // Class 3 is written as 0x8003; from index 0x7FFF on, the tag takes six bytes, 0x7FFF and
        // a DWORD with the top bit set.
        if (idx < wBigObjectTag)
            *this << (WORD)(wClassTag | idx);
        else
            *this << wBigObjectTag << (DWORD)(dwBigClassTag | idx);
        return;
    }
    if (m_nMapCount >= nMaxMapCount) throwArchive(CArchiveException::badIndex);
    *this << wNewClassTag;
    pClassRef->Store(*this);
    m_storeMap[pClassRef] = m_nMapCount++;
}

void CArchive::WriteObject(const CObject* pOb)
{
    if (IsLoading()) throwArchive(CArchiveException::readOnly);
    if (!pOb) {
        *this << wNullTag;
        return;
    }
    auto it = m_storeMap.find(pOb);
    if (it != m_storeMap.end()) {
        DWORD idx = it->second;
        if (idx < wBigObjectTag)
            *this << (WORD)idx;
        else
            *this << wBigObjectTag << idx;
        return;
    }
    WriteClass(pOb->GetRuntimeClass());
    if (m_nMapCount >= nMaxMapCount) throwArchive(CArchiveException::badIndex);
    // Entered before Serialize, so an object that refers back to itself is written as an index
    // instead of recursing without end. In a fresh archive the first object's class gets 1 and the
    // object 2; if it nests nothing, a second object of that class writes 0x8001 and gets 3.
    m_storeMap[pOb] = m_nMapCount++;
    const_cast<CObject*>(pOb)->Serialize(*this);
}

// Reads one tag and answers the class it names. If the tag names an object instead, the result is
// null and the index goes to pObTag, which is how ReadObject recognises back references and null.
CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* pClassRefRequested, UINT* pSchema, DWORD* pObTag)
{
    if (IsStoring()) throwArchive(CArchiveException::writeOnly);
    WORD wTag;
    *this >> wTag;
    DWORD obTag;
    if (wTag == wBigObjectTag) {
        *this >> obTag;
    } else {
        // Widens a short tag to the DWORD form by moving its class bit to the top: 0x8003 becomes
        // 0x80000003, while object tag 5 stays 5. 0xFFFF also gets the class bit and so passes the
        // test below.
        obTag = ((DWORD)(wTag & wClassTag) << 16) | (wTag & ~wClassTag);
    }
    if (!(obTag & dwBigClassTag)) {
        // An object tag where a class was asked for.
        if (!pObTag) throwArchive(CArchiveException::badIndex);
        *pObTag = obTag;
        return nullptr;
    }

    CRuntimeClass* pClassRef;
    UINT nSchema;
    if (wTag == wNewClassTag) {
        pClassRef = CRuntimeClass::Load(*this, &nSchema);
        if (!pClassRef || !pClassRef->IsSerializable()) throwArchive(CArchiveException::badClass);
        // The stored schema must match the program's unless the class is versionable; such a class
        // gets the number and copes with the difference itself.
        if ((pClassRef->m_wSchema & ~VERSIONABLE_SCHEMA) != nSchema && !(pClassRef->m_wSchema & VERSIONABLE_SCHEMA))
            throwArchive(CArchiveException::badSchema);
        if (m_loadArray.size() >= nMaxMapCount) throwArchive(CArchiveException::badIndex);
        m_loadArray.push_back({pClassRef, true, nSchema});
    } else {
        // The isClass test matters because p is untyped: an object's index here would be cast to a
        // class.
        DWORD idx = obTag & ~dwBigClassTag;
        if (idx == 0 || idx >= m_loadArray.size() || !m_loadArray[idx].isClass)
            throwArchive(CArchiveException::badIndex);
        pClassRef = (CRuntimeClass*)m_loadArray[idx].p;
        nSchema = m_loadArray[idx].schema;
    }
    if (pClassRefRequested && !pClassRef->IsDerivedFrom(pClassRefRequested)) throwArchive(CArchiveException::badClass);
    if (pSchema) *pSchema = nSchema;
    return pClassRef;
}

CObject* CArchive::ReadObject(const CRuntimeClass* pClassRefRequested)
{
    DWORD obTag = 0;
    UINT nSchema = 0;
    CRuntimeClass* pClassRef = ReadClass(pClassRefRequested, &nSchema, &obTag);
    if (!pClassRef) {
        // A reference to an object read before (0 is the null object).
        if (obTag >= m_loadArray.size() || m_loadArray[obTag].isClass) throwArchive(CArchiveException::badIndex);
        CObject* pOb = (CObject*)m_loadArray[obTag].p;
        if (pOb && pClassRefRequested && !pOb->IsKindOf(pClassRefRequested)) throwArchive(CArchiveException::badClass);
        return pOb;
    }

    CObject* pOb = CRuntimeClass::CreateObject(pClassRef->m_lpszClassName,
                                               pClassRefRequested ? pClassRefRequested : RUNTIME_CLASS(CObject));
    if (!pOb) throwArchive(CArchiveException::badClass);
    // Mapped before it reads itself, so that references back to it resolve.
    size_t slot = m_loadArray.size();
    m_loadArray.push_back({pOb, false, 0});
    // Objects nested in this one set their own schema, so the outer value is put back afterwards.
    UINT nSchemaSave = m_nObjectSchema;
    m_nObjectSchema = nSchema;
    try {
        pOb->Serialize(*this);
    } catch (...) {
        // Nobody else holds the half-read object.
        m_loadArray[slot].p = nullptr;
        // Must run before the delete below, because the elements are found through the collection.
        // In nested reads each level clears its own entry before rethrowing, so an outer level
        // doesn't find an object that is already deleted.
        deleteReadElements(pOb, slot);
        delete pOb;
        throw;
    }
    m_nObjectSchema = nSchemaSave;
    return pOb;
}

// A collection does not own its elements; those of a half-read one that were created while it
// was read (not references to objects read before it) have no other holder, nor have the
// elements of such elements that are collections themselves.
void CArchive::deleteReadElements(CObject* pCollection, size_t slot)
{
    std::vector<CObject*> collections{pCollection}, orphans;
    while (!collections.empty()) {
        CObject* c = collections.back();
        collections.pop_back();
        std::vector<CObject*> elements;
        if (auto* list = dynamic_cast<CObList*>(c))
            for (POSITION pos = list->GetHeadPosition(); pos;) elements.push_back(list->GetNext(pos));
        else if (auto* array = dynamic_cast<CObArray*>(c))
            for (INT_PTR i = 0; i < array->GetSize(); ++i) elements.push_back(array->GetAt(i));
        for (CObject* element : elements) {
            // Entries up to slot existed before the collection's elements were read; an element
            // found only there belongs to someone else and is kept.
            for (size_t i = slot + 1; element && i < m_loadArray.size(); ++i) {
                if (!m_loadArray[i].isClass && m_loadArray[i].p == element) {
                    // Clearing the entry makes an element that is listed twice, or in two
                    // collections, count once, so it is deleted once and cycles end.
                    m_loadArray[i].p = nullptr;
                    orphans.push_back(element);
                    collections.push_back(element);
                    break;
                }
            }
        }
    }
    // Deleted only after the walk, which still has to read the collections among them.
    for (CObject* o : orphans) delete o;
}

// When loading, the class's schema is left in m_nObjectSchema for GetObjectSchema to hand out.
void CArchive::SerializeClass(const CRuntimeClass* pClassRef)
{
    if (IsStoring())
        WriteClass(pClassRef);
    else
        ReadClass(pClassRef, &m_nObjectSchema);
}

// Nothing goes into the file, so the reader must make the matching call at the same point in the
// sequence; otherwise all later indexes shift.
void CArchive::MapObject(const CObject* pOb)
{
    if (IsStoring()) {
        if (pOb && m_storeMap.find(pOb) == m_storeMap.end()) {
            if (m_nMapCount >= nMaxMapCount) throwArchive(CArchiveException::badIndex);
            m_storeMap[pOb] = m_nMapCount++;
        }
    } else {
        m_loadArray.push_back({const_cast<CObject*>(pOb), false, 0});
    }
}

CArchive& operator<<(CArchive& ar, const CObject* pOb)
{
    ar.WriteObject(pOb);
    return ar;
}

// Accepts an object of any class; callers that need a certain class pass it to ReadObject, which
// checks it.
CArchive& operator>>(CArchive& ar, CObject*& pOb)
{
    pOb = ar.ReadObject(nullptr);
    return ar;
}

CArchive& operator>>(CArchive& ar, const CObject*& pOb)
{
    pOb = ar.ReadObject(nullptr);
    return ar;
}
