// The picture effects a user applied to a photo or a background, as owned copies in the order
// they were applied. The list is written under its owner's element as "effects" and read back,
// and it is applied to a picture through the effect plug-in host.
#pragma once

#include "platform/mfc/Array.h"

class CArchive;
class CEffect;
class CPictureInfo;
class IXMLDocument;
class IXMLElement;

class CEffectList
{
public:
    CEffectList() { m_effects.SetSize(0, 10); }
    ~CEffectList() { Clear(); }
    CEffectList(const CEffectList&) = delete;
    CEffectList& operator=(const CEffectList&) = delete;

    int GetCount() const { return int(m_effects.GetSize()); }
    CEffect* GetAt(int i) const { return m_effects[i]; }
    const CArray<CEffect*, CEffect*>& GetArray() const { return m_effects; }

    // Replaces the list by clones of the non-null entries of the given one, in order.
    void CopyFrom(const CArray<CEffect*, CEffect*>& effects);
    void Clear();

    // Appends "effects" with one "effect" per entry (name, region, parameter ids and values);
    // nothing for an empty list.
    void WriteXml(IXMLDocument* pDoc, IXMLElement* pOwner) const;
    // Replaces the list by the "effects" child of the owner; without one the list stays empty.
    void ReadXml(IXMLElement* pOwner);

    // Count, then per effect its name, region (kind, presence, rectangle) and parameters (count,
    // then id and value each). Loading replaces the list.
    void Serialize(CArchive& ar);

    // A new picture with every effect applied in order; an effect that no loaded plug-in
    // applies (or no host) is skipped. Null for a null or empty source. The caller owns it.
    CPictureInfo* Apply(const CPictureInfo* pSource) const;

private:
    CArray<CEffect*, CEffect*> m_effects;
};
