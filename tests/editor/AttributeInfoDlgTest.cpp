// The attribute dialog on real user-data fields with the field tables built: the separator
// list for fields of several parts, the effect buttons, and the changes it makes.
#include "drawing/DrawTextRendering.h"
#include "drawing/DrawUserData.h"
#include "editor/AttributeInfoDlg.h"
#include "editor/TemplatesView.h"
#include "platform/user/ComboBox.h"
#include "platform/user/DialogApi.h"
#include "project/UserDataStore.h"
#include "res/resource.h"
#include "support/WindowTestKit.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Field 26 joins first name and surname; field 0 is the surname alone.
struct AttributeDialog : ::testing::Test
{
    CUserDataStore store;
    CTemplatesView* view = new CTemplatesView; // deletes itself with its window
    std::unique_ptr<CDrawUserData> field;
    // Declared after the field so that it is destroyed first; the dialog is built on a raw pointer
    // to that field.
    std::unique_ptr<CAttributeInfoDlg> dlg;

    void SetUp() override
    {
        store.BuildFieldTables();
        // The view needs a real window because it serves as the parent of the dialog.
        ASSERT_TRUE(view->CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, 900, 700, nullptr, nullptr));
    }
    void TearDown() override
    {
        // The dialog goes before its parent view. The check covers a test that never opened one,
        // and a dialog whose window is already gone.
        if (dlg && dlg->GetSafeHwnd()) dlg->DestroyWindow();
        dlg.reset();
        view->DestroyWindow();
    }
    void Open(int fieldId, const char* separator, DWORD effect)
    {
        // Tests call Open repeatedly. The old window has to go before the next line frees the
        // field it works on.
        if (dlg && dlg->GetSafeHwnd()) dlg->DestroyWindow();
        field = std::make_unique<CDrawUserData>(CRect(100, 100, 500, 200), fieldId);
        // Separator and effect are set before Create, so that the dialog finds them when it fills
        // its controls.
        field->SetSeparator(separator);
        field->SetTextEffect(effect);
        dlg = std::make_unique<CAttributeInfoDlg>(field.get(), view);
        ASSERT_TRUE(dlg->Create(IDD_ATTRIBUTE_INFO, view));
    }
    HWND Item(int id) { return ::GetDlgItem(dlg->m_hWnd, id); }
    // The id must name a combo box, since the cast does not check the window's class.
    CComboBox* Box(int id) { return static_cast<CComboBox*>(CWnd::FromHandle(Item(id))); }
    // Sends what a control would send its parent: id and notification code packed in one word, the
    // control's handle in the other. It is needed because changes made by code, such as SetCurSel,
    // raise no notification of their own.
    void Command(int id, int code) { dlg->SendMessage(WM_COMMAND, MAKEWPARAM(id, code), (LPARAM)Item(id)); }
    // Reads the control's own style bit. IsWindowVisible would also depend on whether the dialog
    // and its parents are shown.
    bool Visible(int id) { return (::GetWindowLong(Item(id), GWL_STYLE) & WS_VISIBLE) != 0; }
    bool Checked(int id) { return ::IsDlgButtonChecked(dlg->m_hWnd, id) == BST_CHECKED; }
};

TEST_F(AttributeDialog, SeparatorsForFieldsOfSeveralParts)
{
    struct
    {
        int fieldId;
        const char* separator;
        bool shown;
        // Index in the list of nine, or -1 for no selection. A space is the first entry and "/"
        // the last, at 8. The empty separator and "x" are not in the list, so the box is shown
        // with nothing selected.
        int selected;
    } cases[] = {{0, " ", false, -1}, {26, " ", true, 0}, {26, "/", true, 8}, {26, "", true, -1}, {26, "x", true, -1}};
    for (const auto& c : cases) {
        Open(c.fieldId, c.separator, 0);
        EXPECT_EQ(Visible(IDC_AI_SEPARATOR), c.shown) << c.fieldId << c.separator;
        EXPECT_EQ(Visible(IDC_AI_SEPARATOR_LABEL), c.shown);
        if (c.shown) {
            ASSERT_EQ(Box(IDC_AI_SEPARATOR)->GetCount(), 9);
            EXPECT_EQ(Box(IDC_AI_SEPARATOR)->GetCurSel(), c.selected) << c.separator;
        }
    }
    Open(26, " ", 0);
    CString first;
    Box(IDC_AI_SEPARATOR)->GetLBText(0, first);
    // The list shows a readable name for the space, while the field itself stores " ". The
    // displayed text can therefore not serve as the separator for this entry.
    EXPECT_EQ(first.str(), "<Space>");
    EXPECT_GT(::GetWindowTextLength(Item(IDC_AI_NAME)), 0);
    char caption[64] = {};
    ::GetWindowText(dlg->m_hWnd, caption, sizeof caption);
    EXPECT_STREQ(caption, "Attribut Info");
    struct
    {
        int id;
        const char* text;
    } table[] = {{IDC_FP_FACE_LABEL, "Schriftname"},
                 {IDC_FP_SIZE_LABEL, "Schriftgröße"},
                 {IDC_FP_JUSTIFIED, "Angepasst"},
                 {IDC_AI_SEPARATOR_LABEL, "Separator"},
                 {IDC_FP_EFFECT_GROUP, "Effekte"},
                 {IDC_FP_EFFECT_NONE, "kein Effekt"},
                 {IDC_FP_EFFECT_SHADOW, "Schatten"},
                 {IDC_FP_EFFECT_RELIEF, "Relief"},
                 {IDC_FP_EFFECT_ENGRAVED, "Graviert"},
                 {IDC_FP_STYLE_GROUP, "Stil"},
                 {IDC_FP_STYLE_BOLD, "Fett"},
                 {IDC_FP_STYLE_ITALIC, "Kursiv"},
                 {IDC_FP_STYLE_UNDERLINE, "Unterstrichen"},
                 {IDC_FP_PREVIEW, "Vorschau"},
                 {IDOK, "OK"},
                 {IDCANCEL, "Abbrechen"}};
    for (const auto& t : table) {
        char text[64] = {};
        ::GetWindowText(Item(t.id), text, sizeof text);
        EXPECT_STREQ(text, t.text) << t.id;
    }
    // BS_LEFTTEXT puts the caption to the left of the box.
    EXPECT_TRUE(::GetWindowLong(Item(IDC_FP_JUSTIFIED), GWL_STYLE) & BS_LEFTTEXT);
    Box(IDC_AI_SEPARATOR)->SetCurSel(1);
    // Without this message the dialog would not learn of the new selection. Index 1 is the comma,
    // which goes straight into the field, before any OK.
    Command(IDC_AI_SEPARATOR, CBN_SELCHANGE);
    EXPECT_EQ(field->GetSeparator().str(), ",");
}

TEST_F(AttributeDialog, EffectsStylesAndSizeReachTheField)
{
    Open(0, " ", 2);
    // Effect value 2 is shown as "no effect", so an unadorned text has the flag 2 here and not 0.
    EXPECT_TRUE(Checked(IDC_FP_EFFECT_NONE));
    EXPECT_EQ(field->GetTextEffect(), 2u);
    EXPECT_EQ(Item(IDC_FP_EFFECT_OUTLINE), nullptr);
    ::CheckDlgButton(dlg->m_hWnd, IDC_FP_EFFECT_RELIEF, BST_CHECKED);
    Command(IDC_FP_EFFECT_RELIEF, BN_CLICKED);
    // The new effect replaces the old one: 2 becomes 4, not 6.
    EXPECT_EQ(field->GetTextEffect(), 4u);

    ::CheckDlgButton(dlg->m_hWnd, IDC_FP_STYLE_UNDERLINE, BST_CHECKED);
    Command(IDC_FP_STYLE_UNDERLINE, BN_CLICKED);
    EXPECT_TRUE(field->IsUnderline());
    ::SetWindowText(Item(IDC_FP_SIZE), "20");
    Command(IDC_FP_SIZE, CBN_EDITCHANGE);
    // The box takes points, while the font stores logical units, so the typed 20 has to pass
    // through the conversion.
    EXPECT_EQ(field->GetLogFont()->lfHeight, TextRendering::PointsToHeight(20));
    Box(IDC_FP_VALIGN)->SetCurSel(1);
    Command(IDC_FP_VALIGN, CBN_SELCHANGE);
    // The list position is not the stored value: index 1 stands for alignment 4.
    EXPECT_EQ(field->GetVAlign(), 4);

    dlg->SetColorDialogOpen(true);
    Command(IDOK, BN_CLICKED);
    // While the colour dialog is marked as open, OK is ignored and the result stays at -1. Once
    // the mark is removed, the same command ends the dialog.
    EXPECT_EQ(dlg->m_nModalResult, -1);
    dlg->SetColorDialogOpen(false);
    Command(IDOK, BN_CLICKED);
    EXPECT_EQ(dlg->m_nModalResult, IDOK);
}

} // namespace
