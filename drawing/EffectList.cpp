/*
 * Keeps an owned list of effects and moves it between memory, XML and a binary archive, or runs a
 * picture through it. Both readers empty the list first and hold the stored count against the
 * limit before they create an effect, so an oversized list is refused whole and not cut short. A
 * refusal goes to the innermost notice living on the thread, or straight to the user when there is
 * none. Notices nest, and the outermost one decides whether a message appears.
 */
#include "drawing/EffectList.h"

#include "core/EffectPluginManager.h"
#include "core/XmlHelpers.h"
#include "core/XmlRef.h"
#include "platform/base/MessageBox.h"
#include "platform/mfc/Archive.h"
#include "platform/mfc/Exception.h"
#include "plugins/common/Effect.h"
#include "plugins/common/PictureInfo.h"
#include "res/resource.h"

#include <string>

namespace {

void setInt(IXMLElement* e, const char* name, long v) { XmlSetAttribute(e, name, std::to_string(v).c_str()); }

// The innermost living notice of this thread. Each notice keeps the one it replaced, so they must
// end in the reverse order of their creation, as local objects do.
thread_local CEffectList::LimitNotice* t_pNotice = nullptr;

// An element of "effects" that the reader takes as an effect.
bool IsEffect(IXMLElement* e, CString& name)
{
    // Elements with a missing or empty name are ignored. Both passes of ReadXml use this test, so
    // the number checked is the number added.
    return XmlGetTagName(e) == "effect" && XmlGetStringAttribute(e, "name", name) && !name.IsEmpty();
}

} // namespace

void CEffectList::ReportLimit()
{
    CString format, text;
    format.LoadString(IDS_TOO_MANY_EFFECTS);
    text.Format(format.GetString(), kMaxEffects);
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

CEffectList::LimitNotice::LimitNotice(bool bQuiet) : m_pOuter(t_pNotice), m_bQuiet(bQuiet) { t_pNotice = this; }

CEffectList::LimitNotice::~LimitNotice()
{
    // Restores the enclosing notice before deciding what to do with a refusal.
    t_pNotice = m_pOuter;
    if (!m_bRefused) return;
    // An inner notice hands its refusal outward even when it is quiet itself. For example, two
    // lists refused under a quiet notice inside a normal one end in a single message from the
    // normal one.
    if (m_pOuter)
        m_pOuter->m_bRefused = true;
    else if (!m_bQuiet)
        ReportLimit();
}

void CEffectList::refused()
{
    // Only a flag is set here, so any number of refusals under one notice count as one.
    if (t_pNotice)
        t_pNotice->m_bRefused = true;
    else
        ReportLimit();
}

void CEffectList::CopyFrom(const CArray<CEffect*, CEffect*>& effects)
{
    // Copying the list onto itself must stop here, because Clear would delete the entries before
    // they could be cloned.
    if (&effects == &m_effects) return;
    Clear();
    for (INT_PTR i = 0; i < effects.GetSize(); ++i)
        if (effects[i]) m_effects.Add(effects[i]->Clone());
}

void CEffectList::Clear()
{
    // The array holds plain pointers, and RemoveAll would drop them without freeing the effects.
    for (INT_PTR i = 0; i < m_effects.GetSize(); ++i) delete m_effects[i];
    m_effects.RemoveAll();
}

void CEffectList::WriteXml(IXMLDocument* pDoc, IXMLElement* pOwner) const
{
    if (!pDoc || !pOwner || m_effects.IsEmpty()) return;
    XmlElementRef list(XmlCreateElement(pDoc, 0, "effects"));
    if (!list) return;
    for (INT_PTR i = 0; i < m_effects.GetSize(); ++i) {
        const CEffect* fx = m_effects[i];
        XmlElementRef e(XmlCreateElement(pDoc, 0, "effect"));
        // An element that cannot be created costs only this effect; the remaining ones are still
        // written.
        if (!e) continue;
        XmlSetAttribute(e, "name", fx->m_strName);
        // The rectangle and its kind are written only for an effect with a region. ReadXml relies
        // on this and takes the "region" attribute as the sign that a rectangle follows.
        if (const RECT* r = fx->GetRegion()) {
            setInt(e, "region", fx->GetRegionKind());
            setInt(e, "left", r->left);
            setInt(e, "top", r->top);
            setInt(e, "right", r->right);
            setInt(e, "bottom", r->bottom);
        }
        for (int k = 0; k < fx->GetParamCount(); ++k) {
            XmlElementRef p(XmlCreateElement(pDoc, 0, "param"));
            if (!p) continue;
            setInt(p, "id", fx->GetParamId(k));
            setInt(p, "value", fx->GetParamValue(k));
            XmlAddChild(e, p, -1);
        }
        XmlAddChild(list, e, -1);
    }
    XmlAddChild(pOwner, list, -1);
}

void CEffectList::ReadXml(IXMLElement* pOwner)
{
    Clear();
    XmlElementRef list = XmlFindChild(pOwner, "effects");
    if (!list) return;
    // Counted before anything is made.
    long long count = 0;
    XmlForEachChild(list, [&](IXMLElement* e) {
        CString name;
        if (IsEffect(e, name)) ++count;
    });
    // With a limit of 32, a list of 32 effects is read and one of 33 leaves the list empty.
    if (!Fits(count)) {
        refused();
        return;
    }
    XmlForEachChild(list, [&](IXMLElement* e) {
        CString name;
        if (!IsEffect(e, name)) return;
        CEffect* fx = new CEffect(name);
        int kind = 0;
        if (XmlGetIntAttribute(e, "region", kind)) {
            const RECT r = {XmlIntAttribute(e, "left"), XmlIntAttribute(e, "top"), XmlIntAttribute(e, "right"),
                            XmlIntAttribute(e, "bottom")};
            fx->SetRegion(&r, kind);
        }
        XmlForEachChild(e, [&](IXMLElement* p) {
            if (XmlGetTagName(p) == "param")
                fx->AddParam(new CEffectParam(XmlIntAttribute(p, "id"), XmlIntAttribute(p, "value")));
        });
        m_effects.Add(fx);
    });
}

CPictureInfo* CEffectList::Apply(const CPictureInfo* pSource) const
{
    if (!pSource || !pSource->IsValid()) return nullptr;
    // Works on a clone, so the caller's picture stays unchanged and the result is a separate
    // object even when no effect applies.
    CPictureInfo* result = pSource->Clone();
    for (INT_PTR i = 0; result && i < m_effects.GetSize(); ++i) {
        if (!g_pEffectPluginManager || !m_effects[i]) continue;
        // Each effect gets the output of the one before, and the picture it replaces is deleted. A
        // null answer keeps the current picture: if the second of three effects yields nothing,
        // the third works on the output of the first.
        if (CPictureInfo* next = g_pEffectPluginManager->ApplyEffect(result, *m_effects[i])) {
            delete result;
            result = next;
        }
    }
    return result;
}

void CEffectList::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << LONG(m_effects.GetSize());
        for (INT_PTR i = 0; i < m_effects.GetSize(); ++i) {
            const CEffect* fx = m_effects[i];
            // The loading branch reads the fields in exactly this order. The kind is stored even
            // without a region, and the 1 or 0 after it tells the reader whether four coordinates
            // follow.
            ar << fx->m_strName << LONG(fx->GetRegionKind()) << LONG(fx->GetRegion() ? 1 : 0);
            if (const RECT* r = fx->GetRegion())
                ar << LONG(r->left) << LONG(r->top) << LONG(r->right) << LONG(r->bottom);
            ar << LONG(fx->GetParamCount());
            for (int k = 0; k < fx->GetParamCount(); ++k) ar << LONG(fx->GetParamId(k)) << LONG(fx->GetParamValue(k));
        }
        return;
    }
    Clear();
    LONG count = 0;
    ar >> count;
    // A negative count is rejected before the limit test, which would also fail for it, so that
    // the message about too many effects appears only for a count that is really too high.
    if (count < 0) AfxThrowArchiveException(CArchiveException::badIndex);
    if (!Fits(count)) {
        refused();
        AfxThrowArchiveException(CArchiveException::badIndex);
    }
    for (LONG i = 0; i < count; ++i) {
        CString name;
        LONG kind = 0, hasRegion = 0, params = 0;
        ar >> name >> kind >> hasRegion;
        auto* fx = new CEffect(name);
        // The list takes the effect before the rest of its record is read. If the archive throws
        // halfway, the effect is already owned and Clear will free it.
        m_effects.Add(fx);
        if (hasRegion) {
            LONG l = 0, t = 0, r = 0, b = 0;
            ar >> l >> t >> r >> b;
            const RECT rect = {l, t, r, b};
            fx->SetRegion(&rect, kind);
        }
        ar >> params;
        for (LONG k = 0; k < params; ++k) {
            LONG id = 0, value = 0;
            ar >> id >> value;
            fx->AddParam(new CEffectParam(id, value));
        }
    }
}
