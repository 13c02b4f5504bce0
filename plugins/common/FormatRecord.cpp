/*
 * Builds format records with their depths and searches them by extension. Each record owns its
 * depth objects and each list its records, so deleting a list releases everything beneath it.
 */
#include "plugins/common/FormatRecord.h"

IMPLEMENT_DYNAMIC(CFormatRecord, CObject)

CFormatRecord::CFormatRecord(const char* pszExtension, const char* pszDescription, int nFormat, bool bHasQuality,
                             std::initializer_list<Depth> depths)
    : m_strExtension(pszExtension), m_strDescription(pszDescription), m_nFormat(nFormat), m_bHasQuality(bHasQuality)
{
    for (const Depth& d : depths) m_Depths.AddTail(new CColorDepth(d.name, d.bitsPerPixel));
}

CFormatRecord::~CFormatRecord()
{
    while (!m_Depths.IsEmpty()) delete m_Depths.RemoveHead();
}

CFormatList::~CFormatList()
{
    while (!IsEmpty()) delete RemoveHead();
}

CFormatRecord* CFormatList::Find(const CString& strExtension) const
{
    for (POSITION pos = GetHeadPosition(); pos;) {
        CFormatRecord* p = GetNext(pos);
        // List order decides between records sharing an extension: the first one wins.
        if (Utf8CompareNoCase(p->m_strExtension.GetString(), strExtension.GetString()) == 0) return p;
    }
    return nullptr;
}

void CFormatList::AppendExtensions(CStringList& extensions, CStringList& descriptions) const
{
    for (POSITION pos = GetHeadPosition(); pos;) {
        CFormatRecord* p = GetNext(pos);
        extensions.AddTail(p->m_strExtension);
        descriptions.AddTail(p->m_strDescription);
    }
}

void CFormatList::AppendDepths(CColorDepthList& list, const CString& strExtension) const
{
    for (POSITION pos = GetHeadPosition(); pos;) {
        CFormatRecord* p = GetNext(pos);
        // Unlike Find, the walk goes on after a match, so several records with one extension all
        // contribute, and equal depths appear more than once.
        if (Utf8CompareNoCase(p->m_strExtension.GetString(), strExtension.GetString()) != 0) continue;
        for (POSITION d = p->m_Depths.GetHeadPosition(); d;) {
            CColorDepth* depth = p->m_Depths.GetNext(d);
            // The record deletes its own depths, so the receiving list gets separate objects that
            // outlive it.
            list.AddTail(new CColorDepth(depth->m_strName, depth->m_nBitsPerPixel));
        }
    }
}

CString PluginPathExtension(const CString& strPath)
{
    int dot = strPath.ReverseFind('.');
    // For "a.tar.gz" the last dot is at 5 and the result is "gz"; a path ending in a dot gives an
    // empty text.
    return dot < 0 ? CString() : strPath.Mid(dot + 1);
}
