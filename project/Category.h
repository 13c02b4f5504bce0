// A category of a project type (a paper or a design-paper kind). The least the application shell
// asks of it; the projects subsystem completes the class.
#pragma once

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

private:
    CString m_strName;
    CPrjType* m_pPrjType = nullptr; // not owned
    CSize m_size;
};
