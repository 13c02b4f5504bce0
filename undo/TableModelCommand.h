#pragma once

#include "platform/base/Win32Types.h"
#include "undo/Command.h"

class CDrawTable;
class CTableModel;

// Exchanges the table's model; the record that is off the object belongs to the command and keeps its
// data in the scratch file meanwhile.
class CTableModelCommand : public CCommand
{
public:
    CTableModelCommand(CDrawTable* pObj, CTableModel* pNew);
    ~CTableModelCommand() override;
    CTableModelCommand(const CTableModelCommand&) = delete;
    CTableModelCommand& operator=(const CTableModelCommand&) = delete;

    bool Undo() override;
    bool Execute() override;

private:
    bool Swap(CTableModel*& pOut, CTableModel* pIn);

    DWORD m_hRecord = 0;
    CTableModel* m_pOld = nullptr;
    CTableModel* m_pNew;
    CDrawTable* m_pObj;
};
