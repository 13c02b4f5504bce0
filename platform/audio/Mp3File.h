// An MP3 file read whole, with its tags and its stream properties as TagLib reads them. Only
// regular files are opened (a FIFO or a device never blocks the caller).
#pragma once

#include "platform/mfc/String.h"

#include <string>

struct Mp3TagTexts
{
    CString title, artist, album, comment, year;
    int nTrack = 0;
    int nGenre = 255;
};

struct Mp3FileData
{
    std::string bytes;     // the whole file
    size_t audioBegin = 0; // behind a leading ID3v2 tag
    size_t audioEnd = 0;   // before a trailing ID3v1 tag
    bool bHasId3v2 = false;
    bool bHasId3v1 = false;
    Mp3TagTexts id3v2, id3v1;
    // TagLib's properties of the first frame it accepts.
    bool bHasStream = false;
    long nFirstFrame = -1;
    int nVersion = 0; // 1 MPEG-2.5, 2 MPEG-2, 3 MPEG-1
    int nLayer = 0;
    int nProtection = 0; // header bit 16 as stored: 1 without CRC
    int nChannelMode = 0;
    // The length in milliseconds when a Xing or VBRI header backs it, else -1.
    int nBackedLengthMs = -1;
};

// False when the path is no regular file or cannot be read (errno set); the tags are texts in
// UTF-8 (ID3v1 bytes that are not UTF-8 are read as Windows-1252).
bool Mp3ReadFile(const char* pszPath, Mp3FileData& data, size_t nMaxBytes = size_t(1) << 30);
// The same for bytes already read: data.bytes holds the file; the rest is filled in.
void Mp3ParseBytes(Mp3FileData& data);
