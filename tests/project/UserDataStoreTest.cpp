#include "project/UserDataStore.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(UserDataStoreTest, FourTablesNumberEveryFieldOnce)
{
    EXPECT_EQ(g_pUserDataStore, nullptr);
    {
        CUserDataStore store;
        EXPECT_EQ(g_pUserDataStore, &store);
        EXPECT_TRUE(store.GetPrivateFields().IsEmpty());
        ASSERT_TRUE(store.Load());
        EXPECT_EQ(store.GetPrivateFields().GetCount(), 20);
        EXPECT_EQ(store.GetBusinessFields().GetCount(), 18);
        EXPECT_EQ(store.GetEventFields().GetCount(), 9);
        EXPECT_EQ(store.GetParticipantFields().GetCount(), 14);

        CArray<int, int> ids;
        CStringArray names;
        store.CollectFieldIds(ids);
        store.CollectFieldNames(names);
        ASSERT_EQ(ids.GetSize(), 61);
        ASSERT_EQ(names.GetSize(), 61);
        std::set<int> seen;
        for (INT_PTR i = 0; i < ids.GetSize(); ++i) seen.insert(ids[i]);
        EXPECT_EQ(seen.size(), 61u);
        EXPECT_EQ(*seen.begin(), 0);
        EXPECT_EQ(*seen.rbegin(), 60);
        EXPECT_EQ(ids[14], 26) << "table order, not number order";
        EXPECT_EQ(names[14], "First name Surname");

        struct Case
        {
            int id;
            const char* name;
            std::vector<int> parts;
        };
        const Case cases[] = {{0, "Surname", {0}},
                              {27, "Title First name Surname", {16, 1, 0}},
                              {37, "B_City B_County B_ZIP", {19, 27, 18}},
                              {40, "No.of participants", {6}},
                              {60, "P_Country P_ZIP P_City", {6, 4, 5}}};
        for (const Case& c : cases) {
            CUserData* field = store.FindField(c.id);
            ASSERT_NE(field, nullptr) << c.id;
            EXPECT_EQ(field->GetName(), c.name);
            EXPECT_EQ(store.GetFieldName(c.id), c.name);
            EXPECT_EQ(std::vector<int>(field->GetComponents(), field->GetComponents() + field->GetComponentCount()),
                      c.parts);
            EXPECT_EQ(field->IsMultiValue(), c.parts.size() > 1);
        }
        EXPECT_EQ(store.FindField(61), nullptr);
        EXPECT_EQ(store.GetFieldName(-1), "");
    }
    EXPECT_EQ(g_pUserDataStore, nullptr);
}

} // namespace
