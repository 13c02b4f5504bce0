// The details panel of a template album: its name.
#pragma once

#include "templates/manager/TplInfoPanelBase.h"

// When this pointer is null the panel holds no album, and SetObject in the base then skips the
// check for pending edits and fills the panel at once.
class CTplAlbum;

class CNameInfoPanel : public CTplInfoPanelBase
{
public:
    CNameInfoPanel();
    BOOL IsModified() override;
    BOOL ApplyChanges(BOOL bNotify) override;
    CTplAlbum* GetAlbum() const { return m_pAlbum; }

protected:
    BOOL HasObject() const override { return m_pAlbum != nullptr; }
    void Fill(LPARAM object) override;
    void DoDataExchange(CDataExchange* pDX) override;

    CString m_strName;
    CTplAlbum* m_pAlbum = nullptr;
};
