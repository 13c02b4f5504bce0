// Finished thumbnail canvases of the start wizard, by file (path, size and modification time),
// side, cell size and background, so that showing an album or a family again shares canvases
// instead of reading and drawing templates; beside them the templates' records by file. User-
// interface thread only. A new sender record empties it, since the pictures show the sender's
// fields.
#pragma once

#include "platform/gdi/Gdi.h"
#include "platform/mfc/String.h"
#include "templates/PreviewTpl.h"
#include "templates/ThumbnailLoader.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>

class CThumbnailCache
{
public:
    struct Key
    {
        std::string path;
        int64_t size = 0;
        int64_t mtime = 0;
        int side = 0;
        int cx = 0, cy = 0;
        COLORREF background = 0;
        bool operator<(const Key& o) const
        {
            return std::tie(path, size, mtime, side, cx, cy, background) <
                   std::tie(o.path, o.size, o.mtime, o.side, o.cx, o.cy, o.background);
        }
    };

    static CThumbnailCache& Shared();
    // False when the file does not exist (nothing of it can be cached).
    static bool MakeKey(const CString& strPath, bool bBack, SIZE cell, COLORREF crBackground, Key& key);

    // The finished thumbnail canvas, or null.
    std::shared_ptr<CPreviewTpl::Canvas> Find(const Key& key) const;
    void Store(const Key& key, std::shared_ptr<CPreviewTpl::Canvas> canvas);
    // The record of the key's file (whatever the side and cell), or null.
    const CThumbnailLoader::Record* FindRecord(const Key& key) const;
    void StoreRecord(const Key& key, const CThumbnailLoader::Record& record);
    void Clear();
    size_t GetCount() const { return m_pictures.size(); }

    // Past this many pictures the cache starts again empty.
    static constexpr size_t kLimit = 2048;

private:
    std::map<Key, std::shared_ptr<CPreviewTpl::Canvas>> m_pictures;
    using FileKey = std::tuple<std::string, int64_t, int64_t>;
    static FileKey fileKey(const Key& key) { return {key.path, key.size, key.mtime}; }
    std::map<FileKey, CThumbnailLoader::Record> m_records;
};
