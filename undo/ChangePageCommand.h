// Turning to another page of the project.
#pragma once

#include "undo/Command.h"

class CXmlProject;

class CChangePageCommand : public CCommand
{
public:
    CChangePageCommand(CXmlProject* pProject, int nNewIndex);

    // The old and new page numbers, 0-based.
    CString GetDescription() override;
    bool Undo() override;
    // False when the page asked for is the one shown, so that is never recorded.
    bool Execute() override;
    bool ChangesPage() const override { return false; }

protected:
    int m_nOldIndex = -1; // known once executed
    int m_nNewIndex;
    CXmlProject* m_pProject;
};
