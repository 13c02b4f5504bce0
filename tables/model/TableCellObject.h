// One cell of a table model: a text with its attributes, four border pens (and a fifth one that
// only travels with the cell), a no-wrap flag, an icon it does not own, a tag, spans and a
// background that it owns or shares with its table-like object.
#pragma once

#include "drawing/TextObject.h"
#include "platform/gdi/Gdi.h"

class CMaskedPicture;
class CTableBackground;

class CTableCellObject : public CTextObject
{
    DECLARE_SERIAL(CTableCellObject)
public:
    enum { kLeft = 1, kTop = 2, kRight = 3, kBottom = 4 };

    CTableCellObject();
    // A default cell with this text.
    explicit CTableCellObject(const CString& strText);
    explicit CTableCellObject(CString&& strText);
    ~CTableCellObject() override;
    CTableCellObject(const CTableCellObject&) = delete;
    CTableCellObject& operator=(const CTableCellObject&) = delete;
    // Cells come from a pool of their own (tables make and drop them by the ten thousand).
    static void* operator new(size_t nSize);
    static void operator delete(void* p, size_t nSize);

    // Sides 1 left, 2 top, 3 right, 4 bottom; others are ignored (the getter gives a zero pen).
    void SetBorderPen(int nSide, const LOGPEN& pen);
    LOGPEN GetBorderPen(int nSide) const;
    LOGPEN GetFifthPen() const { return m_fifthPen; }
    void SetNoWrap(const bool& b) { m_bNoWrap = b; }
    bool GetNoWrap() const { return m_bNoWrap; }
    void SetIcon(CMaskedPicture* pIcon) { m_pIcon = pIcon; }
    CMaskedPicture* GetIcon() const { return m_pIcon; }
    void SetTag(const int& n) { m_nTag = n; }
    int GetTag() const { return m_nTag; }
    void SetColumnSpan(const int& n) { m_nColumnSpan = n; }
    int GetColumnSpan() const { return m_nColumnSpan; }
    void SetRowSpan(const int& n) { m_nRowSpan = n; }
    int GetRowSpan() const { return m_nRowSpan; }
    // Replaces the background; the old one is deleted when the cell owned it and it is not the new one.
    void SetBackground(CTableBackground* pBackground, const bool& bOwns);
    CTableBackground* GetBackground() const { return m_pBackground; }
    bool OwnsBackground() const { return m_bOwnsBackground; }

    // Text, attributes, pens, no-wrap, background (own copy or shared) and spans; no icon, tag 0.
    CTextInfo* Clone() override;
    CTableCellObject* CloneCell() const;
    // Text, attributes, pens, no-wrap, the background's fields and the spans.
    void CopyFrom(const CTextObject* pOther) override;
    using CTextObject::CopyFrom;

    void Serialize(CArchive& ar) override;
    DWORD GetScratchSize() const override;
    bool SaveToScratch(DWORD& dwRecord, DWORD& dwOffset) override;
    bool LoadFromScratch(DWORD dwRecord, DWORD& dwOffset) override;
    // The scratch form alone into a record that holds it; ReleaseScratch then drops the background.
    bool WriteScratch(DWORD dwRecord, DWORD& dwOffset);
    void ReleaseScratch();
    // A new cell read from its scratch form (a row's load, inside its read batch), or null.
    static CTableCellObject* ReadNewScratch(DWORD dwRecord, DWORD& dwOffset);

    // A text as it enters a cell from the user or a file: every line end (CR LF, a bare LF or
    // a bare CR) becomes CR LF, so that blank lines survive the cell's line splitting.
    static CString CellTextOf(CString strText);

    // The smallest archive form of a cell after its text part, for checks of stored counts.
    static constexpr unsigned kMinArchiveBytes = 5 * 16 + 1 + 8;

private:
    // An empty cell without a background, filled by ReadScratch.
    struct Unfilled
    {};
    explicit CTableCellObject(Unfilled);
    bool ReadScratch(DWORD dwRecord, DWORD& dwOffset);

    int m_nTag = 0;
    LOGPEN m_fifthPen;
    CMaskedPicture* m_pIcon = nullptr;
    bool m_bNoWrap = false;
    bool m_bOwnsBackground = true;
    CTableBackground* m_pBackground;
    LOGPEN m_pens[4];
    int m_nColumnSpan = 1;
    int m_nRowSpan = 1;
};
