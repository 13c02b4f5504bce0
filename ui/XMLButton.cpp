#include "ui/XMLButton.h"

#include "core/XmlHelpers.h"

IMPLEMENT_DYNAMIC(CXMLButton, CWnd)

CXMLButton::~CXMLButton()
{
    if (m_pElement) m_pElement->Release();
}

void CXMLButton::SetElement(IXMLElement* pElement)
{
    if (m_pElement && m_pElement != pElement) m_pElement->Release();
    m_pElement = pElement;
}

void CXMLButton::PostNcDestroy()
{
    if (m_bAutoDelete) delete this;
}
