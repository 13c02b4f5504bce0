// A parameter record of fixed picture adjustments with its XML element "effects", a block of 32
// parameter words, values looked up by an effect's display name and a stack of up to 32 regions
// given as fractions of the picture.
#pragma once

#include "platform/base/Win32Types.h"
#include "platform/mfc/Object.h"
#include "platform/mfc/String.h"

struct IXMLDocument;
struct IXMLElement;
class CDoubleRect;

class COVEffect : public CObject
{
    DECLARE_DYNCREATE(COVEffect)
public:
    static constexpr int kEntries = 32;
    static constexpr int kParamWords = 32;

    struct Entry
    {
        double left = 0, top = 0, right = 0, bottom = 0;
        int value1 = 0;
        int value2 = 120;
    };

    COVEffect();

    // A new element "effects" of the document, not attached, for the caller to append.
    IXMLElement* WriteXml(IXMLDocument* pDoc) const;
    virtual void ReadXml(IXMLElement* pElement);
    COVEffect* Clone() const;
    // Brightness ... crop bottom in field order, sharpness adjustment always on.
    void GetPictureParams(DWORD (&block)[kParamWords]) const;

    float GetBrightness() const { return m_fBrightness; }
    float GetContrast() const { return m_fContrast; }
    float GetGamma() const { return m_fGamma; }
    float GetSaturation() const { return m_fSaturation; }
    float GetSharpness() const { return m_fSharpness; }
    COLORREF GetColor1() const { return COLORREF(m_nColor1); }
    COLORREF GetColor2() const { return COLORREF(m_nColor2); }
    int GetColors() const { return m_nColors; }

    // The value of the effect with that display name, -1 for any other name.
    int GetValueByName(const CString& strName) const;

    // The region stack: the current entry (-1 before the first AddEntry).
    void AddEntry();
    void RemoveEntry();
    void SetEntryRect(const CDoubleRect& rc);
    void SetEntryValue1(int n);
    void SetEntryValue2(int n);
    int GetEntryValue2() const;
    int GetCurrentEntry() const { return m_nCurrent; }
    const Entry& GetEntry(int n) const { return m_entries[n]; }

private:
    float m_fBrightness = 0.0f;
    float m_fContrast = 1.0f;
    float m_fGamma = 1.0f;
    float m_fSaturation = 1.0f;
    float m_fSharpness = 0.0f;
    int m_nEmboss = 0;
    int m_nWave = 0;
    int m_nNoise = 0;
    int m_nCone = 0;
    int m_nFindEdge = 0;
    int m_nFishEye = 0;
    int m_nMosaic = 0;
    bool m_bNegative = false;
    int m_nOilPaint = 0;
    int m_nRaise = 0;
    int m_nSolarize = 0;
    int m_nSpread = 0;
    int m_nSwirl = 0;
    bool m_bAdjustSharpness = true;
    int m_nColors = 3;
    bool m_bMirrorH = false;
    bool m_bMirrorV = false;
    int m_nRotate = 0;
    bool m_bCrop = false;
    double m_dCropLeft = 0.0;
    double m_dCropRight = 1.0;
    double m_dCropTop = 0.0;
    double m_dCropBottom = 1.0;
    int m_nColor1 = 0;
    int m_nColor2 = 0xFFFFFF;
    Entry m_entries[kEntries];
    int m_nCurrent = -1;
};
