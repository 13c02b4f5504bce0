// The crossword sheet's two table format pages, headless: what they show of the model, what an
// apply writes back, and what it leaves alone.
#include "support/InsertPictureKit.h"
#include "support/TempDir.h"
#include "support/WindowTestKit.h"

#include "core/PicturePluginManager.h"
#include "platform/base/MessageBox.h"

#include "drawing/TextInfo.h"
#include "editor/FontPanel.h"
#include "platform/user/DialogApi.h"
#include "res/resource.h"
#include "specials/crossword/CrosswordModel.h"
#include "specials/crossword/DrawCrosswords.h"
#include "specials/crossword/DrawCrosswordsPropertySheet.h"
#include "tables/model/TableBackground.h"
#include "ui/ColorPopup.h"
#include "undo/UndoManager.h"

#include <gtest/gtest.h>

#include <QObject>
#include <QTimer>

namespace {

// Drives the grid and clue format pages through their controls and compares the crossword model
// before and after an apply. SetUp gives the working copy a model with two entries and the target
// a clone of it. Open then builds a modeless sheet over both, with page 2 for the grid and page 3
// for the clues. Control changes go into the page, OnApply carries them into the copy's model, and
// the last test follows them on into the target and the undo stack. The sheet refers to both
// objects of the fixture, so a modeless sheet is destroyed before its test ends.
class FormatPages : public testing::Test
{
protected:
    void SetUp() override
    {
        // The clone is taken after both entries are in, so the two objects start equal but hold
        // separate models. A change that shows up in the target must therefore have come through
        // the sheet.
        auto* model = new CCrosswordModel;
        model->AddItem("Straße", "Weg");
        model->AddItem("Öl", "Fett");
        copy.SetModel(model, false);
        target.SetModel(model->Clone(), false);
    }
    // Drops the temporary CWnd wrappers that handle lookups have created, so that none carries
    // over into the next test.
    void TearDown() override { CWnd::DeleteTempMap(); }

    // The sheet open on the page, created modeless.
    std::unique_ptr<CDrawCrosswordsPropertySheet> Open(int nPage)
    {
        // Create comes before SetActivePage because a property page gets its window when it is
        // first shown, and the tests address the controls through that window.
        auto sheet = std::make_unique<CDrawCrosswordsPropertySheet>(&copy, &target, nullptr);
        EXPECT_TRUE(sheet->Create());
        sheet->SetActivePage(nPage);
        return sheet;
    }
    CCrosswordModel* Model() { return copy.GetModel(); }

    // Declared before the two objects, so it is constructed first and outlives both of them.
    CUndoManager undo;
    CDrawCrosswords target, copy;
};

} // namespace

// Values the controls cannot show survive an apply of the other fields.
TEST_F(FormatPages, UntouchedFieldsStayAsTheyWere)
{
    for (const bool hints : {true, false}) {
        SCOPED_TRACE(hints ? "grid" : "clues");
        // Font and pen are references into the model, so the checks after each apply read what
        // that apply left there.
        LOGFONT& font = hints ? Model()->GetHintsFont() : Model()->GetDefsFont();
        LOGPEN& pen = hints ? Model()->GetHintsBorderPen() : Model()->GetDefsBorderPen();
        pen = LOGPEN{PS_SOLID, {4, 0}, RGB(1, 2, 3)};
        // 600 lies between normal weight (400) and the 700 that the bold box writes further down.
        // A page that rewrote the weight from its unticked box would be caught here.
        font.lfWeight = 600;
        font.lfHeight = -44;
        hints ? Model()->SetHintsEffect(3) : Model()->SetDefsEffect(3);
        hints ? Model()->SetHintsHAlign(7) : Model()->SetDefsHAlign(7);
        auto sheet = Open(hints ? 2 : 3);
        CCrosswordTablePropertyPage& page =
            hints ? static_cast<CCrosswordTablePropertyPage&>(sheet->GetHintsTablePage()) : sheet->GetDefsTablePage();
        ASSERT_TRUE(page.m_hWnd);
        // Effect 3 matches no radio of its group; the other groups show "kein Effekt".
        EXPECT_EQ(::IsDlgButtonChecked(page.m_hWnd, IDC_FP_EFFECT_NONE), UINT(BST_UNCHECKED));
        EXPECT_EQ(::IsDlgButtonChecked(page.m_hWnd, IDC_FP_SCRIPT_NONE), UINT(BST_CHECKED));
        // No selection stands for an alignment the list does not offer. The apply has to read it
        // as "leave alone", or the 7 would be lost.
        EXPECT_EQ(page.GetHAlignList().GetCurSel(), -1);
        ::CheckDlgButton(page.m_hWnd, IDC_FP_STYLE_ITALIC, BST_CHECKED);
        // Italic is the only control touched so far, so lfItalic is the only one of the checked
        // values that may differ.
        EXPECT_TRUE(page.OnApply());
        EXPECT_EQ(pen.lopnWidth.x, 4);
        EXPECT_EQ(pen.lopnColor, RGB(1, 2, 3));
        EXPECT_EQ(font.lfWeight, 600);
        EXPECT_EQ(font.lfHeight, -44);
        EXPECT_EQ(font.lfItalic, 1);
        EXPECT_EQ(hints ? Model()->GetHintsEffect() : Model()->GetDefsEffect(), 3);
        EXPECT_EQ(hints ? Model()->GetHintsHAlign() : Model()->GetDefsHAlign(), 7);

        // Touched, they take the controls' values: bold, a border colour on the picker's cell.
        ::CheckDlgButton(page.m_hWnd, IDC_FP_STYLE_BOLD, BST_CHECKED);
        // Calls the handler directly with the control's id, in place of a user picking a colour.
        page.OnColorChanged(RGB(200, 0, 0), IDC_CW_BORDER_COLOR);
        ::CheckDlgButton(page.m_hWnd, IDC_FP_SCRIPT_NONE, BST_UNCHECKED);
        ::CheckDlgButton(page.m_hWnd, IDC_FP_SCRIPT_SUB, BST_CHECKED);
        EXPECT_TRUE(page.OnApply());
        EXPECT_EQ(font.lfWeight, 700);
        EXPECT_EQ(pen.lopnColor, RGB(200, 0, 0));
        // Once a border colour is chosen the pen follows the line style control, so the width is
        // compared with the selected cell and no longer with the 4 set above.
        EXPECT_EQ(pen.lopnWidth.x, page.GetLineStyle().GetSelectedCell()->pen.lopnWidth.x);
        // Subscript adds 0x20 and leaves the unknown effect in place: 0x03 | 0x20 = 0x23.
        EXPECT_EQ(hints ? Model()->GetHintsEffect() : Model()->GetDefsEffect(), 0x23);
        sheet->DestroyWindow();
    }
}

TEST_F(FormatPages, ClueBackgroundPictureKeptUntilAColourIsChosen)
{
    CTableBackground* bg = Model()->GetDefsBackground();
    bg->SetType(1);
    bg->SetFilePath("/nirgends/bild.bmp");
    auto sheet = Open(3);
    CDefsTablePropertyPage& page = sheet->GetDefsTablePage();
    EXPECT_EQ(bg->GetType(), 1);
    // Nothing was touched, so this apply must not turn the picture (type 1) into the colour that
    // the picker happens to show.
    page.OnApply();
    EXPECT_EQ(bg->GetType(), 1);
    EXPECT_EQ(bg->GetFilePath(), CString("/nirgends/bild.bmp"));
    // Two steps stand for one user choice: the picker takes the colour, then the page is told
    // under the control's id. Only then may the apply change the type from 1 to 0.
    page.GetBackColor().SetColor(RGB(0, 128, 0));
    page.OnColorChanged(RGB(0, 128, 0), IDC_CW_CELL_COLOR);
    page.OnApply();
    EXPECT_EQ(bg->GetType(), 0);
    EXPECT_EQ(bg->GetColor(), RGB(0, 128, 0));
    sheet->DestroyWindow();
}

TEST_F(FormatPages, GridBackgroundsByRadio)
{
    CTableBackground* text = Model()->GetTextCellBackground();
    CTableBackground* locked = Model()->GetLockedCellBackground();
    text->SetType(0);
    text->SetColor(RGB(9, 9, 9));
    locked->SetType(5);
    auto sheet = Open(2);
    CHintsTablePropertyPage& page = sheet->GetHintsTablePage();
    // The text cells start as a plain colour (type 0), so the path field is off until the picture
    // radio is clicked. The click swaps the enabled state of path and colour.
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(page.m_hWnd, IDC_CW_TEXT_PATH)));
    // The picture radio with an empty path: a picture background without picture.
    page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_CW_TEXT_PICTURE_RADIO, BN_CLICKED),
                     (LPARAM)::GetDlgItem(page.m_hWnd, IDC_CW_TEXT_PICTURE_RADIO));
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(page.m_hWnd, IDC_CW_TEXT_PATH)));
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(page.m_hWnd, IDC_CW_CELL_COLOR)));
    page.OnApply();
    EXPECT_EQ(text->GetType(), 1);
    EXPECT_EQ(text->GetPicture(), nullptr);
    EXPECT_EQ(text->GetFilePath(), CString());
    // A kind the page cannot show stays.
    EXPECT_EQ(locked->GetType(), 5);
    sheet->DestroyWindow();
}

// "..." of the clue cells' picture takes it through "Bild einfügen": one whose file name holds
// "\\", which the project could not find again, is refused there and the cells keep their picture.
TEST_F(FormatPages, AHintPictureTheProjectCannotKeepIsRefused)
{
    UnkeepablePictures pictures{"orvik-cwpick"};
    const std::string& plain = pictures.plain;
    for (const auto& c : UnkeepablePictures::cases) {
        SCOPED_TRACE(c.row);
        // Cleared for each row, so that nothing recorded for an earlier row counts in this one.
        pictures.boxes.clear();
        CTableBackground* text = Model()->GetTextCellBackground();
        text->SetType(1);
        // Set again in each round, because an accepted row leaves its own path in the model.
        text->SetFilePath("/b/a.png");
        auto sheet = Open(2);
        CHintsTablePropertyPage& page = sheet->GetHintsTablePage();
        // Must exist before the click: the dialog opens and closes within Click, and the next line
        // already asks whether the player got through.
        PictureDialogPlayer user(pictures.dir.File("Bilder"), 2, {c.row});
        Click(::GetDlgItem(page.m_hWnd, IDC_CW_TEXT_BROWSE));
        ASSERT_TRUE(user.Finished());
        char shown[512] = {};
        ::GetDlgItemText(page.m_hWnd, IDC_CW_TEXT_PATH, shown, sizeof shown);
        page.OnApply();
        // A fatal failure inside a helper leaves only the helper. The macro passes it on and ends
        // this test as well.
        ASSERT_NO_FATAL_FAILURE(pictures.ExpectAnswer(c, user.stayedOpen));
        if (c.refused) {
            EXPECT_STREQ(shown, "/b/a.png");
            EXPECT_EQ(text->GetFilePath(), CString("/b/a.png"));
        } else {
            EXPECT_EQ(std::string(shown), plain);
            EXPECT_EQ(std::string(text->GetFilePath().GetString()), plain);
        }
        sheet->DestroyWindow();
    }
}

TEST_F(FormatPages, ClueSizeList)
{
    struct
    {
        int points;
        // Null leaves the size field untouched. "0" and "abc" are no usable sizes and must leave
        // the height as it was.
        const char* typed;
        bool listed;
        bool changes;
    } cases[] = {{15, nullptr, true, false},
                 {100, nullptr, false, false},
                 {12, "0", true, false},
                 {12, "abc", true, false},
                 {12, "20", true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.points);
        LOGFONT& font = Model()->GetDefsFont();
        // Heights count 254 units to the inch and points 72, so 12 points give -42 and 20 points
        // give -71.
        font.lfHeight = -MulDiv(c.points, 254, 72);
        // Rounding to whole units can shift the size, so the list is searched for the measured
        // figure and not for c.points.
        const int measured = CFontPanel::MeasurePoints(font);
        const LONG before = font.lfHeight;
        auto sheet = Open(3);
        CDefsTablePropertyPage& page = sheet->GetDefsTablePage();
        CComboBox& sizes = page.GetSizeList();
        const CString shown(std::to_string(measured));
        const int at = sizes.FindStringExact(-1, shown);
        EXPECT_EQ(at >= 0, c.listed || measured <= 72);
        // An odd size is sorted in among the others, so 15 follows 14. The test for at > 0 makes
        // sure there is an entry before it to read.
        if (c.points == 15 && at > 0) {
            CString previous;
            sizes.GetLBText(at - 1, previous);
            EXPECT_EQ(previous, CString("14"));
        }
        if (c.typed) ::SetDlgItemText(page.m_hWnd, IDC_FP_SIZE, c.typed);
        page.OnApply();
        if (c.changes)
            EXPECT_EQ(font.lfHeight, -MulDiv(20, 254, 72));
        else
            EXPECT_EQ(font.lfHeight, before);
        sheet->DestroyWindow();
    }
}

TEST_F(FormatPages, PageWithoutModelClosesTheSheetAsCancelled)
{
    CDrawCrosswords empty;
    CDrawCrosswordsPropertySheet sheet(&empty, &target, nullptr);
    sheet.SetActivePage(2);
    // As the timer's context this object cancels the callback when it is destroyed. It is declared
    // after the sheet and so goes first, and the lambda never sees a dead sheet.
    QObject guard;
    // Ends a dialog that fails to close by itself. IDABORT differs from the expected IDCANCEL, so
    // a hang becomes a failed check.
    QTimer::singleShot(60000, &guard, [&] {
        if (sheet.m_hWnd) sheet.EndDialog(IDABORT);
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_FALSE(undo.CanUndo());
}

// One command per confirmation reaches the object with the formatting of the copy.
TEST_F(FormatPages, ApplyRecordsOneCommand)
{
    // With its tables in place, a new model keeps its clue font.
    target.Regenerate(true);
    auto sheet = Open(3);
    CDefsTablePropertyPage& page = sheet->GetDefsTablePage();
    ::CheckDlgButton(page.m_hWnd, IDC_FP_STYLE_UNDERLINE, BST_CHECKED);
    // CheckDlgButton sends no click notification, so the page has to be told of the change by
    // hand.
    page.NotifyModified();
    page.OnApply();
    ASSERT_TRUE(undo.CanUndo());
    EXPECT_EQ(target.GetModel()->GetDefsFont().lfUnderline, 1);
    // One step back must both restore the target and empty the stack, which shows that the apply
    // recorded exactly one command.
    undo.Undo(1);
    EXPECT_EQ(target.GetModel()->GetDefsFont().lfUnderline, 0);
    EXPECT_FALSE(undo.CanUndo());
    sheet->DestroyWindow();
}
