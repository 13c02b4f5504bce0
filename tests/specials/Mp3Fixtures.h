// MP3 files made by the tests: frames written byte by byte, tags written by TagLib, and lame's
// encodings of a generated tone.
#pragma once

#include <string>

namespace Mp3Fixtures {

// n frames of the four-byte header (no padding, zero bodies) after lead bytes.
std::string Frames(unsigned header, int nFrameLength, int nFrames, const std::string& lead = std::string());
void WriteFile(const std::string& path, const std::string& bytes);

struct Tags
{
    std::string title, artist, album;
    int nPictureBytes = 0; // an attached picture of FF E0 pairs
};
// Adds an ID3v2 tag and/or an ID3v1 tag (track 0 leaves ID3v1, else ID3v1.1) to an existing file.
void AddTags(const std::string& path, const Tags* pV2, const Tags* pV1, int nTrack = 0);

// A mono 16-bit tone of that many seconds at 44100 Hz, as a WAV file.
void WriteTone(const std::string& path, double dSeconds);
// Runs lame with the options; false when lame is missing or fails.
bool Lame(const std::string& options, const std::string& wav, const std::string& mp3);

} // namespace Mp3Fixtures
