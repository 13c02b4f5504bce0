// Tooltips of skinned windows, dialogs and scroll bars, shown through the platform's tooltip
// control with its own timing while the mouse rests on a child.
#include "TestSkin.h"

#include "res/resource.h"
#include "ui/XMLDialog.h"
#include "ui/XMLEdit.h"
#include "ui/XMLListCtrl.h"
#include "ui/XMLScrollbar.h"
#include "ui/XMLSpinButton.h"

#include <QEvent>
#include <gtest/gtest.h>

void RegisterProgramResources(HMODULE module);

namespace {

// Rests the mouse on a window and waits, with the tooltip's own delay, for the expected tip; gives
// the tip on show then.
QString hover(HWND h, const char* expected, QPoint at = QPoint(3, 3))
{
    SendMouse(h, QEvent::MouseMove, at, false);
    PumpUntil([&] { return ShownToolTip() == QString::fromUtf8(expected); }, 3000);
    return ShownToolTip();
}

CWnd* childById(const std::vector<CWnd*>& children, int id)
{
    for (CWnd* c : children)
        if (c->GetDlgCtrlID() == id) return c;
    return nullptr;
}

const char* kDialogSkin = R"(<skin><wndclasses>
  <dlg CLASS="DLG_KIDS" caption="Kinder" width="260" height="200">
    <list id="1100" left="5" top="5" width="120" height="60" rowheight="16" tooltip="Liste"/>
    <edit id="1101" left="5" top="70" width="80" height="18" text="Hallo" tooltip="Eingabe"/>
    <spinbutton id="1102" left="140" top="70" width="14" height="18" tooltip="Drehen">
      <EDIT id="1103" left="140" top="95" width="40" height="18" text="1"/>
    </spinbutton>
    <dialog CLASS="DLG_INNER" left="130" top="5" width="100" height="50" tooltip="Innen">
      <edit id="1201" left="2" top="2" width="60" height="18" text="innen" tooltip="Innere Eingabe"/>
    </dialog>
  </dlg>
</wndclasses></skin>)";

} // namespace

TEST(SkinToolTips, HoveringASkinnedChildShowsItsTipAndAPressHidesIt)
{
    LoadedSkin skin{TestSkinXml(), TestSkinPictures()};
    ASSERT_TRUE(skin.loaded);
    RecordingOwner owner;
    CXMLDibWnd* wnd = skin.ui->CreateCustomWindow("toolwnd", nullptr);
    ASSERT_NE(wnd, nullptr);
    ASSERT_TRUE(wnd->CreateEx(0, nullptr, "Werkzeug", WS_POPUP | WS_VISIBLE, 40, 30, 100, 60, owner.m_hWnd, nullptr));
    EXPECT_EQ(wnd->GetToolTip().GetToolCount(), 3); // "Schließen", "Knopf", "Eins"
    CWnd* close = childById(wnd->GetChildren(), 10);
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(hover(close->m_hWnd, "Schließen"), "Schließen");
    EXPECT_TRUE(wnd->GetToolTip().SendMessage(TTM_GETCURRENTTOOL, 0, 0));
    // A press, relayed on its way to the button, takes the tip away.
    SendMouse(close->m_hWnd, QEvent::MouseButtonPress, QPoint(3, 3), true);
    SendMouse(close->m_hWnd, QEvent::MouseButtonRelease, QPoint(3, 3), false);
    PumpFor(20);
    EXPECT_FALSE(wnd->GetToolTip().SendMessage(TTM_GETCURRENTTOOL, 0, 0));
    // The skinned bitmap button and the radio member show theirs too.
    EXPECT_EQ(hover(childById(wnd->GetChildren(), 16)->m_hWnd, "Knopf", QPoint(1, 1)), "Knopf");
    EXPECT_EQ(hover(childById(wnd->GetChildren(), 20)->m_hWnd, "Eins"), "Eins");
    wnd->DestroyWindow();
}

TEST(SkinToolTips, ScrollBarStepButtonsShowTheirTips)
{
    LoadedSkin skin{"<skin><wndclasses/></skin>"};
    ASSERT_TRUE(skin.loaded);
    RecordingOwner owner{300, 100};
    XmlDocumentRef doc;
    ASSERT_TRUE(XmlCreateDocument(doc.put()));
    const char* xml = R"(<scrollbar id="15" left="0" top="0" width="200" height="16">
  <timerbmpbutton id="1001" left="0" top="0" width="16" height="16" tooltip="Zurück"/>
  <timerbmpbutton id="1002" left="184" top="0" width="16" height="16" tooltip="Vor"/>
  <sliderbutton id="1003" left="16" top="0" width="20" height="16"/>
</scrollbar>)";
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, strlen(xml));
    memcpy(GlobalLock(h), xml, strlen(xml));
    GlobalUnlock(h);
    doc.reset(XmlLoadFromMemory(h, DWORD(strlen(xml))));
    GlobalFree(h);
    XmlElementRef e(XmlGetRoot(doc));
    auto* bar = static_cast<CXMLScrollbar*>(skin.ui->CreateScrollbar(e, &owner));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(hover(bar->GetIncrementButton()->m_hWnd, "Vor"), "Vor");
    EXPECT_EQ(hover(bar->GetDecrementButton()->m_hWnd, "Zurück"), "Zurück");
}

TEST(SkinToolTips, XmlDialogMakesListEditSpinAndNestedChildrenWithTheirTips)
{
    static bool resources = false;
    if (!resources) RegisterProgramResources(nullptr);
    resources = true;
    LoadedSkin skin{kDialogSkin};
    ASSERT_TRUE(skin.loaded);
    RecordingOwner owner{400, 300};
    auto* dlg = dynamic_cast<CXMLDialog*>(skin.ui->CreateDialogByClass("DLG_KIDS", &owner));
    ASSERT_NE(dlg, nullptr);
    ASSERT_TRUE(dlg->Create(IDD_XMLDIALOG, &owner));
    dlg->ShowWindow(SW_SHOW);
    const auto& kids = dlg->GetChildren();
    ASSERT_EQ(kids.size(), 4u);
    auto* list = dynamic_cast<CXMLListCtrl*>(childById(kids, 1100));
    auto* edit = dynamic_cast<CXMLEdit*>(childById(kids, 1101));
    auto* spin = dynamic_cast<CXMLSpinButton*>(childById(kids, 1102));
    auto* inner = dynamic_cast<CXMLDialog*>(kids[3]);
    ASSERT_NE(list, nullptr);
    ASSERT_NE(edit, nullptr);
    ASSERT_NE(spin, nullptr);
    ASSERT_NE(inner, nullptr);
    CString text;
    edit->GetWindowText(text);
    EXPECT_EQ(text, "Hallo");
    // The spin button's field is a skinned edit of the dialog.
    ASSERT_NE(dynamic_cast<CXMLEdit*>(spin->GetBuddy()), nullptr);
    EXPECT_EQ(spin->GetBuddy()->GetDlgCtrlID(), 1103);
    EXPECT_EQ(spin->GetBuddy()->GetParent(), dlg);
    // The nested dialog is a child of the dialog with children of its own.
    EXPECT_EQ(inner->GetParent(), dlg);
    ASSERT_EQ(inner->GetChildren().size(), 1u);
    EXPECT_NE(dynamic_cast<CXMLEdit*>(inner->GetChildren()[0]), nullptr);

    EXPECT_EQ(dlg->GetToolTip().GetToolCount(), 4); // list, edit, spin button, nested dialog
    EXPECT_EQ(hover(edit->m_hWnd, "Eingabe"), "Eingabe");
    EXPECT_EQ(hover(list->m_hWnd, "Liste", QPoint(20, 20)), "Liste");
    EXPECT_EQ(hover(inner->GetChildren()[0]->m_hWnd, "Innere Eingabe"), "Innere Eingabe");
    dlg->DestroyWindow();
    delete dlg;
}
