// The background of a table cell or a whole table-like object: a colour (type 0) or a picture
// (type 1), stretched or tiled; a rotated table draws a prepared picture that Render builds.
#pragma once

#include "platform/base/Win32Types.h"
#include "platform/mfc/Object.h"
#include "platform/mfc/String.h"

class CArchive;
class CPictureInfo;

class CTableBackground : public CObject
{
    DECLARE_SERIAL(CTableBackground)
public:
    enum { kNoColor = 0xFF000000 };

    CTableBackground() = default;
    ~CTableBackground() override;
    CTableBackground(const CTableBackground&) = delete;
    CTableBackground& operator=(const CTableBackground&) = delete;
    // Every cell has one: they come from a pool of their own, as the cells do.
    static void* operator new(size_t nSize);
    static void operator delete(void* p, size_t nSize);

    void SetType(const int& nType) { m_nType = nType; }
    int GetType() const { return m_nType; }
    void SetColor(const COLORREF& color) { m_color = color; }
    COLORREF GetColor() const { return m_color; }
    void SetFilePath(const CString& strPath) { m_strFilePath = strPath; }
    CString GetFilePath() const { return m_strFilePath; }
    CString GetAltFilePath() const { return m_strAltFilePath; }
    void SetTileHorizontal(const bool& b) { m_bTileHorizontal = b; }
    bool GetTileHorizontal() const { return m_bTileHorizontal; }
    void SetTileVertical(const bool& b) { m_bTileVertical = b; }
    bool GetTileVertical() const { return m_bTileVertical; }
    void SetDirty(const bool& b) { m_bDirty = b; }
    bool IsDirty() const { return m_bDirty; }

    // Takes the picture over; a prepared picture is dropped and the record marked dirty.
    void SetPicture(CPictureInfo* pPicture);
    CPictureInfo* GetPicture() const { return m_pPicture; }
    CPictureInfo* GetPreparedPicture() const { return m_pPrepared; }

    // Loads the file path's picture (24 bits) unless a valid one is held; false when nothing
    // loads, the record unchanged. Only regular files are opened.
    bool LoadPicture();
    // Builds the prepared picture for the rectangle, turned by nAngle tenths of a degree; an
    // unturned area needs none. False without a picture.
    bool Render(const RECT& rect, int nAngle);
    // The tiled or stretched picture for an area of nWidth x nHeight, unturned (24 bits).
    CPictureInfo* ComposeArea(int nWidth, int nHeight) const;

    // Type, colour, both paths, a clone of the picture and the tiling; not the prepared picture.
    void CopyFrom(const CTableBackground* pSource);
    // Type, colour, file path, a clone of the picture and the tiling (not the second path).
    CTableBackground* Clone() const;

    // Type, colour, path and tiling; a loaded picture background reloads its picture.
    void Serialize(CArchive& ar) override;
    DWORD GetScratchSize() const;
    // The scratch form alone, into a record that holds it; nothing is released.
    bool WriteScratch(DWORD dwRecord, DWORD& dwOffset) const;
    // Deletes the picture and the prepared picture (a swap-out that was written).
    void ReleasePictures();
    virtual bool SaveToScratch(DWORD& dwRecord, DWORD& dwOffset);
    virtual bool LoadFromScratch(DWORD dwRecord, DWORD& dwOffset);
    // The scratch form alone, from a record already checked (a cell's read).
    bool ReadScratch(DWORD dwRecord, DWORD& dwOffset);

private:
    bool m_bDirty = false;
    bool m_bTileVertical = false;
    bool m_bTileHorizontal = false;
    CString m_strAltFilePath;
    CString m_strFilePath;
    CPictureInfo* m_pPicture = nullptr;
    CPictureInfo* m_pPrepared = nullptr;
    COLORREF m_color = kNoColor;
    int m_nType = 0;
};
