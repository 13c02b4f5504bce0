/*
 * Loads, saves and hands out the program's holiday regions, and moves them between a live list and
 * an edited one. Loading fills the live list from the user's file or, failing that, the installed
 * one; saving writes the live list to the user's file. Edits therefore reach the disk only after
 * CopyRegions(true) and then Save.
 */
#include "tables/holidays/HolidayManager.h"

#include "core/XmlHelpers.h"
#include "core/XmlRef.h"
#include "platform/base/FileApi.h"
#include "platform/base/PathResolver.h"
#include "resources/DataManager.h"
#include "resources/ResourcePaths.h"
#include "tables/holidays/Holiday.h"
#include "tables/holidays/HolidayRegion.h"

#include <memory>
#include <string>

namespace {

CHolidayManager* g_pHolidayManager = nullptr;
// Owns only the manager made by CreateInstance. g_pHolidayManager may instead point at one
// constructed elsewhere, which DestroyInstance leaves alone.
std::unique_ptr<CHolidayManager> g_ownInstance;

const char kFileName[] = "holiday.dat";

} // namespace

CHolidayManager::CHolidayManager()
{
    // Later managers do not replace the first, and the destructor clears the pointer only for the
    // manager that is registered.
    if (!g_pHolidayManager) g_pHolidayManager = this;
}

CHolidayManager::~CHolidayManager()
{
    Clear(true);
    Clear(false);
    if (g_pHolidayManager == this) g_pHolidayManager = nullptr;
}

CHolidayManager* CHolidayManager::GetInstance() { return g_pHolidayManager; }

CHolidayManager* CHolidayManager::CreateInstance()
{
    if (g_pHolidayManager) return g_pHolidayManager;
    g_ownInstance = std::make_unique<CHolidayManager>();
    // The result is not needed: with no readable file the manager simply starts with an empty live
    // list.
    g_ownInstance->Load();
    return g_ownInstance.get();
}

void CHolidayManager::DestroyInstance() { g_ownInstance.reset(); }

CHolidayRegion* CHolidayManager::FindRegionById(int nId) const
{
    for (CHolidayRegion* p : m_liveRegions.GetRegions())
        if (p->GetId() == nId) return p;
    return nullptr;
}

// Copies by value into the objects the target list already holds, and deletes its surplus ones.
// After a region is removed from the middle, a pointer into the target list may therefore show the
// next region, and a pointer to the last one is dangling.
void CHolidayManager::CopyRegions(bool bCommit)
{
    if (bCommit)
        m_liveRegions.CopyFrom(&m_editedRegions);
    else
        m_editedRegions.CopyFrom(&m_liveRegions);
}

// Ids 3 and 7 give 8; an empty list gives 1. Gaps are not filled, but deleting the region with the
// largest id frees that id for reuse.
int CHolidayManager::GetNextRegionId(bool bEdited) const
{
    int n = 0;
    for (const CHolidayRegion* p : (bEdited ? m_editedRegions : m_liveRegions).GetRegions())
        if (p->GetId() > n) n = p->GetId();
    return n + 1;
}

void CHolidayManager::Clear(bool bEdited) { (bEdited ? m_editedRegions : m_liveRegions).RemoveAll(); }

void CHolidayManager::SetFiles(const CString& strUserFile, const CString& strInstalledFile)
{
    m_strUserFile = strUserFile;
    m_strInstalledFile = strInstalledFile;
}

CString CHolidayManager::GetUserFile() const
{
    if (!m_strUserFile.IsEmpty()) return m_strUserFile;
    const CString folder = g_pDataManager ? g_pDataManager->GetDataFolder() : GetUserDataFolder();
    return folder + "/" + kFileName;
}

CString CHolidayManager::GetInstalledFile() const
{
    // Once a user file is set, an empty installed path is returned as it is, so Load does not fall
    // back to the program's data folder.
    if (!m_strInstalledFile.IsEmpty() || !m_strUserFile.IsEmpty()) return m_strInstalledFile;
    return g_pDataManager ? g_pDataManager->GetProgramDataFolder() + "/" + kFileName : CString();
}

bool CHolidayManager::ReadDocument(IXMLDocument* pDoc)
{
    XmlElementRef root(XmlGetRoot(pDoc));
    if (!root) return false;
    // Cleared only once a root is found, so a document without one leaves the live regions as they
    // were.
    Clear(false);
    // Every child of the root is a region and every child of a region a holiday, whatever its name.
    XmlForEachChild(root, [this](IXMLElement* pRegionElement) {
        auto* pRegion = new CHolidayRegion;
        pRegion->SetId(XmlIntAttribute(pRegionElement, "id", 0));
        CString name;
        XmlGetStringAttribute(pRegionElement, "name", name);
        pRegion->SetName(name);
        pRegion->SetType(XmlIntAttribute(pRegionElement, "type", 0));
        XmlForEachChild(pRegionElement, [pRegion](IXMLElement* pHolidayElement) {
            auto* pHoliday = new CHoliday;
            CString holidayName;
            XmlGetStringAttribute(pHolidayElement, "name", holidayName);
            pHoliday->SetName(holidayName);
            // A missing day or month reads as 0, which no valid date has, so such a holiday never
            // matches.
            pHoliday->SetDay(XmlIntAttribute(pHolidayElement, "day", 0));
            pHoliday->SetMonth(XmlIntAttribute(pHolidayElement, "month", 0));
            pRegion->AddTail(pHoliday);
        });
        m_liveRegions.AddTail(pRegion);
    });
    return true;
}

bool CHolidayManager::Load()
{
    const CString user = GetUserFile();
    if (IsRegularResourceFile(user)) {
        XmlDocumentRef doc(XmlLoadFile(user));
        if (doc && ReadDocument(doc)) return true;
        // The reader has told the user; the damaged file is kept aside, and the installed one
        // (when there is one) takes its place.
        const std::string from = ResolvePath(ToNativeSeparators(user.str()));
        const std::string to = from + ".bak";
        // An earlier .bak is overwritten, so only the latest damaged file is kept.
        MoveFileEx(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING);
    }
    const CString installed = GetInstalledFile();
    if (installed.IsEmpty() || !IsRegularResourceFile(installed)) return false;
    XmlDocumentRef doc(XmlLoadFile(installed));
    return doc && ReadDocument(doc);
}

// The whole document is built in memory first, so a failure to create an element returns before
// the file is touched.
bool CHolidayManager::Save()
{
    XmlElementRef root;
    XmlDocumentRef doc(XmlCreateDocumentWithRoot("regions", root.put()));
    if (!doc || !root) return false;
    for (const CHolidayRegion* pRegion : m_liveRegions.GetRegions()) {
        XmlElementRef region(XmlCreateElement(doc, 0, "region"));
        if (!region) return false;
        XmlSetAttribute(region, "id", std::to_string(pRegion->GetId()).c_str());
        XmlSetAttribute(region, "name", pRegion->GetName());
        XmlSetAttribute(region, "type", std::to_string(pRegion->GetType()).c_str());
        for (const CHoliday* pHoliday : pRegion->GetHolidays()) {
            XmlElementRef holiday(XmlCreateElement(doc, 0, "holiday"));
            if (!holiday) return false;
            XmlSetAttribute(holiday, "name", pHoliday->GetName());
            XmlSetAttribute(holiday, "day", std::to_string(pHoliday->GetDay()).c_str());
            XmlSetAttribute(holiday, "month", std::to_string(pHoliday->GetMonth()).c_str());
            XmlAddChild(region, holiday, -1);
        }
        XmlAddChild(root, region, -1);
    }
    const CString path = GetUserFile();
    const int slash = path.ReverseFind('/');
    // A path without a folder part, or with its only slash at the start, needs no folder made.
    if (slash > 0) MakeFolderPath(path.Left(slash));
    return XmlSaveFile(doc, path);
}
