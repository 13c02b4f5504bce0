/*
 * Holds a named, ordered list of template families that the album owns, and converts it to and
 * from an XML element. The element stores just the path and the single-template flag of a family;
 * the rest comes from the family's own Load. Removing, sorting and moving change the list in
 * memory first and then have the category save the list that holds it.
 */
#include "project/TplAlbum.h"

#include "core/XmlHelpers.h"
#include "platform/base/Utf8.h"
#include "project/Category.h"
#include "project/CategoryOrder.h"
#include "project/XmlTplFamily.h"

IMPLEMENT_DYNCREATE(CTplAlbum, CObject)

CTplAlbum::~CTplAlbum()
{
    while (!m_families.IsEmpty()) delete m_families.RemoveHead();
}

void CTplAlbum::ReadXml(IXMLElement* e)
{
    if (!e) return;
    m_strName.Empty();
    XmlGetStringAttribute(e, "name", m_strName);
    // Families are appended to those already held; the list is not cleared first.
    XmlForEachChild(e, [this](IXMLElement* f) {
        CString path;
        bool single = false;
        XmlGetStringAttribute(f, "path", path);
        XmlGetBoolAttribute(f, "tpl", single);
        AddFamily(path, single);
    });
}

IXMLElement* CTplAlbum::WriteXml(IXMLDocument* pDoc) const
{
    XmlElementRef e(XmlCreateElement(pDoc, XMLELEMTYPE_ELEMENT, "album"));
    if (!e) return nullptr;
    XmlSetAttribute(e, "name", m_strName);
    for (POSITION pos = m_families.GetHeadPosition(); pos;) {
        const CXmlTplFamily* family = m_families.GetNext(pos);
        XmlElementRef f(XmlCreateElement(pDoc, XMLELEMTYPE_ELEMENT, "family"));
        // A failure gives up the whole element, so the caller gets a complete album or null; on
        // success the caller owns the reference.
        if (!f) return nullptr;
        XmlSetAttribute(f, "path", family->GetPath());
        XmlSetAttribute(f, "tpl", family->IsSingleTemplate() ? "true" : "false");
        if (!XmlAddChild(e, f, -1)) return nullptr;
    }
    return e.release();
}

CXmlTplFamily* CTplAlbum::AddFamily(const CString& strPath, BOOL bSingle)
{
    auto* family = new CXmlTplFamily(strPath, this, bSingle);
    // The result of Load is not checked: a family whose file cannot be read stays in the album,
    // and its path is written out again.
    family->Load(TRUE);
    m_families.AddTail(family);
    return family;
}

BOOL CTplAlbum::RenameFamily(CXmlTplFamily* pFamily, const CString& strName, BOOL bSave)
{
    if (!pFamily) return TRUE;
    if (!IsFamilyNameUnique(strName)) return FALSE;
    pFamily->SetName(strName);
    // For a single template the new name is set in memory and TRUE is returned without saving.
    if (bSave && !pFamily->IsSingleTemplate()) return pFamily->Save();
    return TRUE;
}

BOOL CTplAlbum::RemoveFamily(CXmlTplFamily*& pFamily, BOOL bSave)
{
    if (!pFamily) return TRUE;
    POSITION at = m_families.Find(pFamily);
    // A family of another album is neither deleted nor nulled, although the result is TRUE.
    if (!at) return TRUE;
    m_families.RemoveAt(at);
    delete pFamily;
    pFamily = nullptr;
    if (!bSave || !m_pCategory) return TRUE;
    return m_pCategory->SaveHoldingList();
}

BOOL CTplAlbum::IsFamilyNameUnique(const CString& strName) const
{
    for (POSITION pos = m_families.GetHeadPosition(); pos;)
        if (Utf8CompareNoCase(m_families.GetNext(pos)->GetName().str(), strName.str()) == 0) return FALSE;
    return TRUE;
}

BOOL CTplAlbum::IsFamilyPathUnique(const CString& strPath) const
{
    for (POSITION pos = m_families.GetHeadPosition(); pos;)
        if (Utf8CompareNoCase(m_families.GetNext(pos)->GetPath().str(), strPath.str()) == 0) return FALSE;
    return TRUE;
}

BOOL CTplAlbum::HasPrjType() const { return m_pCategory && m_pCategory->GetPrjType(); }

BOOL CTplAlbum::SortFamilies(int nMode, BOOL bAscending)
{
    if (nMode == 1)
        ExchangeSortList(m_families, [&](CXmlTplFamily* a, CXmlTplFamily* b) {
            // A positive result asks for an exchange: ascending, "Cards" before "Badges" compares
            // above 0 and is swapped. Equal names give 0 and are not exchanged in either
            // direction.
            int cmp = Utf8CompareNoCase(a->GetName().str(), b->GetName().str());
            return bAscending ? cmp > 0 : cmp < 0;
        });
    // FALSE here means not saved; the new order stays in memory. A mode other than 1 sorts nothing
    // but still saves.
    if (!HasPrjType()) return FALSE;
    return m_pCategory->SaveHoldingList();
}

BOOL CTplAlbum::MoveFamily(CXmlTplFamily* pFamily, int nMove)
{
    if (!pFamily || !MoveListItem(m_families, pFamily, OrderMove(nMove))) return FALSE;
    // As with sorting, the move is kept when there is no project type to save it for.
    if (!HasPrjType()) return FALSE;
    return m_pCategory->SaveHoldingList();
}

BOOL CTplAlbum::MoveFamilyToTop(CXmlTplFamily* p) { return MoveFamily(p, int(OrderMove::ToTop)); }
BOOL CTplAlbum::MoveFamilyUp(CXmlTplFamily* p) { return MoveFamily(p, int(OrderMove::Up)); }
BOOL CTplAlbum::MoveFamilyDown(CXmlTplFamily* p) { return MoveFamily(p, int(OrderMove::Down)); }
BOOL CTplAlbum::MoveFamilyToBottom(CXmlTplFamily* p) { return MoveFamily(p, int(OrderMove::ToBottom)); }

int CTplAlbum::CompareFamilyPositions(const CXmlTplFamily* a, const CXmlTplFamily* b) const
{
    // The casts are needed because the list holds non-const pointers.
    return CompareListPositions(m_families, const_cast<CXmlTplFamily*>(a), const_cast<CXmlTplFamily*>(b));
}

int CTplAlbum::CountTemplates() const
{
    int n = 0;
    for (POSITION pos = m_families.GetHeadPosition(); pos;) n += m_families.GetNext(pos)->CountTemplates();
    return n;
}
