/*
 * Adds an editable text to the shared text attributes dialog. The base class reaches the text's
 * attributes and the object through the overrides here, while typing runs through OnChangeText
 * straight into the text object. Object and text may both be null, as after the default
 * constructor, so each use checks them.
 */
#include "editor/FontPropertiesDlg.h"

#include "drawing/DrawText.h"
#include "drawing/TextObject.h"
#include "platform/user/DataExchange.h"
#include "res/resource.h"

IMPLEMENT_DYNCREATE(CFontPropertiesDlg, CTextAttributesDlg)

BEGIN_MESSAGE_MAP(CFontPropertiesDlg, CTextAttributesDlg)
    ON_EN_CHANGE(IDC_FP_TEXT, OnChangeText)
END_MESSAGE_MAP()

CFontPropertiesDlg::CFontPropertiesDlg() : CTextAttributesDlg(IDD_FONT_PROPERTIES, nullptr, nullptr) {}

CFontPropertiesDlg::CFontPropertiesDlg(CDrawObj* pObject, CTextObject* pText, CTemplatesView* pView)
    : CTextAttributesDlg(IDD_FONT_PROPERTIES, pObject, pView), m_pText(pText)
{
    if (CDrawText* text = Text()) m_nJustified = text->IsJustified() ? 1 : 0;
}

CFontPropertiesDlg::~CFontPropertiesDlg() = default;

// The runtime class check makes the cast valid; for another kind of object the result is null, and
// justification and rotation then have no target.
CDrawText* CFontPropertiesDlg::Text() const
{
    return m_pObject && m_pObject->IsKindOf(RUNTIME_CLASS(CDrawText)) ? static_cast<CDrawText*>(m_pObject) : nullptr;
}

CTextInfo* CFontPropertiesDlg::Attributes() const { return m_pText; }

CDrawObj* CFontPropertiesDlg::TurnedObject() const { return Text(); }

void CFontPropertiesDlg::SetJustified(bool bJustified)
{
    if (CDrawText* text = Text()) text->SetJustified(bJustified);
}

void CFontPropertiesDlg::ExchangeOwnFields(CDataExchange* pDX) { DDX_Text(pDX, IDC_FP_TEXT, m_strText); }

void CFontPropertiesDlg::InitOwnControls()
{
    if (!m_pText) return;
    m_strText = m_pText->GetText();
    // Rotation applies to plain text objects only. With no object at all the controls stay
    // enabled.
    if (m_pObject && !Text()) {
        m_rotationSpin.EnableWindow(FALSE);
        m_rotationBox.EnableWindow(FALSE);
    }
}

void CFontPropertiesDlg::OnChangeText()
{
    // Change notifications are ignored until the dialog is ready, so nothing is written back to
    // the text before then.
    if (!m_bReady) return;
    UpdateData(TRUE);
    if (m_pText) m_pText->SetText(m_strText);
    Redraw();
}
