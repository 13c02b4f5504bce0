// A category of a project type (a paper or a design-paper kind). The least the application shell
// asks of it; the projects subsystem completes the class.
#pragma once

#include <algorithm>

#include "platform/mfc/Object.h"
#include "platform/mfc/Rect.h"
#include "platform/mfc/String.h"

class CPrjType;

class CCategory : public CObject
{
public:
    CCategory() = default;
    ~CCategory() override = default;

    CString GetName() const { return m_strName; }
    void SetName(LPCTSTR lpszName) { m_strName = lpszName; }
    CPrjType* GetPrjType() const { return m_pPrjType; }
    void SetPrjType(CPrjType* pType) { m_pPrjType = pType; }
    // The page size of the category's projects in page units.
    CSize GetSize() const { return m_size; }
    void SetSize(const CSize& size) { m_size = size; }

    int GetId() const { return m_nId; }
    void SetId(int nId) { m_nId = nId; }
    // The extension of the preview pictures stored in its templates and projects.
    CString GetPreviewExt() const { return m_strPreviewExt; }
    void SetPreviewExt(LPCTSTR lpszExt) { m_strPreviewExt = lpszExt; }
    BOOL IsVerso() const { return m_nSides == 2; }
    void SetVerso(BOOL bVerso) { m_nSides = bVerso ? 2 : 1; }
    // The page size fitted into the 250 x 250 preview box; 0 x 0 for a size 0 wide or high.
    CSize GetPreviewSize() const
    {
        if (m_size.cx <= 0 || m_size.cy <= 0) return CSize(0, 0);
        double s = std::max(m_size.cx / 250.0, m_size.cy / 250.0);
        return CSize(int(m_size.cx / s + 0.5), int(m_size.cy / s + 0.5));
    }

private:
    CString m_strName;
    CPrjType* m_pPrjType = nullptr; // not owned
    int m_nId = 0;
    CSize m_size{0, 0};
    CString m_strPreviewExt;
    int m_nSides = 1;
};
