// The template-type manager page hosts the template manager's frame, made by class name, in the
// area of its hidden group box.
#include "AppTestSupport.h"
#include "support/WindowTestKit.h"

#include "editor/TplTypeManagerPropertyPage.h"
#include "platform/user/Document.h"
#include "platform/user/FrameWnd.h"
#include "platform/user/PropertySheet.h"
#include "res/resource.h"
#include "templates/manager/TplManagerDocument.h"
#include "templates/manager/TplManagerTreeView.h"
#include "templates/manager/TplManagerWnd.h"

#include <gtest/gtest.h>

TEST(TplTypeManagerPage, TheTemplateManagerFillsTheHiddenGroupBox)
{
    CPropertySheet sheet("Ressourcen Verwaltung");
    CTplTypeManagerPropertyPage page;
    // The sheet is given the address of a local page, so its window is destroyed at the end of the
    // test while the page still exists.
    sheet.AddPage(&page);
    ASSERT_TRUE(sheet.Create());
    PumpFor(10);
    ASSERT_TRUE(page.GetSafeHwnd());
    CFrameWnd* frame = page.GetManagerWnd();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->IsKindOf(RUNTIME_CLASS(CTplManagerWnd)));
    auto* manager = static_cast<CTplManagerWnd*>(frame);
    ASSERT_NE(manager->GetTreeView(), nullptr);
    EXPECT_TRUE(manager->GetTreeView()->GetDocument()->IsKindOf(RUNTIME_CLASS(CTplManagerDocument)));
    CWnd* area = page.GetDlgItem(IDC_TPLTYPE_MANAGER_AREA);
    ASSERT_NE(area, nullptr);
    EXPECT_FALSE(area->IsWindowVisible());
    CRect box, hosted;
    area->GetWindowRect(&box);
    frame->GetWindowRect(&hosted);
    // Both rectangles are in screen coordinates, so they compare directly although one belongs to
    // a hidden control. The text after it prints position and size of both, which tells a shifted
    // frame from one of the wrong size.
    EXPECT_EQ(hosted, box) << box.left << "," << box.top << " " << box.Width() << "x" << box.Height() << " / "
                           << hosted.left << "," << hosted.top << " " << hosted.Width() << "x" << hosted.Height();
    EXPECT_EQ(frame->GetParent()->m_hWnd, page.m_hWnd);
    // With this style the dialog's Tab key handling goes into the controls inside the frame;
    // without it the frame would count as a single control.
    EXPECT_TRUE(frame->GetExStyle() & WS_EX_CONTROLPARENT);
    sheet.DestroyWindow();
    PumpFor(5);
}
