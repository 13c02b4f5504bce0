/*
 * Keeps pictures in a sorted map under a key that MakeKey builds from the file's present state on
 * disk, so a template saved again no longer matches its old entry, which stays until the map is
 * emptied.
 */
#include "templates/ThumbnailCache.h"

#include "platform/base/FileApi.h"
#include "plugins/common/PictureInfo.h"

CThumbnailCache& CThumbnailCache::Shared()
{
    static CThumbnailCache cache;
    return cache;
}

bool CThumbnailCache::MakeKey(const CString& strPath, bool bBack, SIZE cell, COLORREF crBackground, Key& key)
{
    if (strPath.IsEmpty()) return false;
    WIN32_FIND_DATA data{};
    HANDLE h = FindFirstFile(strPath, &data);
    if (h == INVALID_HANDLE_VALUE) return false;
    FindClose(h);
    key.path = strPath.GetString();
    key.size = (int64_t(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    key.mtime = (int64_t(data.ftLastWriteTime.dwHighDateTime) << 32) | data.ftLastWriteTime.dwLowDateTime;
    key.side = bBack ? 1 : 0;
    key.cx = cell.cx;
    key.cy = cell.cy;
    key.background = crBackground;
    return true;
}

const CPictureInfo* CThumbnailCache::Find(const Key& key, bool* pbFinished) const
{
    auto it = m_pictures.find(key);
    if (it == m_pictures.end()) return nullptr;
    if (pbFinished) *pbFinished = it->second.finished;
    return it->second.picture.get();
}

void CThumbnailCache::Store(const Key& key, CPictureInfo* pPicture, bool bFinished)
{
    if (!pPicture) return;
    // Empties the whole map, even when the key is already in it, so a pointer from Find must not
    // be kept across a Store.
    if (m_pictures.size() >= kLimit) m_pictures.clear();
    Entry& e = m_pictures[key];
    e.picture.reset(pPicture);
    e.finished = bFinished;
}

void CThumbnailCache::Clear() { m_pictures.clear(); }
