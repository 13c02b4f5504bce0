// Finished thumbnail pictures of the start wizard, by file (path, size and modification time),
// side, cell size and background, so that showing an album or a family again copies pictures
// instead of reading and drawing templates. User-interface thread only. A new sender record
// empties it, since the pictures show the sender's fields.
#pragma once

#include "platform/gdi/Gdi.h"
#include "platform/mfc/String.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>

class CPictureInfo;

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

    // The stored picture, still owned by the cache; null when there is none. A picture that is
    // not finished is the template's stored preview at the cell size, to be drawn on the
    // background with the overlay and contour; a finished one is the whole thumbnail.
    const CPictureInfo* Find(const Key& key, bool* pbFinished = nullptr) const;
    // Takes over the picture.
    void Store(const Key& key, CPictureInfo* pPicture, bool bFinished = true);
    void Clear();
    size_t GetCount() const { return m_pictures.size(); }

    // Past this many pictures the cache starts again empty.
    static constexpr size_t kLimit = 2048;

private:
    struct Entry
    {
        std::unique_ptr<CPictureInfo> picture;
        bool finished = true;
    };
    std::map<Key, Entry> m_pictures;
};
