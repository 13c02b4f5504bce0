/*
 * Keeps a tree of folder and file entries, stores it in an archive or as XML, and writes it into a
 * table. Counting, cloning, searching and storing recurse through the children. FillTable walks
 * the tree depth first with one row counter and one ThroughState for the whole walk, so rows come
 * out in display order and a row can tell which tree lines the rows above left open. Both readers
 * stop at the same nesting limit: the archive reader throws, the XML reader leaves the deeper
 * entries out.
 */
#include "specials/folderlist/FolderObject.h"

#include "core/XmlHelpers.h"
#include "platform/base/Utf8.h"
#include "platform/mfc/Archive.h"
#include "platform/mfc/Exception.h"
#include "tables/model/TableCellObject.h"
#include "tables/model/TableModel.h"

#include <algorithm>
#include <string>
#include <vector>

IMPLEMENT_SERIAL(CFolderObject, CObject, 0)

namespace {

// The smallest archive form of an entry: type, an empty path, size and a count of 0.
constexpr unsigned kMinArchiveBytes = 4 + 1 + 4 + 4;

// Whether a column has, in some row from 1 up to the row being filled, a cell without the down
// bit: then no through line is drawn in it. Rows are folded in as the fill passes them, so the
// test costs nothing per row.
struct ThroughState
{
    std::vector<char> broken;
    // Row 0 is never folded in, and a column once marked broken stays so for the rest of the fill.
    int folded = 1;

    void FoldUpTo(const CTableModel* pTable, int r0)
    {
        if ((int)broken.size() < pTable->GetColumnCount()) broken.resize((size_t)pTable->GetColumnCount(), 0);
        // Row r0 itself is left out because its cells are still being tagged; the rows above it
        // are finished, as the fill goes depth first.
        for (; folded < r0; ++folded)
            for (int c = 0; c < pTable->GetColumnCount(); ++c)
                if (const CTableCellObject* cell = pTable->GetCell(folded, c))
                    if (!(cell->GetTag() & 4)) broken[(size_t)c] = 1;
    }
};

} // namespace

CFolderObjectList::~CFolderObjectList()
{
    while (!IsEmpty()) delete RemoveHead();
}

CFolderObject::~CFolderObject() { delete m_pChildren; }

void CFolderObject::SetChildren(CFolderObjectList* pChildren)
{
    // Setting the list that is already held must not delete it.
    if (pChildren == m_pChildren) return;
    delete m_pChildren;
    m_pChildren = pChildren;
}

void CFolderObject::AddChild(CFolderObject* pChild)
{
    if (!m_pChildren) m_pChildren = new CFolderObjectList;
    m_pChildren->AddTail(pChild);
}

void CFolderObject::CountEntries(int& n) const
{
    ++n;
    if (m_pChildren)
        for (POSITION pos = m_pChildren->GetHeadPosition(); pos;) m_pChildren->GetNext(pos)->CountEntries(n);
}

void CFolderObject::GetDepth(int& n) const
{
    int deepest = 0;
    if (m_pChildren)
        for (POSITION pos = m_pChildren->GetHeadPosition(); pos;) {
            // GetDepth adds to its argument, so each child starts from 0; a folder holding one
            // file yields 1 + 1 = 2.
            int d = 0;
            m_pChildren->GetNext(pos)->GetDepth(d);
            deepest = std::max(deepest, d);
        }
    n += 1 + deepest;
}

void CFolderObject::Clear()
{
    m_nType = 0;
    m_strPath.Empty();
    m_nSize = 0;
    SetChildren(nullptr);
}

CFolderObject* CFolderObject::Clone() const
{
    auto* p = new CFolderObject;
    p->m_nType = m_nType;
    p->m_strPath = m_strPath;
    p->m_nSize = m_nSize;
    if (m_pChildren) {
        p->m_pChildren = new CFolderObjectList;
        for (POSITION pos = m_pChildren->GetHeadPosition(); pos;)
            p->m_pChildren->AddTail(m_pChildren->GetNext(pos)->Clone());
    }
    return p;
}

bool CFolderObject::HasDescendantOfType(int nType) const
{
    if (!m_pChildren) return false;
    for (POSITION pos = m_pChildren->GetHeadPosition(); pos;) {
        const CFolderObject* child = m_pChildren->GetNext(pos);
        if (child->m_nType == nType || child->HasDescendantOfType(nType)) return true;
    }
    return false;
}

bool CFolderObject::ContainsText(CStringList& texts) const
{
    const std::string path = Utf8ToLower(m_strPath.str());
    for (POSITION pos = texts.GetHeadPosition(); pos;)
        if (path.find(Utf8ToLower(texts.GetNext(pos).str())) != std::string::npos) return true;
    if (m_pChildren)
        for (POSITION pos = m_pChildren->GetHeadPosition(); pos;)
            if (m_pChildren->GetNext(pos)->ContainsText(texts)) return true;
    return false;
}

bool CFolderObject::LoadFromScratch(DWORD, DWORD&) { return true; }
bool CFolderObject::SaveToScratch(DWORD&, DWORD&) { return true; }

bool CFolderObject::WriteToScratch(DWORD* phRecord, DWORD*)
{
    // No record is made, so the handle given back is 0 and the error argument stays untouched.
    if (phRecord) *phRecord = 0;
    return true;
}

bool CFolderObject::ReadFromScratch(DWORD) { return true; }

void CFolderObject::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << (DWORD)m_nType << m_strPath << m_nSize << (DWORD)GetChildCount();
        if (m_pChildren)
            for (POSITION pos = m_pChildren->GetHeadPosition(); pos;) m_pChildren->GetNext(pos)->Serialize(ar);
        return;
    }
    Load(ar, 0);
}

void CFolderObject::Load(CArchive& ar, int nNesting)
{
    // The root is level 0, so levels 0 to 255 load and level 256 throws, which also bounds the
    // recursion.
    if (nNesting >= kMaxNesting) AfxThrowArchiveException(CArchiveException::badIndex);
    SetChildren(nullptr);
    DWORD type = 0, count = 0;
    ar >> type >> m_strPath >> m_nSize >> count;
    m_nType = (int)type;
    if (count == 0) return;
    // A count the remaining bytes cannot hold is damage, found before anything is made.
    ar.CheckAvailable((ULONGLONG)count * kMinArchiveBytes);
    m_pChildren = new CFolderObjectList;
    for (DWORD i = 0; i < count; ++i) {
        auto* child = new CFolderObject;
        try {
            child->Load(ar, nNesting + 1);
        } catch (...) {
            // The child is not in the list yet, so nothing else would delete it; children already
            // added are deleted with this entry.
            delete child;
            throw;
        }
        m_pChildren->AddTail(child);
    }
}

IXMLElement* CFolderObject::WriteXml(IXMLDocument* pDoc) const
{
    IXMLElement* e = XmlCreateElement(pDoc, 0, "folderobject");
    if (!e) return nullptr;
    XmlSetAttribute(e, "type", std::to_string(m_nType).c_str());
    XmlSetAttribute(e, "path", m_strPath);
    XmlSetAttribute(e, "size", std::to_string(m_nSize).c_str());
    if (m_pChildren) {
        XmlElementRef children(XmlCreateElement(pDoc, 0, "children"));
        if (children) {
            for (POSITION pos = m_pChildren->GetHeadPosition(); pos;)
                if (XmlElementRef child{m_pChildren->GetNext(pos)->WriteXml(pDoc)}) XmlAddChild(children, child, -1);
            XmlAddChild(e, children, -1);
        }
    }
    return e;
}

void CFolderObject::ReadXml(IXMLElement* pElement) { ReadXml(pElement, 0); }

void CFolderObject::ReadXml(IXMLElement* pElement, int nNesting)
{
    // Clearing first also deletes the old children, so a null element leaves an empty entry.
    Clear();
    if (!pElement) return;
    XmlGetIntAttribute(pElement, "type", m_nType);
    XmlGetStringAttribute(pElement, "path", m_strPath);
    XmlGetIntAttribute(pElement, "size", m_nSize);
    XmlElementRef children = XmlFindChild(pElement, "children");
    // Entries deeper than any folder tree are left out.
    if (!children || nNesting + 1 >= kMaxNesting) return;
    XmlForEachChild(children, [this, nNesting](IXMLElement* e) {
        auto* child = new CFolderObject;
        child->ReadXml(e, nNesting + 1);
        AddChild(child);
    });
}

void CFolderObject::FillTable(CTableModel* pTable, int& nRow, int nColumn, CMaskedPicture* pFolderIcon,
                              CMaskedPicture* pFileIcon, int nFlags) const
{
    if (!pTable) return;
    ThroughState through;
    Fill(pTable, nRow, nColumn, pFolderIcon, pFileIcon, nFlags, &through);
}

void CFolderObject::Fill(CTableModel* pTable, int& nRow, int nColumn, CMaskedPicture* pFolderIcon,
                         CMaskedPicture* pFileIcon, int nFlags, void* pThrough) const
{
    // Passed as void* because ThroughState is known only inside this source file.
    auto* through = static_cast<ThroughState*>(pThrough);
    const int r0 = nRow;
    if (nFlags & 1) {
        if (CTableCellObject* cell = pTable->GetCell(r0, nColumn)) {
            cell->SetNoWrap(true);
            cell->SetText(m_strPath);
            // The entry's text runs on over the empty columns to its right.
            cell->SetColumnSpan(std::max(1, pTable->GetColumnCount() - nColumn));
            cell->SetIcon(m_nType == kFolder ? pFolderIcon : m_nType == kFile ? pFileIcon : nullptr);
            // The row is used up only if the table had a cell for it.
            ++nRow;
        }
        if (nFlags & 2)
            if (CTableCellObject* left = pTable->GetCell(r0, nColumn - 1)) {
                // Tag bits of the cell left of the text: 1 up, 2 across to the entry, 4 down. With
                // lines on, a child that has a following sibling arrives with flags 15 and adds 7;
                // the last child arrives with flags 7 and adds 3.
                int tag = left->GetTag() | 2;
                if (nFlags & 4) tag |= 1;
                if (nFlags & 8) tag |= 4;
                left->SetTag(tag);
                through->FoldUpTo(pTable, r0);
                // Columns further left get 5, up and down, unless a row above broke the line. With
                // the root in row 0, folder A in row 1, A's file in row 2 and B in row 3, A leaves
                // 7 in column 0, so row 2 gets 5 there and the line reaches B.
                for (int c = nColumn - 2; c >= 0; --c)
                    if (CTableCellObject* cell = pTable->GetCell(r0, c))
                        if (!through->broken[(size_t)c]) cell->SetTag(5);
            }
    }
    if (!m_pChildren) return;
    // An entry without a row of its own passes its column on, so its children are not indented.
    const int column = (nFlags & 1) ? nColumn + 1 : nColumn;
    for (POSITION pos = m_pChildren->GetHeadPosition(); pos;) {
        const CFolderObject* child = m_pChildren->GetNext(pos);
        // GetNext has already moved pos on, so it is null for the last child. Only the tree-lines
        // flag is inherited; the others are set anew for each child.
        const int flags = (nFlags & 2) | 1 | 4 | (pos ? 8 : 0);
        child->Fill(pTable, nRow, column, pFolderIcon, pFileIcon, flags, through);
    }
}
