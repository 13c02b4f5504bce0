// CMetafile: one vector picture from a Windows metafile file, held as an enhanced-metafile
// handle together with the file's placeable header, played into rectangles and rendered into
// 24-bit pictures. Stored in archives by its file path.
#pragma once

#include "platform/gdi/DC.h"
#include "platform/gdi/Metafile.h"
#include "platform/mfc/Archive.h"
#include "platform/mfc/File.h"
#include "platform/mfc/String.h"

class CPictureInfo;

class CMetafile : public CDC
{
    DECLARE_SERIAL(CMetafile)
public:
    CMetafile();
    explicit CMetafile(LPCTSTR lpszPath); // stores the path and loads it
    ~CMetafile() override;

    // True when a metafile was created from the file (a Windows or an enhanced metafile). The
    // path is not stored.
    BOOL Load(LPCTSTR lpszPath);
    BOOL LoadFromPath() { return Load(m_strPath); }
    BOOL LoadFromFile(CFile& file);
    BOOL IsLoaded() const { return m_hMetafile != nullptr; }

    // Plays the picture into rect, first fitted by its natural size when it has one.
    void Play(CDC* pDC, const RECT& rect, int nFitMode);
    void Play(HDC hdc, const RECT& rect, int nFitMode);
    void Play(CDC* pDC, int left, int top, int right, int bottom) { Play(pDC, RECT{left, top, right, bottom}, 0); }
    static void FitRect(RECT& rect, SIZE natural, int nFitMode);
    // Tenths of a millimetre, from the placeable header; false when there is none.
    BOOL GetNaturalSize(SIZE& size) const;

    // A new 24-bit picture of the size on the background colour, showing the picture.
    CPictureInfo* RenderToPicture(SIZE size, COLORREF crBackground) const;
    // The same into the kept rendering, without a background fill.
    BOOL RenderToKept(SIZE size);
    CPictureInfo* GetKeptRendering() const { return m_pKept; }

    void Serialize(CArchive& ar) override;

    void Clear();
    BOOL IsEmpty() const { return !IsLoaded(); }
    // The header checks of LoadFromFile, creating nothing; the file is left at its start.
    static BOOL IsWindowsMetafile(CFile& file);
    CMetafile* Clone() const;

    const CString& GetPath() const { return m_strPath; }
    void SetPath(const CString& s) { m_strPath = s; }
    const CString& GetName() const { return m_strName; }
    void SetName(const CString& s) { m_strName = s; }
    const CString& GetDescription() const { return m_strDescription; }
    void SetDescription(const CString& s) { m_strDescription = s; }
    const BYTE* GetPlaceableHeader() const { return m_placeable; }
    HENHMETAFILE GetHandle() const { return m_hMetafile; }

private:
    CString m_strPath;
    CString m_strName;
    CString m_strDescription;
    BYTE m_placeable[24] = {};
    HENHMETAFILE m_hMetafile = nullptr;
    CPictureInfo* m_pKept = nullptr;
};
