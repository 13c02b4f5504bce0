/*
 * Adapts the shared text attributes dialog to a user-data field. The base class reaches the
 * field's formatting through Attributes(), while this class adds the name, the justified flag and
 * a separator list that appears for multi-value fields. Field() casts the object afresh on each
 * use, so there is no second pointer to keep in step.
 */
#include "editor/AttributeInfoDlg.h"

#include "drawing/DrawUserData.h"
#include "editor/FontPanel.h"
#include "platform/user/DataExchange.h"
#include "platform/user/DialogApi.h"
#include "res/resource.h"
#include "resources/UserData.h"

IMPLEMENT_DYNCREATE(CAttributeInfoDlg, CTextAttributesDlg)

BEGIN_MESSAGE_MAP(CAttributeInfoDlg, CTextAttributesDlg)
    ON_CBN_SELCHANGE(IDC_AI_SEPARATOR, OnSelchangeSeparator)
END_MESSAGE_MAP()

CAttributeInfoDlg::CAttributeInfoDlg() : CTextAttributesDlg(IDD_ATTRIBUTE_INFO, nullptr, nullptr) {}

CAttributeInfoDlg::CAttributeInfoDlg(CDrawObj* pObject, CTemplatesView* pView)
    : CTextAttributesDlg(IDD_ATTRIBUTE_INFO, pObject, pView)
{
    // With another kind of object the cast yields null and both members keep their initial values.
    if (CDrawUserData* field = Field()) {
        m_nJustified = field->IsJustified() ? 1 : 0;
        m_strFieldName = field->GetFieldName();
    }
}

CAttributeInfoDlg::~CAttributeInfoDlg() = default;

CDrawUserData* CAttributeInfoDlg::Field() const { return DYNAMIC_DOWNCAST(CDrawUserData, m_pObject); }

CTextInfo* CAttributeInfoDlg::Attributes() const
{
    CDrawUserData* field = Field();
    return field ? &field->GetTextInfo() : nullptr;
}

void CAttributeInfoDlg::SetJustified(bool bJustified) { Field()->SetJustified(bJustified); }

DWORD CAttributeInfoDlg::ShownEffect(DWORD dwEffect) const
{
    // An effect word of 0x31 shows as 1, while 0x32 has low group 2 and shows as 0, because that
    // effect has no button here.
    const DWORD low = dwEffect & 0x0F;
    return low == 2 ? 0 : low;
}

DWORD CAttributeInfoDlg::ClickedEffect(DWORD dwEffect, int nId) const
{
    for (const auto& b : CFontPanel::kEffectButtons)
        if (b.nId == nId) return b.dwValue;
    // An id outside the button table leaves the effect as it was.
    return dwEffect;
}

void CAttributeInfoDlg::DoDataExchange(CDataExchange* pDX)
{
    // CDialog is called directly, bypassing the version in CTextAttributesDlg, so the exchange
    // steps and their order are those listed here.
    CDialog::DoDataExchange(pDX);
    ExchangePanelControls(pDX);
    DDX_Control(pDX, IDC_AI_SEPARATOR, m_separatorBox);
    ExchangeRotation(pDX);
    DDX_Text(pDX, IDC_AI_NAME, m_strFieldName);
    ExchangeStyles(pDX);
    ExchangeSize(pDX);
    DDX_Check(pDX, IDC_FP_PREVIEW, m_nPreview);
    DDX_Check(pDX, IDC_FP_JUSTIFIED, m_nJustified);
}

void CAttributeInfoDlg::FillSeparators()
{
    static const struct
    {
        const char* text;
        char ch;
    } kSeparators[] = {{"<Space>", ' '}, {",", ','}, {";", ';'},   {"-", '-'}, {"_", '_'},
                       {"+", '+'},       {"=", '='}, {"\\", '\\'}, {"/", '/'}};
    CDrawUserData* field = Field();
    const CString sep = field ? field->GetSeparator() : CString(" ");
    // Just the first character of the separator is compared; an empty one matches no entry.
    const char current = sep.IsEmpty() ? '\0' : sep.str()[0];
    m_separatorBox.ResetContent();
    int sel = -1;
    for (int i = 0; i < 9; ++i) {
        // The character travels as item data, so the selection handler need not interpret labels
        // such as "<Space>". The loop bound of 9 must match the table.
        const int at = m_separatorBox.InsertString(i, kSeparators[i].text);
        m_separatorBox.SetItemData(at, (DWORD_PTR)(unsigned char)kSeparators[i].ch);
        if (current && kSeparators[i].ch == current) sel = i;
    }
    // A separator outside the table leaves sel at -1, which clears the selection.
    m_separatorBox.SetCurSel(sel);
}

void CAttributeInfoDlg::InitOwnControls()
{
    const CDrawUserData* field = Field();
    const CUserData* desc = field ? field->GetFieldDescriptor() : nullptr;
    const bool multi = desc && desc->IsMultiValue();
    for (int id : {IDC_AI_SEPARATOR_LABEL, IDC_AI_SEPARATOR})
        if (HWND h = ::GetDlgItem(m_hWnd, id)) ::ShowWindow(h, multi ? SW_SHOW : SW_HIDE);
    if (multi) FillSeparators();
}

void CAttributeInfoDlg::OnSelchangeSeparator()
{
    if (!Active()) return;
    const int sel = m_separatorBox.GetCurSel();
    if (sel < 0) return;
    // SetSeparator is given a string, so the character gets a terminating null.
    const char ch[2] = {(char)m_separatorBox.GetItemData(sel), '\0'};
    Field()->SetSeparator(ch);
    Redraw();
}
