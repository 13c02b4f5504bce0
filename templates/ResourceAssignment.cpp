#include "templates/ResourceAssignment.h"

#include "drawing/DrawBackground.h"
#include "drawing/DrawClipart.h"
#include "drawing/DrawPicture.h"
#include "drawing/DrawText.h"
#include "drawing/DrawUserData.h"
#include "project/XmlPage.h"
#include "project/XmlProject.h"
#include "resources/BCFrame.h"
#include "resources/Background.h"
#include "resources/Clipart.h"
#include "resources/DataManager.h"
#include "resources/OVColor.h"
#include "resources/OVFont.h"
#include "resources/Picture.h"

IMPLEMENT_DYNAMIC(CResourceAssignment, CObject)

CResourceAssignment::~CResourceAssignment()
{
    if (!m_pResource) return;
    // Without a data manager there is no cache to ask, so the resource is deleted directly.
    if (g_pDataManager)
        g_pDataManager->ReleaseObject(m_pResource);
    else
        delete m_pResource;
}

CObject* CResourceAssignment::FindCounterpart(const CXmlProject* pDesign, const CXmlProject* pCopy, CObject* pTarget)
{
    // Only draw objects have a position to match; any other target is handed back as it is.
    auto* object = dynamic_cast<CDrawObj*>(pTarget);
    if (!object) return pTarget;
    CXmlPage* page = pDesign ? pDesign->GetPage(0) : nullptr;
    CXmlPage* copyPage = pCopy ? pCopy->GetPage(0) : nullptr;
    // Elements are paired by position: a target at index 2 of the design's page 0 yields the
    // object at index 2 of the copy's page 0. This holds only while both lists keep the same
    // order.
    const int index = page ? page->IndexOfObject(object) : -1;
    if (!copyPage || index < 0) return nullptr;
    POSITION pos = copyPage->GetObjects().FindIndex(index);
    return pos ? copyPage->GetObjects().GetAt(pos) : nullptr;
}

bool CResourceAssignment::ApplyTo(CXmlProject* pProject, int nPage, CObject* pTargetHere) const
{
    CObject* target = pTargetHere ? pTargetHere : m_pTarget;
    CXmlPage* page = pProject ? pProject->GetPage(nPage) : nullptr;
    if (!m_pResource || !target || !page) return false;
    // Called only once the target's type has been accepted, so a refused picture or clipart leaves
    // no clone behind.
    auto copy = [this]() { return m_pResource->Clone(); };

    if (dynamic_cast<CBackground*>(m_pResource)) {
        auto* background = dynamic_cast<CBackground*>(copy());
        if (!background) return false;
        page->SetBackground(new CDrawBackground(background));
        return true;
    }
    if (dynamic_cast<CBCFrame*>(m_pResource)) {
        auto* frame = dynamic_cast<CBCFrame*>(copy());
        if (!frame) return false;
        page->SetFrame(frame);
        return true;
    }
    if (dynamic_cast<CPicture*>(m_pResource)) {
        auto* object = dynamic_cast<CDrawPicture*>(target);
        if (!object) return false;
        auto* picture = dynamic_cast<CPicture*>(copy());
        if (!picture) return false;
        object->SetPicture(picture);
        return true;
    }
    if (dynamic_cast<CClipart*>(m_pResource)) {
        auto* object = dynamic_cast<CDrawClipart*>(target);
        if (!object) return false;
        auto* clipart = dynamic_cast<CClipart*>(copy());
        if (!clipart) return false;
        object->SetClipart(clipart);
        return true;
    }
    if (auto* font = dynamic_cast<COVFont*>(m_pResource)) {
        if (auto* text = dynamic_cast<CDrawText*>(target)) {
            text->SetFontFaceName(font->GetTitle());
            return true;
        }
        if (auto* field = dynamic_cast<CDrawUserData*>(target)) {
            field->SetFontFaceName(font->GetTitle());
            return true;
        }
        return false;
    }
    // A colour becomes the text colour of a text object but the fill colour of a user-data field.
    if (auto* color = dynamic_cast<COVColor*>(m_pResource)) {
        if (auto* text = dynamic_cast<CDrawText*>(target)) {
            text->SetTextColor(color->GetColor());
            return true;
        }
        if (auto* field = dynamic_cast<CDrawUserData*>(target)) {
            field->SetFillColor(color->GetColor());
            return true;
        }
    }
    return false;
}
