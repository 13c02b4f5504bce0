#include "templates/ThumbnailCache.h"

#include "platform/base/PathResolver.h"

#include <sys/stat.h>

CThumbnailCache& CThumbnailCache::Shared()
{
    static CThumbnailCache cache;
    return cache;
}

bool CThumbnailCache::MakeKey(const CString& strPath, bool bBack, SIZE cell, COLORREF crBackground, Key& key)
{
    if (strPath.IsEmpty()) return false;
    // One status call: a search of the folder would cost a walk of it for every thumbnail.
    struct stat st
    {};
    if (::stat(ResolvePath(strPath.GetString()).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    key.path = strPath.GetString();
    key.size = int64_t(st.st_size);
    key.mtime = int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    key.side = bBack ? 1 : 0;
    key.cx = cell.cx;
    key.cy = cell.cy;
    key.background = crBackground;
    return true;
}

std::shared_ptr<CPreviewTpl::Canvas> CThumbnailCache::Find(const Key& key) const
{
    auto it = m_pictures.find(key);
    return it == m_pictures.end() ? nullptr : it->second;
}

void CThumbnailCache::Store(const Key& key, std::shared_ptr<CPreviewTpl::Canvas> canvas)
{
    if (!canvas) return;
    if (m_pictures.size() >= kLimit) m_pictures.clear();
    m_pictures[key] = std::move(canvas);
}

const CThumbnailLoader::Record* CThumbnailCache::FindRecord(const Key& key) const
{
    auto it = m_records.find(fileKey(key));
    return it == m_records.end() ? nullptr : &it->second;
}

void CThumbnailCache::StoreRecord(const Key& key, const CThumbnailLoader::Record& record)
{
    if (m_records.size() >= kLimit) m_records.clear();
    m_records[fileKey(key)] = record;
}

void CThumbnailCache::Clear()
{
    m_pictures.clear();
    m_records.clear();
}
