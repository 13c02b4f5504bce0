// Many new objects added to an album as one batch: the objects are made on worker threads (at
// most the row pool's thread count), the archive is written on one thread of its own, once per
// part of the batch, and the calling thread (the window system's) keeps answering while it waits.
// The archive ends as AddObject called for each object in turn leaves it: the same entries, in
// the same order, with the same names and contents. A part that cannot be written leaves the
// archive with the parts before it, whole; the objects from there on are given back.
#pragma once

#include "platform/base/Win32Types.h"
#include "platform/mfc/String.h"

#include <functional>

class COVAlbum;
class COVObj;

class CAlbumBatch
{
public:
    // Builds the i-th object, on a worker thread; null when its source gives none.
    typedef std::function<COVObj*(int)> MakeFn;
    // Called on the calling thread for each object the album took, in batch order.
    typedef std::function<void(COVObj*)> StoredFn;

    // New entries held back before they are written: the archive is written once for every
    // part of about this many bytes, so that what a batch holds does not grow with its length.
    static constexpr size_t kPartBytes = 48u << 20;

    CAlbumBatch(COVAlbum* pAlbum, int nCount, MakeFn make);
    ~CAlbumBatch();
    CAlbumBatch(const CAlbumBatch&) = delete;
    CAlbumBatch& operator=(const CAlbumBatch&) = delete;

    // Runs the batch to its end. Each object made, stored or not, posts nMsg with wParam and
    // lParam to hNotify (the progress step); hNotify's top-level window takes no input meanwhile
    // but keeps painting. A failed write is reported to the user once. Returns the number of
    // objects stored.
    int Run(HWND hNotify, UINT nMsg, WPARAM wParam, LPARAM lParam, const StoredFn& stored);

    struct State;

private:
    COVAlbum* m_pAlbum;
    int m_nCount;
    MakeFn m_make;
    int m_nStored = 0;
};
