// The week calendar's sheet and pages and the holidays page, as windows: what one OK records in
// the history, the pages' controls, and the holiday list's in-place editing.
#include "support/QtTestApplication.h"
#include "support/TempDir.h"
#include "support/WindowTestKit.h"

#include "platform/base/MessageBox.h"
#include "platform/user/DialogApi.h"
#include "res/resource.h"
#include "tables/DrawMonth.h"
#include "tables/DrawMonthPropertySheet.h"
#include "tables/calendar/DrawWeek.h"
#include "tables/calendar/DrawWeekPropertySheet.h"
#include "tables/calendar/MonthCellsPropertyPage.h"
#include "tables/calendar/MonthInfo.h"
#include "tables/calendar/MonthObjectPropertyPage.h"
#include "tables/calendar/WeekInfo.h"
#include "tables/holidays/Holiday.h"
#include "tables/holidays/HolidayManager.h"
#include "tables/holidays/HolidayRegion.h"
#include "tables/holidays/SetupHolidaysPage.h"
#include "tables/model/TableModel.h"
#include "ui/InPlaceEdit.h"
#include "undo/UndoManager.h"

#include "../drawing/DrawTestSupport.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace {

const auto* const kQt = ::testing::AddGlobalTestEnvironment(new QtTestApplication("test_tables"));

std::unique_ptr<CDrawWeek> MakeWeek()
{
    auto w = std::make_unique<CDrawWeek>(CRect(0, 0, 700, 200), 1, 1);
    auto* info = new CWeekInfo;
    info->SetYear(2024);
    info->SetWeek(5);
    w->SetWeekInfo(info);
    w->LoadResources();
    return w;
}

void Command(CWnd& page, int id, WORD code)
{
    page.SendMessage(WM_COMMAND, MAKEWPARAM(id, code), (LPARAM)::GetDlgItem(page.m_hWnd, id));
}

class Sheets : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_manager.SetFiles(ORVIK_SOURCE_DIR "/data/holiday.dat", "");
        m_manager.Load();
        m_oldBoxes = SetMessageBoxHandler([this](const MessageBoxRequest& r) {
            m_boxes.push_back(r.text);
            return IDOK;
        });
    }
    void TearDown() override
    {
        SetMessageBoxHandler(m_oldBoxes);
        PumpFor(20);
    }
    // Runs the sheet modally; act sees it shown, and a late timer cancels a sheet that hangs on.
    static INT_PTR Run(CPropertySheet& sheet, const std::function<void()>& act)
    {
        QObject guard; // the timers go with it
        QTimer::singleShot(0, &guard, [&] { act(); });
        QTimer::singleShot(60000, &guard, [&] {
            if (sheet.m_hWnd) sheet.EndDialog(IDABORT);
        });
        return sheet.DoModal();
    }

    CUndoManager m_undo;
    CHolidayManager m_manager;
    MessageBoxHandler m_oldBoxes;
    std::vector<std::string> m_boxes;
};

} // namespace

TEST_F(Sheets, OneOkRecordsOneStepThatUndoesBothPages)
{
    auto week = MakeWeek();
    std::unique_ptr<CDrawObj> clone(week->Clone());
    auto* copy = dynamic_cast<CDrawWeek*>(clone.get());
    ASSERT_NE(copy, nullptr);
    const CTextFormat before = week->GetTextFormat(2);
    CDrawWeekPropertySheet sheet(copy, week.get(), nullptr, IDS_WEEK_PROPERTIES);
    const INT_PTR result = Run(sheet, [&] {
        CWeekObjectPropertyPage& objectPage = sheet.GetObjectPage();
        ASSERT_TRUE(objectPage.m_hWnd);
        // The week list offers the weeks of 2024 and shows the record's week.
        EXPECT_EQ(objectPage.GetWeekList().GetCount(), copy->GetWeekCount());
        EXPECT_EQ(objectPage.GetWeekList().GetCurSel(), 4);
        objectPage.GetWeekList().SetCurSel(9);
        Command(objectPage, IDC_CAL_WEEK, CBN_SELCHANGE);
        EXPECT_EQ(copy->GetWeekInfo()->GetWeek(), 10);
        sheet.SetActivePage(1);
        CWeekCellsPropertyPage& cells = sheet.GetCellsPage();
        ASSERT_TRUE(cells.m_hWnd);
        EXPECT_EQ(cells.GetFormatList().GetCount(), 5);
        cells.GetFormatList().SetCurSel(2);
        Command(cells, IDC_CAL_FORMAT_LIST, LBN_SELCHANGE);
        ::CheckDlgButton(cells.m_hWnd, IDC_FP_STYLE_BOLD, BST_CHECKED);
        Command(cells, IDC_FP_STYLE_BOLD, BN_CLICKED);
        ::SendMessage(::GetDlgItem(sheet.m_hWnd, IDOK), BM_CLICK, 0, 0);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(week->GetWeekInfo()->GetWeek(), 10);
    EXPECT_EQ(week->GetTextFormat(2).font.lfWeight, 700);
    ASSERT_TRUE(m_undo.CanUndo());
    m_undo.Undo(1);
    EXPECT_FALSE(m_undo.CanUndo()); // both changes were one step
    EXPECT_EQ(week->GetWeekInfo()->GetWeek(), 5);
    EXPECT_TRUE(week->GetTextFormat(2) == before);
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(Sheets, RecordingComparesWhatCountsAndRebuildsAtTheEnds)
{
    auto week = MakeWeek();
    std::unique_ptr<CDrawObj> clone(week->Clone());
    auto* copy = dynamic_cast<CDrawWeek*>(clone.get());
    CDrawWeekPropertySheet sheet(copy, week.get(), nullptr, IDS_WEEK_PROPERTIES);
    auto apply = [&](int page) {
        sheet.OnPageChanged(page, 0);
        sheet.OnPageApplied(page, 0);
    };
    // The y width of the pen is not compared; nothing is recorded.
    LOGPEN pen = copy->GetBorderPen();
    pen.lopnWidth.y = 9;
    copy->SetBorderPen(pen);
    apply(1);
    EXPECT_FALSE(m_undo.CanUndo());
    // A region's new name under the same id is a change; applying without a change records nothing.
    copy->SetRegionName("Umbenannt");
    apply(1);
    EXPECT_TRUE(m_undo.CanUndo());
    EXPECT_EQ(week->GetRegionName(), CString("Umbenannt"));
    m_undo.Clear();
    sheet.OnPageApplied(1, 0);
    EXPECT_FALSE(m_undo.CanUndo());

    // Both pages changed: recorded once, when the last of them applies.
    copy->SetOrientation(1);
    copy->SetHeaderWeekDays(3);
    copy->SetMoonPhasesDisplay(2);
    sheet.OnPageChanged(1, 0);
    sheet.OnPageChanged(2, 0);
    sheet.OnPageApplied(1, 0);
    EXPECT_FALSE(m_undo.CanUndo());
    const int builds = week->GetBuildCount();
    sheet.OnPageApplied(2, 0);
    ASSERT_TRUE(m_undo.CanUndo());
    EXPECT_EQ(week->GetOrientation(), 1);
    EXPECT_EQ(week->GetTableModel()->GetRowCount(), 7);
    // The first command rebuilt while the group ran and the sheet rebuilt after it.
    EXPECT_EQ(week->GetBuildCount(), builds + 2);
    // Undo and redo rebuild twice each: at the first and the last command only.
    int at = week->GetBuildCount();
    m_undo.Undo(1);
    EXPECT_EQ(week->GetBuildCount(), at + 2);
    EXPECT_EQ(week->GetOrientation(), 0);
    EXPECT_EQ(week->GetTableModel()->GetRowCount(), 1);
    at = week->GetBuildCount();
    m_undo.Redo(1);
    EXPECT_EQ(week->GetBuildCount(), at + 2);
    EXPECT_EQ(week->GetTableModel()->GetColumnCount(), 2);
}

TEST_F(Sheets, ObjectPageControls)
{
    auto week = MakeWeek();
    week->SetRegionId(3); // Bayern
    std::unique_ptr<CDrawObj> clone(week->Clone());
    auto* copy = dynamic_cast<CDrawWeek*>(clone.get());
    CDrawWeekPropertySheet sheet(copy, week.get(), nullptr, IDS_WEEK_PROPERTIES);
    Run(sheet, [&] {
        CWeekObjectPropertyPage& page = sheet.GetObjectPage();
        CComboBox& regions = page.GetRegionList();
        ASSERT_EQ(regions.GetCount(), 17);
        ASSERT_GE(regions.GetCurSel(), 0);
        CString name;
        regions.GetLBText(regions.GetCurSel(), name);
        EXPECT_EQ(name, CString("Bayern"));
        // Vertical relabels the alignment buttons without changing the alignment.
        ::CheckRadioButton(page.m_hWnd, IDC_CAL_HORIZONTAL, IDC_CAL_VERTICAL, IDC_CAL_VERTICAL);
        Command(page, IDC_CAL_VERTICAL, BN_CLICKED);
        char label[32] = "";
        ::GetDlgItemText(page.m_hWnd, IDC_CAL_ALIGN_FIRST, label, sizeof label);
        EXPECT_STREQ(label, "Left");
        EXPECT_EQ(copy->GetOrientation(), 1);
        EXPECT_EQ(copy->GetWeekHeaderAlign(), 0);
        // A year with 53 weeks adds the entry, and back; the record keeps its week.
        const int weeks2024 = page.GetWeekList().GetCount();
        copy->SetStartWeekDay(1);
        page.SetDlgItemText(IDC_CAL_YEAR, "2018");
        EXPECT_EQ(page.GetWeekList().GetCount(), 53);
        page.SetDlgItemText(IDC_CAL_YEAR, "2024");
        EXPECT_EQ(page.GetWeekList().GetCount(), weeks2024);
        EXPECT_EQ(copy->GetWeekInfo()->GetWeek(), 5);
        // A year being typed waits until it lies in the range, without a message at each key;
        // one still out of range when the page is left is refused with the library's message.
        m_boxes.clear();
        for (const char* typed : {"2", "20"}) page.SetDlgItemText(IDC_CAL_YEAR, typed);
        EXPECT_TRUE(m_boxes.empty());
        EXPECT_EQ(copy->GetWeekInfo()->GetYear(), 2024);
        page.SetDlgItemText(IDC_CAL_YEAR, "42");
        EXPECT_FALSE(page.UpdateData(TRUE));
        EXPECT_FALSE(m_boxes.empty());
        EXPECT_EQ(copy->GetWeekInfo()->GetYear(), 2024);
        page.SetDlgItemText(IDC_CAL_YEAR, "2024");
        // The line-style cell that is applied already reports nothing.
        const int changed = (int)page.IsModified();
        page.OnLineStyleClicked();
        EXPECT_EQ((int)page.IsModified(), changed);
        // A region: id and name.
        for (int i = 0; i < regions.GetCount(); ++i) {
            regions.GetLBText(i, name);
            if (name == CString("Saarland")) regions.SetCurSel(i);
        }
        Command(page, IDC_CAL_REGION, CBN_SELCHANGE);
        EXPECT_EQ(copy->GetRegionName(), CString("Saarland"));
        EXPECT_EQ(copy->GetRegionId(), 13);
        ::SendMessage(::GetDlgItem(sheet.m_hWnd, IDCANCEL), BM_CLICK, 0, 0);
    });
    // Cancel records nothing and leaves the week.
    EXPECT_FALSE(m_undo.CanUndo());
    EXPECT_EQ(week->GetRegionId(), 3);
}

TEST_F(Sheets, PageWithoutAWeekClosesTheSheetAsCancel)
{
    auto week = MakeWeek();
    CDrawWeekPropertySheet sheet(nullptr, week.get(), nullptr, IDS_WEEK_PROPERTIES);
    const INT_PTR result = Run(sheet, [] {});
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_FALSE(m_undo.CanUndo());
    CDrawWeek noRecord;
    EXPECT_EQ(CDrawWeekPropertySheet::Open(&noRecord, nullptr), IDCANCEL);
}

namespace {

// The holidays page in a sheet of its own, shown without a modal loop.
class HolidaysPage : public Sheets
{
protected:
    void SetUp() override
    {
        Sheets::SetUp();
        m_sheet = std::make_unique<CPropertySheet>("Einstellungen");
        m_sheet->AddPage(&m_page);
        ASSERT_TRUE(m_sheet->Create());
        m_sheet->ShowWindow(SW_SHOW);
        ASSERT_TRUE(m_page.m_hWnd);
    }
    void TearDown() override
    {
        PumpFor(20);
        if (m_sheet->m_hWnd) m_sheet->DestroyWindow();
        m_sheet.reset();
        CWnd::DeleteTempMap();
        Sheets::TearDown();
    }
    CHolidayListCtrl& List() { return m_page.GetHolidayList(); }
    int Row(const char* name)
    {
        for (int i = 0; i < List().GetItemCount(); ++i)
            if (List().GetItemText(i, 0) == CString(name)) return i;
        return -1;
    }
    CPoint CellPoint(int row, int column)
    {
        RECT r;
        List().GetItemRect(row, &r, LVIR_BOUNDS);
        return CPoint(r.left + 100 * column + 50, (r.top + r.bottom) / 2);
    }
    void ClickCell(int row, int column)
    {
        const CPoint p = CellPoint(row, column);
        List().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
    }
    CInPlaceEdit* Box()
    {
        return dynamic_cast<CInPlaceEdit*>(CWnd::FromHandlePermanent(::GetDlgItem(List().m_hWnd, IDC_HOL_INPLACE)));
    }
    // The user's clicks on a cell until its drop-down list opens: the first may only focus the row.
    CInPlaceEdit* OpenBox(int row, int column)
    {
        const CPoint p = CellPoint(row, column);
        for (int i = 0; i < 2 && !Box(); ++i) ClickAt(List().m_hWnd, QPoint(p.x, p.y));
        return Box();
    }

    CSetupHolidaysPage m_page;
    std::unique_ptr<CPropertySheet> m_sheet;
};

} // namespace

TEST_F(HolidaysPage, FillsFromTheEditedCopy)
{
    CComboBox& regions = m_page.GetRegionList();
    ASSERT_EQ(regions.GetCount(), 18);
    EXPECT_EQ(regions.GetCurSel(), 0);
    CString last;
    regions.GetLBText(17, last);
    EXPECT_EQ(last, CString("<New region>"));
    EXPECT_EQ(m_manager.GetEditedRegions().GetCount(), 17);
    EXPECT_NE(m_manager.GetEditedRegions().GetAt(0), m_manager.GetLiveRegions().GetAt(0));
    ASSERT_EQ(List().GetItemCount(), 5);
    EXPECT_EQ(List().GetItemText(2, 0), CString("Tag der Deutschen Einheit"));
    EXPECT_EQ(List().GetItemText(2, 1), CString("03"));
    EXPECT_EQ(List().GetItemText(2, 2), CString("Oktober"));
    EXPECT_EQ(List().GetHeaderCtrl()->GetItemCount(), 3);
}

TEST_F(HolidaysPage, MonthAndDayFromTheInPlaceLists)
{
    const int row = Row("Tag der Arbeit");
    ASSERT_GE(row, 0);
    auto* holiday = reinterpret_cast<CHoliday*>(List().GetItemData(row));
    ClickCell(row, 2);
    if (!Box()) ClickCell(row, 2); // the first click gave the row the focus
    CInPlaceEdit* box = Box();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetCurSel(), 4); // "May", the cell's value
    box->SetCurSel(2);              // "März"
    List().SetFocus();
    EXPECT_EQ(holiday->GetMonth(), 3);
    EXPECT_EQ(List().GetItemText(row, 2), CString("März"));
    EXPECT_TRUE(m_page.IsModified());
    PumpFor(20);

    ClickCell(row, 1);
    ASSERT_NE(Box(), nullptr);
    Box()->SetCurSel(6); // "07"
    List().SetFocus();
    EXPECT_EQ(holiday->GetDay(), 7);
    PumpFor(20);

    // Escape leaves holiday and cell as they were.
    ClickCell(row, 2);
    ASSERT_NE(Box(), nullptr);
    Box()->SetCurSel(11);
    Box()->SendMessage(WM_CHAR, VK_ESCAPE, 0);
    EXPECT_EQ(holiday->GetMonth(), 3);
    EXPECT_EQ(List().GetItemText(row, 2), CString("März"));
    PumpFor(20);

    // Scrolling takes the focus, which closes an open list.
    ClickCell(row, 2);
    ASSERT_NE(Box(), nullptr);
    List().SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
    PumpFor(20);
    EXPECT_EQ(Box(), nullptr);
    // None of it reached the live regions: that waits for OK.
    EXPECT_EQ(m_manager.GetLiveRegions().GetAt(0)->GetAt(1)->GetMonth(), 5);
}

TEST_F(HolidaysPage, RegionsAddedRenamedDeletedAndCommitted)
{
    const auto dir = std::filesystem::temp_directory_path() / ("holidays_page_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    m_manager.SetFiles((dir / "holiday.dat").string().c_str(), ORVIK_SOURCE_DIR "/data/holiday.dat");
    CComboBox& regions = m_page.GetRegionList();
    // "<New region>" asks for a name; Cancel goes back to the entry before.
    INT_PTR answer = IDCANCEL;
    m_page.m_askRegionName = [&](CString& name) {
        name = "Ostfriesland";
        return answer;
    };
    regions.SetCurSel(17);
    Command(m_page, IDC_HOL_REGION, CBN_SELCHANGE);
    EXPECT_EQ(regions.GetCurSel(), 0);
    answer = IDOK;
    regions.SetCurSel(17);
    Command(m_page, IDC_HOL_REGION, CBN_SELCHANGE);
    EXPECT_EQ(regions.GetCount(), 19);
    CString text;
    regions.GetLBText(regions.GetCurSel(), text);
    EXPECT_EQ(text, CString("Ostfriesland"));
    EXPECT_EQ(List().GetItemCount(), 0);
    EXPECT_EQ(m_manager.GetEditedRegions().GetRegions().back()->GetId(), 18);
    Command(m_page, IDC_HOL_NEW, BN_CLICKED);
    ASSERT_EQ(List().GetItemCount(), 1);
    EXPECT_EQ(List().GetItemText(0, 0), CString("<New holiday>"));
    // A rename through the region dialog.
    m_page.m_askRegionName = [](CString& name) {
        EXPECT_EQ(name, CString("Ostfriesland"));
        name = "Friesland";
        return (INT_PTR)IDOK;
    };
    Command(m_page, IDC_HOL_REGION_EDIT, BN_CLICKED);
    regions.GetLBText(regions.GetCurSel(), text);
    EXPECT_EQ(text, CString("Friesland"));
    // The first region goes.
    regions.SetCurSel(0);
    Command(m_page, IDC_HOL_REGION, CBN_SELCHANGE);
    Command(m_page, IDC_HOL_REGION_DELETE, BN_CLICKED);
    EXPECT_EQ(regions.GetCount(), 18);
    EXPECT_EQ(m_manager.FindRegionById(1), m_manager.GetLiveRegions().GetAt(0)); // live until OK
    // OK commits and writes the user's file.
    ::SendMessage(::GetDlgItem(m_sheet->m_hWnd, IDOK), BM_CLICK, 0, 0);
    EXPECT_EQ(m_manager.GetLiveRegions().GetCount(), 17);
    EXPECT_EQ(m_manager.FindRegionById(1), nullptr);
    ASSERT_NE(m_manager.FindRegionById(18), nullptr);
    EXPECT_EQ(m_manager.FindRegionById(18)->GetName(), CString("Friesland"));
    CHolidayManager reread;
    reread.SetFiles((dir / "holiday.dat").string().c_str(), "");
    ASSERT_TRUE(reread.Load());
    EXPECT_EQ(reread.GetLiveRegions().GetCount(), 17);
    std::filesystem::remove_all(dir);
}

namespace {

// What Qt's item views warn of while a test runs (an editor that is not theirs).
std::vector<std::string>* g_viewWarnings = nullptr;
void KeepViewWarning(QtMsgType, const QMessageLogContext&, const QString& text)
{
    if (g_viewWarnings && text.startsWith("QAbstractItemView")) g_viewWarnings->push_back(text.toStdString());
}

} // namespace

// A holiday's day set as the user sets it, by typing it into the day cell's list and by picking
// it from the open list, reaches holiday.dat with the name untouched and shows on reopening.
TEST_F(HolidaysPage, DaysTypedOrPickedInTheirCellsAreWrittenAndShownAgain)
{
    TempDir dir("holidays-days");
    m_manager.SetFiles(dir.File("holiday.dat").c_str(), ORVIK_SOURCE_DIR "/data/holiday.dat");
    std::vector<std::string> warnings;
    g_viewWarnings = &warnings;
    const QtMessageHandler before = qInstallMessageHandler(KeepViewWarning);

    // The sheet takes the keys once the window system made it active.
    ASSERT_TRUE(PumpUntil([&] { return InputWidgetOf(m_sheet->m_hWnd)->window()->isActiveWindow(); }));
    // "New" starts editing the new holiday's name.
    Click(::GetDlgItem(m_page.m_hWnd, IDC_HOL_NEW));
    ASSERT_TRUE(PumpUntil([&] { return List().GetEditControl() != nullptr; }));
    auto* name = NativeOf(List().m_hWnd)->findChild<QLineEdit*>();
    ASSERT_NE(name, nullptr);
    TypeInto(name, "Omas Geburtstag");
    PressKey(name, Qt::Key_Return);
    ASSERT_TRUE(PumpUntil([&] { return List().GetEditControl() == nullptr; }));
    const int own = Row("Omas Geburtstag");
    ASSERT_GE(own, 0);

    // Another holiday is chosen meanwhile, so the first click on the day cell chooses this one
    // again and the second opens the list. Typed into the list: it keeps the keys, and no label
    // field opens over the cell.
    const CPoint other = CellPoint(Row("Neujahr"), 0);
    ClickAt(List().m_hWnd, QPoint(other.x, other.y));
    ASSERT_NE(OpenBox(own, 1), nullptr);
    ASSERT_FALSE(PumpUntil([&] { return List().GetEditControl() != nullptr || !Box(); },
                           2 * QApplication::doubleClickInterval()));
    QWidget* box = NativeOf(Box()->m_hWnd);
    ASSERT_EQ(::GetFocus(), Box()->m_hWnd);
    TypeInto(box, "14");
    PressKey(box, Qt::Key_Return);
    ASSERT_TRUE(PumpUntil([&] { return !Box(); }));
    EXPECT_EQ(List().GetItemText(own, 0), CString("Omas Geburtstag"));
    EXPECT_EQ(List().GetItemText(own, 1), CString("14"));

    // Picked from the open list.
    const int labour = Row("Tag der Arbeit");
    ASSERT_NE(OpenBox(labour, 1), nullptr);
    auto* combo = qobject_cast<QComboBox*>(NativeOf(Box()->m_hWnd));
    ASSERT_NE(combo, nullptr);
    Click(combo);
    ASSERT_TRUE(PumpUntil([&] { return combo->view()->isVisible(); }));
    QAbstractItemView* items = combo->view();
    const QPoint seventh = items->visualRect(items->model()->index(6, 0)).center();
    // Qt takes no release in the list just after it opened: the user clicks again.
    EXPECT_TRUE(PumpUntil([&] {
        if (Box() && items->isVisible()) Click(items->viewport(), seventh);
        return !Box();
    }));
    EXPECT_EQ(List().GetItemText(labour, 1), CString("07"));
    EXPECT_EQ(List().GetItemText(labour, 0), CString("Tag der Arbeit"));

    Click(::GetDlgItem(m_sheet->m_hWnd, IDOK));
    qInstallMessageHandler(before);
    g_viewWarnings = nullptr;
    EXPECT_EQ(warnings, std::vector<std::string>{});

    const std::string written = ReadFileBytes(dir.File("holiday.dat"));
    EXPECT_NE(written.find("name=\"Omas Geburtstag\" day=\"14\" month=\"1\""), std::string::npos) << written;
    EXPECT_NE(written.find("name=\"Tag der Arbeit\" day=\"7\" month=\"5\""), std::string::npos) << written;

    // Reopened on the file as written.
    m_sheet->DestroyWindow();
    ASSERT_TRUE(m_manager.Load());
    CSetupHolidaysPage page;
    CPropertySheet sheet("Einstellungen");
    sheet.AddPage(&page);
    ASSERT_TRUE(sheet.Create());
    CHolidayListCtrl& list = page.GetHolidayList();
    std::vector<std::string> rows;
    for (int i = 0; i < list.GetItemCount(); ++i)
        rows.push_back((list.GetItemText(i, 0) + "|" + list.GetItemText(i, 1) + "|" + list.GetItemText(i, 2)).str());
    EXPECT_EQ(rows[1], "Tag der Arbeit|07|Mai");
    EXPECT_EQ(rows.back(), "Omas Geburtstag|14|Januar");
    sheet.DestroyWindow();
}

// Under Xvfb with ORVIK_SCREENSHOT=<file.png>: the holidays page with the month list open.
TEST_F(HolidaysPage, Screenshot)
{
    const char* target = std::getenv("ORVIK_SCREENSHOT");
    if (!target) GTEST_SKIP() << "ORVIK_SCREENSHOT not set";
    m_sheet->SetWindowPos(nullptr, 40, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    const int row = Row("Tag der Deutschen Einheit");
    ClickCell(row, 2);
    if (!Box()) ClickCell(row, 2);
    ASSERT_NE(Box(), nullptr);
    Box()->ShowDropDown(TRUE);
    PumpFor(500);
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->grabWindow(0).save(QString::fromUtf8(target), "PNG"));
}

namespace {

std::unique_ptr<CDrawMonth> MakeMonth()
{
    auto m = std::make_unique<CDrawMonth>();
    auto* info = new CMonthInfo;
    info->SetDate(COleDateTime(2024, 5, 10, 0, 0, 0));
    m->SetMonthInfo(info);
    for (int i = 0; i < CDrawMonth::kTextFormatCount; ++i) m->SetTextFormat(i, CDrawWeek::DefaultTextFormat(0));
    return m;
}

} // namespace

TEST_F(Sheets, MonthPagesWriteIntoTheCalendar)
{
    auto month = MakeMonth();
    month->SetBorderLayout(2);
    CPropertySheet sheet("Month");
    CMonthObjectPropertyPage objectPage;
    CMonthCellsPropertyPage cellsPage;
    objectPage.SetMonthObject(month.get());
    cellsPage.SetMonthObject(month.get());
    sheet.AddPage(&objectPage);
    sheet.AddPage(&cellsPage);
    Run(sheet, [&] {
        ASSERT_TRUE(objectPage.m_hWnd);
        EXPECT_EQ(objectPage.GetMonthList().GetCurSel(), 4);
        struct Click
        {
            int id;
            std::function<int()> value;
            int expected;
        } clicks[] = {
            {IDC_CAL_MONTH_HEADER_YEAR, [&] { return month->GetHeaderMonth(); }, 2},
            {IDC_CAL_MOON_BOTTOM_RIGHT, [&] { return month->GetMoonPhasesDisplay(); }, 5},
            {IDC_CAL_WEEK_SIZE_MONTH, [&] { return month->GetWeekSize(); }, 2},
            {IDC_CAL_WEEKDAYS_FULL, [&] { return month->GetHeaderWeekDays(); }, 4},
        };
        for (const Click& c : clicks) {
            ::CheckDlgButton(objectPage.m_hWnd, c.id, BST_CHECKED);
            Command(objectPage, c.id, BN_CLICKED);
            EXPECT_EQ(c.value(), c.expected) << c.id;
        }
        // "Month" in the borders adds bit 4 and keeps the others.
        ::CheckDlgButton(objectPage.m_hWnd, IDC_CAL_BORDER_MONTH, BST_CHECKED);
        Command(objectPage, IDC_CAL_BORDER_MONTH, BN_CLICKED);
        EXPECT_EQ(month->GetBorderLayout(), 6);
        // Vertical relabels the alignment buttons.
        ::CheckDlgButton(objectPage.m_hWnd, IDC_CAL_VERTICAL, BST_CHECKED);
        Command(objectPage, IDC_CAL_VERTICAL, BN_CLICKED);
        char label[32] = "";
        ::GetDlgItemText(objectPage.m_hWnd, IDC_CAL_ALIGN_LAST, label, sizeof label);
        EXPECT_STREQ(label, "Right");
        EXPECT_EQ(month->GetWeekHeaderAlign(), 0);
        // A new month: the record's date moves to its first day and its phases follow.
        objectPage.GetMonthList().SetCurSel(2);
        Command(objectPage, IDC_CAL_MONTH, CBN_SELCHANGE);
        EXPECT_EQ(std::string(month->GetMonthInfo()->GetDate().Format("%Y-%m-%d %H:%M")), "2024-03-01 00:00");
        EXPECT_EQ(month->GetMonthInfo()->GetMoonPhase(COleDateTime(2024, 3, 25, 0, 0, 0)), 2);
        // A year typed key by key is taken once it is whole, without a message on the way.
        m_boxes.clear();
        for (const char* typed : {"2", "20", "202", "2026"}) objectPage.SetDlgItemText(IDC_CAL_YEAR, typed);
        EXPECT_TRUE(m_boxes.empty());
        EXPECT_EQ(std::string(month->GetMonthInfo()->GetDate().Format("%Y-%m-%d")), "2026-03-01");
        // Regions.
        CComboBox& regions = objectPage.GetRegionList();
        ASSERT_EQ(regions.GetCount(), 17);
        regions.SetCurSel(0);
        Command(objectPage, IDC_CAL_REGION, CBN_SELCHANGE);
        auto* chosen = reinterpret_cast<CHolidayRegion*>(regions.GetItemData(0));
        EXPECT_EQ(month->GetRegionId(), chosen->GetId());
        EXPECT_EQ(month->GetRegionName(), chosen->GetName());

        sheet.SetActivePage(1);
        ASSERT_TRUE(cellsPage.m_hWnd);
        EXPECT_EQ(cellsPage.GetFormatList().GetCount(), 6);
        CComboBox& sizes = cellsPage.GetSizeList();
        auto typeSize = [&](const char* text) {
            ::SetWindowText(::GetDlgItem(cellsPage.m_hWnd, IDC_FP_SIZE), text);
            Command(cellsPage, IDC_FP_SIZE, CBN_EDITCHANGE);
        };
        const int entries = sizes.GetCount();
        typeSize("13");
        EXPECT_EQ(month->GetTextFormat(0).font.lfHeight, -46);
        ASSERT_EQ(sizes.GetCount(), entries + 1);
        CString text;
        sizes.GetLBText(sizes.GetCurSel(), text);
        EXPECT_EQ(text, CString("13"));
        CString before, after;
        sizes.GetLBText(sizes.GetCurSel() - 1, before);
        sizes.GetLBText(sizes.GetCurSel() + 1, after);
        EXPECT_EQ(before, CString("12"));
        EXPECT_EQ(after, CString("14"));
        typeSize("100");
        EXPECT_EQ(month->GetTextFormat(0).font.lfHeight, -353);
        EXPECT_EQ(sizes.GetCount(), entries + 1);
        // "Outline" on an effect of shadow and single strike gives outline and single strike.
        CTextFormat f = month->GetTextFormat(0);
        f.dwEffect = 0x41;
        month->SetTextFormat(0, f);
        ::CheckDlgButton(cellsPage.m_hWnd, IDC_FP_EFFECT_OUTLINE, BST_CHECKED);
        Command(cellsPage, IDC_FP_EFFECT_OUTLINE, BN_CLICKED);
        EXPECT_EQ(month->GetTextFormat(0).dwEffect, 0x42u);
        // Nothing selected in the format list: no control changes a format.
        cellsPage.GetFormatList().SetCurSel(-1);
        const CTextFormat kept = month->GetTextFormat(0);
        typeSize("20");
        ::CheckDlgButton(cellsPage.m_hWnd, IDC_FP_STYLE_BOLD, BST_CHECKED);
        Command(cellsPage, IDC_FP_STYLE_BOLD, BN_CLICKED);
        EXPECT_TRUE(month->GetTextFormat(0) == kept);
        ::SendMessage(::GetDlgItem(sheet.m_hWnd, IDCANCEL), BM_CLICK, 0, 0);
    });
}

TEST_F(Sheets, MonthPageWithoutARecordClosesTheSheet)
{
    CDrawMonth month;
    CPropertySheet sheet("Month");
    CMonthObjectPropertyPage objectPage;
    objectPage.SetMonthObject(&month);
    sheet.AddPage(&objectPage);
    EXPECT_EQ(Run(sheet, [] {}), IDCANCEL);
}

TEST_F(Sheets, RegionListIsRefilledAfterTheHolidaysManager)
{
    auto week = MakeWeek();
    week->SetRegionId(5);
    std::unique_ptr<CDrawObj> clone(week->Clone());
    auto* copy = dynamic_cast<CDrawWeek*>(clone.get());
    // The settings sheet commits an edited list without the first region: the live region objects
    // the page's entries pointed at are gone or changed.
    SetHolidaysManagerOpener([&](CWnd*) {
        m_manager.CopyRegions(false);
        m_manager.GetEditedRegions().Remove(m_manager.GetEditedRegions().GetAt(0));
        m_manager.CopyRegions(true);
    });
    CDrawWeekPropertySheet sheet(copy, week.get(), nullptr, IDS_WEEK_PROPERTIES);
    Run(sheet, [&] {
        CWeekObjectPropertyPage& page = sheet.GetObjectPage();
        ASSERT_EQ(page.GetRegionList().GetCount(), 17);
        Command(page, IDC_CAL_HOLIDAYS_MANAGER, BN_CLICKED);
        CComboBox& regions = page.GetRegionList();
        ASSERT_EQ(regions.GetCount(), 16);
        ASSERT_GE(regions.GetCurSel(), 0);
        auto* selected = reinterpret_cast<CHolidayRegion*>(regions.GetItemData(regions.GetCurSel()));
        EXPECT_EQ(selected, m_manager.FindRegionById(5)); // reselected by id, pointing at a live region
        for (int i = 0; i < regions.GetCount(); ++i) {
            auto* region = reinterpret_cast<CHolidayRegion*>(regions.GetItemData(i));
            EXPECT_EQ(region, m_manager.FindRegionById(region->GetId()));
        }
        ::SendMessage(::GetDlgItem(sheet.m_hWnd, IDCANCEL), BM_CLICK, 0, 0);
    });
    SetHolidaysManagerOpener({});
}

// The region box of the week and the month sheet shows every region name of the data set whole,
// and the button beside it keeps clear of it.
TEST_F(Sheets, TheRegionBoxShowsEveryRegionNameWhole)
{
    auto check = [](CCalendarObjectPropertyPage& page) {
        CComboBox& regions = page.GetRegionList();
        ASSERT_EQ(regions.GetCount(), 17);
        auto* box = qobject_cast<QComboBox*>(NativeOf(regions.m_hWnd));
        ASSERT_NE(box, nullptr);
        QStyleOptionComboBox option;
        option.initFrom(box);
        option.editable = false;
        option.frame = true;
        // The label is drawn inside the field, a pixel in from each side, and cut there.
        const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
        for (int i = 0; i < box->count(); ++i)
            EXPECT_LE(box->fontMetrics().horizontalAdvance(box->itemText(i)), field.width() - 2)
                << box->itemText(i).toStdString();
        CRect combo, button, client;
        regions.GetWindowRect(&combo);
        ::GetWindowRect(::GetDlgItem(page.m_hWnd, IDC_CAL_HOLIDAYS_MANAGER), &button);
        page.ScreenToClient(&combo);
        page.ScreenToClient(&button);
        page.GetClientRect(&client);
        CRect overlap;
        EXPECT_FALSE(overlap.IntersectRect(&combo, &button));
        EXPECT_TRUE(client.PtInRect(CPoint(button.right - 1, button.bottom - 1)));
        EXPECT_TRUE(client.PtInRect(CPoint(combo.right - 1, combo.bottom - 1)));
    };
    auto week = MakeWeek();
    std::unique_ptr<CDrawObj> weekCopy(week->Clone());
    CDrawWeekPropertySheet weekSheet(dynamic_cast<CDrawWeek*>(weekCopy.get()), week.get(), nullptr, IDS_WEEK_PROPERTIES);
    Run(weekSheet, [&] {
        check(weekSheet.GetObjectPage());
        ::SendMessage(::GetDlgItem(weekSheet.m_hWnd, IDCANCEL), BM_CLICK, 0, 0);
    });
    auto month = std::make_unique<CDrawMonth>(CRect(0, 0, 700, 500), 1, 1);
    ASSERT_TRUE(month->LoadResources());
    std::unique_ptr<CDrawObj> monthCopy(month->Clone());
    CDrawMonthPropertySheet monthSheet(dynamic_cast<CDrawMonth*>(monthCopy.get()), month.get(), nullptr,
                                       IDS_MONTH_PROPERTIES);
    Run(monthSheet, [&] {
        check(monthSheet.GetObjectPage());
        ::SendMessage(::GetDlgItem(monthSheet.m_hWnd, IDCANCEL), BM_CLICK, 0, 0);
    });
}

TEST_F(Sheets, MonthSheetCommitsOnceAndRebuildsAtTheEnds)
{
    auto month = std::make_unique<CDrawMonth>(CRect(0, 0, 700, 500), 1, 1);
    ASSERT_TRUE(month->LoadResources());
    std::unique_ptr<CDrawObj> clone(month->Clone());
    auto* copy = dynamic_cast<CDrawMonth*>(clone.get());
    ASSERT_NE(copy, nullptr);
    CDrawMonthPropertySheet sheet(copy, month.get(), nullptr, IDS_MONTH_PROPERTIES);
    // The orientation and a text format, changed on both pages: one step when the second applies.
    copy->SetOrientation(1);
    CTextFormat f = copy->GetTextFormat(3);
    f.textColor = RGB(1, 2, 3);
    copy->SetTextFormat(3, f);
    sheet.OnPageChanged(1, 0);
    sheet.OnPageChanged(2, 0);
    sheet.OnPageApplied(1, 0);
    EXPECT_FALSE(m_undo.CanUndo());
    const int builds = month->GetBuildCount();
    sheet.OnPageApplied(2, 0);
    ASSERT_TRUE(m_undo.CanUndo());
    EXPECT_EQ(month->GetOrientation(), 1);
    EXPECT_EQ(month->GetTextFormat(3).textColor, RGB(1, 2, 3));
    EXPECT_EQ(month->GetBuildCount(), builds + 2);
    // OK after Apply without further changes commits nothing more.
    sheet.OnPageApplied(1, 0);
    sheet.OnPageApplied(2, 0);
    m_undo.Undo(1);
    EXPECT_FALSE(m_undo.CanUndo());
    EXPECT_EQ(month->GetOrientation(), 0);
    EXPECT_EQ(month->GetTextFormat(3).textColor, RGB(192, 192, 192));
    // Undo ended with a rebuild: the grid is horizontal again.
    EXPECT_EQ(month->GetTableModel()->GetColumnCount(), 7);
    m_undo.Redo(1);
    EXPECT_EQ(month->GetTableModel()->GetRowCount(), 7);
    // A new region name under the same id is a change.
    copy->SetRegionName("Umbenannt");
    sheet.OnPageChanged(1, 0);
    sheet.OnPageApplied(1, 0);
    EXPECT_EQ(month->GetRegionName(), CString("Umbenannt"));
}

// Under Xvfb with ORVIK_SCREENSHOT_MONTH=<file.png>: the month sheet over a calendar page.
TEST_F(Sheets, MonthSheetScreenshot)
{
    const char* target = std::getenv("ORVIK_SCREENSHOT_MONTH");
    if (!target) GTEST_SKIP() << "ORVIK_SCREENSHOT_MONTH not set";
    auto month = std::make_unique<CDrawMonth>(CRect(40, 60, 1160, 900), 1, 1);
    ASSERT_TRUE(month->LoadResources());
    auto* info = new CMonthInfo;
    info->SetDate(COleDateTime(2027, 3, 1, 0, 0, 0));
    month->SetMonthInfo(info);
    month->SetHeaderMonth(2);
    month->SetHeaderWeekDays(2);
    month->SetMoonPhasesDisplay(5);
    month->SetBorderLayout(7);
    month->SetBorderPen(LOGPEN{PS_SOLID, {2, 0}, RGB(120, 120, 120)});
    month->SetRegionId(1);
    for (int slot = 0; slot < CDrawMonth::kTextFormatCount; ++slot) {
        CTextFormat f = month->GetTextFormat(slot);
        f.font.lfHeight = -40;
        if (slot >= 4) {
            f.backColor = RGB(39, 174, 96);
            f.textColor = RGB(255, 255, 255);
        }
        month->SetTextFormat(slot, f);
    }
    month->BuildTable();
    TestSurface page(1200, 960);
    month->DrawContent(&page.dc, CRect(0, 0, 1200, 960), 0);
    QImage image(reinterpret_cast<const uchar*>(page.Pixels().data()), 1200, 960, 4 * 1200, QImage::Format_RGB32);
    QLabel label;
    label.setPixmap(QPixmap::fromImage(image.copy()));
    label.setGeometry(0, 0, 1200, 960);
    label.show();
    std::unique_ptr<CDrawObj> clone(month->Clone());
    auto* copy = dynamic_cast<CDrawMonth*>(clone.get());
    CDrawMonthPropertySheet sheet(copy, month.get(), nullptr, IDS_MONTH_PROPERTIES);
    Run(sheet, [&] {
        sheet.SetWindowPos(nullptr, 620, 120, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        PumpFor(500);
        QScreen* screen = QGuiApplication::primaryScreen();
        ASSERT_NE(screen, nullptr);
        EXPECT_TRUE(screen->grabWindow(0).save(QString::fromUtf8(target), "PNG"));
        sheet.EndDialog(IDCANCEL);
    });
}
