/*
 * Reads an MP3 file's tags and works out its play time and stream data. Parse and ParseBytes both
 * reset the object, have the file's bytes split into tags and audio, and hand the result to Take.
 * Take runs WalkFrames over the audio part, which hops from header to header adding up bit rates
 * and play time, and then prefers the stream fields already read with the file where both found
 * the same first frame.
 */
#include "specials/playlist/Mp3Info.h"

#include "platform/audio/Mp3File.h"

#include <cstdint>
#include <cstdio>

namespace {

// kbit/s by bit-rate index: MPEG-1 layers 1 to 3, then MPEG-2 (and 2.5) layer 1 and layers 2/3.
const int kBitRates[5][16] = {
    {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, -1},
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, -1},
    {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, -1},
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256, -1},
    {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, -1},
};

const int kSampleRates[4][3] = {{11025, 12000, 8000}, {0, 0, 0}, {22050, 24000, 16000}, {44100, 48000, 32000}};

// The next header at or after pos within at most 10,001 positions; pos ends behind it.
bool FindFrameHeader(std::string_view s, size_t& pos, uint32_t& header)
{
    header = 0;
    for (int failed = 0;; ++failed) {
        // The walk can jump past the end of the data, so pos is checked before the subtraction,
        // which would wrap around.
        if (pos > s.size() || s.size() - pos < 4) return false;
        const auto* p = reinterpret_cast<const unsigned char*>(s.data() + pos);
        header = (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
        // Eleven set bits at the start mark a frame header.
        if ((header & 0xFFE00000u) == 0xFFE00000u) {
            pos += 4;
            return true;
        }
        // failed counts from 0, so the start and the 10,000 positions after it are tried.
        if (failed >= 10000) return false;
        ++pos;
    }
}

} // namespace

CMp3Info::CMp3Info(const CString& strPath)
{
    if (!strPath.IsEmpty()) Parse(strPath);
}

void CMp3Info::Reset()
{
    m_strPath.Empty();
    m_nFlags = 0;
    m_strArtist.Empty();
    m_strTitle.Empty();
    m_strAlbum.Empty();
    m_strComment.Empty();
    m_strYear.Empty();
    m_nTrack = 0;
    m_nGenre = 255;
    m_nFrames = 0;
    m_nDuration = 0;
    m_nVersion = m_nLayer = m_nProtection = 0;
    m_nAverageBitRate = 0;
    m_nSampleRate = m_nChannelMode = m_nEmphasis = m_nFlag3 = m_nFlag2 = 0;
}

CString CMp3Info::FormatTime(int nSeconds)
{
    char buf[32];
    // Minutes are not carried into hours: 185 gives 3:05 and 3725 gives 62:05.
    std::snprintf(buf, sizeof buf, "%d:%02d", nSeconds / 60, nSeconds % 60);
    return CString(buf);
}

CMp3Info::Walk CMp3Info::WalkFrames(std::string_view audio)
{
    Walk w;
    size_t pos = 0;
    uint32_t h = 0;
    while (FindFrameHeader(audio, pos, h)) {
        // Version and layer come from the first frame and hold for the whole walk; the channel,
        // emphasis and flag fields below are overwritten by each frame, so the last one stands.
        if (w.nFrames == 0) {
            static const int versions[4] = {1, 0, 2, 3};
            static const int layers[4] = {0, 3, 2, 1};
            w.nVersion = versions[(h >> 19) & 3];
            w.nLayer = layers[(h >> 17) & 3];
            w.nProtection = int((h >> 16) & 1);
            w.nFirstFrame = pos - 4;
        }
        const int index = int((h >> 12) & 15);
        int table = -1;
        // Version 3 uses rows 0 to 2 by layer; otherwise row 3 is for layer 1 and row 4 for layers
        // 2 and 3. An unknown layer gets no rate.
        if (w.nLayer >= 1 && w.nLayer <= 3) table = w.nVersion == 3 ? w.nLayer - 1 : (w.nLayer == 1 ? 3 : 4);
        const int bitRate = table < 0 ? 0 : kBitRates[table][index];
        if (bitRate > 0) w.nBitRateSum += unsigned(bitRate);
        const int rateIndex = int((h >> 10) & 3);
        if (rateIndex < 3 && w.nVersion != 0) w.nSampleRate = kSampleRates[w.nVersion][rateIndex];
        // Stops before the divisions below when no sample rate has been found; the frame is not
        // counted then.
        if (w.nSampleRate == 0) break;
        w.nChannelMode = int((h >> 6) & 3);
        w.nFlag3 = int((h >> 3) & 1);
        w.nFlag2 = int((h >> 2) & 1);
        w.nEmphasis = int(h & 3);
        const long long padding = (h >> 9) & 1;
        const long long rate = bitRate > 0 ? bitRate : 0;
        long long length = 0;
        // Frame length in bytes, header included. The header FF FB 90 00 is MPEG-1 layer 3 at 128
        // kbit/s and 44,100 Hz: 144000 * 128 / 44100 gives 417, so the next header is expected 413
        // bytes behind the end of this one. Layer 1 counts in slots of 4 bytes.
        if (w.nLayer == 1)
            length = (12000 * rate / w.nSampleRate + padding) * 4;
        else if (w.nVersion != 3 && w.nLayer == 3)
            length = 72000 * rate / w.nSampleRate + padding;
        else
            length = 144000 * rate / w.nSampleRate + padding;
        // A frame of free format or a bad index has no length: the search goes on behind its
        // header.
        if (length > 4) pos += size_t(length - 4);
        ++w.nFrames;
        if (bitRate > 0) w.dDuration += double(length) * 8.0 / (double(bitRate) * 1000.0);
    }
    return w;
}

bool CMp3Info::Parse(const CString& strPath)
{
    Reset();
    Mp3FileData data;
    if (!Mp3ReadFile(strPath.GetString(), data)) return false;
    Take(data);
    // Set last, so a file that cannot be read leaves the path empty.
    m_strPath = strPath;
    return true;
}

void CMp3Info::ParseBytes(const CString& strPath, std::string bytes)
{
    Reset();
    Mp3FileData data;
    data.bytes = std::move(bytes);
    Mp3ParseBytes(data);
    Take(data);
    m_strPath = strPath;
}

void CMp3Info::Take(const Mp3FileData& data)
{
    const std::string_view audio(data.bytes.data() + data.audioBegin, data.audioEnd - data.audioBegin);
    const Walk w = WalkFrames(audio);
    if (w.nFrames > 0) {
        m_nFlags |= kFlagFrames;
        m_nFrames = w.nFrames;
        // Frames without a usable rate add nothing to the sum but are counted.
        m_nAverageBitRate = unsigned(w.nBitRateSum / w.nFrames);
        m_nDuration = int(w.dDuration);
        m_nVersion = w.nVersion;
        m_nLayer = w.nLayer;
        m_nProtection = w.nProtection;
        m_nSampleRate = w.nSampleRate;
        m_nChannelMode = w.nChannelMode;
        m_nEmphasis = w.nEmphasis;
        m_nFlag3 = w.nFlag3;
        m_nFlag2 = w.nFlag2;
        // TagLib reads the same first frame: its fields, and its length where a Xing or VBRI
        // header backs it (a variable bit rate walk would agree only roughly).
        if (data.bHasStream && data.nFirstFrame == long(data.audioBegin + w.nFirstFrame)) {
            // The walk's offset is relative to the audio part, which is why audioBegin is added
            // for the comparison.
            m_nVersion = data.nVersion;
            m_nLayer = data.nLayer;
            m_nProtection = data.nProtection;
            m_nChannelMode = data.nChannelMode;
            if (data.nBackedLengthMs > 0) m_nDuration = data.nBackedLengthMs / 1000;
        }
    }
    // Each text from ID3v2 when it has one there, else from ID3v1.
    const Mp3TagTexts empty;
    const Mp3TagTexts& v2 = data.bHasId3v2 ? data.id3v2 : empty;
    const Mp3TagTexts& v1 = data.bHasId3v1 ? data.id3v1 : empty;
    auto pick = [](const CString& a, const CString& b) { return a.IsEmpty() ? b : a; };
    m_strTitle = pick(v2.title, v1.title);
    m_strArtist = pick(v2.artist, v1.artist);
    m_strAlbum = pick(v2.album, v1.album);
    m_strComment = pick(v2.comment, v1.comment);
    m_strYear = pick(v2.year, v1.year);
    // Track number 0 counts as absent.
    m_nTrack = v2.nTrack ? v2.nTrack : v1.nTrack;
    // Only an ID3v1 tag sets the flag and the genre; without one the genre stays 255.
    if (data.bHasId3v1) {
        m_nFlags |= kFlagTag;
        m_nGenre = v1.nGenre;
    }
}
