// One picture format of a plug-in's open or save list: extension (lower case), description, the
// colour depths it is written at, the imaging toolkit's format number and whether it takes a
// quality. CFormatList keeps them in order and finds the first with an extension.
#pragma once

#include "plugins/common/PicturePlugin.h"

#include <initializer_list>

class CFormatRecord : public CObject
{
    DECLARE_DYNAMIC(CFormatRecord)
public:
    struct Depth
    {
        const char* name;
        int bitsPerPixel;
    };
    CFormatRecord(const char* pszExtension, const char* pszDescription, int nFormat, bool bHasQuality,
                  std::initializer_list<Depth> depths = {});
    ~CFormatRecord() override;

    CString m_strExtension;
    CString m_strDescription;
    CColorDepthList m_Depths;
    int m_nFormat;
    bool m_bHasQuality;
};

class CFormatList : public CTypedPtrList<CObList, CFormatRecord*>
{
public:
    ~CFormatList() override;
    // The first record whose extension equals strExtension without regard to case; null when none.
    CFormatRecord* Find(const CString& strExtension) const;
    void AppendExtensions(CStringList& extensions, CStringList& descriptions) const;
    // Appends copies of the depths of every record with the extension.
    void AppendDepths(CColorDepthList& list, const CString& strExtension) const;
};

// The text after the last "." of a path, empty when it has none.
CString PluginPathExtension(const CString& strPath);
