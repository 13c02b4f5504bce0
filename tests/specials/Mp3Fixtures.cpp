/*
 * Builds the audio files the tests read: frames repeated in memory, a generated WAV, tags put into
 * an existing file, and encodings by the lame command. Frames returns bytes without touching the
 * disk; WriteFile stores them, and AddTags works on a file that is already there, so a test calls
 * the three in that order. WriteTone also ends in WriteFile, and its WAV is the input for Lame.
 * The functions share no state except the files at the paths they are given.
 */
#include "Mp3Fixtures.h"

#include <taglib/attachedpictureframe.h>
#include <taglib/id3v1tag.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <vector>

namespace Mp3Fixtures {

std::string Frames(unsigned header, int nFrameLength, int nFrames, const std::string& lead)
{
    std::string s = lead;
    // nFrameLength must be at least 4, because the header goes in by index, high byte first:
    // 0xFFFB9000 becomes FF FB 90 00.
    std::string frame(size_t(nFrameLength), '\0');
    frame[0] = char(header >> 24);
    frame[1] = char(header >> 16);
    frame[2] = char(header >> 8);
    frame[3] = char(header);
    for (int i = 0; i < nFrames; ++i) s += frame;
    return s;
}

void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

void AddTags(const std::string& path, const Tags* pV2, const Tags* pV1, int nTrack)
{
    TagLib::MPEG::File file(path.c_str(), false);
    if (pV2) {
        TagLib::ID3v2::Tag* tag = file.ID3v2Tag(true);
        tag->setTitle(TagLib::String(pV2->title, TagLib::String::UTF8));
        tag->setArtist(TagLib::String(pV2->artist, TagLib::String::UTF8));
        tag->setAlbum(TagLib::String(pV2->album, TagLib::String::UTF8));
        if (pV2->nPictureBytes > 0) {
            auto* picture = new TagLib::ID3v2::AttachedPictureFrame;
            picture->setMimeType("image/jpeg");
            std::string data;
            for (int i = 0; i < pV2->nPictureBytes / 2; ++i) data += "\xFF\xE0";
            picture->setPicture(TagLib::ByteVector(data.data(), (unsigned)data.size()));
            // The tag takes ownership of the frame, so there is no delete here.
            tag->addFrame(picture);
        }
    }
    if (pV1) {
        TagLib::ID3v1::Tag* tag = file.ID3v1Tag(true);
        // ID3v1 holds bytes: the test's texts go in as UTF-8 bytes.
        tag->setTitle(TagLib::String(pV1->title, TagLib::String::Latin1));
        tag->setArtist(TagLib::String(pV1->artist, TagLib::String::Latin1));
        tag->setAlbum(TagLib::String(pV1->album, TagLib::String::Latin1));
        tag->setTrack((unsigned)nTrack);
        tag->setGenreNumber(17);
    }
    // DoNotDuplicate keeps TagLib from copying texts between the two tags, so a test can give them
    // different ones.
    const int which = (pV2 ? TagLib::MPEG::File::ID3v2 : 0) | (pV1 ? TagLib::MPEG::File::ID3v1 : 0);
    file.save(which, TagLib::File::StripNone, TagLib::ID3v2::v4, TagLib::File::DoNotDuplicate);
}

void WriteTone(const std::string& path, double dSeconds)
{
    const uint32_t rate = 44100, samples = uint32_t(dSeconds * rate);
    std::string s;
    // WAV numbers are little-endian: 44100 (0xAC44) goes out as 44 AC 00 00.
    auto u32 = [&s](uint32_t v) {
        for (int i = 0; i < 4; ++i) s += char(v >> (8 * i));
    };
    auto u16 = [&s](uint16_t v) {
        s += char(v);
        s += char(v >> 8);
    };
    s += "RIFF";
    // 36 is the 44-byte header less the first 8 bytes; 7 seconds give 308700 samples and the size
    // 617436.
    u32(36 + samples * 2);
    s += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    s += "data";
    u32(samples * 2);
    for (uint32_t i = 0; i < samples; ++i) {
        // A tone that changes, so that a variable bit rate varies.
        const double t = double(i) / rate;
        // The loudness factor runs from 0 to 0.6, so v * 20000 stays within 12000 either way and
        // fits int16_t.
        const double v = std::sin(2 * M_PI * (220 + 200 * t) * t) * (0.3 + 0.3 * std::sin(t * 3));
        u16(uint16_t(int16_t(v * 20000)));
    }
    WriteFile(path, s);
}

bool Lame(const std::string& options, const std::string& wav, const std::string& mp3)
{
    const std::string cmd = "lame --quiet " + options + " '" + wav + "' '" + mp3 + "' >/dev/null 2>&1";
    return std::system(cmd.c_str()) == 0;
}

} // namespace Mp3Fixtures
