/*
 * Edits a round text in place while the dialog is open. OnInitDialog copies the object's values
 * into the members and controls and then opens the gate that Active() tests. From then on a
 * control's notification leads to a handler that fetches the new value, sets it on the object and
 * calls Redraw. The view is asked to repaint only while the preview is on, but most properties
 * reach the object either way.
 */
#include "drawing/FFTextPropertiesDlg.h"

#include "drawing/DrawRoundText.h"
#include "drawing/DrawTextRendering.h"
#include "editor/TemplatesView.h"
#include "platform/gdi/DC.h"
#include "platform/user/ClientDC.h"
#include "platform/user/DataExchange.h"
#include "res/resource.h"
#include "ui/ColorPopup.h"

IMPLEMENT_DYNCREATE(CFFTextPropertiesDlg, CDialog)

BEGIN_MESSAGE_MAP(CFFTextPropertiesDlg, CDialog)
    ON_EN_CHANGE(IDC_RT_TEXT, OnChangeText)
    ON_BN_CLICKED(IDC_RT_BOLD, OnBold)
    ON_BN_CLICKED(IDC_RT_ITALIC, OnItalic)
    ON_BN_CLICKED(IDC_RT_UNDERLINE, OnUnderline)
    ON_BN_CLICKED(IDC_RT_ORIENTATION, OnOrientation)
    ON_CBN_SELCHANGE(IDC_RT_FACE, OnSelchangeFontName)
    ON_CBN_SELCHANGE(IDC_RT_SIZE, OnSelchangeFontSize)
    ON_CBN_EDITCHANGE(IDC_RT_SIZE, OnEditchangeFontSize)
    ON_EN_CHANGE(IDC_RT_ROTATION, OnChangeRotation)
    ON_BN_CLICKED(IDC_RT_COLOR, OnColorButton)
    ON_MESSAGE(WM_CP_SELENDOK, OnColorSelected)
    ON_BN_CLICKED(IDC_RT_PREVIEW, OnPreview)
END_MESSAGE_MAP()

CFFTextPropertiesDlg::CFFTextPropertiesDlg() : CDialog(IDD_ROUNDTEXT_PROPERTIES, nullptr) {}

// The object and the view are borrowed, and the handlers write through them, so both must outlive
// the dialog. The view also serves as the parent window.
CFFTextPropertiesDlg::CFFTextPropertiesDlg(CDrawRoundText* pObject, CTemplatesView* pView)
    : CDialog(IDD_ROUNDTEXT_PROPERTIES, pView), m_pObject(pObject), m_pView(pView)
{}

CFFTextPropertiesDlg::~CFFTextPropertiesDlg() = default;

void CFFTextPropertiesDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_RT_COLOR, m_colorPicker);
    DDX_Control(pDX, IDC_RT_ROTATION, m_rotationBox);
    DDX_Control(pDX, IDC_RT_ROTATION_SPIN, m_rotationSpin);
    DDX_Control(pDX, IDC_RT_SIZE, m_sizeBox);
    DDX_Control(pDX, IDC_RT_FACE, m_faceList);
    DDX_Text(pDX, IDC_RT_TEXT, m_strText);
    DDX_Check(pDX, IDC_RT_BOLD, m_nBold);
    DDX_Check(pDX, IDC_RT_ITALIC, m_nItalic);
    DDX_Check(pDX, IDC_RT_UNDERLINE, m_nUnderline);
    DDX_Check(pDX, IDC_RT_PREVIEW, m_nPreview);
    DDX_CBString(pDX, IDC_RT_SIZE, m_strSize);
    // This check has to follow the exchange of the size box directly, because MFC returns the
    // focus to the control exchanged last when a check fails.
    DDV_MaxChars(pDX, m_strSize, 3);
    DDX_Text(pDX, IDC_RT_ROTATION, m_nRotation);
    DDX_Check(pDX, IDC_RT_ORIENTATION, m_nOrientation);
}

int CALLBACK CFFTextPropertiesDlg::EnumFontFamProc(const LOGFONT* pFont, const TEXTMETRIC*, DWORD dwType, LPARAM lParam)
{
    auto* list = reinterpret_cast<CComboBox*>(lParam);
    // Only TrueType faces are offered. The non-zero return value below keeps the enumeration
    // going; zero would end it.
    if (pFont && (dwType & TRUETYPE_FONTTYPE)) list->AddString(pFont->lfFaceName);
    return 1;
}

void CFFTextPropertiesDlg::FillFontSizes()
{
    m_sizeBox.ResetContent();
    for (const char* size :
         {"8", "9", "10", "11", "12", "14", "16", "18", "20", "22", "24", "26", "28", "36", "48", "72"})
        m_sizeBox.AddString(size);
}

BOOL CFFTextPropertiesDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    {
        // The face list is filled before the object's face is selected further down, since a
        // selection can only find what has been added.
        CClientDC screen(nullptr);
        ::EnumFontFamilies(screen.m_hDC, nullptr, &EnumFontFamProc, reinterpret_cast<LPARAM>(&m_faceList));
    }
    FillFontSizes();
    if (m_pObject) {
        const LOGFONT& lf = *m_pObject->GetLogFont();
        {
            TextRendering::DesktopDC desk;
            const TEXTMETRIC tm = TextRendering::MeasureFont(desk, lf);
            // The height without internal leading is converted from tenths of a millimetre, 254 to
            // the inch, into points, 72 to the inch, and rounded. A height of 42 gives 11.9 and is
            // shown as 12.
            m_strSize = CString(std::to_string(int((tm.tmHeight - tm.tmInternalLeading) * 72.0 / 254.0 + 0.5)));
        }
        m_faceList.SelectString(-1, lf.lfFaceName);
        m_strText = m_pObject->GetText();
        // Only a weight of exactly 700 counts as bold; a font of weight 600 shows the box
        // unticked.
        m_nBold = lf.lfWeight == 700 ? 1 : 0;
        m_nItalic = lf.lfItalic;
        m_nUnderline = lf.lfUnderline;
        m_nOrientation = m_pObject->GetOrientation() ? 1 : 0;
        m_colorPicker.SetColor(m_pObject->GetFillColor());
        // Saved before any handler can change the object, so GetInitialLogFont returns the font as
        // it was when the dialog opened.
        m_initialFont = lf;
        m_nRotation = lf.lfEscapement;
        m_rotationSpin.SendMessage(UDM_SETBUDDY, (WPARAM)m_rotationBox.m_hWnd);
        // The rotation is the font's escapement, in tenths of a degree, so the range covers a full
        // turn with both ends included.
        m_rotationSpin.SetRange32(0, 3600);
    }
    // Filling the controls sends change notifications. The ready flag is set only afterwards, or a
    // handler could read half-filled controls and write their values back into the object.
    UpdateData(FALSE);
    m_bReady = true;
    return TRUE;
}

// Closes without the data exchange that CDialog::OnOK would run, as the handlers have been passing
// on the values during editing.
void CFFTextPropertiesDlg::OnOK() { EndDialog(IDOK); }

void CFFTextPropertiesDlg::Redraw()
{
    if (m_nPreview && m_pView) m_pView->InvalidateObject(m_pObject);
}

void CFFTextPropertiesDlg::OnChangeText()
{
    if (!Active()) return;
    // This fetches the values of all exchanged controls, not just the text; the handler then
    // passes on only its own. The style, orientation and rotation handlers work the same way.
    UpdateData(TRUE);
    m_pObject->SetText(m_strText);
    Redraw();
}

void CFFTextPropertiesDlg::OnBold()
{
    if (!Active()) return;
    UpdateData(TRUE);
    m_pObject->SetBold(m_nBold != 0);
    Redraw();
}

void CFFTextPropertiesDlg::OnItalic()
{
    if (!Active()) return;
    UpdateData(TRUE);
    m_pObject->SetItalic(m_nItalic != 0);
    Redraw();
}

void CFFTextPropertiesDlg::OnUnderline()
{
    if (!Active()) return;
    UpdateData(TRUE);
    m_pObject->SetUnderline(m_nUnderline != 0);
    Redraw();
}

void CFFTextPropertiesDlg::OnOrientation()
{
    if (!Active()) return;
    UpdateData(TRUE);
    m_pObject->SetOrientation(m_nOrientation != 0);
    Redraw();
}

void CFFTextPropertiesDlg::OnSelchangeFontName()
{
    if (!Active()) return;
    const int sel = m_faceList.GetCurSel();
    if (sel < 0) return;
    CString name;
    m_faceList.GetLBText(sel, name);
    m_pObject->SetFontFaceName(name);
    Redraw();
}

void CFFTextPropertiesDlg::ApplySizeText(const CString& strSize)
{
    // Both size handlers end here, so a picked size and a typed one are converted from points to a
    // font height in the same way.
    m_pObject->SetFontHeight(TextRendering::PointsToHeight(TextRendering::LeadingInteger(strSize)));
    Redraw();
}

void CFFTextPropertiesDlg::OnSelchangeFontSize()
{
    if (!Active()) return;
    const int sel = m_sizeBox.GetCurSel();
    if (sel < 0) return;
    CString size;
    // During a selection change the edit part of the combo box still shows the old text, so the
    // new size is taken from the list entry.
    m_sizeBox.GetLBText(sel, size);
    ApplySizeText(size);
}

void CFFTextPropertiesDlg::OnEditchangeFontSize()
{
    if (!Active()) return;
    CString size;
    // After typing, the edit part already holds the new text, which need not match an entry of the
    // list.
    m_sizeBox.GetWindowText(size);
    ApplySizeText(size);
}

void CFFTextPropertiesDlg::OnChangeRotation()
{
    if (!Active()) return;
    UpdateData(TRUE);
    // Turning changes the area the text covers. The first call invalidates the object as it stood,
    // the second as it stands after the new angle is set.
    Redraw();
    m_pObject->SetAngle(m_nRotation);
    Redraw();
}

void CFFTextPropertiesDlg::OnColorButton()
{
    if (!Active()) return;
    UpdateData(TRUE);
    if (m_nPreview && m_pView) {
        Redraw();
        m_pObject->SetTextColor(m_colorPicker.GetColor());
        Redraw();
    }
}

LRESULT CFFTextPropertiesDlg::OnColorSelected(WPARAM, LPARAM)
{
    if (!Active()) return 1;
    // The colour comes from the picker, not from the message parameters, and is set whether or not
    // the preview is on.
    m_pObject->SetTextColor(m_colorPicker.GetColor());
    Redraw();
    return 1;
}

void CFFTextPropertiesDlg::OnPreview()
{
    if (!Active()) return;
    UpdateData(TRUE);
    // Ticking the preview repaints the object with changes made while it was off; after unticking,
    // this call does nothing.
    Redraw();
}
