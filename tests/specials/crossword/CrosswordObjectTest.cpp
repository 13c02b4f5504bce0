// The crossword object in the page's XML: made from its type, the model read and written with it.
#include "core/XmlHelpers.h"
#include "drawing/DrawObjTypes.h"
#include "drawing/TextInfo.h"
#include "specials/crossword/CrosswordModel.h"
#include "specials/crossword/DrawCrosswords.h"

#include <gtest/gtest.h>

#include <memory>

TEST(CrosswordObject, ReadsAndWritesItsModelInThePage)
{
    CDrawCrosswords obj(CRect(10, 20, 1010, 570));
    auto* model = new CCrosswordModel;
    model->SetRows(12);
    model->AddItem("Fuß", "Körperteil");
    int index = -1;
    ASSERT_TRUE(model->Generate(index));
    model->SetCurrentGridIndex(index);
    CTextInfo::SetFaceName(model->GetDefsFont(), "Times New Roman");
    model->GetDefsFont().lfHeight = -40;
    obj.SetModel(model, false);

    XmlElementRef root;
    XmlDocumentRef doc(XmlCreateDocumentWithRoot("objects", root.put()));
    XmlElementRef e(obj.WriteXml(doc, nullptr));
    ASSERT_TRUE(e);
    CString type;
    XmlGetStringAttribute(e, "type", type);
    EXPECT_EQ(type, CString("crosswords"));

    std::unique_ptr<CDrawObj> made(CreateDrawObjForType(type));
    auto* back = dynamic_cast<CDrawCrosswords*>(made.get());
    ASSERT_NE(back, nullptr);
    back->ReadXml(e);
    ASSERT_NE(back->GetModel(), nullptr);
    EXPECT_EQ(back->GetPosition(), CRect(10, 20, 1010, 570));
    EXPECT_EQ(back->GetModel()->GetRows(), 12);
    EXPECT_EQ(back->GetModel()->GetTotalItemCount(), 1);
    EXPECT_EQ(back->GetModel()->GetCurrentGridIndex(), 0);
    // The stored clue font stays as it was.
    EXPECT_EQ(CTextInfo::GetFaceName(back->GetModel()->GetDefsFont()), CString("Times New Roman"));
    EXPECT_EQ(back->GetModel()->GetDefsFont().lfHeight, -40);

    // A copy carries its own model.
    std::unique_ptr<CDrawObj> copy(back->Clone());
    auto* cw = dynamic_cast<CDrawCrosswords*>(copy.get());
    ASSERT_NE(cw, nullptr);
    ASSERT_NE(cw->GetModel(), back->GetModel());
    made.reset();
    EXPECT_EQ(cw->GetModel()->GetGridCount(), 1);
    EXPECT_EQ(cw->GetModel()->GetCurrentGrid()->GetCell(0, 0) != nullptr, true);

    // Without a model element the object stays without model until its resources load.
    CDrawCrosswords empty;
    XmlRemoveChild(e, XmlFindChild(e, "crosswordsobject"));
    empty.ReadXml(e);
    EXPECT_EQ(empty.GetModel(), nullptr);
    EXPECT_TRUE(empty.LoadResources());
    ASSERT_NE(empty.GetModel(), nullptr);
    EXPECT_EQ(empty.GetModel()->GetRows(), 10);
}
