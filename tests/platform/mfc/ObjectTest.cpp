/*
 * Checks the runtime class records behind the DYNCREATE macros: kind tests along the base classes,
 * creation by name and checked downcasts. CCircle derives from CShape, and COther stands beside
 * them under CObject as the kind that must not match.
 */
#include "platform/mfc/Object.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class CShape : public CObject
{
    DECLARE_DYNCREATE(CShape)
};
IMPLEMENT_DYNCREATE(CShape, CObject)

// A second base in front of CObject, so a downcast must adjust the pointer.
struct Tag
{
    virtual ~Tag() = default;
    int tag = 7;
};
class CCircle : public Tag, public CShape
{
    DECLARE_DYNCREATE(CCircle)
};
IMPLEMENT_DYNCREATE(CCircle, CShape)

class COther : public CObject
{
    DECLARE_DYNCREATE(COther)
};
IMPLEMENT_DYNCREATE(COther, CObject)

} // namespace

TEST(RuntimeClass, KindTestsFollowTheClassChain)
{
    CCircle circle;
    EXPECT_TRUE(circle.IsKindOf(RUNTIME_CLASS(CCircle)));
    EXPECT_TRUE(circle.IsKindOf(RUNTIME_CLASS(CShape)));
    EXPECT_TRUE(circle.IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(circle.IsKindOf(RUNTIME_CLASS(COther)));
    EXPECT_EQ(CRuntimeClass::FromName("CCircle"), RUNTIME_CLASS(CCircle));
    // Class names are compared with case, unlike file names and registry keys.
    EXPECT_EQ(CRuntimeClass::FromName("ccircle"), nullptr);
}

TEST(RuntimeClass, CreationByNameOnlyForTheExpectedKind)
{
    // The caller owns the created object; the unique_ptr deletes it through CObject.
    std::unique_ptr<CObject> made(CRuntimeClass::CreateObject("CCircle", RUNTIME_CLASS(CShape)));
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CCircle)));
    // COther can be created, but it is no CShape, so the required kind rules it out.
    EXPECT_EQ(CRuntimeClass::CreateObject("COther", RUNTIME_CLASS(CShape)), nullptr);
    EXPECT_EQ(CRuntimeClass::CreateObject("CNoSuchClass"), nullptr);
    // a class without a creator is never created
    EXPECT_EQ(CRuntimeClass::CreateObject("CObject"), nullptr);
}

TEST(RuntimeClass, DowncastAdjustsThePointerAndEvaluatesItsArgumentOnce)
{
    CCircle circle;
    CObject* objects[] = {&circle, nullptr};
    int next = 0;
    // A macro that used its argument twice would leave next at 2 and could test one element but
    // cast another.
    CCircle* c = DYNAMIC_DOWNCAST(CCircle, objects[next++]);
    EXPECT_EQ(next, 1);
    ASSERT_EQ(c, &circle);
    EXPECT_EQ(c->tag, 7);
    auto other = std::make_unique<COther>();
    EXPECT_EQ(DYNAMIC_DOWNCAST(CCircle, static_cast<CObject*>(other.get())), nullptr);
    EXPECT_EQ(DYNAMIC_DOWNCAST(CCircle, objects[1]), nullptr);
}
