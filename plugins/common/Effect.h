// One picture effect an effect plug-in offers: its name (the key by which the program finds the
// plug-in that applies it, without regard to case), its parameters, an optional sample picture,
// an optional region and the progress callback the plug-in hands to the imaging toolkit.
#pragma once

#include "platform/base/Win32Types.h"
#include "platform/mfc/Collections.h"
#include "platform/mfc/Object.h"
#include "platform/mfc/String.h"
#include "plugins/common/EffectParam.h"

class CPictureInfo;

// Called with the percentage done; a negative result stops the effect, which then fails.
typedef int (*EFFECTSTATUSCALLBACK)(int nPercent, void* pUserData);

#define EFFECT_REGION_RECT 1
#define EFFECT_REGION_ELLIPSE 2

class CEffect : public CObject
{
    DECLARE_DYNAMIC(CEffect)
public:
    CEffect() = default;
    explicit CEffect(const CString& strName) : m_strName(strName) {}
    ~CEffect() override;
    CEffect(const CEffect&) = delete;
    CEffect& operator=(const CEffect&) = delete;

    CString GetName() const { return m_strName; }
    // Name, region kind, a copy of the region and copies of the parameters; no picture, flag or
    // callback. The caller owns it.
    CEffect* Clone() const;

    // Appends a parameter with a range and the texts at its two ends; returns it.
    CEffectParam* AddParam(int nId, int nDefault, int nMin, const CString& strMin, int nMax, const CString& strMax);
    // Takes ownership.
    void AddParam(CEffectParam* pParam) { m_Params.AddTail(pParam); }

    CEffectParam* GetParam(int nIndex) const;
    int GetParamValue(int nIndex) const; // -1 outside the list
    int GetParamId(int nIndex) const;    // -1 outside the list
    int GetParamCount() const { return (int)m_Params.GetCount(); }
    // A range parameter clamps the value and writes the clamped value back; a choice takes it
    // as it is. Nothing happens outside the list.
    void SetParamValue(int nIndex, int& nValue);

    BOOL NeedsPictureWindow() const { return m_bNeedsPictureWindow; }
    void SetNeedsPictureWindow(BOOL bNeeds) { m_bNeedsPictureWindow = bNeeds != FALSE; }
    EFFECTSTATUSCALLBACK GetProgressCallback() const { return m_pfnStatus; }
    void SetProgressCallback(EFFECTSTATUSCALLBACK pfn) { m_pfnStatus = pfn; }

    // The effect's sample picture; setting one deletes the old one.
    CPictureInfo* GetMask() const { return m_pPicture; }
    void SetMask(CPictureInfo* pPicture);

    // A copy of the rectangle (picture pixels, top row 0), or none for the whole picture.
    const RECT* GetRegion() const { return m_pRegion; }
    void SetRegion(const RECT* pRect, int nKind = EFFECT_REGION_RECT);
    int GetRegionKind() const { return m_nRegionKind; }

    // Fields in this order; the program reads a plug-in's effects directly.
    CString m_strName;
    CTypedPtrList<CObList, CEffectParam*> m_Params; // owned; the first parameter is the head
    CPictureInfo* m_pPicture = nullptr;             // owned
    RECT* m_pRegion = nullptr;                      // owned
    int m_nRegionKind = EFFECT_REGION_RECT;         // other values apply no region
    bool m_bNeedsPictureWindow = false;
    EFFECTSTATUSCALLBACK m_pfnStatus = nullptr;
};
