// The installed skins and the current one. One instance exists, reached through GetInstance.
#pragma once

#include "platform/mfc/String.h"
#include "ui/Skin.h"

#include <memory>
#include <vector>

class CSkinManager
{
public:
    CSkinManager();
    ~CSkinManager();
    CSkinManager(const CSkinManager&) = delete;
    CSkinManager& operator=(const CSkinManager&) = delete;
    static CSkinManager* GetInstance();

    // "SkinDataPath" and "CurrentSkin" of the section "Settings", both lower-cased.
    bool LoadSettings();
    // The "*.zip" archives of the skin folder; false when there is none.
    bool LoadSkins();
    // The first skin named like "CurrentSkin" (without case); false when there is none.
    bool SelectCurrentSkin();
    // The start-up's three steps; a failure is told to the user in German and answers false.
    bool StartUp();

    CSkin* GetCurrentSkin() const { return m_pCurrent; }
    CSkin* GetSkin(int nIndex) const;
    int GetSkinCount() const { return int(m_skins.size()); }
    void SelectSkin(int nIndex);
    // The first skin whose archive path equals the text without case; -1 when none.
    int FindSkin(LPCTSTR lpszPath) const;

    // The folder the skin folder is below; the program's folder unless set.
    void SetProgramFolder(LPCTSTR lpszFolder) { m_strProgramFolder = lpszFolder; }
    CString GetSkinFolder() const;
    CString GetCurrentSkinName() const { return m_strCurrentName; }

private:
    std::vector<std::unique_ptr<CSkin>> m_skins;
    CSkin* m_pCurrent = nullptr;
    CString m_strSkinPath;    // "SkinDataPath", lower-cased
    CString m_strCurrentName; // "CurrentSkin", lower-cased
    CString m_strProgramFolder;
};
