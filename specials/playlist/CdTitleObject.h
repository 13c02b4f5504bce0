// The CD title record of a playlist: title, subtitle, CD type, the text attributes and the
// background every cell of the playlist takes, and the tracks in display order (owned).
#pragma once

#include "platform/base/Win32Types.h"
#include "platform/gdi/Gdi.h"
#include "platform/mfc/List.h"
#include "platform/mfc/String.h"
#include "tables/model/TableBackground.h"

class CArchive;
class CCdTrack;
class IXMLDocument;
class IXMLElement;

class CCdTitleObject : public CList<CCdTrack*, CCdTrack*>
{
public:
    CCdTitleObject();
    ~CCdTitleObject() override;
    CCdTitleObject(const CCdTitleObject&) = delete;
    CCdTitleObject& operator=(const CCdTitleObject&) = delete;

    int GetType() const { return m_nType; }
    void SetType(const int& n) { m_nType = n; }
    CString GetTitle() const { return m_strTitle; }
    void SetTitle(const CString& s) { m_strTitle = s; }
    CString GetSubtitle() const { return m_strSubtitle; }
    void SetSubtitle(const CString& s) { m_strSubtitle = s; }
    LOGPEN GetBorder() const { return m_border; }
    void SetBorder(const LOGPEN& pen) { m_border = pen; }
    LOGFONT GetFont() const { return m_font; }
    void SetFont(const LOGFONT& lf) { m_font = lf; }
    COLORREF GetTextColor() const { return m_textColor; }
    void SetTextColor(const COLORREF& c) { m_textColor = c; }
    int GetHAlign() const { return m_nHAlign; }
    void SetHAlign(const int& n) { m_nHAlign = n; }
    int GetVAlign() const { return m_nVAlign; }
    void SetVAlign(const int& n) { m_nVAlign = n; }
    int GetEffect() const { return m_nEffect; }
    void SetEffect(const int& n) { m_nEffect = n; }
    CTableBackground* GetBackground() { return &m_background; }
    const CTableBackground* GetBackground() const { return &m_background; }
    int GetTrackCount() const { return (int)GetCount(); }
    // Deletes every track.
    void DeleteTracks();

    void Serialize(CArchive& ar) override;
    // The record keeps its data in memory: both do nothing and succeed (no scratch record).
    virtual bool LoadFromScratch(DWORD hRecord, DWORD& dwOffset);
    virtual bool SaveToScratch(DWORD& hRecord, DWORD& dwOffset);
    // The undo command's whole-record form of the same: no record is made.
    bool WriteToScratch(DWORD* phRecord, DWORD* pError);
    bool ReadFromScratch(DWORD hRecord);
    // The "cdtitleobject" element; the caller appends and releases it.
    IXMLElement* WriteXml(IXMLDocument* pDoc) const;
    virtual void ReadXml(IXMLElement* pElement);
    virtual CCdTitleObject* Clone() const;
    // Title, subtitle, then each track's artist and title contain one of the words (any case).
    virtual bool ContainsText(CStringList& texts) const;

private:
    CTableBackground m_background;
    LOGPEN m_border;
    LOGFONT m_font;
    COLORREF m_textColor = 0;
    int m_nHAlign = 1;
    int m_nVAlign = 4;
    int m_nEffect = 0;
    int m_nType = 0;
    CString m_strSubtitle;
    CString m_strTitle;
};
