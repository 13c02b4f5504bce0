// The built-in albums of user-data fields ("Privat", "Business", "Anlass", "Teilnehmer"). They
// list the user data store's field tables and never read or write an archive.
#pragma once

#include "resources/OVAlbum.h"
#include "resources/UserData.h"

typedef CTypedPtrList<CObList, CUserData*> CUserDataList;
// The store's field tables: 0 private, 1 business, 2 occasion, 3 participant; null when absent.
typedef const CUserDataList* (*UserFieldTableFn)(int nTable);
// Set by the user data store when it has built its tables.
void SetUserFieldTableSource(UserFieldTableFn pfn);

class CUserDataAlbum : public COVAlbum {
    DECLARE_DYNCREATE(CUserDataAlbum)
public:
    CUserDataAlbum() = default;
    // The fields belong to the store: they are let go, never deleted.
    ~CUserDataAlbum() override;
    COVObj* NewObject() override { return nullptr; }
    BOOL Unload() override;

    // Lists the store's table that the album's title names.
    void FillFromStore();
};
