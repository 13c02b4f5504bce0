#include "ui/XMLButton.h"

#include "core/XmlHelpers.h"

IMPLEMENT_DYNAMIC(CXMLButton, CWnd)

CXMLButton::~CXMLButton() = default;

void CXMLButton::SetElement(IXMLElement* pElement)
{
    if (m_pElement.get() != pElement) m_pElement.reset(pElement);
}

void CXMLButton::PostNcDestroy()
{
    if (m_bAutoDelete) delete this;
}
