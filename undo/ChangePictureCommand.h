#pragma once

#include "platform/base/Win32Types.h"
#include "undo/Command.h"

class CDrawObj;
class CPicture;

// Gives one object another picture; the one that is off the object belongs to the command and keeps
// its data in the scratch file meanwhile.
class CChangePictureCommand : public CCommand
{
public:
    CChangePictureCommand(CDrawObj* pObj, CPicture* pNewPicture);
    ~CChangePictureCommand() override;
    CChangePictureCommand(const CChangePictureCommand&) = delete;
    CChangePictureCommand& operator=(const CChangePictureCommand&) = delete;

    CString GetDescription() override;
    bool Undo() override;
    bool Execute() override;

private:
    CPicture* m_pOldPicture = nullptr;
    CPicture* m_pNewPicture;
    CDrawObj* m_pObj;
    DWORD m_hRecord = 0;
};
