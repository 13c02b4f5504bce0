// The grid spacing and object position dialogs as built from the program's resources: their
// controls, the ranges they accept and what they show for the kinds of draw objects.
#include "drawing/DrawGroup.h"
#include "drawing/DrawObj.h"
#include "drawing/DrawPoly.h"
#include "editor/GridSpacingDlg.h"
#include "editor/ObjectPositionDlg.h"
#include "platform/base/MessageBox.h"
#include "platform/user/SpinButtonCtrl.h"
#include "platform/user/WinUser.h"
#include "res/resource.h"
#include "support/WindowTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Creates the dialogs from their templates without a modal loop, types values into their edits and
// presses buttons by message. The fixture swaps the message box handler for one that records the
// text and answers OK, so a refused value shows up as an entry in a list and blocks nothing.
// Tables give the expected window classes and texts of the controls. The object position dialog is
// given draw objects of several kinds, and the tests check which of its edits are enabled or
// read-only for them.
struct Control
{
    int id;
    const char* kind;
    const char* text;
};

struct DialogFixture : ::testing::Test
{
    // An empty list after an action means that the input was accepted, so the tests clear it
    // before the action they check.
    std::vector<std::string> boxes;
    MessageBoxHandler old;
    void SetUp() override
    {
        old = SetMessageBoxHandler([this](const MessageBoxRequest& r) {
            boxes.push_back(r.text);
            return IDOK;
        });
    }
    void TearDown() override
    {
        SetMessageBoxHandler(old);
        // GetDlgItem hands out temporary window objects, which MFC frees when idle; no message
        // loop runs here to do that.
        CWnd::DeleteTempMap();
    }
    static CString Text(CWnd& dlg, int id)
    {
        CString s;
        dlg.GetDlgItemText(id, s);
        return s;
    }
    static void CheckControls(CWnd& dlg, const std::vector<Control>& table)
    {
        for (const Control& c : table) {
            HWND h = ::GetDlgItem(dlg.m_hWnd, c.id);
            // A failed ASSERT leaves this helper alone, and the calling test goes on.
            ASSERT_NE(h, nullptr) << c.id;
            char cls[64] = "";
            GetClassName(h, cls, sizeof cls);
            // Window class names do not depend on letter case, so neither does the comparison.
            EXPECT_STRCASEEQ(cls, c.kind) << c.id;
            // A null text in the table means that the text of the control is not compared.
            if (c.text) {
                EXPECT_STREQ(Text(dlg, c.id).GetString(), c.text) << c.id;
            }
        }
    }
    // Static texts have no id of their own: they are found by their text.
    static std::vector<std::string> Statics(CWnd& dlg)
    {
        std::vector<std::string> out;
        // The children come in the order in which the template creates them, so the expected lists
        // of labels depend on that order.
        for (HWND h = ::GetWindow(dlg.m_hWnd, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
            char cls[64] = "", text[128] = "";
            GetClassName(h, cls, sizeof cls);
            ::GetWindowText(h, text, sizeof text);
            if (std::string(cls) == "Static" || std::string(cls) == "STATIC") out.push_back(text);
        }
        return out;
    }
    static void Press(CWnd& dlg, int id) { dlg.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
};

} // namespace

TEST_F(DialogFixture, GridSpacingTakesOneToAThousand)
{
    struct
    {
        // The rows stand at both ends of the range, just outside them, and at an empty edit.
        const char* typed;
        bool accepted;
        int spacing;
    } cases[] = {{"1", true, 1}, {"1000", true, 1000}, {"0", false, 40}, {"1001", false, 40}, {"", false, 40}};
    for (const auto& c : cases) {
        boxes.clear();
        // A new dialog for each row starts again from 40, so a refused value has no effect on the
        // next row.
        CGridSpacingDlg dlg(40);
        ASSERT_TRUE(dlg.Create(IDD_GRID_SPACING, nullptr));
        CString caption;
        dlg.GetWindowText(caption);
        EXPECT_EQ(caption, "Gitternetzabstand");
        CheckControls(dlg, {{IDC_GRID_SPACING, "Edit", "40"},
                            {IDC_GRID_SPACING_SPIN, "msctls_updown32", nullptr},
                            {IDOK, "Button", "OK"},
                            {IDCANCEL, "Button", "Abbrechen"}});
        EXPECT_EQ(Statics(dlg), (std::vector<std::string>{"Gitternetzabstand (1 Einheit = 0.1 mm)"}));
        auto* spin = static_cast<CSpinButtonCtrl*>(dlg.GetDlgItem(IDC_GRID_SPACING_SPIN));
        int lo = -1, hi = -1;
        spin->GetRange(lo, hi);
        // The arrows reach down to 0 although OK refuses 0: the two ranges are separate.
        EXPECT_EQ(lo, 0);
        EXPECT_EQ(hi, 1000);

        dlg.SetDlgItemText(IDC_GRID_SPACING, c.typed);
        Press(dlg, IDOK);
        EXPECT_EQ(boxes.empty(), c.accepted) << c.typed;
        if (c.accepted) {
            EXPECT_EQ(dlg.GetSpacing(), c.spacing) << c.typed;
        } else {
            // After a refusal the focus is back in the edit, where the value can be corrected.
            EXPECT_EQ(::GetFocus(), ::GetDlgItem(dlg.m_hWnd, IDC_GRID_SPACING)) << c.typed;
        }
        // The window may be gone already when OK was accepted.
        if (dlg.GetSafeHwnd()) dlg.DestroyWindow();
    }
}

TEST_F(DialogFixture, ObjectPositionShowsTheNormalisedRectangleAndChecksEachRange)
{
    CDrawObj obj(CRect(500, 400, 100, 150)); // stored right-to-left and bottom-to-top
    // Angles are tenths of a degree, so this is a quarter turn. The position shown stays that of
    // the unturned rectangle: 500 - 100 = 400 wide and 400 - 150 = 250 high.
    obj.SetAngle(900);
    CObjectPositionDlg dlg(&obj);
    ASSERT_TRUE(dlg.Create(IDD_OBJECT_POSITION, nullptr));
    CString caption;
    dlg.GetWindowText(caption);
    EXPECT_EQ(caption, "Position des Objekts");
    CheckControls(dlg, {{IDC_POS_LEFT, "Edit", "100"},
                        {IDC_POS_TOP, "Edit", "150"},
                        {IDC_POS_WIDTH, "Edit", "400"},
                        {IDC_POS_HEIGHT, "Edit", "250"},
                        {IDC_POS_ROTATION, "Edit", "900"},
                        {IDC_POS_ROTATION_SPIN, "msctls_updown32", nullptr},
                        {IDOK, "Button", "OK"},
                        {IDCANCEL, "Button", "Abbrechen"}});
    EXPECT_EQ(Statics(dlg), (std::vector<std::string>{"Links", "Oben", "Breite", "Höhe", "Drehung"}));
    for (int id : {IDC_POS_LEFT, IDC_POS_TOP, IDC_POS_WIDTH, IDC_POS_HEIGHT, IDC_POS_ROTATION})
        EXPECT_TRUE(dlg.GetDlgItem(id)->GetStyle() & ES_NUMBER) << id;

    struct
    {
        // Left and top may be negative, width and height may not. A rotation of 3600 would be a
        // full turn and is refused.
        int id;
        const char* value;
        bool accepted;
    } cases[] = {
        {IDC_POS_LEFT, "-1000", true},     {IDC_POS_LEFT, "-1001", false}, {IDC_POS_TOP, "3000", true},
        {IDC_POS_TOP, "3001", false},      {IDC_POS_WIDTH, "3000", true},  {IDC_POS_WIDTH, "3001", false},
        {IDC_POS_HEIGHT, "0", true},       {IDC_POS_HEIGHT, "-1", false},  {IDC_POS_ROTATION, "3599", true},
        {IDC_POS_ROTATION, "3600", false}, {IDC_POS_WIDTH, "zehn", false},
    };
    for (const auto& c : cases) {
        // The old text goes back in after the row, because a check covers all the fields and a bad
        // value left behind would fail the next row.
        CString before = Text(dlg, c.id);
        boxes.clear();
        dlg.SetDlgItemText(c.id, c.value);
        // The rotation edit checks on every change; the others are checked by OK.
        if (c.id != IDC_POS_ROTATION) {
            EXPECT_EQ(bool(dlg.UpdateData(TRUE)), c.accepted) << c.value;
        }
        EXPECT_EQ(boxes.empty(), c.accepted) << c.id << " " << c.value;
        dlg.SetDlgItemText(c.id, before);
    }
    // A bad value typed earlier elsewhere speaks up as soon as the rotation changes.
    boxes.clear();
    dlg.SetDlgItemText(IDC_POS_TOP, "5000");
    EXPECT_TRUE(boxes.empty());
    // 10 is a valid rotation; the single message is about the 5000 in the other edit, since a
    // changed rotation has the whole dialog checked.
    dlg.SetDlgItemText(IDC_POS_ROTATION, "10");
    EXPECT_EQ(boxes.size(), 1u);
    // Corrected before the list is cleared and OK is pressed, so the press finds valid values
    // everywhere.
    dlg.SetDlgItemText(IDC_POS_TOP, "-20");
    boxes.clear();
    Press(dlg, IDOK);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(dlg.m_nTop, -20);
    EXPECT_EQ(dlg.m_nRotation, 10);
    EXPECT_EQ(dlg.m_nWidth, 400);
    if (dlg.GetSafeHwnd()) dlg.DestroyWindow();
}

TEST_F(DialogFixture, ObjectPositionLocksWhatTheObjectCannotChange)
{
    auto* inner = new CDrawObj(CRect(0, 0, 10, 10));
    CDrawGroup group(CRect(0, 0, 10, 10));
    group.GetObjects().AddTail(inner);
    CDrawPoly poly(CRect(0, 0, 10, 10));
    CDrawObj locked(CRect(0, 0, 10, 10));
    locked.SetLocked(true);
    CDrawObj fixed(CRect(0, 0, 10, 10));
    fixed.SetRotatable(false);
    struct
    {
        CDrawObj* obj;
        // Disabled and read-only are separate states: a locked object keeps its edits enabled but
        // read-only, a polyline has its size edits disabled, and a group has its rotation edit
        // disabled while the spin button stays enabled.
        bool sizeEnabled, rotationEnabled, spinEnabled, readOnly, rotationReadOnly;
    } cases[] = {
        {&group, true, false, true, false, false},
        {&poly, false, true, false, false, true}, // polylines do not turn either
        {&locked, true, true, false, true, true},
        {&fixed, true, true, false, false, true},
    };
    for (const auto& c : cases) {
        CObjectPositionDlg dlg(c.obj);
        ASSERT_TRUE(dlg.Create(IDD_OBJECT_POSITION, nullptr));
        const char* name = c.obj->GetRuntimeClass()->m_lpszClassName;
        EXPECT_EQ(bool(dlg.GetDlgItem(IDC_POS_WIDTH)->IsWindowEnabled()), c.sizeEnabled) << name;
        EXPECT_EQ(bool(dlg.GetDlgItem(IDC_POS_HEIGHT)->IsWindowEnabled()), c.sizeEnabled) << name;
        EXPECT_EQ(bool(dlg.GetDlgItem(IDC_POS_ROTATION)->IsWindowEnabled()), c.rotationEnabled) << name;
        EXPECT_EQ(bool(dlg.GetDlgItem(IDC_POS_ROTATION_SPIN)->IsWindowEnabled()), c.spinEnabled) << name;
        for (int id : {IDC_POS_LEFT, IDC_POS_TOP, IDC_POS_WIDTH, IDC_POS_HEIGHT})
            EXPECT_EQ(bool(dlg.GetDlgItem(id)->GetStyle() & ES_READONLY), c.readOnly) << name << " " << id;
        EXPECT_EQ(bool(dlg.GetDlgItem(IDC_POS_ROTATION)->GetStyle() & ES_READONLY), c.rotationReadOnly) << name;
        dlg.DestroyWindow();
    }
}
