// An MP3 file as the playlist import reads it: tags through TagLib and the frame walk.
#include "FuzzSupport.h"

#include "specials/playlist/Mp3Info.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CMp3Info info;
    info.ParseBytes("fuzz.mp3", std::string(reinterpret_cast<const char*>(data), size));
    FUZZ_CHECK(info.GetDuration() >= 0);
    FUZZ_CHECK(info.GetFrameCount() == 0 || (info.GetFlags() & CMp3Info::kFlagFrames));
    (void)CMp3Info::FormatTime(info.GetDuration());
    return 0;
}
