// The remembered paper-format choices, kept in the registry under "Paper Format".
#pragma once

#include "platform/mfc/Collections.h"
#include "platform/mfc/TypedPtr.h"
#include "print/PaperFormatChoice.h"

class CPaperFormatList : public CTypedPtrList<CObList, CPaperFormatChoice*>
{
public:
    CPaperFormatList() = default;
    ~CPaperFormatList();
    CPaperFormatList(const CPaperFormatList&) = delete;
    CPaperFormatList& operator=(const CPaperFormatList&) = delete;

    CPaperFormatChoice* Find(const int& nProjectTypeId, const int& nCategoryId) const;
    // Replaces the key with the records; false when it cannot be created.
    BOOL Save(const CString& strPublisher, const CString& strApplication) const;
    // Appends every record read whole; false when the key or its count is missing.
    BOOL Load(const CString& strPublisher, const CString& strApplication);
};
