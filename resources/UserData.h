// A user-data field as an album object: one item of the sender's data, or a combination of
// items. The fields belong to the user data store; albums only list them.
#pragma once

#include "platform/mfc/Collections.h"
#include "resources/OVObj.h"

#include <vector>

class CUserData : public COVObj
{
    DECLARE_SERIAL(CUserData)
public:
    CUserData() = default;
    // The components table stays the caller's.
    CUserData(int nFieldId, const CString& strName, const int* pComponents, int nComponents);

    // Field id, name, component count and the components' value positions; a loaded field
    // keeps its own copy of the table.
    void Serialize(CArchive& ar) override;
    BOOL IsLoaded() override { return TRUE; }
    COVObj* Clone() const override;
    BOOL LoadThumbnail(CZipArchive&) override { return TRUE; }

    // The field's name on the second line of the cell, centred, in Arial.
    void DrawPreview(HDC hDC, const RECT& rcCell) const;

    BOOL IsMultiValue() const { return m_nComponents > 1; }
    int GetFieldId() const { return m_nFieldId; }
    CString GetName() const { return m_strName; }
    const int* GetComponents() const { return m_pComponents; }
    int GetComponentCount() const { return m_nComponents; }

private:
    CString m_strName;
    int m_nFieldId = -1;
    const int* m_pComponents = nullptr;
    int m_nComponents = 0;
    std::vector<int> m_loadedComponents; // the table of a field read from an archive
};

typedef CTypedPtrList<CObList, CUserData*> CUserDataList;
