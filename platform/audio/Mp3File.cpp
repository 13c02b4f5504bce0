#include "platform/audio/Mp3File.h"

#include "platform/base/PathResolver.h"
#include "platform/base/Utf8.h"

#include <taglib/id3v1tag.h>
#include <taglib/id3v2header.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <taglib/mpegproperties.h>
#include <taglib/tbytevectorstream.h>
#include <taglib/tdebuglistener.h>
#include <taglib/xingheader.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// ID3v1 fields carry no encoding: UTF-8 when they are valid UTF-8, else Windows-1252.
class LegacyId3v1Handler : public TagLib::ID3v1::StringHandler
{
public:
    TagLib::String parse(const TagLib::ByteVector& data) const override
    {
        std::string s(data.data(), data.size());
        const size_t zero = s.find('\0');
        if (zero != std::string::npos) s.resize(zero);
        while (!s.empty() && s.back() == ' ') s.pop_back();
        return TagLib::String(LegacyTextToUtf8(s), TagLib::String::UTF8);
    }
};

// TagLib reports damaged files on stderr; the reader's callers only want the result.
class QuietListener : public TagLib::DebugListener
{
public:
    void printMessage(const TagLib::String&) override {}
};

void InstallHandlers()
{
    static LegacyId3v1Handler handler;
    static QuietListener listener;
    static const bool once = [] {
        TagLib::ID3v1::Tag::setStringHandler(&handler);
        TagLib::setDebugListener(&listener);
        return true;
    }();
    (void)once;
}

CString Text(const TagLib::String& s) { return CString(s.to8Bit(true).c_str()); }

void TakeTexts(const TagLib::Tag& tag, Mp3TagTexts& out)
{
    out.title = Text(tag.title());
    out.artist = Text(tag.artist());
    out.album = Text(tag.album());
    out.comment = Text(tag.comment());
    if (tag.year()) out.year = CString(std::to_string(tag.year()).c_str());
    out.nTrack = (int)tag.track();
}

bool ReadRegular(const char* pszPath, std::string& bytes, size_t nMaxBytes)
{
    const std::string path = ResolvePath(pszPath ? pszPath : "");
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return false;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = EINVAL;
        return false;
    }
    if ((unsigned long long)st.st_size > nMaxBytes) {
        ::close(fd);
        errno = EFBIG;
        return false;
    }
    bytes.clear();
    try {
        bytes.resize((size_t)st.st_size);
        size_t got = 0;
        while (got < bytes.size()) {
            const ssize_t r = ::read(fd, bytes.data() + got, bytes.size() - got);
            if (r < 0 && errno == EINTR) continue;
            if (r < 0) {
                const int err = errno;
                ::close(fd);
                errno = err;
                return false;
            }
            if (r == 0) break;
            got += (size_t)r;
        }
        bytes.resize(got);
    } catch (const std::bad_alloc&) {
        ::close(fd);
        errno = ENOMEM;
        return false;
    }
    ::close(fd);
    return true;
}

} // namespace

bool Mp3ReadFile(const char* pszPath, Mp3FileData& data, size_t nMaxBytes)
{
    data = Mp3FileData();
    if (!ReadRegular(pszPath, data.bytes, nMaxBytes)) return false;
    Mp3ParseBytes(data);
    return true;
}

void Mp3ParseBytes(Mp3FileData& data)
{
    std::string bytes = std::move(data.bytes);
    data = Mp3FileData();
    data.bytes = std::move(bytes);
    InstallHandlers();
    data.audioEnd = data.bytes.size();
    if (data.bytes.size() >= 128 && data.bytes.compare(data.bytes.size() - 128, 3, "TAG") == 0) data.audioEnd -= 128;

    TagLib::ByteVector vector(data.bytes.data(), (unsigned int)data.bytes.size());
    TagLib::ByteVectorStream stream(vector);
    TagLib::MPEG::File file(&stream, TagLib::ID3v2::FrameFactory::instance(), true, TagLib::AudioProperties::Average);
    if (file.hasID3v2Tag())
        if (TagLib::ID3v2::Tag* v2 = file.ID3v2Tag(false)) {
            data.bHasId3v2 = true;
            TakeTexts(*v2, data.id3v2);
            const size_t end = (size_t)v2->header()->completeTagSize();
            // A tag at the start of the file: the audio begins behind it.
            if (data.bytes.size() >= 3 && data.bytes.compare(0, 3, "ID3") == 0)
                data.audioBegin = std::min(end, data.audioEnd);
        }
    if (file.hasID3v1Tag())
        if (TagLib::ID3v1::Tag* v1 = file.ID3v1Tag(false)) {
            data.bHasId3v1 = true;
            TakeTexts(*v1, data.id3v1);
            data.id3v1.nGenre = (int)v1->genreNumber();
        }
    if (const TagLib::MPEG::Properties* p = file.isValid() ? file.audioProperties() : nullptr) {
        data.bHasStream = true;
        data.nFirstFrame = file.firstFrameOffset();
        switch (p->version()) {
        case TagLib::MPEG::Header::Version1: data.nVersion = 3; break;
        case TagLib::MPEG::Header::Version2: data.nVersion = 2; break;
        default: data.nVersion = 1; break;
        }
        data.nLayer = p->layer();
        data.nProtection = p->protectionEnabled() ? 0 : 1;
        data.nChannelMode = (int)p->channelMode();
        if (const TagLib::MPEG::XingHeader* xing = p->xingHeader(); xing && xing->isValid())
            data.nBackedLengthMs = p->lengthInMilliseconds();
    }
}
