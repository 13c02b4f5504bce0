#include "platform/acquire/SaneScanner.h"

#include "platform/acquire/ScanFrames.h"

#include <sane/sane.h>
#include <sane/saneopts.h>

#include <dirent.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <set>
#include <thread>

namespace {

// The threads of this process, by id.
std::set<long> ProcessThreads()
{
    std::set<long> ids;
    if (DIR* d = opendir("/proc/self/task")) {
        while (dirent* e = readdir(d))
            if (e->d_name[0] != '.') ids.insert(std::strtol(e->d_name, nullptr, 10));
        closedir(d);
    }
    return ids;
}

bool ThreadIsSleeping(long tid)
{
    char path[64];
    std::snprintf(path, sizeof path, "/proc/self/task/%ld/stat", tid);
    FILE* f = std::fopen(path, "r");
    if (!f) return true; // gone
    char line[512] = {};
    size_t n = std::fread(line, 1, sizeof line - 1, f);
    std::fclose(f);
    line[n] = 0;
    const char* close = std::strrchr(line, ')'); // the state follows the name in parentheses
    return !close || close[1] == 0 || close[2] == 'S' || close[2] == 'D' || close[2] == 'Z';
}

// Backends read in a thread of their own and cancel it asynchronously in sane_cancel and the
// next sane_start. A thread cancelled while it runs the allocator leaves its lock taken and the
// next allocation of the process hangs, so the reader threads are given the time to end (or to
// block in a system call) first.
void LetReaderThreadsSettle(const std::set<long>& before)
{
    using namespace std::chrono;
    const auto deadline = steady_clock::now() + milliseconds(500);
    int calmPolls = 0;
    while (steady_clock::now() < deadline) {
        bool calm = true;
        for (long tid : ProcessThreads())
            if (!before.count(tid) && !ThreadIsSleeping(tid)) calm = false;
        if (calm && ++calmPolls >= 2) return;
        if (!calm) calmPolls = 0;
        std::this_thread::sleep_for(milliseconds(1));
    }
}

// SANE is started while anything uses it and stopped when the last user is done, so that a
// later start reads its configuration again. Starting, stopping and listing the devices may
// come from several threads; they take turns.
int g_saneUsers = 0;

std::recursive_mutex& SaneMutex()
{
    static std::recursive_mutex m;
    return m;
}

bool SaneEnter()
{
    std::lock_guard<std::recursive_mutex> lock(SaneMutex());
    if (g_saneUsers == 0) {
        SANE_Int version = 0;
        if (sane_init(&version, nullptr) != SANE_STATUS_GOOD) return false;
    }
    ++g_saneUsers;
    return true;
}

void SaneLeave()
{
    std::lock_guard<std::recursive_mutex> lock(SaneMutex());
    if (g_saneUsers > 0 && --g_saneUsers == 0) sane_exit();
}

struct SaneUse
{
    bool ok = SaneEnter();
    ~SaneUse()
    {
        if (ok) SaneLeave();
    }
};

CString Text(SANE_String_Const s) { return CString(s ? s : ""); }

int FindOption(SANE_Handle h, const char* name, const SANE_Option_Descriptor** out)
{
    for (SANE_Int i = 1;; ++i) {
        const SANE_Option_Descriptor* d = sane_get_option_descriptor(h, i);
        if (!d) return -1;
        if (d->name && std::strcmp(d->name, name) == 0 && SANE_OPTION_IS_ACTIVE(d->cap)) {
            *out = d;
            return i;
        }
    }
}

bool IsNumber(const SANE_Option_Descriptor* d)
{
    return (d->type == SANE_TYPE_INT || d->type == SANE_TYPE_FIXED) &&
           d->size >= static_cast<SANE_Int>(sizeof(SANE_Word));
}

double WordToDouble(const SANE_Option_Descriptor* d, SANE_Word w)
{
    return d->type == SANE_TYPE_FIXED ? SANE_UNFIX(w) : static_cast<double>(w);
}

SANE_Word DoubleToWord(const SANE_Option_Descriptor* d, double v)
{
    return d->type == SANE_TYPE_FIXED ? SANE_FIX(v) : static_cast<SANE_Word>(std::lround(v));
}

bool ReadNumber(SANE_Handle h, const char* name, double& value, const SANE_Option_Descriptor** desc = nullptr)
{
    const SANE_Option_Descriptor* d = nullptr;
    int i = FindOption(h, name, &d);
    if (i < 0 || !IsNumber(d)) return false;
    std::vector<SANE_Word> buf(d->size / sizeof(SANE_Word) + 1);
    if (sane_control_option(h, i, SANE_ACTION_GET_VALUE, buf.data(), nullptr) != SANE_STATUS_GOOD) return false;
    value = WordToDouble(d, buf[0]);
    if (desc) *desc = d;
    return true;
}

bool WriteNumber(SANE_Handle h, const char* name, double value)
{
    const SANE_Option_Descriptor* d = nullptr;
    int i = FindOption(h, name, &d);
    if (i < 0 || !IsNumber(d)) return true; // not offered: left out
    if (!SANE_OPTION_IS_SETTABLE(d->cap)) return false;
    std::vector<SANE_Word> buf(d->size / sizeof(SANE_Word) + 1);
    if (sane_control_option(h, i, SANE_ACTION_GET_VALUE, buf.data(), nullptr) != SANE_STATUS_GOOD) return false;
    const SANE_Word w = DoubleToWord(d, value);
    if (buf[0] == w) return true;
    buf[0] = w;
    return sane_control_option(h, i, SANE_ACTION_SET_VALUE, buf.data(), nullptr) == SANE_STATUS_GOOD;
}

double Maximum(const SANE_Option_Descriptor* d)
{
    if (d->constraint_type == SANE_CONSTRAINT_RANGE && d->constraint.range)
        return WordToDouble(d, d->constraint.range->max);
    if (d->constraint_type == SANE_CONSTRAINT_WORD_LIST && d->constraint.word_list) {
        double m = 0;
        for (SANE_Int k = 1; k <= d->constraint.word_list[0]; ++k)
            m = std::max(m, WordToDouble(d, d->constraint.word_list[k]));
        return m;
    }
    return 0;
}

ScanFrameFormat FrameFormat(SANE_Frame f, bool& known)
{
    known = true;
    switch (f) {
    case SANE_FRAME_GRAY: return ScanFrameFormat::Gray;
    case SANE_FRAME_RGB: return ScanFrameFormat::Rgb;
    case SANE_FRAME_RED: return ScanFrameFormat::Red;
    case SANE_FRAME_GREEN: return ScanFrameFormat::Green;
    case SANE_FRAME_BLUE: return ScanFrameFormat::Blue;
    default: known = false; return ScanFrameFormat::Gray;
    }
}

ScanResult FromStatus(SANE_Status s)
{
    switch (s) {
    case SANE_STATUS_CANCELLED:
    case SANE_STATUS_NO_DOCS: return ScanResult::Cancelled;
    case SANE_STATUS_NO_MEM: return ScanResult::TooLarge;
    default: return ScanResult::Failed;
    }
}

// Reads one frame after sane_start; its parameters come from the device.
ScanResult ReadFrame(SANE_Handle h, ScanFrame& frame, bool& last)
{
    SANE_Parameters p{};
    if (sane_get_parameters(h, &p) != SANE_STATUS_GOOD) return ScanResult::Failed;
    bool known = false;
    frame.format = FrameFormat(p.format, known);
    if (!known || (p.depth != 1 && p.depth != 8 && p.depth != 16)) return ScanResult::Damaged;
    if (p.pixels_per_line <= 0 || p.bytes_per_line <= 0 || p.lines == 0 || p.lines < -1) return ScanResult::Damaged;
    frame.depth = p.depth;
    frame.pixelsPerLine = p.pixels_per_line;
    frame.bytesPerLine = p.bytes_per_line;
    last = p.last_frame != SANE_FALSE;
    const int64_t perLine =
        (static_cast<int64_t>(p.pixels_per_line) * (frame.format == ScanFrameFormat::Rgb ? 3 : 1) * p.depth + 7) / 8;
    if (p.bytes_per_line < perLine) return ScanResult::Damaged;
    // the picture's size is checked before anything is allocated for it
    int64_t expected = -1;
    if (p.lines > 0) {
        if (ScanDibBytes(p.pixels_per_line, p.lines) < 0) return ScanResult::TooLarge;
        expected = static_cast<int64_t>(p.bytes_per_line) * p.lines;
        if (expected > kMaxScanDibBytes) return ScanResult::TooLarge;
        frame.data.reserve(static_cast<size_t>(expected));
    } else if (ScanDibBytes(p.pixels_per_line, 1) < 0) {
        return ScanResult::TooLarge;
    }
    std::vector<SANE_Byte> buf(65536);
    for (;;) {
        SANE_Int got = 0;
        const SANE_Status s = sane_read(h, buf.data(), static_cast<SANE_Int>(buf.size()), &got);
        if (s == SANE_STATUS_EOF) break;
        if (s != SANE_STATUS_GOOD) return FromStatus(s);
        if (got < 0 || got > static_cast<SANE_Int>(buf.size())) return ScanResult::Damaged;
        const int64_t now = static_cast<int64_t>(frame.data.size()) + got;
        if (expected >= 0 && now > expected) return ScanResult::Damaged;
        if (now > kMaxScanDibBytes) return ScanResult::TooLarge;
        frame.data.insert(frame.data.end(), buf.begin(), buf.begin() + got);
    }
    const int64_t have = static_cast<int64_t>(frame.data.size());
    if (expected >= 0) {
        if (have != expected) return ScanResult::Damaged;
        frame.lines = p.lines;
    } else {
        // a device that cannot know the height ends after its last whole line
        if (have == 0 || have % p.bytes_per_line != 0) return ScanResult::Damaged;
        const int64_t lines = have / p.bytes_per_line;
        if (ScanDibBytes(p.pixels_per_line, static_cast<int>(std::min<int64_t>(lines, kMaxScanSide + 1))) < 0)
            return ScanResult::TooLarge;
        frame.lines = static_cast<int>(lines);
    }
    return ScanResult::Ok;
}

} // namespace

CSaneScanner::~CSaneScanner() { Close(); }

bool CSaneScanner::IsAvailable()
{
    SaneUse use;
    return use.ok;
}

bool CSaneScanner::ListDevices(std::vector<ScanDeviceInfo>& devices)
{
    devices.clear();
    std::lock_guard<std::recursive_mutex> lock(SaneMutex());
    SaneUse use;
    if (!use.ok) return false;
    const SANE_Device** list = nullptr;
    if (sane_get_devices(&list, SANE_TRUE) != SANE_STATUS_GOOD) return false;
    for (const SANE_Device** d = list; d && *d; ++d) {
        if (!(*d)->name || !*(*d)->name) continue;
        devices.push_back({Text((*d)->name), Text((*d)->vendor), Text((*d)->model), Text((*d)->type)});
    }
    return true;
}

bool CSaneScanner::Open(const char* name)
{
    Close();
    if (!name || !*name || !SaneEnter()) return false;
    SANE_Handle h = nullptr;
    if (sane_open(name, &h) != SANE_STATUS_GOOD || !h) {
        SaneLeave();
        return false;
    }
    m_handle = h;
    m_name = name;
    return true;
}

void CSaneScanner::Close()
{
    if (!m_handle) return;
    sane_cancel(m_handle);
    sane_close(m_handle);
    m_handle = nullptr;
    m_name.Empty();
    SaneLeave();
}

bool CSaneScanner::GetOptions(ScanOptions& o) const
{
    o = ScanOptions();
    if (!m_handle) return false;
    SANE_Handle h = m_handle;
    const SANE_Option_Descriptor* d = nullptr;
    double v = 0;
    if (ReadNumber(h, SANE_NAME_SCAN_RESOLUTION, v, &d)) {
        o.resolution = static_cast<int>(std::lround(v));
        if (d->constraint_type == SANE_CONSTRAINT_RANGE && d->constraint.range) {
            o.resolutionIsRange = true;
            o.resolutions = {static_cast<int>(std::lround(WordToDouble(d, d->constraint.range->min))),
                             static_cast<int>(std::lround(WordToDouble(d, d->constraint.range->max)))};
        } else if (d->constraint_type == SANE_CONSTRAINT_WORD_LIST && d->constraint.word_list) {
            for (SANE_Int k = 1; k <= d->constraint.word_list[0]; ++k)
                o.resolutions.push_back(static_cast<int>(std::lround(WordToDouble(d, d->constraint.word_list[k]))));
        }
    }
    int i = FindOption(h, SANE_NAME_SCAN_MODE, &d);
    if (i >= 0 && d->type == SANE_TYPE_STRING && d->size > 0) {
        std::vector<char> buf(static_cast<size_t>(d->size) + 1, '\0');
        if (sane_control_option(h, i, SANE_ACTION_GET_VALUE, buf.data(), nullptr) == SANE_STATUS_GOOD)
            o.mode = buf.data();
        if (d->constraint_type == SANE_CONSTRAINT_STRING_LIST && d->constraint.string_list)
            for (SANE_String_Const const* s = d->constraint.string_list; *s; ++s) o.modes.push_back(Text(*s));
    }
    const SANE_Option_Descriptor* dx = nullptr;
    const SANE_Option_Descriptor* dy = nullptr;
    if (ReadNumber(h, SANE_NAME_SCAN_TL_X, o.left) && ReadNumber(h, SANE_NAME_SCAN_TL_Y, o.top) &&
        ReadNumber(h, SANE_NAME_SCAN_BR_X, o.right, &dx) && ReadNumber(h, SANE_NAME_SCAN_BR_Y, o.bottom, &dy) &&
        dx->unit == SANE_UNIT_MM && dy->unit == SANE_UNIT_MM) {
        o.hasArea = true;
        o.maxRight = Maximum(dx);
        o.maxBottom = Maximum(dy);
    }
    return true;
}

bool CSaneScanner::SetOptions(const ScanOptions& o)
{
    if (!m_handle) return false;
    SANE_Handle h = m_handle;
    bool ok = true;
    // mode first: it may change which resolutions and areas are offered
    const SANE_Option_Descriptor* d = nullptr;
    int i = FindOption(h, SANE_NAME_SCAN_MODE, &d);
    if (!o.mode.IsEmpty() && i >= 0 && d->type == SANE_TYPE_STRING && d->size > 0) {
        std::vector<char> cur(static_cast<size_t>(d->size) + 1, '\0');
        sane_control_option(h, i, SANE_ACTION_GET_VALUE, cur.data(), nullptr);
        if (std::strcmp(cur.data(), o.mode.GetString()) != 0) {
            if (o.mode.GetLength() >= d->size) return false;
            std::vector<char> buf(static_cast<size_t>(d->size), '\0');
            std::memcpy(buf.data(), o.mode.GetString(), static_cast<size_t>(o.mode.GetLength()));
            ok = sane_control_option(h, i, SANE_ACTION_SET_VALUE, buf.data(), nullptr) == SANE_STATUS_GOOD && ok;
        }
    }
    if (o.resolution > 0) ok = WriteNumber(h, SANE_NAME_SCAN_RESOLUTION, o.resolution) && ok;
    if (o.hasArea) {
        // the corners are set so that top left never passes bottom right on the way
        ok = WriteNumber(h, SANE_NAME_SCAN_TL_X, 0) && WriteNumber(h, SANE_NAME_SCAN_TL_Y, 0) && ok;
        ok = WriteNumber(h, SANE_NAME_SCAN_BR_X, o.right) && WriteNumber(h, SANE_NAME_SCAN_BR_Y, o.bottom) && ok;
        ok = WriteNumber(h, SANE_NAME_SCAN_TL_X, o.left) && WriteNumber(h, SANE_NAME_SCAN_TL_Y, o.top) && ok;
    }
    return ok;
}

bool CSaneScanner::GetPictureSize(int& width, int& height) const
{
    width = height = 0;
    if (!m_handle) return false;
    SANE_Parameters p{};
    if (sane_get_parameters(m_handle, &p) != SANE_STATUS_GOOD) return false;
    width = p.pixels_per_line;
    height = p.lines;
    return true;
}

ScanResult CSaneScanner::Scan(HGLOBAL* dib)
{
    if (dib) *dib = nullptr;
    if (!dib) return ScanResult::Failed;
    if (!m_handle) return ScanResult::NoDevice;
    SANE_Handle h = m_handle;
    double dpi = 0;
    ReadNumber(h, SANE_NAME_SCAN_RESOLUTION, dpi);
    std::vector<ScanFrame> frames;
    ScanResult r = ScanResult::Ok;
    bool last = false;
    const std::set<long> threadsBefore = ProcessThreads();
    while (!last) {
        if (frames.size() == 3) {
            r = ScanResult::Damaged;
            break;
        }
        if (!frames.empty()) LetReaderThreadsSettle(threadsBefore);
        const SANE_Status s = sane_start(h);
        if (s != SANE_STATUS_GOOD) {
            r = FromStatus(s);
            break;
        }
        frames.emplace_back();
        r = ReadFrame(h, frames.back(), last);
        if (r != ScanResult::Ok) break;
    }
    LetReaderThreadsSettle(threadsBefore);
    sane_cancel(h);
    if (r != ScanResult::Ok) return r;
    *dib = ScanFramesToDib(frames.data(), static_cast<int>(frames.size()), static_cast<int>(std::lround(dpi)));
    return *dib ? ScanResult::Ok : ScanResult::Damaged;
}
