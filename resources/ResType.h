// One kind of resource as installed here: display name, install type, data path, its built-in
// albums and the user's albums listed in the type's "albums.dat".
#pragma once

#include "platform/mfc/Collections.h"
#include "platform/mfc/Object.h"
#include "platform/mfc/String.h"
#include "resources/ListOrder.h"
#include "resources/OVAlbum.h"
#include "resources/ResTypeTable.h"

class CResType : public CObject
{
    DECLARE_DYNAMIC(CResType)
public:
    CResType(ResTypeId nTypeId, LPCTSTR lpszName, int nInstallType);
    ~CResType() override;
    CResType(const CResType&) = delete;
    CResType& operator=(const CResType&) = delete;

    ResTypeId GetTypeId() const { return m_nTypeId; }
    CString GetName() const { return m_strName; }
    CString GetDataPath() const { return m_strDataPath; }
    int GetInstallType() const { return m_nInstallType; }
    CString GetExtension() const { return m_strExtension; }
    void SetDataPath(const CString& s) { m_strDataPath = s; }
    void SetExtension(const CString& s) { m_strExtension = s; }
    BOOL IsSameType(const CResType* pOther) const { return pOther && pOther->m_nTypeId == m_nTypeId; }

    COVAlbumList& GetAlbumList(BOOL bBuiltIn) { return bBuiltIn ? m_builtInAlbums : m_userAlbums; }
    BOOL AddAlbum(COVAlbum* pAlbum, BOOL bBuiltIn);
    BOOL IsBuiltInAlbum(const COVAlbum* pAlbum) const;
    BOOL ContainsAlbum(const COVAlbum* pAlbum) const;
    BOOL IsTitleFree(const CString& strTitle) const;
    CString MakeUniqueTitle(const CString& strTitle) const;
    COVAlbum* FindAlbumByTitle(const CString& strTitle) const;

    // A new, empty album of the type's class; null when the type has none.
    COVAlbum* NewAlbum() const;

    // Reads "albums.dat". Albums that cannot be read are reported and stay listed in the file.
    BOOL LoadAlbums();
    BOOL SaveAlbums();
    BOOL CreateAlbum(const CString& strTitle, const CString& strDataFolder);
    BOOL DeleteAlbum(COVAlbum* pAlbum);
    COVAlbum* DuplicateAlbum(COVAlbum* pAlbum);
    BOOL SortAlbums(int nMode, BOOL bAscending);
    BOOL MoveAlbumToTop(COVAlbum* pAlbum);
    BOOL MoveAlbumUp(COVAlbum* pAlbum);
    BOOL MoveAlbumDown(COVAlbum* pAlbum);
    BOOL MoveAlbumToBottom(COVAlbum* pAlbum);
    int CompareAlbumOrder(const COVAlbum* a, const COVAlbum* b) const;

    // "\album%d.<extension>" with the lowest number whose file is absent in the type folder.
    CString MakeAlbumArchiveName(const CString& strDataFolder) const;
    CString GetAlbumArchivePath(const COVAlbum* pAlbum, const CString& strDataFolder) const;
    CString GetAlbumArchivePath(const COVAlbum* pAlbum) const;
    // type folder + "\images\" + "image%d.<extension>", the images folder made when missing.
    CString MakeNewImagePath(const CString& strDataFolder, const CString& strExtension) const;

    CString GetTypeFolder(const CString& strDataFolder) const { return strDataFolder + m_strDataPath; }
    // Entries of "albums.dat" whose albums could not be read; written back with the list.
    const CStringList& GetUnreadableEntries() const { return m_unreadable; }

private:
    CString AlbumListPath() const;
    BOOL ReorderUserAlbums(const std::vector<COVAlbum*>& order);
    std::vector<COVAlbum*> UserOrder() const;
    BOOL MoveAlbum(COVAlbum* pAlbum, OrderMove move);

    CString m_strExtension;
    CString m_strDataPath;
    COVAlbumList m_userAlbums;
    COVAlbumList m_builtInAlbums;
    CString m_strName;
    ResTypeId m_nTypeId;
    int m_nInstallType;
    CStringList m_unreadable;
    bool m_bListDamaged = false;
};
