#pragma once

#include "platform/base/Win32Types.h"
#include "undo/Command.h"

class CDrawPlayList;
class CCdTitleObject;

// Exchanges the playlist's CD title record; the record that is off the object belongs to the command and keeps its
// data in the scratch file meanwhile.
class CPlayListCdTitleCommand : public CCommand
{
public:
    CPlayListCdTitleCommand(CDrawPlayList* pObj, CCdTitleObject* pNew);
    ~CPlayListCdTitleCommand() override;
    CPlayListCdTitleCommand(const CPlayListCdTitleCommand&) = delete;
    CPlayListCdTitleCommand& operator=(const CPlayListCdTitleCommand&) = delete;

    bool Undo() override;
    bool Execute() override;

private:
    bool Swap(CCdTitleObject*& pOut, CCdTitleObject* pIn);

    DWORD m_hRecord = 0;
    CCdTitleObject* m_pOld = nullptr;
    CCdTitleObject* m_pNew;
    CDrawPlayList* m_pObj;
};
