// The font properties dialog on a real text object: its controls as built from the resources,
// the values it shows, the changes it makes as the user works, OK while the colour dialog is
// open, and the undo step its opener records.
#include "drawing/DrawRect.h"
#include "drawing/DrawText.h"
#include "drawing/DrawTextRendering.h"
#include "drawing/TextObject.h"
#include "editor/FontPropertiesDlg.h"
#include "editor/TemplatesView.h"
#include "platform/user/ComboBox.h"
#include "platform/user/ColorDialog.h"
#include "platform/user/DialogApi.h"
#include "res/resource.h"
#include "support/WindowTestKit.h"
#include "ui/ColorPopup.h"
#include "undo/ChangeFontCommand.h"
#include "undo/ChangeTextCommand.h"
#include "undo/CommandGroup.h"
#include "undo/FillColorCommand.h"
#include "undo/TextPropertiesEdit.h"
#include "undo/UndoManager.h"

#include <QWidget>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// The buffer starts zeroed, so a window without text gives an empty string. Text beyond 255 bytes
// is cut off, which leaves ample room for the captions and edit texts compared here.
std::string TextOf(HWND h)
{
    char buf[256] = {};
    ::GetWindowText(h, buf, sizeof(buf));
    return buf;
}

// The result is compared as a std::string, so upper and lower case count: the table below must
// spell "msctls_updown32" exactly as the control was registered.
std::string ClassOf(HWND h)
{
    char buf[64] = {};
    ::GetClassName(h, buf, sizeof(buf));
    return buf;
}

// The casts are tried from top to bottom and the first match wins. A null pointer fails each cast
// and comes out as "other", so a bad entry shows up in the comparison instead of crashing it.
const char* KindOf(CCommand* c)
{
    if (dynamic_cast<CChangeTextCommand*>(c)) return "text";
    if (dynamic_cast<CFillColorCommand*>(c)) return "colour";
    if (dynamic_cast<CChangeFontCommand*>(c)) return "font";
    return "other";
}

// The dialog works directly on the object and attributes handed to it, so the tests drive its
// controls and then read the result from attrs or Text(). A test that opens a second dialog
// destroys the first one's window beforehand, because Open replaces the object before it replaces
// the dialog.
struct FontDialog : ::testing::Test
{
    CTemplatesView* view = new CTemplatesView; // deletes itself with its window
    std::unique_ptr<CDrawObj> object;
    // Borrowed, never deleted here: it points to the text object of the current CDrawText or to
    // the static one in Open.
    CTextObject* attrs = nullptr;
    std::unique_ptr<CFontPropertiesDlg> dlg;

    void SetUp() override
    {
        ASSERT_TRUE(view->CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, 900, 700, nullptr, nullptr));
    }
    // Goes from the inside out: the dialog's window, then its C++ object, then the view that is
    // its parent. The checks cover a test that never got a dialog or has already destroyed its
    // window. The view pointer must not be used after the last line.
    void TearDown() override
    {
        if (dlg && dlg->GetSafeHwnd()) dlg->DestroyWindow();
        dlg.reset();
        view->DestroyWindow();
    }
    // Valid only after Open with plainText true. The cast is unchecked, and in the other case the
    // object is a CDrawRect.
    CDrawText* Text() { return static_cast<CDrawText*>(object.get()); }
    // A text object in the face and size, with the effect word.
    void Open(const char* face, int points, DWORD effect = 0, bool plainText = true)
    {
        if (plainText) {
            object = std::make_unique<CDrawText>(CRect(100, 100, 600, 300), "Hallo");
            attrs = Text()->GetTextObject();
        } else {
            object = std::make_unique<CDrawRect>(CRect(100, 100, 600, 300));
            // Static, so attrs stays valid once Open has returned. It also keeps its state between
            // calls, but face, height and effect are set anew below.
            static CTextObject loose("Hallo");
            attrs = &loose;
        }
        // Face, height and effect must be in place before the dialog is built, since its controls
        // show what the attributes hold at that time.
        CTextInfo::SetFaceName(*attrs->GetLogFont(), face);
        attrs->GetLogFont()->lfHeight = TextRendering::PointsToHeight(points);
        attrs->SetTextEffect(effect);
        dlg = std::make_unique<CFontPropertiesDlg>(object.get(), attrs, view);
        ASSERT_TRUE(dlg->Create(IDD_FONT_PROPERTIES, view));
    }
    HWND Item(int id) { return ::GetDlgItem(dlg->m_hWnd, id); }
    // The cast is unchecked, so the id must belong to a combo box.
    CComboBox* Box(int id) { return static_cast<CComboBox*>(CWnd::FromHandle(Item(id))); }
    // Delivers a notification the way a control does, with the id in the low word, the code in the
    // high word and the control's handle as lParam. SendMessage returns only after the dialog has
    // handled it, so the result can be checked on the next line. It is needed after SetCurSel,
    // which sends no CBN_SELCHANGE by itself.
    void Command(int id, int code) { dlg->SendMessage(WM_COMMAND, MAKEWPARAM(id, code), (LPARAM)Item(id)); }
    // Sets the check mark first, so the dialog finds the new state when the notification arrives.
    // It always checks and never toggles: a second call on a check box does not clear it, and the
    // other buttons of a group are not unchecked here. Within the fixture this name hides the test
    // kit's Click.
    void Click(int id)
    {
        ::CheckDlgButton(dlg->m_hWnd, id, BST_CHECKED);
        Command(id, BN_CLICKED);
    }
    // The button takes the colour, then tells the dialog.
    void PickColour(COLORREF c)
    {
        auto* picker = dynamic_cast<CColorPicker*>(CWnd::FromHandle(Item(IDC_FP_COLOR)));
        ASSERT_NE(picker, nullptr);
        picker->SetColor(c);
        // Unlike WM_COMMAND, this message carries the colour in wParam and the control's id, not
        // its handle, in lParam.
        dlg->SendMessage(WM_CP_SELENDOK, c, IDC_FP_COLOR);
    }
    bool Checked(int id) { return ::IsDlgButtonChecked(dlg->m_hWnd, id) == BST_CHECKED; }
};

TEST_F(FontDialog, ControlsAsTheTableHasThem)
{
    Open("Liberation Sans", 12);
    struct
    {
        int id;
        const char* cls;
        const char* text; // null: not checked
    } table[] = {
        {IDC_FP_FACE_LABEL, "Static", "Schriftname"},
        {IDC_FP_FACE, "ComboBox", nullptr},
        {IDC_FP_SIZE_LABEL, "Static", "Schriftgröße"},
        {IDC_FP_SIZE, "ComboBox", nullptr},
        {IDC_FP_COLOR, "Button", nullptr},
        {IDC_FP_HALIGN, "ComboBox", nullptr},
        {IDC_FP_VALIGN, "ComboBox", nullptr},
        {IDC_FP_ROTATION, "Edit", "0"},
        {IDC_FP_ROTATION_SPIN, "msctls_updown32", nullptr},
        {IDC_FP_JUSTIFIED, "Button", "Angepasst"},
        {IDC_FP_TEXT, "Edit", "Hallo"},
        {IDC_FP_EFFECT_GROUP, "Button", "Effekte"},
        {IDC_FP_SCRIPT_GROUP, "Button", "Effekte"},
        {IDC_FP_STRIKE_GROUP, "Button", "Effekte"},
        {IDC_FP_STYLE_GROUP, "Button", "Stil"},
        {IDC_FP_EFFECT_NONE, "Button", "kein Effekt"},
        {IDC_FP_EFFECT_SHADOW, "Button", "Schatten"},
        {IDC_FP_EFFECT_OUTLINE, "Button", "Kontur"},
        {IDC_FP_EFFECT_RELIEF, "Button", "Relief"},
        {IDC_FP_EFFECT_ENGRAVED, "Button", "Graviert"},
        {IDC_FP_SCRIPT_NONE, "Button", "kein Effekt"},
        {IDC_FP_SCRIPT_SUPER, "Button", "Hochgestellt"},
        {IDC_FP_SCRIPT_SUB, "Button", "Tiefgestellt"},
        {IDC_FP_STRIKE_NONE, "Button", "kein Effekt"},
        {IDC_FP_STRIKE_SINGLE, "Button", "Durchgestrichen"},
        {IDC_FP_STRIKE_DOUBLE, "Button", "Doppelt durchgestrichen"},
        {IDC_FP_STYLE_BOLD, "Button", "Fett"},
        {IDC_FP_STYLE_ITALIC, "Button", "Kursiv"},
        {IDC_FP_STYLE_UNDERLINE, "Button", "Unterstrichen"},
        {IDC_FP_PREVIEW, "Button", "Vorschau"},
        {IDOK, "Button", "OK"},
        {IDCANCEL, "Button", "Abbrechen"},
    };
    for (const auto& c : table) {
        HWND h = Item(c.id);
        // A missing control ends the test, as the checks below need its handle. The EXPECTs after
        // it carry on, so one run reports each wrong class or text, with the id to find it by.
        ASSERT_NE(h, nullptr) << c.id;
        // Group boxes, radio buttons, check boxes and push buttons all have the class "Button", so
        // this does not tell them apart.
        EXPECT_EQ(ClassOf(h), c.cls) << c.id;
        if (c.text) {
            EXPECT_EQ(TextOf(h), c.text) << c.id;
        }
    }
    EXPECT_EQ(TextOf(dlg->m_hWnd), "Text-Eigenschaften");
    // The preview is on from the start; the rotation test relies on this when it expects a typed
    // angle on the object at once.
    EXPECT_TRUE(Checked(IDC_FP_PREVIEW));

    // Lists: sixteen sizes, the alignments in their order with the object's entry selected.
    std::vector<std::string> sizes;
    for (int i = 0; i < Box(IDC_FP_SIZE)->GetCount(); ++i) {
        CString s;
        Box(IDC_FP_SIZE)->GetLBText(i, s);
        sizes.push_back(s.str());
    }
    EXPECT_EQ(sizes, (std::vector<std::string>{"8", "9", "10", "11", "12", "14", "16", "18", "20", "22", "24", "26",
                                               "28", "36", "48", "72"}));
    // Counted from zero: 12 points is the fifth entry, after 8, 9, 10 and 11.
    EXPECT_EQ(Box(IDC_FP_SIZE)->GetCurSel(), 4);
    EXPECT_EQ(Box(IDC_FP_HALIGN)->GetCount(), 3);
    EXPECT_EQ(Box(IDC_FP_VALIGN)->GetCount(), 3);
    CString s;
    Box(IDC_FP_HALIGN)->GetLBText(2, s);
    EXPECT_EQ(s.str(), "Rechtsbündig");
    Box(IDC_FP_VALIGN)->GetLBText(1, s);
    EXPECT_EQ(s.str(), "Zentriert");
    // The faces depend on the fonts installed, so only a filled list and the one face the tests
    // open with are required.
    EXPECT_GT(Box(IDC_FP_FACE)->GetCount(), 0);
    EXPECT_GE(Box(IDC_FP_FACE)->FindStringExact(-1, "Liberation Sans"), 0);

    // With ORVIK_SCREENSHOT set to a file name the dialog is saved as a picture (under Xvfb for the
    // desktop's look).
    if (const char* out = std::getenv("ORVIK_SCREENSHOT")) {
        dlg->ShowWindow(SW_SHOW);
        // Lets the window be laid out and painted before it is grabbed.
        PumpFor(100);
        EXPECT_TRUE(InputWidgetOf(dlg->m_hWnd)->grab().save(QString::fromUtf8(out), "PNG"));
    }
}

TEST_F(FontDialog, SizesShowAndApplyAsTyped)
{
    Open("Liberation Sans", 13);
    // 13 is not among the listed sizes, so no entry is selected, yet the edit part still shows the
    // number.
    EXPECT_EQ(Box(IDC_FP_SIZE)->GetCurSel(), -1);
    EXPECT_EQ(TextOf(Item(IDC_FP_SIZE)), "13");

    struct
    {
        const char* typed;
        // The heights agree with points * 254 / 72, rounded and negated: 1 point is 3.53 and gives
        // -4, 14 points are 49.39 and give -49. Text that is no number gives 0 and does not keep
        // the previous height.
        int height;
    } steps[] = {{"1", -4}, {"14", -49}, {"x", 0}};
    for (const auto& st : steps) {
        ::SetWindowText(Item(IDC_FP_SIZE), st.typed);
        Command(IDC_FP_SIZE, CBN_EDITCHANGE);
        EXPECT_EQ(attrs->GetLogFont()->lfHeight, st.height) << st.typed;
        EXPECT_EQ(attrs->GetLogFont()->lfWidth, 0);
    }
    // The last of the sixteen entries, 72 points: 72 * 254 / 72 gives the -254 below.
    Box(IDC_FP_SIZE)->SetCurSel(15);
    Command(IDC_FP_SIZE, CBN_SELCHANGE);
    EXPECT_EQ(attrs->GetLogFont()->lfHeight, -254);
}

TEST_F(FontDialog, EffectGroupsKeepForeignValuesUntilClicked)
{
    // 0x43 is 0x40, shown as the single strike, plus a low digit of 3 that no button of the effect
    // group stands for. That group falls back to "none" on screen, while the stored word must stay
    // as it was.
    Open("Liberation Sans", 12, 0x43);
    EXPECT_TRUE(Checked(IDC_FP_EFFECT_NONE));
    EXPECT_TRUE(Checked(IDC_FP_SCRIPT_NONE));
    EXPECT_TRUE(Checked(IDC_FP_STRIKE_SINGLE));
    EXPECT_EQ(attrs->GetTextEffect(), 0x43u);

    struct
    {
        int id;
        // The word expected after the click. The steps build on each other, so their order
        // matters: 0x43 gains 0x20 and becomes 0x63, the low digit 3 turns into 4 for 0x64, 0x40
        // gives way to 0x80 for 0xA4, then the low digit and the 0x20 are cleared in turn, leaving
        // 0x80. Each click changes its own group's bits alone.
        DWORD effect;
    } clicks[] = {{IDC_FP_SCRIPT_SUB, 0x63},
                  {IDC_FP_EFFECT_RELIEF, 0x64},
                  {IDC_FP_STRIKE_DOUBLE, 0xA4},
                  {IDC_FP_EFFECT_NONE, 0xA0},
                  {IDC_FP_SCRIPT_NONE, 0x80}};
    for (const auto& c : clicks) {
        Click(c.id);
        EXPECT_EQ(attrs->GetTextEffect(), c.effect) << c.id;
    }
}

TEST_F(FontDialog, FaceSelectedByPrefixAndKeptUntilChosen)
{
    struct
    {
        const char* face;
        bool selected;
    } cases[] = {{"Liberation", true}, {"Zzzz Unbekannt", false}};
    for (const auto& c : cases) {
        Open(c.face, 12);
        CComboBox* box = Box(IDC_FP_FACE);
        if (c.selected) {
            ASSERT_GE(box->GetCurSel(), 0) << c.face;
            CString s;
            box->GetLBText(box->GetCurSel(), s);
            EXPECT_EQ(s.str().rfind("Liberation", 0), 0u);
            // FindString matches by prefix, so this is the first entry starting with "Liberation",
            // whichever of that family the list has first.
            EXPECT_EQ(box->GetCurSel(), box->FindString(-1, "Liberation"));
        } else {
            EXPECT_EQ(box->GetCurSel(), -1) << c.face;
        }
        // Showing a face must not write it back: the object keeps "Liberation" although a longer
        // name is selected, and keeps an unknown name although nothing is.
        EXPECT_EQ(CTextInfo::GetFaceName(*attrs->GetLogFont()).str(), c.face);
        dlg->DestroyWindow();
    }
    Open("Zzzz Unbekannt", 12);
    const int dejavu = Box(IDC_FP_FACE)->FindStringExact(-1, "DejaVu Sans");
    ASSERT_GE(dejavu, 0);
    Box(IDC_FP_FACE)->SetCurSel(dejavu);
    Command(IDC_FP_FACE, CBN_SELCHANGE);
    EXPECT_EQ(CTextInfo::GetFaceName(*attrs->GetLogFont()).str(), "DejaVu Sans");
}

TEST_F(FontDialog, StylesAlignmentsAndRotationReachTheObject)
{
    Open("Liberation Sans", 12);
    Click(IDC_FP_STYLE_BOLD);
    Click(IDC_FP_STYLE_ITALIC);
    EXPECT_EQ(attrs->GetLogFont()->lfWeight, 700);
    EXPECT_EQ(attrs->GetLogFont()->lfItalic, 1);
    Box(IDC_FP_HALIGN)->SetCurSel(1);
    Command(IDC_FP_HALIGN, CBN_SELCHANGE);
    Box(IDC_FP_VALIGN)->SetCurSel(2);
    Command(IDC_FP_VALIGN, CBN_SELCHANGE);
    EXPECT_EQ(attrs->GetHAlign(), 1);
    // The third vertical entry is stored as 8, not as its index 2, whereas the second horizontal
    // one is stored as 1.
    EXPECT_EQ(attrs->GetVAlign(), 8);
    ::SetWindowText(Item(IDC_FP_ROTATION), "450");
    // No Command is needed here, because an edit control reports a text set from outside by
    // itself.
    EXPECT_EQ(Text()->GetAngle(), 450);

    // Without the preview the rotation stays off the object; the text still goes in.
    ::CheckDlgButton(dlg->m_hWnd, IDC_FP_PREVIEW, BST_UNCHECKED);
    Command(IDC_FP_PREVIEW, BN_CLICKED);
    ::SetWindowText(Item(IDC_FP_ROTATION), "900");
    EXPECT_EQ(Text()->GetAngle(), 450);
    ::SetWindowText(Item(IDC_FP_TEXT), "Neu");
    EXPECT_EQ(attrs->GetText().str(), "Neu");
}

TEST_F(FontDialog, RotationDisabledForOtherObjects)
{
    // With a CDrawRect as the object there is no angle to set, so the edit and its spin button are
    // both disabled.
    Open("Liberation Sans", 12, 0, false);
    EXPECT_FALSE(::IsWindowEnabled(Item(IDC_FP_ROTATION)));
    EXPECT_FALSE(::IsWindowEnabled(Item(IDC_FP_ROTATION_SPIN)));
}

TEST_F(FontDialog, OkWaitsForTheColourDialog)
{
    Open("Liberation Sans", 12);
    dlg->SetColorDialogOpen(true);
    Command(IDOK, BN_CLICKED);
    // -1 means the dialog is still running: the OK was ignored, not put off, and has to be pressed
    // again below.
    EXPECT_EQ(dlg->m_nModalResult, -1);
    dlg->SetColorDialogOpen(false);
    Command(IDOK, BN_CLICKED);
    EXPECT_EQ(dlg->m_nModalResult, IDOK);
    dlg->DestroyWindow();

    // The colour button's own colour dialog: OK pressed meanwhile leaves the dialog open, the
    // chosen colour reaches the text.
    Open("Liberation Sans", 12);
    dlg->ShowWindow(SW_SHOW);
    // Starts at 0, which is neither -1 nor IDOK, so the check for -1 below also proves that the
    // handler ran.
    int resultWhileOpen = 0;
    // Stands in for the real colour dialog and presses OK while it counts as open. It captures
    // locals by reference, so the previous handler must be back in place before the test ends.
    ColorDialogHandler previous = SetColorDialogHandler([&](ColorDialogRequest&) -> std::optional<COLORREF> {
        Command(IDOK, BN_CLICKED);
        resultWhileOpen = dlg->m_nModalResult;
        return RGB(40, 50, 60);
    });
    Command(IDC_FP_COLOR, BN_CLICKED);
    // The popup holds the mouse capture while it is open, which is how it is found here.
    auto* popup = dynamic_cast<CColorPopup*>(CWnd::GetCapture());
    ASSERT_NE(popup, nullptr);
    while (popup->GetHotCell() != CELL_DIALOG) popup->SendMessage(WM_KEYDOWN, VK_LEFT);
    popup->SendMessage(WM_KEYDOWN, VK_RETURN);
    SetColorDialogHandler(previous);
    EXPECT_EQ(resultWhileOpen, -1);
    EXPECT_EQ(attrs->GetFillColor(), RGB(40, 50, 60));
    // OK works again, so the button has lifted the block after its colour dialog closed.
    Command(IDOK, BN_CLICKED);
    EXPECT_EQ(dlg->m_nModalResult, IDOK);
}

TEST_F(FontDialog, OkRecordsOneStepInOrder)
{
    // Local to the test body, so the history and its commands are gone before TearDown destroys
    // the view and before the object is freed.
    CUndoManager undo;
    Open("Liberation Sans", 12);
    std::unique_ptr<CDrawObj> backup(Text()->Clone());

    // The colour alone: one fill-colour command.
    PickColour(RGB(10, 20, 30));
    std::unique_ptr<CDrawObj> edited(Text()->Clone());
    // RecordTextPropertyChanges expects the object in its old state and the new state in a copy.
    // The dialog has already changed the object, so the edited state is cloned first and the
    // backup is copied back. Copying into the object, not replacing it, keeps attrs and the dialog
    // pointing at the right one.
    Text()->CopyFrom(static_cast<CDrawText*>(backup.get()));
    RecordTextPropertyChanges(undo, view, Text(), static_cast<CDrawText*>(edited.get()));
    ASSERT_EQ(undo.GetUndoCount(), 1u);
    EXPECT_STREQ(KindOf(undo.GetUndoList().GetTail()), "colour");
    // The object was back at its old colour before the call, so recording the step also applied
    // it.
    EXPECT_EQ(attrs->GetFillColor(), RGB(10, 20, 30));

    // Text, colour and font: one group in that order, undone as one.
    std::unique_ptr<CDrawObj> before(Text()->Clone());
    ::SetWindowText(Item(IDC_FP_TEXT), "Anders");
    Click(IDC_FP_STYLE_ITALIC);
    PickColour(RGB(1, 2, 3));
    edited.reset(Text()->Clone());
    Text()->CopyFrom(static_cast<CDrawText*>(before.get()));
    RecordTextPropertyChanges(undo, view, Text(), static_cast<CDrawText*>(edited.get()));
    ASSERT_EQ(undo.GetUndoCount(), 2u);
    auto* group = dynamic_cast<CCommandGroup*>(undo.GetUndoList().GetTail());
    ASSERT_NE(group, nullptr);
    std::vector<std::string> kinds;
    for (POSITION pos = group->GetCommands().GetHeadPosition(); pos;)
        kinds.push_back(KindOf(group->GetCommands().GetNext(pos)));
    // The order is fixed and does not follow the user's: the italic was clicked before the colour
    // was picked, yet the font command comes last.
    EXPECT_EQ(kinds, (std::vector<std::string>{"text", "colour", "font"}));
    EXPECT_EQ(attrs->GetText().str(), "Anders");
    EXPECT_EQ(attrs->GetLogFont()->lfItalic, 1);
    undo.Undo(1);
    EXPECT_EQ(attrs->GetText().str(), "Hallo");
    // One undo takes back the whole group and stops at the colour of the first step, not at the
    // one the object was opened with.
    EXPECT_EQ(attrs->GetFillColor(), RGB(10, 20, 30));
    EXPECT_EQ(attrs->GetLogFont()->lfItalic, 0);

    // Nothing changed: no step.
    edited.reset(Text()->Clone());
    RecordTextPropertyChanges(undo, view, Text(), static_cast<CDrawText*>(edited.get()));
    // The undone group has left the undo list and only the first colour step remains; comparing
    // two equal states added nothing to it.
    EXPECT_EQ(undo.GetUndoCount(), 1u);
}

} // namespace
