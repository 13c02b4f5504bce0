/*
 * Extends the file dialog with controls for size, resampling, quality and colour depth, and keeps
 * the choices in members for the caller. The colour count and aspect ratio have to be set before
 * the dialog opens, because the depth choice and the linked sides rest on them. OnInitDialog fills
 * the controls, and a change of file type refreshes depths and quality through
 * GetCurrentExtension. Edits flow back through the change handlers, with m_bWriting marking texts
 * the dialog writes itself. GetNewSize finally turns the choices into pixels.
 */
#include "pictures/PreviewSaveFileDlg.h"

#include "core/PicturePluginManager.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/Button.h"
#include "platform/user/DataExchange.h"
#include "platform/user/CommonControls.h"
#include "platform/user/WinUser.h"
#include "plugins/common/ColorDepth.h"
#include "res/resource.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

namespace {

// Converting a double outside the range of int is undefined, so the ends are cut off first: 3e10
// gives INT_MAX. The negated comparison is what catches NaN, for which every ordering test is
// false.
int ClampToInt(double v)
{
    if (!(v > INT_MIN)) return INT_MIN; // also NaN
    if (v >= double(INT_MAX)) return INT_MAX;
    return int(v); // truncates
}

// Takes 64 bits so that products can be formed without overflow and are cut to the range of int
// only here.
int AtLeastOne(int64_t v) { return int(std::clamp<int64_t>(v, 1, INT_MAX)); }

} // namespace

BEGIN_MESSAGE_MAP(CPreviewSaveFileDlg, CFileDialog)
    ON_CBN_SELCHANGE(IDC_SV_COLOR_DEPTH, OnColorDepthChange)
    ON_CBN_SELCHANGE(IDC_SV_QUALITY, OnQualityChange)
    ON_CBN_SELCHANGE(IDC_SV_METHOD, OnMethodChange)
    ON_EN_CHANGE(IDC_SV_PERCENT, OnPercentChange)
    ON_EN_CHANGE(IDC_SV_WIDTH, OnWidthChange)
    ON_EN_CHANGE(IDC_SV_HEIGHT, OnHeightChange)
END_MESSAGE_MAP()

CPreviewSaveFileDlg::CPreviewSaveFileDlg(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName, DWORD dwFlags,
                                         LPCTSTR lpszFilter, CWnd* pParentWnd)
    : CFileDialog(bOpenFileDialog, lpszDefExt, lpszFileName, dwFlags, lpszFilter, pParentWnd)
{
    // The template flag makes the common dialog create the extra controls from the template named
    // below, looked up in hInstance; with OFN_EXPLORER they form a child dialog.
    m_ofn.Flags |= OFN_EXPLORER | OFN_ENABLETEMPLATE;
    m_ofn.lpTemplateName = MAKEINTRESOURCE(IDD_PREVIEW_SAVE);
    m_ofn.hInstance = AfxGetResourceHandle();
}

CString CPreviewSaveFileDlg::GetCurrentExtension() const
{
    // The pattern of the filter chosen now: the second string of its pair.
    const char* p = m_ofn.lpstrFilter;
    // Filter indexes count from 1; 0 stands for no entry of the list.
    if (!p || m_ofn.nFilterIndex == 0) return CString();
    // The filter is a run of zero-terminated strings in pairs of name and pattern, closed by an
    // empty string. For pairs with the patterns "*.jpg;*.jpeg" and "*.bmp", index 1 gives "jpg"
    // and index 2 gives "bmp".
    for (DWORD pair = 1; *p; ++pair) {
        const char* pattern = p + strlen(p) + 1;
        if (pair == m_ofn.nFilterIndex) {
            const char* dot = strchr(pattern, '.');
            if (!dot) return CString();
            std::string ext(dot + 1);
            // If there is no semicolon, find returns npos and substr keeps the whole rest.
            ext = ext.substr(0, ext.find(';'));
            return CString(ext.c_str());
        }
        if (!*pattern) break;
        p = pattern + strlen(pattern) + 1;
    }
    return CString();
}

CSize CPreviewSaveFileDlg::GetNewSize(int w, int h) const
{
    if (m_nSizeMode == 0) {
        // At 100 percent the size passes through unchanged. Otherwise each side is scaled and
        // rounded down: 50 percent of 800 × 600 is 400 × 300, and 10 percent of 3 × 3 would be 0
        // and is raised to 1.
        if (m_nPercent == 100) return CSize(w, h);
        return CSize(AtLeastOne(int64_t(w) * m_nPercent / 100), AtLeastOne(int64_t(h) * m_nPercent / 100));
    }
    int64_t height = m_nHeight;
    // With proportions kept, the height comes from the picture passed in and not from the height
    // edit: 800 × 600 with width 400 gives 600 * 400 / 800 = 300. A width of zero would divide by
    // zero, so the entered height is used then.
    if (m_bKeepProportions && w > 0) height = int64_t(h) * m_nWidth / w;
    return CSize(AtLeastOne(m_nWidth), AtLeastOne(height));
}

void CPreviewSaveFileDlg::DoDataExchange(CDataExchange* pDX)
{
    CFileDialog::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_SV_KEEP_PROPORTIONS, m_bKeepProportions);
    // Mode 0 is percent and 1 is pixels, the same values OnCommand assigns.
    DDX_Radio(pDX, IDC_SV_PERCENT_MODE, m_nSizeMode);
    DDX_Text(pDX, IDC_SV_PERCENT, m_nPercent);
    DDX_Text(pDX, IDC_SV_WIDTH, m_nWidth);
    DDX_Text(pDX, IDC_SV_HEIGHT, m_nHeight);
}

BOOL CPreviewSaveFileDlg::OnInitDialog()
{
    m_bWriting = true; // the edits' first texts follow nothing
    CFileDialog::OnInitDialog();
    // The controls are attached after the base call and before anything below fills or enables
    // them.
    m_cbColorDepth.SubclassDlgItem(IDC_SV_COLOR_DEPTH, this);
    m_cbMethod.SubclassDlgItem(IDC_SV_METHOD, this);
    m_cbQuality.SubclassDlgItem(IDC_SV_QUALITY, this);
    m_btnPixel.SubclassDlgItem(IDC_SV_PIXEL_MODE, this);
    m_btnPercent.SubclassDlgItem(IDC_SV_PERCENT_MODE, this);

    static const struct
    {
        const char* text;
        int method;
    } kMethods[] = {{"Normal", 0}, {"Resample", 2}, {"Bicubic", 4}};
    // The method number travels as item data, since it differs from the position in the list;
    // OnMethodChange reads it back from there.
    for (const auto& m : kMethods) m_cbMethod.SetItemData(m_cbMethod.AddString(m.text), DWORD_PTR(m.method));
    m_cbMethod.SetCurSel(0);

    // The up arrow raises the number.
    static const struct
    {
        int spin, edit;
    } kSpins[] = {
        {IDC_SV_PERCENT_SPIN, IDC_SV_PERCENT}, {IDC_SV_WIDTH_SPIN, IDC_SV_WIDTH}, {IDC_SV_HEIGHT_SPIN, IDC_SV_HEIGHT}};
    for (const auto& s : kSpins) {
        HWND spin = ::GetDlgItem(m_hWnd, s.spin);
        // The range from 1 to 3000 limits the arrows; a number typed into the edit is not held to
        // it.
        if (!spin) continue;
        ::SendMessage(spin, UDM_SETRANGE32, 1, 3000);
        ::SendMessage(spin, UDM_SETBUDDY, (WPARAM)::GetDlgItem(m_hWnd, s.edit), 0);
    }
    // Tying a spin control writes its own position into the edit: the numbers go back in.
    UpdateData(FALSE);

    FillColorDepths();
    // The six texts must have consecutive resource ids, and each entry carries its step from 0 to
    // 5 as item data.
    for (int i = 0; i < 6; ++i) {
        CString text;
        text.LoadString(IDS_SV_QUALITY_FIRST + i);
        m_cbQuality.SetItemData(m_cbQuality.AddString(text), DWORD_PTR(i));
    }
    m_cbQuality.SetCurSel(0);
    // SetCurSel sends no change notification, so the member is set by hand; it would otherwise
    // keep its initial 2 beside a list showing another entry.
    m_nQuality = 0;
    UpdateQualitySwitch();
    EnableSizeControls();
    // From here on a change in an edit counts as typing. Ending the guard sooner would let the
    // handlers read half-prepared texts into the members.
    m_bWriting = false;
    return TRUE;
}

void CPreviewSaveFileDlg::FillColorDepths()
{
    CColorDepthList depths;
    if (g_pPicturePluginManager) g_pPicturePluginManager->GetColorDepthsForExtension(depths, GetCurrentExtension());
    if (depths.IsEmpty()) {
        // The entries and the depth of before stay.
        m_cbColorDepth.EnableWindow(FALSE);
        return;
    }
    m_cbColorDepth.EnableWindow(TRUE);
    m_cbColorDepth.ResetContent();
    // The first entry is the fallback, used if the colour count is unknown or no depth exceeds it.
    int chosen = -1, first = -1;
    uint64_t smallest = UINT64_MAX;
    for (POSITION pos = depths.GetHeadPosition(); pos;) {
        CColorDepth* depth = depths.GetNext(pos);
        const int bits = depth->GetBitsPerPixel();
        const int index = m_cbColorDepth.AddString(depth->GetName());
        m_cbColorDepth.SetItemData(index, DWORD_PTR(bits));
        if (first < 0) first = index;
        // The fewest colours that still hold every colour of the picture.
        const uint64_t colours = bits >= 0 && bits < 64 ? uint64_t(1) << bits : UINT64_MAX;
        // For a picture of 200 colours and depths of 4, 8 and 24 bits, 16 colours are too few, 256
        // are taken, and the last is not smaller. The comparison is strict.
        if (m_nColorCount > 0 && colours > uint64_t(m_nColorCount) && colours < smallest) {
            smallest = colours;
            chosen = index;
        }
        // The list's entries are owned here. GetNext has already moved pos on, so the entry can
        // go, and RemoveAll then drops the stale pointers.
        delete depth;
    }
    depths.RemoveAll();
    if (chosen < 0) chosen = first;
    // The list was not empty, so an entry is chosen by now; its depth replaces the one set by the
    // caller.
    m_cbColorDepth.SetCurSel(chosen);
    m_nBitsPerPixel = int(m_cbColorDepth.GetItemData(chosen));
}

void CPreviewSaveFileDlg::UpdateQualitySwitch()
{
    // Without a plug-in manager the quality list is disabled; the stored step is left alone.
    const bool quality = g_pPicturePluginManager && g_pPicturePluginManager->ExtensionHasQuality(GetCurrentExtension());
    m_cbQuality.EnableWindow(quality);
}

void CPreviewSaveFileDlg::EnableSizeControls()
{
    const BOOL pixels = m_nSizeMode == 1;
    if (CWnd* w = GetDlgItem(IDC_SV_PERCENT)) w->EnableWindow(!pixels);
    for (int id : {IDC_SV_WIDTH, IDC_SV_HEIGHT, IDC_SV_KEEP_PROPORTIONS})
        if (CWnd* w = GetDlgItem(id)) w->EnableWindow(pixels);
}

void CPreviewSaveFileDlg::OnTypeChange()
{
    // Both calls find the new type through the filter index, so the controls match it before the
    // base class handles the change.
    FillColorDepths();
    UpdateQualitySwitch();
    CFileDialog::OnTypeChange();
}

// Compares the colours of the chosen depth with the picture's: 8 bits allow 256, so a picture with
// 1000 colours brings up the question. Depths outside 1 to 62 skip it, which also keeps the shift
// within 64 bits.
BOOL CPreviewSaveFileDlg::OnFileNameOK()
{
    // Fewer colours than the picture has: asked; No keeps the dialog open.
    if (m_nBitsPerPixel > 0 && m_nBitsPerPixel < 63 &&
        (uint64_t(1) << m_nBitsPerPixel) < uint64_t(std::max(0, m_nColorCount))) {
        if (AfxMessageBox(IDS_SV_FEWER_COLORS, MB_YESNO | MB_ICONQUESTION) != IDYES) return TRUE;
    }
    return CFileDialog::OnFileNameOK();
}

BOOL CPreviewSaveFileDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (code == BN_CLICKED) {
        if (id == IDC_SV_PIXEL_MODE || id == IDC_SV_PERCENT_MODE) {
            // The mode is set directly and not through UpdateData, which would also parse the
            // edits and could fail on an empty one.
            m_nSizeMode = id == IDC_SV_PIXEL_MODE ? 1 : 0;
            EnableSizeControls();
        } else if (id == IDC_SV_KEEP_PROPORTIONS) {
            // Turning the option on fits the height to the width at once.
            FollowSide(true);
        }
    }
    return CFileDialog::OnCommand(wParam, lParam);
}

void CPreviewSaveFileDlg::FollowSide(bool bFromWidth)
{
    // UpdateData returns FALSE if a text is not a number, and then nothing is followed. After a
    // successful read the typed numbers are kept, even if the next test ends the method.
    if (m_bWriting || !UpdateData(TRUE)) return;
    // The ratio is width over height, so zero would break the division. At 1.5, a width of 300
    // gives height 200, and a height of 100 gives width 150.
    if (m_nSizeMode != 1 || !m_bKeepProportions || m_dAspectRatio == 0) return;
    if (bFromWidth)
        m_nHeight = ClampToInt(m_nWidth / m_dAspectRatio);
    else
        m_nWidth = ClampToInt(m_nHeight * m_dAspectRatio);
    // Writing the edits back changes their texts again; that is not the user typing.
    m_bWriting = true;
    UpdateData(FALSE);
    m_bWriting = false;
}

void CPreviewSaveFileDlg::OnColorDepthChange()
{
    const int sel = m_cbColorDepth.GetCurSel();
    // Without a selection GetCurSel returns -1, and the former depth stays.
    if (sel >= 0) m_nBitsPerPixel = int(m_cbColorDepth.GetItemData(sel));
}

void CPreviewSaveFileDlg::OnQualityChange()
{
    const int sel = m_cbQuality.GetCurSel();
    if (sel >= 0) m_nQuality = int(m_cbQuality.GetItemData(sel));
}

void CPreviewSaveFileDlg::OnMethodChange()
{
    const int sel = m_cbMethod.GetCurSel();
    if (sel >= 0) m_nResizeMethod = int(m_cbMethod.GetItemData(sel));
}

void CPreviewSaveFileDlg::OnPercentChange()
{
    // The percentage has no partner to update, so reading the edits is enough.
    if (!m_bWriting) UpdateData(TRUE);
}

void CPreviewSaveFileDlg::OnWidthChange() { FollowSide(true); }

void CPreviewSaveFileDlg::OnHeightChange() { FollowSide(false); }
