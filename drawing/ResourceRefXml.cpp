/*
 * Writes and reads references to album objects in two forms: a child element with url and relative
 * flag, or a file path on the object's own element. Both readers leave creating and resolving to
 * g_pDataManager and return null without it. The unresolved mark ties reading to writing: a path
 * that did not resolve stays in the object and goes out again as its url.
 */
#include "drawing/ResourceRefXml.h"

#include "core/XmlHelpers.h"
#include "resources/DataManager.h"
#include "resources/OVObj.h"

void WriteResourceRef(IXMLDocument* pDoc, IXMLElement* pProperties, LPCTSTR lpszName, const COVObj* pObj)
{
    if (!pObj || !pProperties) return;
    XmlElementRef ref(XmlCreateElement(pDoc, 0, lpszName));
    if (!ref) return;
    // The element is attached last, once both attributes are set, so properties does not receive
    // half a reference.
    if (XmlSetAttribute(ref.get(), "path", pObj->GetUrl()) &&
        XmlSetBoolAttribute(ref.get(), "relpath", pObj->IsRelativePath()))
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
    return g_pDataManager->CreateReferencedObject(g_pDataManager->FindResType(nType), path, relative);
}

void WriteResourceFilePath(IXMLElement* pObject, const COVObj* pObj)
{
    if (!pObj || !pObject) return;
    // A reference kept unresolved has no file path: it is written as it was read.
    XmlSetAttribute(pObject, "path",
                    pObj->IsUnresolved() ? pObj->GetUrl()
                                         : g_pDataManager ? g_pDataManager->GetObjectFilePath(pObj) : CString());
}

COVObj* ReadResourceFilePath(IXMLElement* pObject, ResTypeId nType, COVObj* pHeld)
{
    if (!pObject || !g_pDataManager) return nullptr;
    CString path;
    XmlGetStringAttribute(pObject, "path", path);
    CResType* type = g_pDataManager->FindResType(nType);
    if (!pHeld) return g_pDataManager->CreateReferencedObject(type, path, FALSE);
    if (!type || path.IsEmpty()) return nullptr;
    const CString file = g_pDataManager->ResolveReferencePath(type, path, FALSE);
    if (file.IsEmpty()) {
        CDataManager::KeepUnresolved(pHeld, path, FALSE);
    } else {
        // The object may carry the mark from an earlier read. If it stayed set,
        // WriteResourceFilePath would write the url instead of the file path.
        g_pDataManager->SetObjectSourcePath(pHeld, file);
        pHeld->SetUnresolved(FALSE);
    }
    return pHeld;
}
