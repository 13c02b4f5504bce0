#include "specials/crossword/DrawCrosswords.h"

#include "core/XmlHelpers.h"
#include "platform/mfc/Archive.h"
#include "specials/crossword/CrosswordModel.h"

IMPLEMENT_SERIAL(CDrawCrosswords, CDrawObj, 0)

CDrawCrosswords::~CDrawCrosswords() { delete m_pModel; }

CCrosswordModel* CDrawCrosswords::DetachModel()
{
    CCrosswordModel* p = m_pModel;
    m_pModel = nullptr;
    return p;
}

void CDrawCrosswords::SetModel(CCrosswordModel* pModel, bool bRegenerate)
{
    if (pModel != m_pModel) delete m_pModel;
    m_pModel = pModel;
    if (m_pModel && bRegenerate) ++m_nGenerateCount;
}

bool CDrawCrosswords::Draw(const CRect&, CDC*) { return true; }

void CDrawCrosswords::DrawContent(CDC*, const CRect&, int) {}

void CDrawCrosswords::DrawScaled(CDC*, float, float) {}

CDrawObj* CDrawCrosswords::Clone()
{
    auto* p = new CDrawCrosswords(m_position);
    p->SetModel(m_pModel ? m_pModel->Clone() : nullptr, false);
    return p;
}

bool CDrawCrosswords::LoadFromScratch(DWORD, DWORD) { return true; }

bool CDrawCrosswords::SaveToScratch(DWORD&, DWORD&) { return true; }

IXMLElement* CDrawCrosswords::WriteXml(IXMLDocument* pDoc, CZipArchive* pArchive)
{
    IXMLElement* obj = CDrawObj::WriteXml(pDoc, pArchive);
    if (!obj) return nullptr;
    XmlSetAttribute(obj, "type", "crosswords");
    if (m_pModel)
        if (XmlElementRef model{m_pModel->WriteXml(pDoc)}) XmlAddChild(obj, model, -1);
    return obj;
}

void CDrawCrosswords::ReadXml(IXMLElement* pElement)
{
    if (!pElement) return;
    CDrawObj::ReadXml(pElement);
    if (XmlElementRef model = XmlFindChild(pElement, "crosswordsobject")) {
        auto* read = new CCrosswordModel;
        read->ReadXml(model);
        SetModel(read, true);
    }
}

bool CDrawCrosswords::LoadResources()
{
    if (!m_pModel) SetModel(new CCrosswordModel, true);
    return true;
}
