// The picture effects a user applied to a photo or a background, as owned copies in the order
// they were applied. The list is written under its owner's element as "effects" and read back,
// and it is applied to a picture through the effect plug-in host.
//
// One limit on the number of effects is kept by every way effects come in: the project file, the
// clipboard and the picture editor's steps. Each effect is applied again whenever its page is
// opened, and the picture editor keeps a picture for each step, so the count sets what opening
// and editing cost.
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
    static constexpr int kMaxEffects = 32;
    static constexpr bool Fits(long long nEffects) { return nEffects >= 0 && nEffects <= kMaxEffects; }
    // Tells the user the limit (a German message box).
    static void ReportLimit();

    // While one lives on a thread, lists refused by the readers there are told once, when the
    // outermost one ends, and not at all when that one is quiet. Without one each is told at once.
    class LimitNotice
    {
    public:
        explicit LimitNotice(bool bQuiet = false);
        ~LimitNotice();
        LimitNotice(const LimitNotice&) = delete;
        LimitNotice& operator=(const LimitNotice&) = delete;

    private:
        friend class CEffectList;
        LimitNotice* m_pOuter;
        bool m_bQuiet;
        bool m_bRefused = false;
    };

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
    // More effects than the limit are refused: the list stays empty and the user is told.
    void ReadXml(IXMLElement* pOwner);

    // Count, then per effect its name, region (kind, presence, rectangle) and parameters (count,
    // then id and value each). Loading replaces the list; a count beyond the limit is told to the
    // user and throws an archive exception, with the list left empty.
    void Serialize(CArchive& ar);

    // A new picture with every effect applied in order; an effect that no loaded plug-in
    // applies (or no host) is skipped. Null for a null or empty source. The caller owns it.
    CPictureInfo* Apply(const CPictureInfo* pSource) const;

private:
    static void refused();

    CArray<CEffect*, CEffect*> m_effects;
};
