/*
 * Fills a row with small pictures that show an effect at different settings, and applies the
 * setting of the one clicked through the main picture group. BuildSamples discards the old row,
 * makes either fixed colour swatches for the red-eye effect or ten levels of the effect's first
 * parameter, then lays them out and tells the frame which page buttons to enable. Paging only
 * moves m_nFirstVisible, a number counted from 1, and leaves the placing to LayoutSamples. The
 * samples are windows that free themselves, so the list holds bare pointers that must be checked
 * before clean-up.
 */
#include "pictures/PictureEffContainerWnd.h"

#include "core/EffectPluginManager.h"
#include "editor/EditPictureGroupWnd.h"
#include "pictures/PictureEffFrameWnd.h"
#include "pictures/PictureEffWnd.h"
#include "platform/user/Resource.h"
#include "platform/user/CommonControls.h"
#include "platform/user/WaitCursor.h"
#include "plugins/common/Effect.h"
#include "plugins/common/PictureInfo.h"
#include "res/resource.h"
#include "ui/XMLUIManager.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CPictureEffContainerWnd, CXMLDibWnd)
    ON_WM_CREATE()
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

namespace {

// The effect is recognised by its display name, ignoring case, so the name must match the string
// resource in the language in use.
bool isRedEye(const CEffect* pEffect)
{
    if (!pEffect) return false;
    CString name;
    name.LoadString(IDS_EFFECT_REDEYE);
    return pEffect->GetName().CompareNoCase(name) == 0;
}

// The category window's progress control (1500), where the picture editor shows effects at work.
void resetEffectProgress()
{
    // The group, its category window or the control may be absent; then nothing is sent.
    CEditPictureGroupWnd* group = CEditPictureGroupWnd::GetMainGroup();
    CWnd* categ = group ? reinterpret_cast<CWnd*>(group->GetCategWnd()) : nullptr;
    CWnd* progress = categ && categ->GetSafeHwnd() ? categ->GetDlgItem(1500) : nullptr;
    if (progress) progress->SendMessage(PBM_SETPOS, 0);
}

} // namespace

CPictureEffContainerWnd::~CPictureEffContainerWnd() = default;

int CPictureEffContainerWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CXMLDibWnd::OnCreate(lpCreateStruct) == -1) return -1;
    CRect rc;
    GetClientRect(&rc);
    m_nPerRow = rc.Width() / (m_itemSize.cx + kGap);
    // The last sample in a row has no gap after it, so one gap is added back before the rest is
    // halved. At a width of 345 there are 345 / 68 = 5 samples, and the margin is (345 - 340 + 5)
    // / 2 = 5.
    m_nLeftMargin = (rc.Width() - m_nPerRow * (m_itemSize.cx + kGap) + kGap) / 2;
    m_nTopMargin = kGap;
    return 0;
}

void CPictureEffContainerWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    ForwardKeyToPictureView(nChar, nRepCnt, nFlags);
    CXMLDibWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CPictureEffContainerWnd::DestroySamples()
{
    std::vector<CPictureEffWnd*> samples;
    // The list and the clicked sample are cleared before any window goes, so that code run during
    // the destruction finds no pointer to a dying sample.
    samples.swap(m_samples);
    m_pClicked = nullptr;
    for (CPictureEffWnd* w : samples)
        if (CXMLDibWnd::IsAlive(w)) {
            RemoveChildWindow(w);
            // A sample with a window deletes itself when that window is destroyed; deleting it
            // here too would free it twice. Only one without a window is deleted directly.
            if (w->GetSafeHwnd())
                w->DestroyWindow();
            else
                delete w;
        }
}

// Takes over pPicture, which may be null for a sample without a picture; the caller must not use
// or delete it afterwards, even when null is returned. The window starts with an empty rectangle
// and gets its place from LayoutSamples.
CPictureEffWnd* CPictureEffContainerWnd::AddSample(CPictureInfo* pPicture, float fValue, const char* pszText, UINT nId)
{
    CXMLUIManager* ui = CXMLUIManager::GetInstance();
    CXMLDibWnd* made = ui ? ui->CreateCustomWindow("pictureeffwnd", this) : nullptr;
    auto* w = dynamic_cast<CPictureEffWnd*>(made);
    if (!w) {
        // The manager may have made a window of another class, which is discarded here unless it
        // is already gone or has a window of its own.
        if (made && CXMLDibWnd::IsAlive(made) && !made->GetSafeHwnd()) delete made;
        delete pPicture;
        return nullptr;
    }
    w->SetPicture(pPicture);
    w->SetValue(fValue);
    if (!w->Create(nullptr, pszText, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, nId)) {
        // A failed Create may already have deleted the sample, hence the check before w is
        // touched.
        if (CXMLDibWnd::IsAlive(w) && !w->GetSafeHwnd()) delete w;
        return nullptr;
    }
    m_samples.push_back(w);
    return w;
}

void CPictureEffContainerWnd::BuildSamples(CEffect* pEffect, CPictureInfo* pPicture)
{
    DestroySamples();
    m_nFirstVisible = 1;
    if (!pPicture || !pEffect) return;
    if (isRedEye(pEffect)) {
        static const struct
        {
            const char* bitmap;
            DWORD colour;
            const char* text;
            UINT id;
        } kSwatches[] = {{"RED_EYE_TURQUOISE", 0x8A7B43, "PictureEffWnd", 1001},
                         {"RED_EYE_BROWN", 0x5A6A96, "PictureEffWnd", 1002},
                         {"RED_EYE_GRAY", 0x9AB6BA, "PictureWnd", 1003},
                         {"RED_EYE_GREEN", 0x5C9459, "PictureWnd", 1004},
                         {"RED_EYE_BLUE", 0x965D5C, "PictureWnd", 1005}};
        bool first = true;
        for (const auto& s : kSwatches) {
            auto* swatch = new CPictureInfo;
            if (!swatch->LoadFromResource(s.bitmap, nullptr)) {
                // The sample shows no picture.
                delete swatch;
                swatch = nullptr;
            }
            // The colour travels as the sample's float value. A float holds whole numbers up to
            // 2^24 exactly, so these 24-bit colours come back unchanged when OnSampleClicked casts
            // them to int.
            CPictureEffWnd* w = AddSample(swatch, float(s.colour), s.text, s.id);
            // Turquoise is applied at once.
            if (w && first) {
                OnSampleClicked(w);
                first = false;
            }
        }
    } else {
        // The levels are worked out on one 100 x 100 copy, which spares ten runs over the full
        // picture and leaves pPicture untouched.
        std::unique_ptr<CPictureInfo> small(pPicture->StretchTo(100, 100, FALSE));
        CEffectParam* param = pEffect->GetParamId(0) == 1 ? pEffect->GetParam(0) : nullptr;
        // Levels need both ends of the range.
        if (small && param && param->m_Values.GetCount() >= 2) {
            POSITION pos = param->m_Values.GetHeadPosition();
            // The first two values of the parameter are taken as its lower and upper end. As long
            // long, their difference times i can't overflow.
            const long long minimum = param->m_Values.GetNext(pos);
            const long long maximum = param->m_Values.GetNext(pos);
            for (int i = 0; i < 10; ++i) {
                // Dividing by 9 makes the ten levels include both ends: a range of 0 to 100 gives
                // 0, 11, 22 and so on to 88, then 100.
                int level = int(minimum + (maximum - minimum) * i / 9);
                // The level is set in the caller's own effect, which therefore holds the maximum
                // after the loop.
                pEffect->SetParamValue(0, level);
                CPictureInfo* sample =
                    g_pEffectPluginManager ? g_pEffectPluginManager->ApplyEffect(small.get(), *pEffect) : nullptr;
                if (pEffect->NeedsPictureWindow()) resetEffectProgress();
                AddSample(sample, float(level), "PictureEffWnd", UINT(1000 + i));
            }
        }
    }
    const DWORD flags = LayoutSamples();
    if (auto* frame = dynamic_cast<CPictureEffFrameWnd*>(GetParent())) frame->EnablePageButtons(flags);
}

// Places the samples of the current page side by side and returns which sides have more. With 10
// samples, 5 in a row and m_nFirstVisible at 6, samples 1 to 5 are parked and 6 to 10 fill places
// 0 to 4, so the result is kBefore. The two flags share no bits and can be combined. The row count
// is taken afresh from the window's width, and is 0 without a window.
DWORD CPictureEffContainerWnd::LayoutSamples()
{
    if (m_samples.empty()) return 0;
    CRect rc(0, 0, 0, 0);
    if (GetSafeHwnd()) GetClientRect(&rc);
    m_nPerRow = rc.Width() / (m_itemSize.cx + kGap);
    DWORD flags = 0;
    int n = 0, k = 0;
    for (CPictureEffWnd* w : m_samples) {
        ++n;
        if (n < m_nFirstVisible || n > m_nFirstVisible + m_nPerRow - 1) {
            w->MoveWindow(-1, -1, -1, -1, FALSE);
            flags |= n < m_nFirstVisible ? DWORD(kBefore) : DWORD(kAfter);
            continue;
        }
        w->MoveWindow(m_nLeftMargin + k * (m_itemSize.cx + kGap), m_nTopMargin, m_itemSize.cx, m_itemSize.cy, TRUE);
        ++k;
    }
    return flags;
}

DWORD CPictureEffContainerWnd::NextPage()
{
    const int n = int(m_samples.size());
    // Moves on only while samples remain beyond this page: with 12 samples and 5 in a row the page
    // starts are 1, 6 and 11, and at 11 the test 11 < 8 stops it.
    if (m_nFirstVisible < n - m_nPerRow + 1) m_nFirstVisible += m_nPerRow;
    return LayoutSamples();
}

DWORD CPictureEffContainerWnd::PreviousPage()
{
    // The lower bound matters when the row count has changed since the last step: from 3, going
    // back 5 would give -2.
    if (m_nFirstVisible > 1) m_nFirstVisible = std::max(1, m_nFirstVisible - m_nPerRow);
    return LayoutSamples();
}

DWORD CPictureEffContainerWnd::FirstPage()
{
    m_nFirstVisible = 1;
    return LayoutSamples();
}

DWORD CPictureEffContainerWnd::LastPage()
{
    const int n = int(m_samples.size());
    // Without room for a sample there are no pages.
    if (n > 0 && m_nPerRow > 0)
        m_nFirstVisible = n % m_nPerRow == 0 ? (n / m_nPerRow - 1) * m_nPerRow + 1 : (n / m_nPerRow) * m_nPerRow + 1;
    return LayoutSamples();
}

CPictureInfo* CPictureEffContainerWnd::GetSelectedPicture() const
{
    return m_pClicked ? m_pClicked->GetPicture() : nullptr;
}

// Runs through the whole list even after the sample is found, since the one selected before must
// lose its mark wherever it stands.
void CPictureEffContainerWnd::OnSampleClicked(CPictureEffWnd* pSample)
{
    m_pClicked = pSample;
    for (CPictureEffWnd* w : m_samples) {
        if (w == pSample) {
            w->SetSelected(true);
            w->Invalidate(TRUE);
            CWaitCursor wait;
            auto* frame = dynamic_cast<CPictureEffFrameWnd*>(GetParent());
            CEffect* effect = frame ? frame->GetEffect() : nullptr;
            CEditPictureGroupWnd* group = CEditPictureGroupWnd::GetMainGroup();
            // Without an effect or a group the sample is still marked, but nothing is applied.
            if (!effect || !group) continue;
            if (isRedEye(effect)) {
                // For red-eye the sample's value is a colour and goes into parameter 1; for other
                // effects it is the level itself.
                int colour = int(w->GetValue());
                effect->SetParamValue(1, colour);
                // The group applies at its level: the effect's own first parameter stays.
                group->SetEffectLevel(effect->GetParamValue(0));
                group->ApplySelectedEffect();
                group->SetSliderPos(effect->GetParamValue(0));
            } else {
                group->SetEffectLevel(int(w->GetValue()));
                group->ApplySelectedEffect();
                // The slider takes the level read back from the group, not the sample's value.
                group->SetSliderPos(group->GetEffectLevel());
            }
        } else if (w->IsSelected()) {
            w->SetSelected(false);
            w->Invalidate(TRUE);
        }
    }
}
