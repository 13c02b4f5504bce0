// The built-in albums of user-data fields ("Privat", "Business", "Anlass", "Teilnehmer"). They
// list the user data store's field tables and never read or write an archive.
#pragma once

#include "resources/OVAlbum.h"
#include "resources/UserData.h"

class CUserDataAlbum : public COVAlbum
{
    DECLARE_DYNCREATE(CUserDataAlbum)
public:
    CUserDataAlbum() = default;
    // The fields belong to the store: they are let go, never deleted.
    ~CUserDataAlbum() override;
    COVObj* NewObject() override { return nullptr; }
    BOOL Unload() override;

    // Lists the user data store's table that the album's title names; nothing without a store.
    void FillFromStore();
};
