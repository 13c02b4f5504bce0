// The text page of the table cells on real text records: what it shows for shared and mixed
// values, and that Apply writes only what the user changed.
#include "drawing/DrawTextRendering.h"
#include "drawing/TextInfo.h"
#include "editor/TextPropertyPage.h"
#include "platform/user/ComboBox.h"
#include "platform/user/DialogApi.h"
#include "res/resource.h"
#include "support/WindowTestKit.h"
#include "ui/ColorPopup.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// One cell's values, written by Open into a text record. Test data is brace-initialised by
// position, so the order of these fields must match kA and kB.
struct Cell
{
    const char* face;
    int points;
    int weight;
    BYTE italic;
    COLORREF colour;
    int hAlign, vAlign;
    DWORD effect;
};

struct TextPage : ::testing::Test
{
    RecordingOwner owner{700, 500};
    // Owns the records; each sits in its own heap block, so the raw pointers in records stay valid
    // when this vector grows.
    std::vector<std::unique_ptr<CTextInfo>> cells;
    std::vector<CTextInfo*> records;
    // Declared last and therefore destroyed first, while the list whose address it was given still
    // exists.
    std::unique_ptr<CTextPropertyPage> page;

    // Appends to records and cells without clearing them, so a test that opens twice has to empty
    // both itself. A failed ASSERT here leaves this helper, not the calling test.
    void Open(std::initializer_list<Cell> list)
    {
        for (const Cell& c : list) {
            auto info = std::make_unique<CTextInfo>();
            LOGFONT& lf = *info->GetLogFont();
            CTextInfo::SetFaceName(lf, c.face);
            lf.lfHeight = TextRendering::PointsToHeight(c.points);
            lf.lfWeight = c.weight;
            lf.lfItalic = c.italic;
            info->SetFillColor(c.colour);
            info->SetHAlign(c.hAlign);
            info->SetVAlign(c.vAlign);
            info->SetTextEffect(c.effect);
            records.push_back(info.get());
            cells.push_back(std::move(info));
        }
        page = std::make_unique<CTextPropertyPage>();
        // The page gets the address of the fixture's vector and has it before Create, because the
        // controls already show the records' values when Open returns.
        page->SetTextInfoList(&records);
        ASSERT_TRUE(page->Create(IDD_TEXT_PAGE, &owner));
    }
    void TearDown() override
    {
        // page is null if a test never got as far as creating it, and may have no window left.
        if (page && page->GetSafeHwnd()) page->DestroyWindow();
    }
    HWND Item(int id) { return ::GetDlgItem(page->m_hWnd, id); }
    CComboBox* Box(int id) { return static_cast<CComboBox*>(CWnd::FromHandle(Item(id))); }
    // Sends the page the notification that a control would send after user input.
    void Command(int id, int code) { page->SendMessage(WM_COMMAND, MAKEWPARAM(id, code), (LPARAM)Item(id)); }
    UINT State(int id) { return ::IsDlgButtonChecked(page->m_hWnd, id); }
    // A click as the automatic button makes it: the next state, then the notification.
    void Click(int id) { ::SendMessage(Item(id), BM_CLICK, 0, 0); }
    std::string Text(int id)
    {
        char buf[64] = {};
        ::GetWindowText(Item(id), buf, sizeof buf);
        return buf;
    }
    // Flattens each record to one string, so that a whole state compares with one EXPECT_EQ and a
    // failure prints readable values. kA gives "Liberation Sans/<height>/700/1/255/1/0/67": red is
    // 255 and 0x43 is 67.
    std::vector<std::string> Snapshot()
    {
        std::vector<std::string> out;
        for (CTextInfo* r : records) {
            const LOGFONT& lf = *r->GetLogFont();
            out.push_back(std::string(CTextInfo::GetFaceName(lf).str()) + "/" + std::to_string(lf.lfHeight) + "/" +
                          std::to_string(lf.lfWeight) + "/" + std::to_string(lf.lfItalic) + "/" +
                          std::to_string(r->GetFillColor()) + "/" + std::to_string(r->GetHAlign()) + "/" +
                          std::to_string(r->GetVAlign()) + "/" + std::to_string(r->GetTextEffect()));
        }
        return out;
    }
};

// The pair agrees on italic, horizontal alignment, the 0x40 effect bit and, apart from case, the
// face. Everything else differs, so one page shows both shared and mixed fields.
const Cell kA{"Liberation Sans", 12, 700, 1, RGB(255, 0, 0), 1, 0, 0x43};
const Cell kB{"liberation sans", 13, 550, 1, RGB(0, 0, 255), 1, 4, 0x41};

TEST_F(TextPage, MixedValuesShowOpenAndApplyKeepsThem)
{
    Open({kA, kB});
    // Face shared regardless of case; size, colour, vertical alignment and weight mixed.
    ASSERT_GE(Box(IDC_FP_FACE)->GetCurSel(), 0);
    EXPECT_EQ(Box(IDC_FP_SIZE)->GetCurSel(), -1);
    EXPECT_EQ(Text(IDC_FP_SIZE), "");
    EXPECT_EQ(Box(IDC_FP_HALIGN)->GetCurSel(), 1);
    EXPECT_EQ(Box(IDC_FP_VALIGN)->GetCurSel(), -1);
    EXPECT_EQ(Box(IDC_FP_HALIGN)->GetCount(), 4);
    EXPECT_EQ(State(IDC_FP_STYLE_BOLD), (UINT)BST_INDETERMINATE);
    EXPECT_EQ(State(IDC_FP_STYLE_ITALIC), (UINT)BST_CHECKED);
    // A shared value gets a two-state button; a mixed one needs the third state, so that "leave as
    // is" can be shown.
    EXPECT_EQ(::GetWindowLong(Item(IDC_FP_STYLE_ITALIC), GWL_STYLE) & BS_TYPEMASK, BS_AUTOCHECKBOX);
    EXPECT_EQ(::GetWindowLong(Item(IDC_FP_STYLE_BOLD), GWL_STYLE) & BS_TYPEMASK, BS_AUTO3STATE);
    // Low group 3 and 1 differ: no button; the strike group is shared.
    for (int id : {IDC_FP_EFFECT_NONE, IDC_FP_EFFECT_SHADOW, IDC_FP_EFFECT_OUTLINE}) EXPECT_EQ(State(id), 0u) << id;
    EXPECT_EQ(State(IDC_FP_STRIKE_SINGLE), (UINT)BST_CHECKED);

    struct
    {
        int id;
        const char* text;
    } table[] = {{IDC_FP_STYLE_BOLD, "Fett"},
                 {IDC_FP_STYLE_ITALIC, "Kursiv"},
                 {IDC_FP_STYLE_UNDERLINE, "Unterstrichen"},
                 {IDC_FP_EFFECT_NONE, "kein Effekt"},
                 {IDC_FP_EFFECT_SHADOW, "Schatten"},
                 {IDC_FP_EFFECT_RELIEF, "Relief"},
                 {IDC_FP_EFFECT_ENGRAVED, "Graviert"},
                 {IDC_FP_EFFECT_OUTLINE, "Outline"},
                 {IDC_FP_SCRIPT_SUPER, "Superscript"},
                 {IDC_FP_SCRIPT_SUB, "Subscript"},
                 {IDC_FP_STRIKE_SINGLE, "Strikethrough"},
                 {IDC_FP_STRIKE_DOUBLE, "Double Strikethrough"}};
    for (const auto& t : table) EXPECT_EQ(Text(t.id), t.text) << t.id;

    // Untouched, nothing is written: each cell keeps its own size, weight, face and colour.
    const auto before = Snapshot();
    EXPECT_TRUE(page->OnApply());
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(owner.Messages().back(), (UINT)CTextPropertyPage::kAppliedMessage);
}

TEST_F(TextPage, SharedUntouchedValuesStayExact)
{
    // A height of no whole point size and a weight other than 700, shared by both cells.
    Cell odd = kA;
    // 550 shows as not bold. Writing the unchecked button back as a plain weight would lose the
    // 550, which the snapshot would reveal.
    odd.weight = 550;
    Open({odd, odd});
    EXPECT_EQ(State(IDC_FP_STYLE_BOLD), 0u);
    // Changed after Open, when the page has already filled its size field from 12 points. An Apply
    // that rewrote the size from that field would replace -100.
    for (CTextInfo* r : records) r->GetLogFont()->lfHeight = -100;
    const auto before = Snapshot();
    page->OnApply();
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(TextPage, ApplyWritesWhatTheUserSet)
{
    Open({kA, kB});
    // Bold: indeterminate, then checked makes every cell bold.
    Click(IDC_FP_STYLE_BOLD);
    // An automatic three-state button goes from indeterminate to unchecked and then to checked, so
    // a second click is normally needed.
    if (State(IDC_FP_STYLE_BOLD) != BST_CHECKED) Click(IDC_FP_STYLE_BOLD);
    ASSERT_EQ(State(IDC_FP_STYLE_BOLD), (UINT)BST_CHECKED);
    ::SetWindowText(Item(IDC_FP_SIZE), "14");
    Command(IDC_FP_SIZE, CBN_EDITCHANGE);
    // Replaces the low group and keeps the strike bit: 0x43 and 0x41 both become 0x44.
    Click(IDC_FP_EFFECT_RELIEF);
    // The empty entry of the vertical list keeps each cell's own.
    Box(IDC_FP_VALIGN)->SetCurSel(3);
    // SetCurSel sends no CBN_SELCHANGE, so the page must be told separately.
    Command(IDC_FP_VALIGN, CBN_SELCHANGE);
    page->SendMessage(WM_CP_SELENDOK, RGB(0, 128, 0), IDC_FP_COLOR);
    auto* picker = dynamic_cast<CColorPicker*>(CWnd::FromHandle(Item(IDC_FP_COLOR)));
    ASSERT_NE(picker, nullptr);
    // The message above was sent by the test, not by the picker, so the picker's own colour is set
    // to match before Apply.
    picker->SetColor(RGB(0, 128, 0));

    page->OnApply();
    const int h14 = TextRendering::PointsToHeight(14);
    const std::string green = std::to_string(RGB(0, 128, 0));
    // Face spelling, italic and both alignments stay each cell's own; kB's weight rises from 550
    // to 700.
    EXPECT_EQ(Snapshot(),
              (std::vector<std::string>{
                  "Liberation Sans/" + std::to_string(h14) + "/700/1/" + green + "/1/0/" + std::to_string(0x44),
                  "liberation sans/" + std::to_string(h14) + "/700/1/" + green + "/1/4/" + std::to_string(0x44),
              }));
}

TEST_F(TextPage, SharedSizesJoinTheList)
{
    struct
    {
        int points;
        int selected; // -1: stands in the edit field only
        int count;
    } cases[] = {{13, 5, 17}, {100, -1, 16}, {12, 4, 16}};
    // The list has 16 sizes with 12 at index 4. A shared 13 is inserted after it, giving index 5
    // and 17 entries; 100 is not added and leaves no selection.
    for (const auto& c : cases) {
        Cell one = kA;
        one.points = c.points;
        // Emptied before cells, so the list the previous page still refers to never holds pointers
        // to deleted records.
        records.clear();
        cells.clear();
        if (page && page->GetSafeHwnd()) page->DestroyWindow();
        Open({one, one});
        EXPECT_EQ(Box(IDC_FP_SIZE)->GetCount(), c.count) << c.points;
        EXPECT_EQ(Box(IDC_FP_SIZE)->GetCurSel(), c.selected) << c.points;
        EXPECT_EQ(Text(IDC_FP_SIZE), std::to_string(c.points));
    }
}

TEST_F(TextPage, WithoutRecordsThePageEndsItself)
{
    page = std::make_unique<CTextPropertyPage>();
    // The list is empty here, not null. Create's result is ignored; the modal result shows that
    // the page ended itself.
    page->SetTextInfoList(&records);
    page->Create(IDD_TEXT_PAGE, &owner);
    EXPECT_EQ(page->m_nModalResult, IDCANCEL);
}

} // namespace
