// One track of a CD title record: title, artist and play time as free text.
#pragma once

#include "platform/base/Win32Types.h"
#include "platform/mfc/List.h"
#include "platform/mfc/Object.h"
#include "platform/mfc/String.h"

class CArchive;

class CCdTrack : public CObject
{
public:
    CCdTrack() = default;
    ~CCdTrack() override = default;

    CString GetTitle() const { return m_strTitle; }
    void SetTitle(const CString& s) { m_strTitle = s; }
    CString GetArtist() const { return m_strArtist; }
    void SetArtist(const CString& s) { m_strArtist = s; }
    CString GetLength() const { return m_strLength; }
    void SetLength(const CString& s) { m_strLength = s; }

    // Title, artist and length, then the two reserved numbers (second first).
    void Serialize(CArchive& ar) override;
    CCdTrack* Clone() const;
    // The artist, then the title, against every (lower-cased) word; the play time is not searched.
    virtual bool ContainsText(CStringList& texts) const;

    // The smallest archive form: three empty strings and two numbers.
    static constexpr unsigned kMinArchiveBytes = 3 + 8;

private:
    DWORD m_dwReserved1 = 0;
    DWORD m_dwReserved2 = 0;
    CString m_strLength;
    CString m_strArtist;
    CString m_strTitle;
};
