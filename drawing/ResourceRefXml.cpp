#include "drawing/ResourceRefXml.h"

#include "core/XmlHelpers.h"
#include "resources/DataManager.h"
#include "resources/OVObj.h"

void WriteResourceRef(IXMLDocument* pDoc, IXMLElement* pProperties, LPCTSTR lpszName, const COVObj* pObj)
{
    if (!pObj || !pProperties) return;
    XmlElementRef ref(XmlCreateElement(pDoc, 0, lpszName));
    if (!ref) return;
    XmlSetAttribute(ref.get(), "path", pObj->GetUrl());
    XmlSetBoolAttribute(ref.get(), "relpath", pObj->IsRelativePath());
    XmlAddChild(pProperties, ref.get(), -1);
}

COVObj* ReadResourceRef(IXMLElement* pProperties, LPCTSTR lpszName, ResTypeId nType)
{
    XmlElementRef ref = XmlFindChild(pProperties, lpszName);
    if (!ref || !g_pDataManager) return nullptr;
    CString path;
    bool relative = false;
    XmlGetStringAttribute(ref.get(), "path", path);
    XmlGetBoolAttribute(ref.get(), "relpath", relative);
    CResType* type = g_pDataManager->FindResType(nType);
    CString file = g_pDataManager->ResolveReferencePath(type, path, relative);
    if (file.IsEmpty()) return nullptr;
    return g_pDataManager->CreateObjectFromFile(type, FALSE, FALSE, file);
}

void WriteResourceFilePath(IXMLElement* pObject, const COVObj* pObj)
{
    if (!pObj || !pObject) return;
    XmlSetAttribute(pObject, "path", g_pDataManager ? g_pDataManager->GetObjectFilePath(pObj) : CString());
}

COVObj* ReadResourceFilePath(IXMLElement* pObject, ResTypeId nType, COVObj* pHeld)
{
    if (!pObject || !g_pDataManager) return nullptr;
    CString path;
    XmlGetStringAttribute(pObject, "path", path);
    CResType* type = g_pDataManager->FindResType(nType);
    CString file = g_pDataManager->ResolveReferencePath(type, path, FALSE);
    if (file.IsEmpty()) return nullptr;
    if (!pHeld) return g_pDataManager->CreateObjectFromFile(type, FALSE, FALSE, file);
    g_pDataManager->SetObjectSourcePath(pHeld, file);
    return pHeld;
}
