/*
 * Implements the Win32 clipboard calls over Qt's clipboard. Between OpenClipboard and
 * CloseClipboard, data being set gathers in g_pending and is published in one go at the close;
 * reads look there first and then at the desktop's clipboard. mimeOf ties each format number to a
 * MIME type, while blockOf and bytesOf convert between global memory blocks and Qt's byte arrays.
 * Blocks passing either way are listed in g_handed and freed at the close.
 */
#include "platform/user/Clipboard.h"

#include "platform/base/GlobalMemory.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include <map>
#include <string>
#include <vector>

namespace {

bool g_open = false;
HWND g_owner = nullptr;
HWND g_openedBy = nullptr;
// Owned here until the close hands it to Qt; null means nothing was emptied or set since the
// clipboard was opened.
QMimeData* g_pending = nullptr; // what is being set while the clipboard is open
std::vector<HGLOBAL> g_handed;  // blocks handed out or taken over, freed on close
std::map<UINT, std::string> g_formats;
UINT g_nextFormat = 0xC000;

const char* kDibMime = "application/x-orvik-dib";

// An empty result means the format is not supported, and the callers refuse it. The three text
// formats share one type, so each can be read as any other.
QString mimeOf(UINT format)
{
    if (format == CF_TEXT || format == CF_OEMTEXT || format == CF_UNICODETEXT) return "text/plain";
    if (format == CF_DIB) return kDibMime;
    auto it = g_formats.find(format);
    if (it == g_formats.end()) return QString();
    // The name goes in as letters and digits; anything else by its code.
    QString m = "application/x-orvik-format.";
    // "Rich Text" ends in "Rich_20Text". The underscore is itself written as _5f, so an encoded
    // character cannot be mistaken for a literal one.
    for (unsigned char c : it->second) {
        if (isalnum(c))
            m += QChar(c);
        else
            m += QString("_%1").arg((int)c, 2, 16, QChar('0'));
    }
    return m;
}

HGLOBAL blockOf(const QByteArray& bytes, bool terminate)
{
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, (SIZE_T)bytes.size() + (terminate ? 1 : 0));
    if (!h) return nullptr;
    char* p = (char*)GlobalLock(h);
    memcpy(p, bytes.constData(), (size_t)bytes.size());
    if (terminate) p[bytes.size()] = 0;
    GlobalUnlock(h);
    // The list owns the block from here on: a caller must not free it, nor use it after
    // CloseClipboard.
    g_handed.push_back(h);
    return h;
}

QByteArray bytesOf(HANDLE h, bool text)
{
    SIZE_T n = GlobalSize(h);
    const char* p = (const char*)GlobalLock(h);
    if (!p) return QByteArray();
    // A block may be larger than its text, so text stops at the first zero, or at the block's end
    // if there is none.
    QByteArray b = text ? QByteArray(p, (int)strnlen(p, n)) : QByteArray(p, (int)n);
    GlobalUnlock(h);
    return b;
}

// A DIB (header, colours, bits) as an image, for other programs; 24- and 32-bit uncompressed only.
QImage imageOfDib(const QByteArray& dib)
{
    if (dib.size() < (int)sizeof(BITMAPINFOHEADER)) return QImage();
    BITMAPINFOHEADER bih;
    memcpy(&bih, dib.constData(), sizeof(bih));
    if (bih.biCompression != BI_RGB || (bih.biBitCount != 24 && bih.biBitCount != 32) || bih.biWidth <= 0)
        return QImage();
    int w = bih.biWidth, h = bih.biHeight < 0 ? -bih.biHeight : bih.biHeight;
    // Rows are padded to four bytes: 5 pixels at 24 bits are 120 bits, (120 + 31) / 32 = 4, so 16
    // bytes.
    int stride = ((w * bih.biBitCount + 31) / 32) * 4;
    qsizetype need = (qsizetype)bih.biSize + (qsizetype)stride * h;
    if (h <= 0 || dib.size() < need) return QImage();
    QImage img(w, h, QImage::Format_RGB32);
    const uchar* bits = (const uchar*)dib.constData() + bih.biSize;
    for (int y = 0; y < h; ++y) {
        // A positive height means the bottom row is stored first: with 3 rows, image row 0 comes
        // from stored row 2. A negative height means top row first.
        const uchar* src = bits + (qsizetype)stride * (bih.biHeight < 0 ? y : h - 1 - y);
        QRgb* dst = (QRgb*)img.scanLine(y);
        int step = bih.biBitCount / 8;
        for (int x = 0; x < w; ++x, src += step) dst[x] = qRgb(src[2], src[1], src[0]);
    }
    return img;
}

QByteArray dibOfImage(const QImage& in)
{
    QImage img = in.convertToFormat(QImage::Format_RGB32);
    int w = img.width(), h = img.height();
    int stride = ((w * 24 + 31) / 32) * 4;
    // Filled with zeros, so the padding at the end of each row is defined.
    QByteArray out((int)sizeof(BITMAPINFOHEADER) + stride * h, 0);
    BITMAPINFOHEADER bih{sizeof(BITMAPINFOHEADER), w, h, 1, 24, BI_RGB, (DWORD)(stride * h), 0, 0, 0, 0};
    memcpy(out.data(), &bih, sizeof(bih));
    uchar* bits = (uchar*)out.data() + sizeof(bih);
    for (int y = 0; y < h; ++y) {
        const QRgb* src = (const QRgb*)img.constScanLine(h - 1 - y);
        uchar* d = bits + stride * y;
        for (int x = 0; x < w; ++x) {
            *d++ = (uchar)qBlue(src[x]);
            *d++ = (uchar)qGreen(src[x]);
            *d++ = (uchar)qRed(src[x]);
        }
    }
    return out;
}

const QMimeData* current()
{
    // Pending data comes first, so a program reads back what it has just set, before it is
    // published.
    if (g_pending) return g_pending;
    return QGuiApplication::instance() ? QGuiApplication::clipboard()->mimeData() : nullptr;
}

} // namespace

BOOL OpenClipboard(HWND hwnd)
{
    if (g_open) return FALSE;
    g_open = true;
    g_openedBy = hwnd;
    return TRUE;
}

BOOL CloseClipboard()
{
    if (!g_open) return FALSE;
    g_open = false;
    // setMimeData takes ownership of the object; it is deleted here only when there is no
    // application to take it.
    if (g_pending && QGuiApplication::instance())
        QGuiApplication::clipboard()->setMimeData(g_pending);
    else
        delete g_pending;
    g_pending = nullptr;
    for (HGLOBAL h : g_handed) GlobalFree(h);
    g_handed.clear();
    return TRUE;
}

BOOL EmptyClipboard()
{
    if (!g_open) return FALSE;
    delete g_pending;
    // The empty object is published even if nothing follows, which is what clears the desktop's
    // clipboard at the close.
    g_pending = new QMimeData;
    g_owner = g_openedBy;
    return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE hMem)
{
    if (!g_open || !hMem) return nullptr;
    QString mime = mimeOf(format);
    if (mime.isEmpty()) return nullptr;
    if (!g_pending) g_pending = new QMimeData;
    bool text = mime == "text/plain";
    // The bytes are copied at once; the block itself is kept only to be freed at the close. On the
    // null returns above it stays the caller's.
    QByteArray bytes = bytesOf(hMem, text);
    if (text)
        g_pending->setText(QString::fromUtf8(bytes));
    else
        g_pending->setData(mime, bytes);
    // An image goes in beside the raw DIB for programs that do not know the private type.
    if (format == CF_DIB) {
        QImage img = imageOfDib(bytes);
        if (!img.isNull()) g_pending->setImageData(img);
    }
    g_handed.push_back(hMem);
    return hMem;
}

HANDLE GetClipboardData(UINT format)
{
    if (!g_open) return nullptr;
    const QMimeData* md = current();
    if (!md) return nullptr;
    QString mime = mimeOf(format);
    if (mime.isEmpty()) return nullptr;
    if (mime == "text/plain") return md->hasText() ? blockOf(md->text().toUtf8(), true) : nullptr;
    // The raw DIB is preferred, as it keeps its header and depth; a plain image is converted to 24
    // bits.
    if (md->hasFormat(mime)) return blockOf(md->data(mime), false);
    if (format == CF_DIB && md->hasImage()) return blockOf(dibOfImage(qvariant_cast<QImage>(md->imageData())), false);
    return nullptr;
}

BOOL IsClipboardFormatAvailable(UINT format)
{
    const QMimeData* md = current();
    if (!md) return FALSE;
    QString mime = mimeOf(format);
    if (mime.isEmpty()) return FALSE;
    if (mime == "text/plain") return md->hasText();
    return md->hasFormat(mime) || (format == CF_DIB && md->hasImage());
}

UINT RegisterClipboardFormat(LPCSTR name)
{
    if (!name || !*name) return 0;
    // Names are compared without regard to case, so registering one again gives the same id.
    for (auto& [id, n] : g_formats)
        if (strcasecmp(n.c_str(), name) == 0) return id;
    g_formats[g_nextFormat] = name;
    return g_nextFormat++;
}

int GetClipboardFormatName(UINT format, LPSTR buf, int n)
{
    auto it = g_formats.find(format);
    if (it == g_formats.end() || !buf || n <= 0) return 0;
    // Leaves room for the zero: with n = 5, "Rich Text" gives "Rich" and returns 4.
    int len = std::min<int>((int)it->second.size(), n - 1);
    memcpy(buf, it->second.data(), (size_t)len);
    buf[len] = 0;
    return len;
}

int CountClipboardFormats()
{
    const QMimeData* md = current();
    return md ? (int)md->formats().size() : 0;
}

HWND GetClipboardOwner() { return g_owner; }
