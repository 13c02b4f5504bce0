// What the playlist import learns of one MP3 file: its tag texts (ID3v2, else ID3v1), the
// stream fields of its first frame and its play time, from a Xing or VBRI header when the file
// has one, else from a walk over its frame headers.
#pragma once

#include "platform/mfc/String.h"

#include <cstddef>
#include <string>
#include <string_view>

class CMp3Info
{
public:
    enum { kFlagTag = 1, kFlagFrames = 2 };

    explicit CMp3Info(const CString& strPath = CString());
    virtual ~CMp3Info() = default;

    // False only when the file cannot be opened as a regular file; the record then stays reset.
    bool Parse(const CString& strPath);
    // The same over a file's bytes already read (the path is kept as given).
    void ParseBytes(const CString& strPath, std::string bytes);
    void Reset();

    CString GetPath() const { return m_strPath; }
    int GetFlags() const { return m_nFlags; }
    CString GetTitle() const { return m_strTitle; }
    CString GetArtist() const { return m_strArtist; }
    CString GetAlbum() const { return m_strAlbum; }
    CString GetComment() const { return m_strComment; }
    CString GetYear() const { return m_strYear; }
    int GetTrackNumber() const { return m_nTrack; }
    int GetGenre() const { return m_nGenre; }
    unsigned GetFrameCount() const { return m_nFrames; }
    int GetDuration() const { return m_nDuration; }
    int GetVersion() const { return m_nVersion; }
    int GetLayer() const { return m_nLayer; }
    int GetProtection() const { return m_nProtection; }
    unsigned GetAverageBitRate() const { return m_nAverageBitRate; }
    int GetSampleRate() const { return m_nSampleRate; }
    int GetChannelMode() const { return m_nChannelMode; }
    int GetEmphasis() const { return m_nEmphasis; }

    // "%d:%02d" of whole minutes and seconds.
    static CString FormatTime(int nSeconds);

    // The frame walk over the audio bytes: counts, bit rates and the summed play time in
    // seconds. The header search gives up after 10,001 positions.
    struct Walk
    {
        unsigned nFrames = 0;
        unsigned long long nBitRateSum = 0;
        double dDuration = 0.0;
        size_t nFirstFrame = 0;
        int nVersion = 0, nLayer = 0, nProtection = 0;
        int nSampleRate = 0, nChannelMode = 0, nEmphasis = 0, nFlag3 = 0, nFlag2 = 0;
    };
    static Walk WalkFrames(std::string_view audio);

private:
    void Take(const struct Mp3FileData& data);

    CString m_strPath;
    int m_nFlags = 0;
    CString m_strArtist, m_strTitle, m_strAlbum, m_strComment, m_strYear;
    int m_nTrack = 0;
    int m_nGenre = 255;
    unsigned m_nFrames = 0;
    int m_nDuration = 0;
    int m_nVersion = 0;
    int m_nLayer = 0;
    int m_nProtection = 0;
    unsigned m_nAverageBitRate = 0;
    int m_nSampleRate = 0;
    int m_nChannelMode = 0;
    int m_nEmphasis = 0;
    int m_nFlag3 = 0;
    int m_nFlag2 = 0;
};
