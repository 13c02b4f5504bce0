// Transfer forms of CPictureInfo: BMP files on disk, BMP file images and packed DIBs in global
// memory, bitmap resources, BMP entries of zip archives. Every block read here is checked before it is kept.
#include "plugins/common/PictureInfo.h"

#include "core/BitmapResource.h"

#include "platform/base/FileApi.h"
#include "platform/base/GlobalMemory.h"
#include "platform/mfc/File.h"
#include "platform/user/Resource.h"
#include "platform/zip/ZipArchive.h"

#include <climits>
#include <cstring>

namespace {

constexpr DWORD kFileHeader = sizeof(BITMAPFILEHEADER);
constexpr WORD kBmType = 0x4D42; // "BM"

// Callers bound the picture size first, since the sum in bfSize is 32-bit and would wrap.
// bfOffBits counts from the start of the file: a 40-byte header with 256 four-byte colours gives
// 14 + 40 + 1024 = 1078.
BITMAPFILEHEADER fileHeaderFor(const CPictureInfo& pic)
{
    BITMAPFILEHEADER fh{};
    fh.bfType = kBmType;
    fh.bfSize = pic.GetSize() + kFileHeader;
    fh.bfOffBits = DibHeaderTableSize(pic.GetHeader()) + kFileHeader;
    return fh;
}

} // namespace

BOOL CPictureInfo::SaveBmpFile(LPCTSTR lpszPath) const
{
    if (!m_pData || m_dwSize > (DWORD)INT_MAX) return FALSE;
    BITMAPFILEHEADER fh = fileHeaderFor(*this);
    CFile file;
    CFileException openError;
    // A failed open returns before the clean-up below, so a file that could not be opened for
    // writing is not deleted.
    if (!file.Open(lpszPath, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary, &openError)) {
        openError.ReportError();
        return FALSE;
    }
    try {
        file.Write(&fh, kFileHeader);
        file.Write(m_pData, m_dwSize);
        // Closing inside the try block lets an error raised while closing reach the handler too,
        // which then removes the file instead of reporting success.
        file.Close();
        return TRUE;
    } catch (CFileException* e) {
        e->ReportError();
        e->Delete();
        // Leave no half-written file behind.
        file.Abort();
        ::DeleteFile(lpszPath);
        return FALSE;
    }
}

// Brings back the pixels of a picture whose size is already known: m_dwSize must be set
// beforehand, and the file has to match it exactly. m_pData is assigned after the block has passed
// its check, so a failure leaves the object unchanged.
BYTE* CPictureInfo::LoadBmpFile(LPCTSTR lpszPath)
{
    // A picture that already holds its data returns it without looking at the path.
    if (m_pData) return m_pData;
    if (!lpszPath || !*lpszPath) return nullptr;
    CFile file;
    if (!file.Open(lpszPath, CFile::modeRead | CFile::typeBinary)) return nullptr;
    BYTE* p = nullptr;
    try {
        BITMAPFILEHEADER fh;
        // The sum is formed in 64 bits, so a large m_dwSize cannot wrap round and match a small
        // bfSize.
        if (file.Read(&fh, kFileHeader) != kFileHeader || fh.bfType != kBmType ||
            (ULONGLONG)fh.bfSize != (ULONGLONG)m_dwSize + kFileHeader)
            return nullptr;
        p = AllocBlock(m_dwSize);
        if (file.Read(p, m_dwSize) != m_dwSize || !DibCheckBlock(p, m_dwSize)) {
            FreeBlock(p);
            return nullptr;
        }
    } catch (CException* e) {
        e->Delete();
        FreeBlock(p);
        return nullptr;
    }
    m_pData = p;
    return p;
}

// Unlike LoadBmpFile, this replaces the picture and takes the size from the file. The old data is
// released first, so a file that is refused does not leave the former picture in place.
BOOL CPictureInfo::ReadBmpFile(LPCTSTR lpszPath)
{
    Free();
    CFile file;
    if (!lpszPath || !file.Open(lpszPath, CFile::modeRead | CFile::typeBinary)) return FALSE;
    BYTE* p = nullptr;
    try {
        ULONGLONG length = file.GetLength();
        BITMAPFILEHEADER fh;
        // The lower bound has to be tested first: both values are unsigned, and subtracting the
        // header from a shorter length would wrap.
        if (length < kFileHeader || length - kFileHeader > (ULONGLONG)INT_MAX) return FALSE;
        // The size written in the header must equal the real length, so a truncated file or one
        // with extra bytes at the end is refused.
        if (file.Read(&fh, kFileHeader) != kFileHeader || fh.bfType != kBmType || fh.bfSize != length) return FALSE;
        DWORD n = (DWORD)(length - kFileHeader);
        p = AllocBlock(n);
        if (file.Read(p, n) != n) {
            FreeBlock(p);
            return FALSE;
        }
        return AttachOutside(p, n);
    } catch (CException* e) {
        e->Delete();
        FreeBlock(p);
        return FALSE;
    }
}

HGLOBAL CPictureInfo::ToBmpFileHGlobal(DWORD& dwSizeOut) const
{
    // Keeps the sum of header and data within 32 bits, as dwSizeOut has to hold it.
    if (!m_pData || m_dwSize > 0xFFFFFFFFu - kFileHeader) return nullptr;
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, (SIZE_T)m_dwSize + kFileHeader);
    if (!h) return nullptr;
    auto* p = (BYTE*)GlobalLock(h);
    BITMAPFILEHEADER fh = fileHeaderFor(*this);
    std::memcpy(p, &fh, kFileHeader);
    std::memcpy(p + kFileHeader, m_pData, m_dwSize);
    GlobalUnlock(h);
    // Written on success alone; after a null return the caller's variable still has its old value.
    // The caller receives the handle and has to free it.
    dwSizeOut = m_dwSize + kFileHeader;
    return h;
}

BOOL CPictureInfo::AttachBmpFile(const void* pBlock, DWORD dwSize)
{
    // The file header is skipped unread; a block that does not even hold it is refused.
    if (!pBlock || dwSize <= kFileHeader) return FALSE;
    return CopyOutside((const BYTE*)pBlock + kFileHeader, dwSize - kFileHeader);
}

CPictureInfo* CPictureInfo::FromHGlobal(HGLOBAL hBlock, BOOL bFreeAfter)
{
    if (!hBlock) return nullptr;
    CPictureInfo* pic = nullptr;
    if (const void* p = GlobalLock(hBlock)) {
        pic = new CPictureInfo;
        if (!pic->CopyOutside(p, GlobalSize(hBlock))) {
            delete pic;
            pic = nullptr;
        }
        GlobalUnlock(hBlock);
    }
    // The handle is released even when the block was refused, so a caller that passes bFreeAfter
    // must not use it again whatever the result.
    if (bFreeAfter) GlobalFree(hBlock);
    return pic;
}

BOOL CPictureInfo::LoadFromZipEntry(const CString& strName, CZipArchive& archive)
{
    if (archive.IsClosed()) return FALSE;
    try {
        ZIP_INDEX_TYPE index = archive.FindFile(strName);
        if (index == ZIP_FILE_INDEX_NOT_FOUND) return FALSE;
        CZipMemFile mf;
        // The length is checked before the cast to DWORD below, which would otherwise drop the
        // high bits.
        if (!archive.ExtractFile(index, mf) || mf.GetLength() > 0xFFFFFFFFull) return FALSE;
        return AttachBmpFile(mf.GetData(), (DWORD)mf.GetLength());
    } catch (CException* e) {
        e->Delete();
        return FALSE;
    }
}

BOOL CPictureInfo::LoadFromResource(LPCTSTR lpszName, HMODULE hModule)
{
    HRSRC res = FindResource(hModule, lpszName, RT_BITMAP);
    if (!res) return FALSE;
    // A bitmap resource is stored without a file header, so the data goes to CopyOutside directly
    // and not through AttachBmpFile.
    const void* data = LockResource(LoadResource(hModule, res));
    return data && CopyOutside(data, SizeofResource(hModule, res));
}

CBitmap* LoadBitmapFromZipEntry(const CString& strName, CZipArchive& archive)
{
    // The picture is a local intermediate that is destroyed on return; the caller gets the bitmap
    // or null.
    CPictureInfo picture;
    if (!picture.LoadFromZipEntry(strName, archive)) return nullptr;
    return picture.CreateBitmap();
}
