// A WIA transfer arriving in bands, as a scanner or camera sends it: memory BMPs completed into
// files, pages, cancelling, and devices whose sizes and streams lie.
#include "pictures/WiaDataCallback.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using Pictures = std::vector<std::vector<BYTE>>;

// A 24-bit DIB of w × h without file header; height as the device writes it (0: unknown).
std::vector<BYTE> Dib(int w, int h, LONG writtenHeight)
{
    const DWORD stride = DWORD(w * 3 + 3) & ~3u;
    std::vector<BYTE> d(40 + stride * DWORD(h), 0x5A);
    BITMAPINFOHEADER bi{40, w, writtenHeight, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    std::memcpy(d.data(), &bi, 40);
    return d;
}

struct Transfer
{
    LONG count = 0;
    IStream** streams = nullptr;
    int progressCalls = 0;
    int cancelAt = -1; // the progress call that answers S_FALSE
    CWiaDataCallback* cb;

    Transfer()
    {
        cb = new CWiaDataCallback(
            [](LONG, LONG, void* p) -> HRESULT {
                auto* t = static_cast<Transfer*>(p);
                return t->progressCalls++ == t->cancelAt ? S_FALSE : S_OK;
            },
            this, &count, &streams);
        cb->AddRef();
    }
    ~Transfer()
    {
        cb->Release();
        WiaFreeStreams(count, streams);
    }
    Pictures pictures() const
    {
        Pictures p;
        for (LONG i = 0; i < count; ++i) p.push_back(WiaStreamBytes(streams[i]));
        return p;
    }
    HRESULT Header(const GUID& format, LONG bufferSize)
    {
        WIA_DATA_CALLBACK_HEADER h{sizeof h, format, bufferSize, 1};
        return cb->BandedDataCallback(IT_MSG_DATA_HEADER, 0, 0, 0, sizeof h, 0, 0, reinterpret_cast<BYTE*>(&h));
    }
    HRESULT Data(const std::vector<BYTE>& bytes, LONG offset, LONG length)
    {
        return cb->BandedDataCallback(IT_MSG_DATA, 1, 50, offset, length, 0, 0,
                                      const_cast<BYTE*>(bytes.data()) + offset);
    }
    // The whole block in bands of the given size.
    HRESULT Send(const std::vector<BYTE>& bytes, LONG band)
    {
        for (LONG off = 0; off < LONG(bytes.size()); off += band) {
            const HRESULT hr = Data(bytes, off, std::min<LONG>(band, LONG(bytes.size()) - off));
            if (hr != S_OK) return hr;
        }
        return S_OK;
    }
    HRESULT End(LONG message = IT_MSG_TERMINATION)
    {
        return cb->BandedDataCallback(message, 0, 100, 0, 0, 0, 0, nullptr);
    }
};

LONG HeightOf(const std::vector<BYTE>& file)
{
    LONG h = 0;
    std::memcpy(&h, file.data() + 14 + 8, 4);
    return h;
}

TEST(WiaDataCallbackTest, MemoryBmpsBecomeFilesAndAMissingHeightIsCountedTopDown)
{
    const struct
    {
        LONG written;
        LONG expected;
        LONG band;
        LONG announced;
    } cases[] = {{0, -3, 7, 0}, {3, 3, 1000, 0}, {-3, -3, 40, 0}, {0, -3, 13, 999}};
    for (const auto& c : cases) {
        Transfer t;
        const std::vector<BYTE> dib = Dib(5, 3, c.written);
        ASSERT_EQ(t.Header(WiaImgFmt_MEMORYBMP, c.announced), S_OK);
        ASSERT_EQ(t.Send(dib, c.band), S_OK);
        ASSERT_EQ(t.End(), S_OK);
        ASSERT_EQ(t.pictures().size(), 1u) << c.written;
        const std::vector<BYTE> f = t.pictures()[0];
        ASSERT_GE(f.size(), 14 + dib.size());
        EXPECT_EQ(f[0], 'B');
        EXPECT_EQ(f[1], 'M');
        EXPECT_EQ(HeightOf(f), c.expected) << c.written << " " << c.band;
        DWORD bits = 0;
        std::memcpy(&bits, f.data() + 10, 4);
        EXPECT_EQ(bits, 54u);
        EXPECT_EQ(std::memcmp(f.data() + 54, dib.data() + 40, dib.size() - 40), 0);
    }
}

TEST(WiaDataCallbackTest, PagesCancellingAndStatusMessages)
{
    // A second page within one transfer gives a second picture.
    Transfer two;
    ASSERT_EQ(two.Header(WiaImgFmt_MEMORYBMP, 0), S_OK);
    ASSERT_EQ(two.Send(Dib(4, 2, 0), 16), S_OK);
    ASSERT_EQ(two.End(IT_MSG_NEW_PAGE), S_OK);
    ASSERT_EQ(two.Send(Dib(6, 1, 0), 16), S_OK);
    ASSERT_EQ(two.End(), S_OK);
    ASSERT_EQ(two.pictures().size(), 2u);
    EXPECT_EQ(HeightOf(two.pictures()[0]), -2);
    EXPECT_EQ(HeightOf(two.pictures()[1]), -1);

    // Cancel at the second page's data: the first stays, the half page goes.
    Transfer cancel;
    const std::vector<BYTE> page = Dib(4, 2, 0);
    ASSERT_EQ(cancel.Header(WiaImgFmt_MEMORYBMP, 0), S_OK);
    ASSERT_EQ(cancel.Send(page, LONG(page.size())), S_OK);
    ASSERT_EQ(cancel.End(IT_MSG_NEW_PAGE), S_OK);
    cancel.cancelAt = cancel.progressCalls;
    EXPECT_EQ(cancel.Send(page, 8), S_FALSE);
    EXPECT_EQ(cancel.pictures().size(), 1u);
    cancel.cancelAt = cancel.progressCalls;
    EXPECT_EQ(cancel.cb->BandedDataCallback(IT_MSG_STATUS, 2, 10, 0, 0, 0, 0, nullptr), S_FALSE);

    // Other formats are stored as they come; a termination without data stores nothing.
    Transfer jpeg;
    const std::vector<BYTE> bytes = {0xFF, 0xD8, 0xFF, 0xE0, 1, 2, 3};
    ASSERT_EQ(jpeg.Header(WiaImgFmt_JPEG, 0), S_OK);
    ASSERT_EQ(jpeg.End(), S_OK);
    EXPECT_TRUE(jpeg.pictures().empty());
    ASSERT_EQ(jpeg.Send(bytes, 3), S_OK);
    ASSERT_EQ(jpeg.End(), S_OK);
    ASSERT_EQ(jpeg.pictures().size(), 1u);
    EXPECT_EQ(jpeg.pictures()[0], bytes);
}

TEST(WiaDataCallbackTest, ShortAndLyingStreamsFailAndStoreNothing)
{
    const std::vector<BYTE> dib = Dib(5, 3, 0);
    struct
    {
        const char* what;
        LONG announced, offset, length;
        size_t send; // bytes of the DIB sent at that offset
        HRESULT data, end;
    } cases[] = {
        {"shorter than its header", 0, 0, 20, 20, S_OK, WIA_ERROR_INVALID_IMAGE},
        {"announces two gigabytes", 0x7FFFFFFF, 0, 0, 0, S_OK, S_OK},
        {"offset beyond the cap", 0, 0x7FFFFF00, 16, 16, E_OUTOFMEMORY, S_OK},
        {"negative offset", 0, -8, 16, 16, E_INVALIDARG, S_OK},
        {"negative length", 0, 0, -1, 0, E_INVALIDARG, S_OK},
    };
    for (const auto& c : cases) {
        Transfer t;
        const HRESULT header = t.Header(WiaImgFmt_MEMORYBMP, c.announced);
        if (c.announced > LONG(CWiaDataCallback::kMaxPictureBytes)) {
            EXPECT_EQ(header, E_OUTOFMEMORY) << c.what;
            continue;
        }
        std::vector<BYTE> band(dib.begin(), dib.begin() + std::min(c.send, dib.size()));
        EXPECT_EQ(t.cb->BandedDataCallback(IT_MSG_DATA, 1, 10, c.offset, c.length, 0, 0, band.data()), c.data)
            << c.what;
        EXPECT_EQ(t.End(), c.end) << c.what;
        EXPECT_TRUE(t.pictures().empty()) << c.what;
    }
    // A BMP of nothing but an empty band holds no picture (and is never stepped into).
    {
        Transfer empty;
        ASSERT_EQ(empty.Header(WiaImgFmt_BMP, 0), S_OK);
        EXPECT_EQ(empty.cb->BandedDataCallback(IT_MSG_DATA, 1, 10, 0, 0, 0, 0, nullptr), S_OK);
        EXPECT_EQ(empty.End(), WIA_ERROR_INVALID_IMAGE);
        EXPECT_TRUE(empty.pictures().empty());
    }
    // A header message too short for its record is refused.
    Transfer t;
    BYTE few[4] = {};
    EXPECT_EQ(t.cb->BandedDataCallback(IT_MSG_DATA_HEADER, 0, 0, 0, 4, 0, 0, few), E_INVALIDARG);
}

} // namespace
