// The crossword sheet records one command per confirmation, once every changed page has applied.
#include "support/WindowTestKit.h"

#include "platform/base/MessageBox.h"
#include "res/resource.h"
#include "specials/crossword/CrosswordModel.h"
#include "specials/crossword/DrawCrosswords.h"
#include "specials/crossword/DrawCrosswordsPropertySheet.h"
#include "tables/PageMessages.h"
#include "undo/UndoManager.h"

#include <gtest/gtest.h>

#include <QObject>
#include <QTimer>

TEST(CrosswordSheet, OneCommandPerConfirmationNoneWithoutChange)
{
    CUndoManager undo;
    CDrawCrosswords target, copy;
    target.SetModel(new CCrosswordModel, false);
    auto* model = new CCrosswordModel;
    model->AddItem("Straße", "Weg");
    model->AddItem("Öl", "Fett");
    copy.SetModel(model, false);
    {
        CDrawCrosswordsPropertySheet sheet(&copy, &target, nullptr);
        ASSERT_TRUE(sheet.Create());
        sheet.SetActivePage(1);
        // Nothing changed: applying records nothing.
        EXPECT_EQ(sheet.SendMessage(WM_PAGE_APPLIED, 0, 0), 1);
        EXPECT_FALSE(undo.CanUndo());

        sheet.GetGeneratePage().OnNew();
        sheet.GetHintsDefsPage().NotifyModified();
        // The first page to apply leaves the other one still changed.
        sheet.SendMessage(WM_PAGE_APPLIED, 1, 0);
        EXPECT_FALSE(undo.CanUndo());
        sheet.SendMessage(WM_PAGE_APPLIED, 0, 0);
        ASSERT_TRUE(undo.CanUndo());
        EXPECT_EQ(target.GetModel()->GetGridCount(), 1);
        EXPECT_EQ(target.GetModel()->GetTotalItemCount(), 2);
        EXPECT_NE(target.GetModel(), copy.GetModel());
        // Applying again without a change records no second command.
        sheet.SendMessage(WM_PAGE_APPLIED, 0, 0);
        undo.Undo(1);
        EXPECT_FALSE(undo.CanUndo());
        EXPECT_EQ(target.GetModel()->GetGridCount(), 0);

        // A change that is never applied (Cancel) records nothing.
        sheet.GetGeneratePage().OnNew();
        sheet.DestroyWindow();
    }
    EXPECT_FALSE(undo.CanUndo());
    CWnd::DeleteTempMap();
}

TEST(CrosswordSheet, WithoutModelClosesAsCancelled)
{
    CUndoManager undo;
    CDrawCrosswords target, copy;
    CDrawCrosswordsPropertySheet sheet(&copy, &target, nullptr);
    QObject guard;
    QTimer::singleShot(60000, &guard, [&] {
        if (sheet.m_hWnd) sheet.EndDialog(IDABORT);
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_FALSE(undo.CanUndo());
    CWnd::DeleteTempMap();
}
