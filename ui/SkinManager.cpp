/*
 * Keeps the installed skins and the choice of the current one. StartUp runs the steps in the order
 * they depend on each other: the settings give the folder and the name, the folder gives the
 * skins, and the name picks one. The list owns the skins, while the current skin is a plain
 * pointer into it. Constructing a manager makes it the one GetInstance returns.
 */
#include "ui/SkinManager.h"

#include "platform/base/MessageBox.h"
#include "platform/mfc/Profile.h"
#include "platform/mfc/FileFind.h"
#include "core/ProgramFolder.h"

namespace {
CSkinManager* g_pSkinManager = nullptr;
}

CSkinManager::CSkinManager() { g_pSkinManager = this; }

CSkinManager::~CSkinManager()
{
    // Reset before the list destroys the skin it points to.
    m_pCurrent = nullptr;
    m_skins.clear();
    // Only the registered manager unregisters itself; if a newer one has taken over, its pointer
    // stays.
    if (g_pSkinManager == this) g_pSkinManager = nullptr;
}

CSkinManager* CSkinManager::GetInstance() { return g_pSkinManager; }

bool CSkinManager::LoadSettings()
{
    m_strSkinPath = ProfileGetString("Settings", "SkinDataPath", "");
    m_strCurrentName = ProfileGetString("Settings", "CurrentSkin", "");
    m_strSkinPath.MakeLower();
    m_strCurrentName.MakeLower();
    return true;
}

CString CSkinManager::GetSkinFolder() const
{
    CString folder = m_strProgramFolder;
    if (folder.IsEmpty()) GetModulePath(folder);
    CString sub = m_strSkinPath;
    sub.Replace('\\', '/');
    // The parts are joined as they are, so a separator between them has to come from one of the
    // two.
    return folder + sub;
}

bool CSkinManager::LoadSkins()
{
    CString pattern = GetSkinFolder() + "/*.zip";
    CFileFind finder;
    BOOL more = finder.FindFile(pattern);
    if (!more) return false;
    while (more) {
        // The finder describes a file only after FindNextFile, whose result tells whether more
        // follow. The last file is therefore still added although more is already false.
        more = finder.FindNextFile();
        m_skins.push_back(std::make_unique<CSkin>(finder.GetFilePath(), finder.GetFileTitle()));
    }
    return true;
}

bool CSkinManager::SelectCurrentSkin()
{
    for (auto& s : m_skins)
        if (s->GetName().CompareNoCase(m_strCurrentName) == 0) {
            m_pCurrent = s.get();
            return true;
        }
    return false;
}

bool CSkinManager::StartUp()
{
    LoadSettings();
    CString msg;
    if (!LoadSkins())
        msg.Format("Im Ordner \"%s\" wurde keine Programmoberfläche (*.zip) gefunden.\n"
                   "Bitte installieren Sie das Programm neu.",
                   GetSkinFolder().GetString());
    else if (!SelectCurrentSkin())
        msg.Format("Die eingestellte Programmoberfläche \"%s\" ist nicht installiert.\n"
                   "Bitte installieren Sie das Programm neu.",
                   m_strCurrentName.GetString());
    // An empty message means that both steps succeeded; the skin is not searched for when the
    // folder gave none.
    if (msg.IsEmpty()) return true;
    AfxMessageBox(msg, MB_OK | MB_ICONSTOP);
    return false;
}

CSkin* CSkinManager::GetSkin(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetSkinCount() ? m_skins[size_t(nIndex)].get() : nullptr;
}

void CSkinManager::SelectSkin(int nIndex)
{
    // An index out of range leaves the current skin as it was.
    if (CSkin* s = GetSkin(nIndex)) m_pCurrent = s;
}

int CSkinManager::FindSkin(LPCTSTR lpszPath) const
{
    for (int i = 0; i < GetSkinCount(); ++i)
        if (m_skins[size_t(i)]->GetPath().CompareNoCase(lpszPath) == 0) return i;
    return -1;
}
