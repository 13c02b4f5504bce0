/*
 * Reads and writes one track through an archive, copies it, and matches its artist and title
 * against a list of search words, ignoring case.
 */
#include "specials/playlist/CdTrack.h"

#include "platform/base/Utf8.h"
#include "platform/mfc/Archive.h"

#include <string>

namespace {

// True at the first word found anywhere inside the text, so "art" matches "Party"; an empty list
// matches nothing.
bool ContainsAny(const CString& text, CStringList& texts)
{
    const std::string lower = Utf8ToLower(text.str());
    for (POSITION pos = texts.GetHeadPosition(); pos;)
        if (lower.find(Utf8ToLower(texts.GetNext(pos).str())) != std::string::npos) return true;
    return false;
}

} // namespace

void CCdTrack::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_strTitle << m_strArtist << m_strLength << m_dwReserved2 << m_dwReserved1;
    } else {
        // The order must mirror the storing branch, since the archive carries no field names.
        ar >> m_strTitle >> m_strArtist >> m_strLength >> m_dwReserved2 >> m_dwReserved1;
    }
}

CCdTrack* CCdTrack::Clone() const
{
    auto* p = new CCdTrack;
    p->m_strTitle = m_strTitle;
    p->m_strArtist = m_strArtist;
    p->m_strLength = m_strLength;
    p->m_dwReserved1 = m_dwReserved1;
    p->m_dwReserved2 = m_dwReserved2;
    return p;
}

bool CCdTrack::ContainsText(CStringList& texts) const
{
    return ContainsAny(m_strArtist, texts) || ContainsAny(m_strTitle, texts);
}
