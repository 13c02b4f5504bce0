// CArchive: the class library's binary archive over a CFile, in its stored forms: little-endian
// numbers, strings with a 1-, 3-, 7- or 15-byte length prefix (wide strings are read and turned
// into UTF-8), counts, and objects with class tags and back references.
// A damaged archive throws CArchiveException; lengths and counts are checked against what is left
// in the file, so reading never runs past the end or allocates for data that is not there.
#pragma once

#include "platform/mfc/Exception.h"
#include "platform/mfc/File.h"
#include "platform/mfc/Object.h"
#include "platform/mfc/String.h"

#include <bit>
#include <type_traits>
#include <unordered_map>
#include <vector>

class CArchive
{
public:
    enum Mode { store = 0, load = 1, bNoFlushOnDelete = 2, bNoByteSwap = 4 };

    CArchive(CFile* pFile, UINT nMode, int nBufSize = 4096, void* lpBuf = nullptr);
    ~CArchive();
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    BOOL IsLoading() const { return (m_nMode & load) != 0; }
    BOOL IsStoring() const { return (m_nMode & load) == 0; }
    BOOL IsByteSwapping() const { return FALSE; }
    BOOL IsBufferEmpty() const { return m_cur == m_max; }
    CFile* GetFile() const { return m_pFile; }

    // The schema of the object being read (from its class record); -1 once asked for.
    UINT GetObjectSchema();
    void SetObjectSchema(UINT nSchema) { m_nObjectSchema = nSchema; }

    // Writes what is buffered (storing) or gives back to the file what was read ahead (loading).
    void Flush();
    // Flushes and lets go of the file; the file itself stays open.
    void Close();
    // Lets go of the file without writing what is buffered and without throwing.
    void Abort();

    // Raw bytes: Read answers how many it got (fewer at the end of the file).
    UINT Read(void* lpBuf, UINT nMax);
    void Write(const void* lpBuf, UINT nMax);

    // Text lines: ReadString drops the "\n" or "\r\n"; FALSE / null at the end of the file.
    BOOL ReadString(CString& rString);
    LPTSTR ReadString(LPTSTR lpsz, UINT nMax);
    void WriteString(LPCTSTR lpsz); // the bytes as given, no line end added

    // Counts: WORD, or 0xFFFF and a DWORD.
    void WriteCount(DWORD_PTR dwCount);
    DWORD_PTR ReadCount();

    // Throws endOfFile when fewer than nBytes are left in a file of known length.
    void CheckAvailable(ULONGLONG nBytes);

    // Objects and classes.
    void WriteObject(const CObject* pOb);
    // Reads an object (new, or one already read); it must be of class pClassRefRequested or
    // derived from it.
    CObject* ReadObject(const CRuntimeClass* pClassRefRequested);
    void WriteClass(const CRuntimeClass* pClassRef);
    CRuntimeClass* ReadClass(const CRuntimeClass* pClassRefRequested = nullptr, UINT* pSchema = nullptr,
                             DWORD* pObTag = nullptr);
    void SerializeClass(const CRuntimeClass* pClassRef);
    // Enters an object into the map without writing it, so that later references point to it.
    void MapObject(const CObject* pOb);

    // numbers, little-endian
    CArchive& operator<<(bool b) { return put<BYTE>(b ? 1 : 0); }
    CArchive& operator<<(char ch) { return put(ch); }
    CArchive& operator<<(signed char ch) { return put(ch); }
    CArchive& operator<<(BYTE by) { return put(by); }
    CArchive& operator<<(short w) { return put(w); }
    CArchive& operator<<(WORD w) { return put(w); }
    CArchive& operator<<(int i) { return put(i); }  // also LONG
    CArchive& operator<<(UINT u) { return put(u); } // also DWORD
    CArchive& operator<<(LONGLONG l) { return put(l); }
    CArchive& operator<<(ULONGLONG l) { return put(l); }
    CArchive& operator<<(float f) { return put(f); }
    CArchive& operator<<(double d) { return put(d); }
    CArchive& operator<<(const CString& s);
    CArchive& operator<<(const char* psz) { return *this << CString(psz); }
    // Any other pointer would silently turn into a bool.
    template <class T>
    requires(!std::is_base_of_v<CObject, std::remove_cv_t<T>> && !std::is_same_v<std::remove_cv_t<T>, char>) CArchive&
    operator<<(T*) = delete;

    CArchive& operator>>(bool& b);
    CArchive& operator>>(char& ch) { return get(ch); }
    CArchive& operator>>(signed char& ch) { return get(ch); }
    CArchive& operator>>(BYTE& by) { return get(by); }
    CArchive& operator>>(short& w) { return get(w); }
    CArchive& operator>>(WORD& w) { return get(w); }
    CArchive& operator>>(int& i) { return get(i); }
    CArchive& operator>>(UINT& u) { return get(u); }
    CArchive& operator>>(LONGLONG& l) { return get(l); }
    CArchive& operator>>(ULONGLONG& l) { return get(l); }
    CArchive& operator>>(float& f) { return get(f); }
    CArchive& operator>>(double& d) { return get(d); }
    CArchive& operator>>(CString& s);

    // 8-bit strings that are not UTF-8 come from files of the original and are read as
    // Windows-1252. An archive the program writes and reads back itself (the clipboard's) keeps
    // them byte for byte instead.
    void SetExactStrings(bool exact) { m_exactStrings = exact; }

    CString m_strFileName;

private:
    static_assert(std::endian::native == std::endian::little, "the stored forms are little-endian");

    template <class T> CArchive& put(T v)
    {
        if (IsLoading()) throwArchive(CArchiveException::readOnly);
        if ((size_t)(m_end - m_cur) < sizeof v) flushBuffer();
        std::memcpy(m_cur, &v, sizeof v);
        m_cur += sizeof v;
        return *this;
    }
    template <class T> CArchive& get(T& v)
    {
        if (m_max - m_cur < (ptrdiff_t)sizeof v) fillBuffer(sizeof v);
        std::memcpy(&v, m_cur, sizeof v);
        m_cur += sizeof v;
        return *this;
    }

    [[noreturn]] void throwArchive(int cause) const;
    void flushBuffer();
    size_t fillSome(size_t nWanted); // reads ahead until nWanted bytes are buffered or the file ends
    void fillBuffer(size_t nNeeded); // makes nNeeded bytes available or throws endOfFile
    ULONGLONG remaining();           // bytes left to read, or ~0 when the file length is unknown
    ULONGLONG readStringLength(bool& wide);
    void writeStringLength(ULONGLONG len);
    void readBytesInto(std::string& out, ULONGLONG len);
    void deleteReadElements(CObject* pCollection, size_t slot);

    struct LoadEntry
    {
        void* p;
        bool isClass;
        UINT schema;
    };

    CFile* m_pFile;
    UINT m_nMode;
    std::vector<BYTE> m_buffer;
    BYTE* m_cur;
    BYTE* m_max; // loading: end of the bytes read ahead
    BYTE* m_end; // storing: end of the buffer
    UINT m_nObjectSchema = (UINT)-1;
    bool m_exactStrings = false;
    DWORD m_nMapCount = 1; // classes and objects share one running index; 0 is the null object
    std::unordered_map<const void*, DWORD> m_storeMap;
    std::vector<LoadEntry> m_loadArray;
};

CArchive& operator<<(CArchive& ar, const CObject* pOb);
CArchive& operator>>(CArchive& ar, CObject*& pOb);
CArchive& operator>>(CArchive& ar, const CObject*& pOb);
