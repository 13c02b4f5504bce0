// The editor's small object dialogs in real windows: the remove-choice family with its enabling
// rules, the shape properties page and the undo step recorded from it, the clipart info and table
// size dialogs, and the table cells' border page on cells of its own.
#include "drawing/DrawPoly.h"
#include "drawing/DrawRect.h"
#include "drawing/DrawClipart.h"
#include "editor/BorderPropertyPage.h"
#include "editor/ClipartInfoDlg.h"
#include "editor/ObjectPropertyPage.h"
#include "editor/RemoveFramedObjectDlg.h"
#include "editor/RemovePageItemsDlg.h"
#include "editor/RemovePictureDlg.h"
#include "editor/RemoveTableDlg.h"
#include "editor/RemoveTextDlg.h"
#include "editor/RemoveUserFieldDlg.h"
#include "editor/TableSizeDlg.h"
#include "editor/TemplatesView.h"
#include "platform/base/MessageBox.h"
#include "platform/user/ColorDialog.h"
#include "platform/user/DialogApi.h"
#include "project/XmlPage.h"
#include "res/resource.h"
#include "resources/Clipart.h"
#include "support/WindowTestKit.h"
#include "ui/ColorPopup.h"
#include "undo/CommandGroup.h"
#include "undo/FillColorCommand.h"
#include "undo/FillEffectCommand.h"
#include "undo/ObjectPropertiesEdit.h"
#include "undo/SetFillCommand.h"
#include "undo/UndoManager.h"

#include <gtest/gtest.h>

#include <QTimer>
#include <QWidget>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The buffer starts zeroed and holds 255 characters plus the terminator, so a longer caption comes
// back cut and a window without text gives an empty string.
std::string TextOf(HWND h)
{
    char buf[256] = {};
    ::GetWindowText(h, buf, sizeof(buf));
    return buf;
}

std::string ClassOf(HWND h)
{
    char buf[64] = {};
    ::GetClassName(h, buf, sizeof(buf));
    return buf;
}

// One expected row of a dialog template, looked up by control id and compared by window class and,
// where given, by caption.
struct Control
{
    int id;
    const char* cls;
    const char* text; // null: not checked
};

// A missing control ends this helper at its ASSERT, because the class and text checks below need a
// window. The calling test goes on after such a failure, and the rows behind the missing one are
// not looked at.
void CheckControls(HWND dlg, const std::vector<Control>& table)
{
    for (const Control& c : table) {
        HWND h = ::GetDlgItem(dlg, c.id);
        ASSERT_NE(h, nullptr) << c.id;
        EXPECT_EQ(ClassOf(h), c.cls) << c.id;
        if (c.text) {
            EXPECT_EQ(TextOf(h), c.text) << c.id;
        }
    }
}

bool Enabled(CWnd& dlg, int id) { return ::IsWindowEnabled(::GetDlgItem(dlg.m_hWnd, id)) != FALSE; }
// Compares with BST_CHECKED instead of testing for non-zero, so an indeterminate box counts as not
// checked.
bool Checked(CWnd& dlg, int id) { return ::IsDlgButtonChecked(dlg.m_hWnd, id) == BST_CHECKED; }

// Message boxes and colour dialogs are answered here.
struct Answered : ::testing::Test
{
    // Texts of the message boxes raised so far, in order. Tests clear it before a step and then
    // take an empty list as "the input was accepted".
    std::vector<std::string> boxes;
    // The handlers that were in place before the test. Both are process-wide hooks, so TearDown
    // has to put them back for the tests that follow.
    MessageBoxHandler oldBox;
    ColorDialogHandler oldColor;
    // Empty stands for a cancelled colour dialog, a value for a colour confirmed with OK.
    std::optional<COLORREF> colorAnswer;
    void SetUp() override
    {
        // Answering at once keeps a box from waiting for a user who is not there. The lambda
        // captures this, so it must be uninstalled before the fixture goes away.
        oldBox = SetMessageBoxHandler([this](const MessageBoxRequest& r) {
            boxes.push_back(r.text);
            return IDOK;
        });
        // The answer is read when the dialog is asked for, not when the handler is installed, so a
        // test can change colorAnswer between two clicks.
        oldColor = SetColorDialogHandler([this](ColorDialogRequest&) { return colorAnswer; });
    }
    void TearDown() override
    {
        SetMessageBoxHandler(oldBox);
        SetColorDialogHandler(oldColor);
        // Drops the temporary CWnd wrappers that handle lookups left behind, so none of them is
        // met again by a later test whose window gets the same handle.
        CWnd::DeleteTempMap();
    }
};

// ---- remove-choice dialogs ----------------------------------------------------------------------------

struct RemoveCase
{
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // letters, digits or underscores.
    const char* name;
    // Builds a new dialog for the run; the caller owns the pointer. A factory is used because the
    // table itself is static and is set up before any window exists.
    std::function<CRemoveChoiceDlg*()> make;
    UINT idd;
    // Ids of the boxes to click after the dialog is shown, in this order. The same id may appear
    // twice to toggle a box there and back.
    std::vector<int> clicks;
    // Per box (object, frame, stencil, background, card border): 1 checked, 0 clear, -1 absent;
    // and whether it is enabled.
    int checked[5];
    // Compared just for boxes that exist. Rows that list fewer than five values get false for the
    // rest, which is harmless because those boxes are marked -1.
    bool enabled[5];
};

// The position here ties a box to its entry in checked and enabled, and the test also reads
// indexes 0 to 4 by hand for the getters. A change of order has to be made in all three places.
const int kBoxes[5] = {IDC_RC_OBJECT, IDC_RC_FRAME, IDC_RC_STENCIL, IDC_RC_BACKGROUND, IDC_RC_CARD_BORDER};

// Each row is a start state, a click sequence and the state expected at the end. For the picture
// with both parts and clicks frame, object, object: the first click clears the frame, the second
// checks the object and disables both parts, the third clears the object again. The stencil, still
// checked, is enabled once more, while the cleared frame stays disabled, giving checked 0, 0, 1
// and enabled true, false, true. Note that a table without a frame starts with both boxes clear
// and enabled, unlike the framed object.
const RemoveCase kRemoveCases[] = {
    {"PictureWithoutPartsOffersOnlyTheObject",
     [] { return new CRemovePictureDlg(false, false, nullptr); },
     IDD_REMOVE_PICTURE,
     {},
     {1, 0, 0, -1, -1},
     {true, false, false}},
    {"PictureWithBothParts",
     [] { return new CRemovePictureDlg(true, true, nullptr); },
     IDD_REMOVE_PICTURE,
     {},
     {0, 1, 1, -1, -1},
     {true, true, true}},
    {"PictureFrameClearedStaysDisabledAfterObjectToggle",
     [] { return new CRemovePictureDlg(true, true, nullptr); },
     IDD_REMOVE_PICTURE,
     {IDC_RC_FRAME, IDC_RC_OBJECT, IDC_RC_OBJECT},
     {0, 0, 1, -1, -1},
     {true, false, true}},
    {"PictureObjectCheckedDisablesBoth",
     [] { return new CRemovePictureDlg(true, true, nullptr); },
     IDD_REMOVE_PICTURE,
     {IDC_RC_OBJECT},
     {1, 1, 1, -1, -1},
     {true, false, false}},
    {"FramedWithoutFrameChecksTheObject",
     [] { return new CRemoveFramedObjectDlg(false, nullptr); },
     IDD_REMOVE_FRAMED,
     {},
     {1, 0, -1, -1, -1},
     {true, false}},
    {"FramedObjectToggleGivesTheFrameBack",
     [] { return new CRemoveFramedObjectDlg(true, nullptr); },
     IDD_REMOVE_FRAMED,
     {IDC_RC_OBJECT, IDC_RC_OBJECT},
     {0, 1, -1, -1, -1},
     {true, true}},
    {"TableWithFrame",
     [] { return new CRemoveTableDlg(true, nullptr); },
     IDD_REMOVE_TABLE,
     {IDC_RC_OBJECT},
     {1, 1, -1, -1, -1},
     {true, false}},
    {"TableWithoutFrameStartsClear",
     [] { return new CRemoveTableDlg(false, nullptr); },
     IDD_REMOVE_TABLE,
     {},
     {0, 0, -1, -1, -1},
     {true, true}},
    {"TextObjectClearedEnablesFrame",
     [] { return new CRemoveTextDlg(false, nullptr); },
     IDD_REMOVE_TEXT,
     {IDC_RC_OBJECT, IDC_RC_OBJECT},
     {0, 0, -1, -1, -1},
     {true, true}},
    {"UserFieldObjectCheckedDisablesFrame",
     [] { return new CRemoveUserFieldDlg(true, nullptr); },
     IDD_REMOVE_USERFIELD,
     {IDC_RC_OBJECT},
     {1, 1, -1, -1, -1},
     {true, false}},
    {"PageWithBackgroundOnly",
     [] { return new CRemovePageItemsDlg(true, false, nullptr); },
     IDD_REMOVE_PAGE_ITEMS,
     {},
     {-1, -1, -1, 1, 0},
     {false, false, false, true, true}},
    {"PageBoxesToggle",
     [] { return new CRemovePageItemsDlg(true, false, nullptr); },
     IDD_REMOVE_PAGE_ITEMS,
     {IDC_RC_BACKGROUND, IDC_RC_CARD_BORDER},
     {-1, -1, -1, 0, 1},
     {false, false, false, true, true}},
};

class RemoveChoice : public ::testing::TestWithParam<RemoveCase>
{};

// Runs one row: create, click, compare the boxes, then confirm and compare what the dialog
// reports. The getters are read after OK, so the row covers both what the user sees and what the
// caller receives.
TEST_P(RemoveChoice, StartsAndEnablesAsItsRuleSays)
{
    const RemoveCase& c = GetParam();
    std::unique_ptr<CRemoveChoiceDlg> dlg(c.make());
    // Create makes the dialog modeless, so control returns here and the test can drive it without
    // a modal loop.
    ASSERT_TRUE(dlg->Create(c.idd, nullptr));
    dlg->ShowWindow(SW_SHOW);
    EXPECT_EQ(TextOf(dlg->m_hWnd), "Entfernen");
    // On the box itself, not beyond its text.
    for (int id : c.clicks) Click(::GetDlgItem(dlg->m_hWnd, id), QPoint(6, 6));
    for (int i = 0; i < 5; ++i) {
        HWND box = ::GetDlgItem(dlg->m_hWnd, kBoxes[i]);
        // A box marked -1 must not be in the template at all. The loop then moves on, since there
        // is no state to compare.
        if (c.checked[i] < 0) {
            EXPECT_EQ(box, nullptr) << kBoxes[i];
            continue;
        }
        ASSERT_NE(box, nullptr) << kBoxes[i];
        EXPECT_EQ(Checked(*dlg, kBoxes[i]), c.checked[i] == 1) << kBoxes[i];
        EXPECT_EQ(Enabled(*dlg, kBoxes[i]), c.enabled[i]) << kBoxes[i];
    }
    // SendMessage returns after the command has been handled, so the result can be read on the
    // next line.
    dlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    EXPECT_EQ(dlg->m_nModalResult, IDOK);
    // For an absent box the right-hand side is false as well, so a dialog without, say, a
    // background box must report that no background is to be removed.
    EXPECT_EQ(dlg->IsRemoveObject(), c.checked[0] == 1);
    // The frame and stencil getters return numbers rather than flags. Just a value above zero
    // counts as a request to remove the part.
    EXPECT_EQ(dlg->GetRemoveFrame() > 0, c.checked[1] == 1);
    EXPECT_EQ(dlg->GetRemoveStencil() > 0, c.checked[2] == 1);
    EXPECT_EQ(dlg->IsRemoveBackground(), c.checked[3] == 1);
    EXPECT_EQ(dlg->IsRemoveCardBorder(), c.checked[4] == 1);
    // Closing with OK may already have destroyed the window, so the handle is checked first.
    if (dlg->GetSafeHwnd()) dlg->DestroyWindow();
}

// Replaces the numeric suffix gtest would give each row by the row's own name, so a failure tells
// which rule broke.
INSTANTIATE_TEST_SUITE_P(Members, RemoveChoice, ::testing::ValuesIn(kRemoveCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Checks captions and button types of the templates, whereas the parameterised test covers their
// behaviour.
TEST(RemoveChoiceTexts, BoxesAsTheTableHasThem)
{
    CRemovePictureDlg picture(true, true, nullptr);
    ASSERT_TRUE(picture.Create(IDD_REMOVE_PICTURE, nullptr));
    CheckControls(picture.m_hWnd, {{IDC_RC_OBJECT, "Button", "Objekt entfernen"},
                                   {IDC_RC_STENCIL, "Button", "Passepartout entfernen"},
                                   {IDC_RC_FRAME, "Button", "Rahmen entfernen"},
                                   {IDOK, "Button", "OK"},
                                   {IDCANCEL, "Button", "Abbrechen"}});
    picture.DestroyWindow();
    CRemovePageItemsDlg page(false, true, nullptr);
    ASSERT_TRUE(page.Create(IDD_REMOVE_PAGE_ITEMS, nullptr));
    CheckControls(page.m_hWnd,
                  {{IDC_RC_BACKGROUND, "Button", "Hintergrund"}, {IDC_RC_CARD_BORDER, "Button", "Karten-Umrandung"}});
    page.DestroyWindow();
    // The table's boxes flip themselves; the others are flipped by the dialog.
    for (UINT idd : {IDD_REMOVE_FRAMED, IDD_REMOVE_USERFIELD, IDD_REMOVE_TABLE, IDD_REMOVE_TEXT}) {
        // The same dialog class is put on all four templates, because what is compared here
        // belongs to the template: the captions and the button type.
        CRemoveTextDlg dlg(false, nullptr);
        ASSERT_TRUE(dlg.Create(idd, nullptr));
        CheckControls(dlg.m_hWnd,
                      {{IDC_RC_OBJECT, "Button", "Objekt entfernen"}, {IDC_RC_FRAME, "Button", "Rahmen entfernen"}});
        // The button type shares the style word with other flags, so it is masked out before the
        // comparison.
        const UINT type = (UINT)::GetWindowLong(::GetDlgItem(dlg.m_hWnd, IDC_RC_FRAME), GWL_STYLE) & BS_TYPEMASK;
        EXPECT_EQ(type, idd == IDD_REMOVE_TABLE ? (UINT)BS_AUTOCHECKBOX : (UINT)BS_CHECKBOX) << idd;
        dlg.DestroyWindow();
    }
}

// ---- shape properties page -----------------------------------------------------------------------------

struct ShapePage : Answered
{
    CTemplatesView* view = new CTemplatesView; // deletes itself with its window
    // Owned here and not by the page, so that a test can still look at the object after OK. The
    // page is built on this pointer and therefore has to be closed before the object is replaced.
    std::unique_ptr<CDrawObj> object;
    std::unique_ptr<CObjectPropertyPage> page;
    void SetUp() override
    {
        Answered::SetUp();
        // The view needs a real window before Open, because each page is created with it as
        // parent.
        ASSERT_TRUE(view->CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, 900, 700, nullptr, nullptr));
    }
    void TearDown() override
    {
        // The page goes before its parent view, and the message box and colour handlers stay
        // installed until both are gone.
        Close();
        view->DestroyWindow();
        Answered::TearDown();
    }
    // Works with no page, with a page whose window is already gone and with an open one. The
    // window is destroyed before the C++ object that serves it.
    void Close()
    {
        if (page && page->GetSafeHwnd()) page->DestroyWindow();
        page.reset();
    }
    CXmlPage xmlPage;
    // Takes ownership of obj and replaces whatever was open before, so a test can call it
    // repeatedly with fresh objects. Closing comes first because the old page was built on the
    // object that the reset deletes.
    void Open(CDrawObj* obj)
    {
        Close();
        object.reset(obj);
        obj->SetPage(&xmlPage);
        page = std::make_unique<CObjectPropertyPage>(obj, view);
        // Handed over before Create so that the rotation field is filled from it when the dialog
        // comes up. Objects other than CDrawRect keep the page's own default.
        if (dynamic_cast<CDrawRect*>(obj)) page->m_nRotation = obj->GetAngle();
        ASSERT_TRUE(page->Create(IDD_OBJECT_PAGE, view));
        page->ShowWindow(SW_SHOW);
    }
    HWND Item(int id) { return ::GetDlgItem(page->m_hWnd, id); }
    void Press(int id) { Click(Item(id)); }
    // Presses OK by message and tells whether the page accepted its input. A refused OK leaves
    // m_nModalResult as it was, so a test that presses OK several times must reset it in between.
    bool Ok()
    {
        page->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        return page->m_nModalResult == IDOK;
    }
    // Names the commands in the newest undo step, in the order they would run. A group is opened
    // one level deep, a single command is treated as a list of one, and an empty undo list gives
    // an empty result.
    std::vector<std::string> Recorded(CUndoManager& undo)
    {
        std::vector<std::string> out;
        if (!undo.GetUndoCount()) return out;
        CCommand* last = undo.GetUndoList().GetTail();
        std::vector<CCommand*> list;
        if (auto* g = dynamic_cast<CCommandGroup*>(last))
            for (POSITION pos = g->GetCommands().GetHeadPosition(); pos;) list.push_back(g->GetCommands().GetNext(pos));
        else
            list.push_back(last);
        for (CCommand* c : list)
            out.push_back(dynamic_cast<CSetFillCommand*>(c)      ? "fill"
                          : dynamic_cast<CFillColorCommand*>(c)  ? "colour"
                          : dynamic_cast<CFillEffectCommand*>(c) ? "effect"
                                                                 : "other");
        return out;
    }
};

// Returns a rectangle the caller owns. The two effect colours are fixed and differ from each
// other, so a later comparison can tell whether they were kept, lost or swapped.
CDrawRect* MakeRect(int shape = 0, bool filled = true, int effect = 0)
{
    auto* r = new CDrawRect(CRect(10, 10, 200, 100));
    // Shape 0 leaves the shape the constructor chose.
    if (shape) r->SetShape(shape);
    r->SetFilled(filled);
    r->SetFillEffect(CFillEffectInfo(effect, RGB(1, 2, 3), RGB(4, 5, 6)));
    return r;
}

TEST_F(ShapePage, ControlsAndEnablingPerShape)
{
    Open(MakeRect());
    EXPECT_EQ(TextOf(page->m_hWnd), "Eigenschaften");
    // With this variable set, the test also writes a picture of the page to the given path;
    // otherwise nothing is saved. The pump before the grab gives the window time to paint.
    if (const char* out = std::getenv("ORVIK_SCREENSHOT")) {
        PumpFor(100);
        EXPECT_TRUE(InputWidgetOf(page->m_hWnd)->grab().save(QString::fromUtf8(out), "PNG"));
    }
    CheckControls(page->m_hWnd, {{IDC_OP_THICKNESS, "Edit", nullptr},
                                 {IDC_OP_THICKNESS_SPIN, "msctls_updown32", nullptr},
                                 {IDC_OP_LINE_COLOR, "Button", "Konturfarbe"},
                                 {IDC_OP_NOFILL, "Button", "Keine"},
                                 {IDC_OP_FILL_RADIO, "Button", "Füllfarbe"},
                                 {IDC_OP_EFFECT_RADIO, "Button", "Effekt"},
                                 {IDC_OP_FILL_COLOR, "Button", "Füllfarbe"},
                                 {IDC_OP_CHOOSE_EFFECT, "Button", "Auswählen..."},
                                 {IDC_OP_ROTATION_LABEL, "Static", "Drehung:"},
                                 {IDC_OP_ROTATION, "Edit", "0"},
                                 {IDC_OP_ROTATION_SPIN, "msctls_updown32", nullptr},
                                 {IDOK, "Button", "OK"},
                                 {IDCANCEL, "Button", "Abbrechen"}});

    struct
    {
        const char* name;
        std::function<CDrawObj*()> make;
        // enabled: no-fill box, fill radio, effect radio, fill swatch, choose, rotation
        bool enabled[6];
        // Which of the two radios is checked; the other must be clear. An unfilled rectangle and a
        // line also expect the fill radio to be checked, although it is disabled for them.
        bool fillRadio;
    } cases[] = {
        {"filled rectangle", [] { return MakeRect(); }, {true, true, true, true, true, true}, true},
        {"unfilled rectangle", [] { return MakeRect(0, false); }, {true, false, false, false, false, true}, true},
        {"rectangle with an effect", [] { return MakeRect(0, true, 2); }, {true, true, true, true, true, true}, false},
        {"line", [] { return MakeRect(CDrawRect::line); }, {false, false, false, false, false, false}, true},
        {"polygon", [] { return new CDrawPoly(CRect(10, 10, 100, 100)); }, {true, true, true, true, true, false}, true},
    };
    // Same order as the enabled array above, index by index.
    const int ids[6] = {IDC_OP_NOFILL,     IDC_OP_FILL_RADIO,    IDC_OP_EFFECT_RADIO,
                        IDC_OP_FILL_COLOR, IDC_OP_CHOOSE_EFFECT, IDC_OP_ROTATION};
    for (const auto& c : cases) {
        Open(c.make());
        for (int i = 0; i < 6; ++i) EXPECT_EQ(Enabled(*page, ids[i]), c.enabled[i]) << c.name << " " << ids[i];
        // The spin button has no column of its own: it has to follow the rotation field.
        EXPECT_EQ(Enabled(*page, IDC_OP_ROTATION_SPIN), c.enabled[5]) << c.name;
        EXPECT_EQ(Checked(*page, IDC_OP_FILL_RADIO), c.fillRadio) << c.name;
        EXPECT_EQ(Checked(*page, IDC_OP_EFFECT_RADIO), !c.fillRadio) << c.name;
    }
}

// Follows a choice from the click through the page to the undo step and the object. One undo
// manager serves the whole test, which works because Recorded looks at the newest step: if the
// effect part recorded nothing, the older "fill", "colour" step would show up and fail the
// comparison.
TEST_F(ShapePage, FillChoicesBecomeOneStepInOrder)
{
    CUndoManager undo;
    // No change: nothing recorded.
    Open(MakeRect(0, false));
    // OK has to come before recording, because the recorder compares the object with the values
    // the page took over.
    ASSERT_TRUE(Ok());
    RecordShapePropertyChanges(undo, view, object.get(), *page);
    EXPECT_EQ(undo.GetUndoCount(), 0u);

    // "Keine" off and a fill colour chosen: fill on, then the colour, in one step.
    Open(MakeRect(0, false));
    Press(IDC_OP_NOFILL);
    EXPECT_TRUE(Enabled(*page, IDC_OP_FILL_COLOR));
    // Must be set before the click, as the colour handler is asked while the click is being
    // handled.
    colorAnswer = RGB(200, 100, 50);
    Press(IDC_OP_FILL_COLOR);
    EXPECT_EQ(page->GetFillColor(), RGB(200, 100, 50));
    ASSERT_TRUE(Ok());
    RecordShapePropertyChanges(undo, view, object.get(), *page);
    // The order matters as well as the content: the fill is switched on before the colour is set.
    EXPECT_EQ(Recorded(undo), (std::vector<std::string>{"fill", "colour"}));
    EXPECT_TRUE(object->IsFilled());
    EXPECT_EQ(object->GetFillColor(), RGB(200, 100, 50));

    // A cancelled colour dialog keeps the colour.
    colorAnswer.reset();
    Press(IDC_OP_FILL_COLOR);
    EXPECT_EQ(page->GetFillColor(), RGB(200, 100, 50));

    // "Füllfarbe" on an effect: type 0 with the effect's colours kept.
    Open(MakeRect(0, true, 2));
    Press(IDC_OP_FILL_RADIO);
    // Type 0 is the plain fill. The rectangle started with type 2 and the colours (1, 2, 3) and
    // (4, 5, 6); after recording it must have type 0 and the same two colours, so choosing an
    // effect again can start from them.
    EXPECT_EQ(page->GetEffectType(), 0);
    EXPECT_FALSE(Enabled(*page, IDC_OP_CHOOSE_EFFECT));
    ASSERT_TRUE(Ok());
    RecordShapePropertyChanges(undo, view, object.get(), *page);
    EXPECT_EQ(Recorded(undo), (std::vector<std::string>{"effect"}));
    EXPECT_EQ(object->GetFillEffect(), CFillEffectInfo(0, RGB(1, 2, 3), RGB(4, 5, 6)));

    // "Effekt" keeps a type of 2 or more and turns 0 into 1.
    struct
    {
        int before, after;
    } effects[] = {{0, 1}, {1, 1}, {2, 2}, {5, 5}};
    for (const auto& e : effects) {
        Open(MakeRect(0, true, e.before));
        Press(IDC_OP_EFFECT_RADIO);
        EXPECT_EQ(page->GetEffectType(), e.after) << e.before;
        EXPECT_TRUE(Enabled(*page, IDC_OP_CHOOSE_EFFECT));
        // On opening, both the colour swatch and the effect button are enabled for a filled
        // rectangle. It takes a click on one radio to disable the control that belongs to the
        // other.
        EXPECT_FALSE(Enabled(*page, IDC_OP_FILL_COLOR));
    }
}

// Tries the upper limits on both sides, 3599 against 3600 for the rotation and 100 against 101 for
// the thickness, and an empty thickness. All cases share one page, so each has to undo its traces.
TEST_F(ShapePage, RangesAreChecked)
{
    Open(MakeRect());
    struct
    {
        int id;
        const char* text;
        bool accepted;
    } cases[] = {{IDC_OP_ROTATION, "3599", true},
                 {IDC_OP_ROTATION, "3600", false},
                 {IDC_OP_THICKNESS, "100", true},
                 {IDC_OP_THICKNESS, "101", false},
                 {IDC_OP_THICKNESS, "", false}};
    for (const auto& c : cases) {
        // Kept so the field can be restored after the case. If "3600" stayed in the rotation
        // field, OK would also refuse the next case, a thickness of 100 that is valid by itself.
        const std::string before = TextOf(Item(c.id));
        boxes.clear();
        ::SetWindowText(Item(c.id), c.text);
        const bool ok = Ok();
        EXPECT_EQ(ok, c.accepted) << c.id << " " << c.text;
        // A refusal has to be explained to the user by a message box, and accepted input must not
        // raise one.
        EXPECT_EQ(boxes.empty(), c.accepted) << c.id << " " << c.text;
        ::SetWindowText(Item(c.id), before.c_str());
        // Without this, the IDOK left by "3599" would still be there after "3600" is refused, and
        // Ok would report success.
        page->m_nModalResult = -1;
    }
}

// ---- clipart info and table size -----------------------------------------------------------------------

TEST_F(Answered, ClipartInfoShowsTheClipartAndLocksTheRotation)
{
    CClipart clip;
    clip.SetUrl("/daten/cliparts/haus.wmf");
    clip.SetTitle("Haus");
    // The second pass repeats everything with a locked object; just the spin button and the
    // read-only style are expected to differ.
    for (bool locked : {false, true}) {
        CClipartInfoDlg dlg(&clip, 450, locked, nullptr);
        ASSERT_TRUE(dlg.Create(IDD_CLIPART_INFO, nullptr));
        EXPECT_EQ(TextOf(dlg.m_hWnd), "Clipart Info");
        CheckControls(dlg.m_hWnd, {{IDC_CLI_FILE_LABEL, "Static", "Dateiname:"},
                                   {IDC_CLI_FILE, "Static", "/daten/cliparts/haus.wmf"},
                                   {IDC_CLI_TITLE_LABEL, "Static", "Beschreibung:"},
                                   {IDC_CLI_TITLE, "Static", "Haus"},
                                   {IDC_CLI_CATEGORY_LABEL, "Static", "Kategorie:"},
                                   {IDC_CLI_CATEGORY, "Static", ""},
                                   {IDC_CLI_AREA, "Button", nullptr},
                                   {IDC_CLI_ROTATION, "Edit", "450"},
                                   {IDOK, "Button", "OK"},
                                   {IDCANCEL, "Button", "Abbrechen"}});
        EXPECT_EQ(Enabled(dlg, IDC_CLI_ROTATION_SPIN), !locked);
        // A locked rotation is read-only instead of disabled, and read-only stops typing but not
        // text set by the program. That is why the steps below work in both passes.
        EXPECT_EQ((::GetWindowLong(::GetDlgItem(dlg.m_hWnd, IDC_CLI_ROTATION), GWL_STYLE) & ES_READONLY) != 0, locked);
        // Setting the text makes the edit report a change, and the dialog checks the value right
        // then: one box is expected before OK is pressed.
        dlg.SetDlgItemText(IDC_CLI_ROTATION, "3600");
        EXPECT_EQ(boxes.size(), 1u);
        boxes.clear();
        dlg.SetDlgItemText(IDC_CLI_ROTATION, "900");
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        EXPECT_EQ(dlg.GetAngle(), 900);
        EXPECT_TRUE(boxes.empty());
        if (dlg.GetSafeHwnd()) dlg.DestroyWindow();
    }
}

// Covers a dialog that can be left through OK alone, and then just with valid numbers.
TEST_F(Answered, TableSizeClosesOnlyWithValidNumbers)
{
    CTableSizeDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_TABLE_SIZE, nullptr));
    dlg.ShowWindow(SW_SHOW);
    EXPECT_EQ(TextOf(dlg.m_hWnd), "Tabellen-Eigenschaften");
    CheckControls(dlg.m_hWnd, {{IDC_TS_COLUMNS, "Edit", "2"},
                               {IDC_TS_COLUMNS_SPIN, "msctls_updown32", nullptr},
                               {IDC_TS_ROWS, "Edit", "1"},
                               {IDC_TS_ROWS_SPIN, "msctls_updown32", nullptr},
                               {IDOK, "Button", "OK"}});
    EXPECT_EQ(::GetDlgItem(dlg.m_hWnd, IDCANCEL), nullptr);
    // Three ways to dismiss a dialog are tried in turn: the Escape key, the cancel command and the
    // close message. None may end it, so the result stays -1 and the window stays alive.
    PressKey(::GetDlgItem(dlg.m_hWnd, IDC_TS_COLUMNS), Qt::Key_Escape);
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    dlg.SendMessage(WM_CLOSE);
    EXPECT_EQ(dlg.m_nModalResult, -1);
    // An ASSERT, because everything below needs the window.
    ASSERT_TRUE(::IsWindow(dlg.m_hWnd));

    struct
    {
        const char* columns;
        bool accepted;
    } cases[] = {{"0", false}, {"101", false}, {"100", true}};
    for (const auto& c : cases) {
        boxes.clear();
        dlg.SetDlgItemText(IDC_TS_COLUMNS, c.columns);
        // Runs the dialog's exchange and checks without closing it, so refused and accepted values
        // can be tried on the same window.
        EXPECT_EQ(bool(dlg.UpdateData(TRUE)), c.accepted) << c.columns;
        EXPECT_EQ(boxes.empty(), c.accepted) << c.columns;
    }
    // The last case left 100 in the field and in the member. Reading 2 afterwards shows that OK
    // takes the field's current text.
    dlg.SetDlgItemText(IDC_TS_COLUMNS, "2");
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    EXPECT_EQ(dlg.m_nModalResult, IDOK);
    EXPECT_EQ(dlg.m_nColumns, 2);
    EXPECT_EQ(dlg.m_nRows, 1);
    if (dlg.GetSafeHwnd()) dlg.DestroyWindow();
}

// ---- border page ---------------------------------------------------------------------------------------

// A table cell as far as the page needs one: four border pens.
struct Cell
{
    // The side constants index this array directly and the tests run over sides 1 to 4, so five
    // slots are needed and slot 0 stays unused.
    LOGPEN pens[5]{};
    Cell()
    {
        // Zeroed memory would not mean "no border": style 0 is PS_SOLID, so each pen has to be set
        // to PS_NULL explicitly.
        for (LOGPEN& p : pens) p.lopnStyle = PS_NULL;
    }
    LOGPEN GetBorderPen(int side) const { return pens[side]; }
    void SetBorderPen(int side, const LOGPEN& pen) { pens[side] = pen; }
};

LOGPEN Pen(UINT style, int width, COLORREF color)
{
    LOGPEN p{};
    p.lopnStyle = style;
    // A LOGPEN keeps its width in x, and y has no meaning. SamePen therefore compares x alone.
    p.lopnWidth.x = width;
    p.lopnColor = color;
    return p;
}

bool SamePen(const LOGPEN& a, const LOGPEN& b)
{
    return a.lopnStyle == b.lopnStyle && a.lopnWidth.x == b.lopnWidth.x && a.lopnColor == b.lopnColor;
}

struct BorderPage : ::testing::Test
{
    // Parent of the page that records the messages it receives, so a test can see what the page
    // reports upwards.
    RecordingOwner sheet{600, 500};
    // Must have its final size before Open. The page is given pointers into this vector, and a
    // later resize could move the cells away from under them.
    std::vector<Cell> cells;
    std::unique_ptr<CBorderPropertyPage> page;
    void Open()
    {
        std::vector<Cell*> target;
        // Taken by reference, so the page edits the fixture's cells and the tests can read the
        // result from them.
        for (Cell& c : cells) target.push_back(&c);
        page = std::make_unique<CBorderPropertyPage>();
        page->SetTarget(target);
        ASSERT_TRUE(page->Create(IDD_BORDER_PAGE, &sheet));
        page->ShowWindow(SW_SHOW);
    }
    void TearDown() override
    {
        if (page && page->GetSafeHwnd()) page->DestroyWindow();
        CWnd::DeleteTempMap();
    }
    HWND Item(int id) { return ::GetDlgItem(page->m_hWnd, id); }
    UINT Type(int id) { return (UINT)::GetWindowLong(Item(id), GWL_STYLE) & BS_TYPEMASK; }
};

TEST_F(BorderPage, ControlsAndMixedSides)
{
    // Three cells give one side of each kind. Left has a pen in the middle cell alone and is
    // mixed, state 2; top has the same pen in all three, state 1; right has none, state 0.
    cells.resize(3);
    cells[1].pens[CBorderPropertyPage::kLeft] = Pen(PS_DASH, 2, RGB(9, 9, 9));
    for (Cell& c : cells) c.pens[CBorderPropertyPage::kTop] = Pen(PS_SOLID, 1, RGB(0, 0, 255));
    Open();
    EXPECT_EQ(TextOf(page->m_hWnd), "Rand");
    if (const char* out = std::getenv("ORVIK_SCREENSHOT")) {
        PumpFor(100);
        EXPECT_TRUE(InputWidgetOf(sheet.m_hWnd)->grab().save(QString::fromUtf8(out), "PNG"));
    }
    CheckControls(page->m_hWnd, {{IDC_BP_PRESET_GROUP, "Button", "Voreinstellung"},
                                 {IDC_BP_NONE, "Button", "none"},
                                 {IDC_BP_OUTLINE, "Button", "outline"},
                                 {IDC_BP_SIDES_GROUP, "Button", "Rand"},
                                 {IDC_BP_LEFT, "Button", "left"},
                                 {IDC_BP_TOP, "Button", "top"},
                                 {IDC_BP_RIGHT, "Button", "right"},
                                 {IDC_BP_BOTTOM, "Button", "bottom"},
                                 {IDC_BP_LINE_GROUP, "Button", "Linie"},
                                 {IDC_BP_STYLE, "Static", nullptr},
                                 {IDC_BP_COLOR, "Button", nullptr}});
    for (int id : {IDC_BP_NONE, IDC_BP_OUTLINE, IDC_BP_LEFT, IDC_BP_TOP, IDC_BP_RIGHT, IDC_BP_BOTTOM})
        EXPECT_NE(::SendMessage(Item(id), BM_GETIMAGE, IMAGE_BITMAP, 0), 0) << id;
    RECT box;
    ::GetWindowRect(Item(IDC_BP_LEFT), &box);
    EXPECT_EQ(box.right - box.left, 24);
    EXPECT_EQ(box.bottom - box.top, 29);

    EXPECT_EQ(page->GetSideState(CBorderPropertyPage::kLeft), 2);
    EXPECT_EQ(page->GetSideState(CBorderPropertyPage::kTop), 1);
    EXPECT_EQ(page->GetSideState(CBorderPropertyPage::kRight), 0);
    EXPECT_EQ(::IsDlgButtonChecked(page->m_hWnd, IDC_BP_LEFT), (UINT)BST_INDETERMINATE);
    // Only the mixed side keeps its third state.
    EXPECT_EQ(Type(IDC_BP_LEFT), (UINT)BS_AUTO3STATE);
    for (int id : {IDC_BP_TOP, IDC_BP_RIGHT, IDC_BP_BOTTOM}) EXPECT_EQ(Type(id), (UINT)BS_AUTOCHECKBOX) << id;
    // The top line is the chosen one, in its colour.
    auto* picker = dynamic_cast<CColorPicker*>(CWnd::FromHandle(Item(IDC_BP_COLOR)));
    // The cast succeeds just if the page attached its own picker object to this control; a
    // temporary wrapper for the handle would give null.
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->GetColor(), RGB(0, 0, 255));

    // Clicking another side reads every box back: the mixed one stays mixed.
    Click(Item(IDC_BP_TOP));
    // As a two-state box, top goes from 1 to 0 and back to 1. It ends where it began, so the apply
    // below still has a top border to write.
    EXPECT_EQ(page->GetSideState(CBorderPropertyPage::kTop), 0);
    Click(Item(IDC_BP_TOP));
    EXPECT_EQ(page->GetSideState(CBorderPropertyPage::kTop), 1);
    EXPECT_EQ(page->GetSideState(CBorderPropertyPage::kLeft), 2);

    // Apply with the mixed side untouched: it stays each cell's own, the sides off get the empty pen.
    sheet.got.clear();
    page->OnApply();
    EXPECT_TRUE(SamePen(cells[1].pens[CBorderPropertyPage::kLeft], Pen(PS_DASH, 2, RGB(9, 9, 9))));
    // The dashed left pen of the middle cell must not spread to its neighbours: cell 0 had no left
    // border and still has none.
    EXPECT_EQ(cells[0].pens[CBorderPropertyPage::kLeft].lopnStyle, (UINT)PS_NULL);
    for (Cell& c : cells) EXPECT_TRUE(SamePen(c.pens[CBorderPropertyPage::kTop], Pen(PS_SOLID, 1, RGB(0, 0, 255))));
    EXPECT_EQ(sheet.Messages(), (std::vector<UINT>{WM_USER + 1}));
}

TEST_F(BorderPage, PresetsStylesAndColours)
{
    // No border anywhere and no style picked: "outline" gives the empty pen; "none" changes nothing.
    cells.resize(2);
    Open();
    // Sent as a command with the control's handle, the form a button's own notification has. All
    // sides are already off, so the page must not count it as a change.
    page->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_BP_NONE, BN_CLICKED), (LPARAM)Item(IDC_BP_NONE));
    EXPECT_FALSE(page->IsModified());
    Click(Item(IDC_BP_OUTLINE));
    EXPECT_TRUE(page->IsModified());
    for (int id : {IDC_BP_LEFT, IDC_BP_TOP, IDC_BP_RIGHT, IDC_BP_BOTTOM})
        EXPECT_EQ(::IsDlgButtonChecked(page->m_hWnd, id), (UINT)BST_CHECKED) << id;
    page->OnApply();
    // The boxes are checked, yet the pen written is empty, because a checked side gets the current
    // line and no line has been picked so far.
    for (Cell& c : cells)
        for (int side = 1; side <= 4; ++side) EXPECT_TRUE(SamePen(c.pens[side], Pen(PS_NULL, 0, 0))) << side;

    // A style picked, then a colour: applying uses the recoloured style.
    page->DestroyWindow();
    // A new page on the same cells. The apply above left empty pens on all sides, so this page
    // again starts with no border.
    Open();
    auto* styles = static_cast<CLineStylePicker*>(CWnd::FromHandle(Item(IDC_BP_STYLE)));
    const CRect cell = styles->Cell(7).rect; // dashed, two wide
    Click(Item(IDC_BP_STYLE), QPoint(cell.CenterPoint().x, cell.CenterPoint().y));
    auto* picker = dynamic_cast<CColorPicker*>(CWnd::FromHandle(Item(IDC_BP_COLOR)));
    picker->SetColor(RGB(0, 128, 0));
    // Stands in for a choice in the colour popup, which is not opened here: the message carries
    // the colour and the control's id to the page.
    page->SendMessage(WM_CP_SELENDOK, RGB(0, 128, 0), IDC_BP_COLOR);
    Click(Item(IDC_BP_LEFT));
    EXPECT_EQ(page->GetSideState(CBorderPropertyPage::kLeft), 1);
    page->OnApply();
    for (Cell& c : cells) {
        // The pen combines both choices: dash and width 2 from the style cell, green from the
        // picker, in place of the colour the style came with.
        EXPECT_TRUE(SamePen(c.pens[CBorderPropertyPage::kLeft], Pen(PS_DASH, 2, RGB(0, 128, 0))));
        EXPECT_EQ(c.pens[CBorderPropertyPage::kRight].lopnStyle, (UINT)PS_NULL);
    }
    // An unmixed side clicked twice comes back off, never mixed.
    Click(Item(IDC_BP_RIGHT));
    // The count of two clicks is what tells the button types apart. A two-state box goes 0, 1, 0,
    // while a three-state one would go 0, 1, 2 and end up mixed.
    Click(Item(IDC_BP_RIGHT));
    EXPECT_EQ(page->GetSideState(CBorderPropertyPage::kRight), 0);
}

} // namespace

namespace {

// Runs the step on the modal dialog of that caption the opener shows, once it is up, however
// slowly a busy machine brings it up.
void WhenModalShows(const char* caption, std::function<void(HWND)> step, int tries = 1000)
{
    // Call this before the opener: the opener blocks in its modal loop, and the timer fires inside
    // that loop. Each miss plants a new timer with one try less, so 1000 retries at 5 ms wait at
    // least five seconds before the failure. The caption is kept as a bare pointer and must
    // outlive the wait, as a literal does; anything the step captures by reference must too.
    QTimer::singleShot(5, [caption, step, tries] {
        // Searches by caption alone, so no other top-level window may carry the same one while a
        // test waits.
        HWND dlg = ::FindWindow(nullptr, caption);
        if (!dlg && tries > 0) return WhenModalShows(caption, step, tries - 1);
        ASSERT_NE(dlg, nullptr) << caption;
        step(dlg);
    });
}

// Sends the button's command straight to the dialog, without mouse input, so neither position nor
// visibility of the button matters.
void Press(HWND dlg, int id)
{
    ::SendMessage(dlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)::GetDlgItem(dlg, id));
}

// For tests of the functions that open a dialog modally and record the result themselves. The page
// and the undo manager live as long as the fixture, so a test with several cases has to reset
// them.
struct Openers : Answered
{
    CTemplatesView* view = new CTemplatesView; // deletes itself with its window
    CXmlPage page;
    CUndoManager undo;
    void SetUp() override
    {
        Answered::SetUp();
        ASSERT_TRUE(view->CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, 900, 700, nullptr, nullptr));
    }
    void TearDown() override
    {
        view->DestroyWindow();
        Answered::TearDown();
    }
};

} // namespace

TEST_F(Openers, ClipartRotationBecomesOneStepAndThePageIsMarked)
{
    // An angle of 450 is the start in each case. Typing 900 and pressing OK gives one step and
    // marks the page; OK without a change records no step but marks the page all the same; Cancel
    // drops the typed 900 and leaves both alone.
    struct
    {
        bool locked;
        const char* typed; // null: OK untouched
        int pressed;
        unsigned steps;
        int angle;
        bool modified;
    } cases[] = {
        {false, "900", IDOK, 1, 900, true},
        {false, nullptr, IDOK, 0, 450, true},
        {true, nullptr, IDOK, 0, 450, true},
        {false, "900", IDCANCEL, 0, 450, false},
    };
    for (const auto& c : cases) {
        auto* clip = new CClipart;
        clip->SetTitle("Haus");
        CDrawClipart obj(CRect(0, 0, 100, 100), clip);
        obj.SetPage(&page);
        obj.SetAngle(450);
        obj.SetLocked(c.locked);
        // Clears what the previous case left, since both the modified mark and the step count are
        // compared below.
        page.SetModified(false);
        undo.Clear();
        // Capturing by reference works here because the opener does not return until the dialog is
        // closed, so c is still alive when the step runs.
        WhenModalShows("Clipart Info", [&](HWND dlg) {
            if (c.typed) ::SetWindowText(::GetDlgItem(dlg, IDC_CLI_ROTATION), c.typed);
            Press(dlg, c.pressed);
        });
        EXPECT_EQ(EditClipartProperties(view, &obj, undo), c.pressed == IDOK);
        EXPECT_EQ(undo.GetUndoCount(), c.steps) << c.typed;
        EXPECT_EQ(obj.GetAngle(), c.angle) << c.typed;
        EXPECT_EQ(page.IsModified(), c.modified) << c.typed;
        // The object ends with this pass while the page lives on, so the link between them is cut
        // first.
        obj.SetPage(nullptr);
    }
}

TEST_F(Openers, ShapePageRecordsOnlyAfterOk)
{
    CDrawRect rect(CRect(0, 0, 100, 100));
    rect.SetPage(&page);
    rect.SetFilled(false);
    // Cancel comes first, on the same rectangle and undo manager. If the cancelled pass had
    // switched the fill on, the click in the second pass would switch it off again and the checks
    // below would fail.
    for (int pressed : {IDCANCEL, IDOK}) {
        WhenModalShows("Eigenschaften", [pressed](HWND dlg) {
            Click(::GetDlgItem(dlg, IDC_OP_NOFILL), QPoint(6, 6));
            ::SetWindowText(::GetDlgItem(dlg, IDC_OP_ROTATION), "300");
            Press(dlg, pressed);
        });
        EXPECT_EQ(EditShapeProperties(view, &rect, undo), pressed == IDOK);
    }
    // One step for two passes, and for two changes in the second: fill and rotation belong
    // together.
    ASSERT_EQ(undo.GetUndoCount(), 1u);
    EXPECT_TRUE(rect.IsFilled());
    EXPECT_EQ(rect.GetAngle(), 300);
    EXPECT_TRUE(page.IsModified());
    // A single undo has to take back both the fill and the angle, from 300 to 0.
    undo.Undo(1);
    EXPECT_FALSE(rect.IsFilled());
    EXPECT_EQ(rect.GetAngle(), 0);
    rect.SetPage(nullptr);
}
