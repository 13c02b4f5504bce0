// The paper producer and format last chosen for one project type and category.
#pragma once

#include "platform/mfc/Object.h"
#include "platform/mfc/String.h"

// Keeps a producer and a format by name, together with the two ids they were chosen for, as plain
// values. Both ids are -1 until set and both texts are empty; nothing here checks them against
// existing records.
class CPaperFormatChoice : public CObject
{
public:
    ~CPaperFormatChoice() override = default;
    void SetProjectTypeId(const int& n) { m_nProjectTypeId = n; }
    int GetProjectTypeId() const { return m_nProjectTypeId; }
    void SetCategoryId(const int& n) { m_nCategoryId = n; }
    int GetCategoryId() const { return m_nCategoryId; }
    void SetProducer(const CString& s) { m_strProducer = s; }
    CString GetProducer() const { return m_strProducer; }
    void SetFormat(const CString& s) { m_strFormat = s; }
    CString GetFormat() const { return m_strFormat; }

private:
    int m_nProjectTypeId = -1;
    int m_nCategoryId = -1;
    CString m_strProducer;
    CString m_strFormat;
};
