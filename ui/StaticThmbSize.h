// The preview beside the sliders of the thumbnail settings: mode 1 draws one sample thumbnail at
// the chosen size, mode 2 four small samples with the chosen horizontal and vertical spacing.
// Values and ranges are set by the dialog, which then invalidates the control.
#pragma once

#include "platform/user/Static.h"

#include <memory>

class CBitmap;
class CDC;

class CStaticThmbSize : public CStatic
{
    DECLARE_DYNAMIC(CStaticThmbSize)
public:
    CStaticThmbSize();
    ~CStaticThmbSize() override;

    // 1 size preview, 2 spacing preview; any other value draws only the background.
    void SetMode(int nMode) { m_nMode = nMode; }
    // Negative values are stored as 0.
    void SetRangeX(int nRange) { m_nRangeX = nRange < 0 ? 0 : nRange; }
    void SetPosX(int nPos) { m_nPosX = nPos < 0 ? 0 : nPos; }
    void SetRangeY(int nRange) { m_nRangeY = nRange < 0 ? 0 : nRange; }
    void SetPosY(int nPos) { m_nPosY = nPos < 0 ? 0 : nPos; }
    // Loads the 100 x 100 sample picture (bitmap 6008) into a memory context of the control's
    // kind; false when it cannot, and the samples are then drawn black.
    BOOL LoadSample();
    bool HasSample() const { return m_pSampleDC != nullptr; }

protected:
    afx_msg void OnPaint();
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

    void FreeSample();

    int m_nMode = 1;
    int m_nPosX = 0, m_nRangeX = 0;
    int m_nPosY = 0, m_nRangeY = 0;
    CBitmap* m_pOldBitmap = nullptr; // selected into the sample context before the sample
    std::unique_ptr<CDC> m_pSampleDC;
    std::unique_ptr<CBitmap> m_pSample;
};
