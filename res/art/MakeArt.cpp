// Draws the program's bitmaps and icons into the folder given as the argument:
//   flatcheck.bmp   six 13 x 13 check-box images side by side (ticked, unticked, ticked pressed,
//                   unticked pressed, ticked disabled, unticked disabled); magenta is transparent
//   btn_scroll.bmp  the 12 x 20 slider thumb: left half its mask (0 thumb, 128 shadow, 255 clear),
//                   right half its picture on black
//   app.ico         the program icon, 32 x 32 and 16 x 16, 32 bits with alpha
//   rotate.cur      the 32 x 32 cursor over a rotation handle, 32 bits with alpha
//   tool_*.cur      the 32 x 32 cursors of the page editor's drawing tools (hot spot top left, or
//                   in the middle of the hand and the magnifier): the fill bucket over a region,
//                   the page, a text, a rectangle, an ellipse, a polygon and a target it cannot
//                   fill; the eraser and the eraser refused; the pipette; the hand; the
//                   magnifier with plus and with minus; tool_drag_*.cur the resource manager's drag
//                   cursors (a crossed circle, an arrow with a dotted rectangle, the same with a plus)
//   thumbsample.bmp the 100 x 100 sample photo of the thumbnail size preview: a landscape with
//                   sky, sun, hills and a lake, without pure white or black
//   mailpreview.bmp the mail preview bar's two 16 x 15 buttons (first page, last page) on light
//                   grey, which is transparent
//   ftpblank.bmp, ftpfolder.bmp, ftpfile.bmp
//                   the 16 x 15 images of the FTP tree (unused, folder, file) on white, which is
//                   transparent
//   tplmgrbar.bmp   the template manager's main bar: seven 16 x 15 buttons (new, rename, delete,
//                   import, save, update previews, settings) on light grey, which is transparent
//   tplsortbar.bmp  its sort bar: six 16 x 15 buttons (to the top, up, down, to the end, ascending,
//                   descending) on light grey
//   prjmgrbar.bmp   the project-type manager's one 16 x 15 button (new album) on light grey
//   resmgrbar.bmp   the resource manager's main bar: eight 16 x 16 buttons (new, duplicate, rename,
//                   delete, save, full view, settings, internet) on light grey
//   managertree.bmp the managers' tree images, five 16 x 16 on magenta: folder, open folder, page,
//                   template, template chosen
//   managericons.bmp the managers' 32 x 32 icons on magenta: a yellow folder, a grey folder, a cyan
//                   folder and a letter T
//   none_border.bmp, outline_border.bmp, left_border.bmp, top_border.bmp, right_border.bmp,
//   bottom_border.bmp
//                   the 16 x 16 images of the table border page: a cell drawn in dotted grey with
//                   no side, all four sides or the one side in solid black, on white
//   moon_new.bmp, moon_1st_quarter.bmp, moon_full.bmp, moon_3rd_quarter.bmp
//                   the 32 x 32 moon-phase icons of the calendars on white, and for each a mask
//                   "<name>_mask.bmp", white over the disc and black around it
//   folder_icon.bmp, file_icon.bmp
//                   the folder list's 48 x 48 icons on white, a yellow folder and a sheet of paper
//                   with a folded corner, each with a mask "<name>_mask.bmp" (white over it)
//   foldertree.bmp  the folder page's tree images, three 16 x 16 on magenta: blank, folder, file
//   redeye_turquoise.bmp, redeye_brown.bmp, redeye_gray.bmp, redeye_green.bmp, redeye_blue.bmp
//                   the 55 x 55 swatches of the red-eye samples: an eye whose iris has the colour
//   shelltree.bmp   the folder tree's four 16 x 16 images on teal (0, 128, 128): a sharing hand,
//                   a shortcut arrow, a plain item and a folder
// All bitmaps are 24-bit bottom-up BMP files without colour table.
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Rgb
{
    uint8_t r, g, b;
};
constexpr Rgb kMagenta{255, 0, 255};

struct Canvas
{
    int w, h;
    std::vector<Rgb> px;
    Canvas(int width, int height, Rgb fill) : w(width), h(height), px((size_t)(width * height), fill) {}
    void set(int x, int y, Rgb c)
    {
        if (x >= 0 && y >= 0 && x < w && y < h) px[(size_t)(y * w + x)] = c;
    }
    Rgb get(int x, int y) const { return px[(size_t)(y * w + x)]; }
    void fill(int x0, int y0, int x1, int y1, Rgb c)
    {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) set(x, y, c);
    }
};

void put16(std::vector<uint8_t>& v, uint32_t x)
{
    v.push_back((uint8_t)x);
    v.push_back((uint8_t)(x >> 8));
}
void put32(std::vector<uint8_t>& v, uint32_t x)
{
    put16(v, x & 0xFFFF);
    put16(v, x >> 16);
}

void infoHeader(std::vector<uint8_t>& v, int w, int h, int bits, uint32_t imageSize)
{
    put32(v, 40);
    put32(v, (uint32_t)w);
    put32(v, (uint32_t)h);
    put16(v, 1);
    put16(v, (uint32_t)bits);
    put32(v, 0);
    put32(v, imageSize);
    put32(v, 2835);
    put32(v, 2835);
    put32(v, 0);
    put32(v, 0);
}

bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

bool writeBmp(const std::string& path, const Canvas& c)
{
    int stride = (c.w * 3 + 3) & ~3;
    uint32_t imageSize = (uint32_t)(stride * c.h);
    std::vector<uint8_t> v;
    put16(v, 0x4D42);
    put32(v, 14 + 40 + imageSize);
    put16(v, 0);
    put16(v, 0);
    put32(v, 14 + 40);
    infoHeader(v, c.w, c.h, 24, imageSize);
    for (int y = c.h - 1; y >= 0; --y) {
        for (int x = 0; x < c.w; ++x) {
            Rgb p = c.get(x, y);
            v.push_back(p.b);
            v.push_back(p.g);
            v.push_back(p.r);
        }
        for (int k = c.w * 3; k < stride; ++k) v.push_back(0);
    }
    return writeFile(path, v);
}

// ---- check box strip -------------------------------------------------------

void drawCheckBox(Canvas& c, int ox, bool ticked, bool pressed, bool disabled)
{
    const int s = 13;
    Rgb border = disabled ? Rgb{165, 165, 165} : Rgb{96, 96, 100};
    Rgb face = disabled ? Rgb{232, 232, 232} : pressed ? Rgb{214, 220, 230} : Rgb{255, 255, 255};
    Rgb mark = disabled ? Rgb{150, 150, 150} : Rgb{34, 52, 96};
    c.fill(ox, 0, ox + s - 1, s - 1, border);
    c.fill(ox + 1, 1, ox + s - 2, s - 2, face);
    for (int cx : {0, s - 1})
        for (int cy : {0, s - 1}) c.set(ox + cx, cy, kMagenta); // rounded corners
    if (!ticked) return;
    // a check mark two pixels thick: down from (3,6) to (5,8), up to (9,4)
    auto dot = [&](int x, int y) {
        c.set(ox + x, y, mark);
        c.set(ox + x, y + 1, mark);
    };
    for (int i = 0; i <= 2; ++i) dot(3 + i, 5 + i);
    for (int i = 1; i <= 4; ++i) dot(5 + i, 7 - i);
}

Canvas checkStrip()
{
    Canvas c(13 * 6, 13, kMagenta);
    const bool ticked[6] = {true, false, true, false, true, false};
    for (int k = 0; k < 6; ++k) drawCheckBox(c, 13 * k, ticked[k], k == 2 || k == 3, k >= 4);
    return c;
}

// ---- slider thumb ----------------------------------------------------------

bool inThumb(int x, int y)
{
    // rounded body 10 x 18 at (0,0)
    if (x < 0 || y < 0 || x > 9 || y > 17) return false;
    bool corner = (x == 0 || x == 9) && (y == 0 || y == 17);
    return !corner;
}

Canvas sliderThumb()
{
    const int w = 12, h = 20;
    Canvas c(2 * w, h, Rgb{0, 0, 0});
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            Rgb mask{255, 255, 255};
            if (inThumb(x, y))
                mask = Rgb{0, 0, 0};
            else if (inThumb(x - 2, y - 2))
                mask = Rgb{128, 128, 128};
            c.set(x, y, mask);
            if (inThumb(x, y)) {
                // light top-left edge, darker body towards the bottom, dark bottom-right edge
                int shade = 215 - y * 3;
                Rgb p{(uint8_t)(shade - 40), (uint8_t)(shade - 20), (uint8_t)shade};
                if (x == 0 || y == 0) p = Rgb{236, 242, 250};
                if (x == 9 || y == 17) p = Rgb{70, 90, 130};
                if (y >= 6 && y <= 11 && y % 2 == 0 && x >= 3 && x <= 6) p = Rgb{90, 110, 150}; // grip lines
                c.set(w + x, y, p);
            }
        }
    }
    return c;
}

// ---- program icon ----------------------------------------------------------

struct Rgba
{
    double r, g, b, a;
};

// The icon in unit coordinates: a blue tile with a white folded card that carries a red heart.
Rgba iconAt(double u, double v)
{
    auto roundedBox = [](double u, double v, double x0, double y0, double x1, double y1, double r) {
        double cx = std::fmax(x0 + r, std::fmin(u, x1 - r)), cy = std::fmax(y0 + r, std::fmin(v, y1 - r));
        return (u - cx) * (u - cx) + (v - cy) * (v - cy) <= r * r;
    };
    Rgba out{0, 0, 0, 0};
    if (roundedBox(u, v, 0.03, 0.03, 0.97, 0.97, 0.18)) out = {0.16 + 0.10 * (1 - v), 0.36 + 0.12 * (1 - v), 0.72, 1};
    // card with its top-right corner folded
    const double x0 = 0.24, y0 = 0.16, x1 = 0.76, y1 = 0.84, fold = 0.16;
    double du = u - (x1 - fold), dv = v - y0;
    bool inCard = u >= x0 && u <= x1 && v >= y0 && v <= y1 && du <= dv;
    if (inCard) out = {0.98, 0.98, 0.97, 1};
    if (inCard && du >= 0 && dv <= fold) out = {0.80, 0.83, 0.88, 1};
    // heart: two circles and a triangle
    double hx = (u - 0.5) / 0.17, hy = (v - 0.54) / 0.17;
    bool heart = ((hx + 0.5) * (hx + 0.5) + (hy + 0.25) * (hy + 0.25) <= 0.27) ||
                 ((hx - 0.5) * (hx - 0.5) + (hy + 0.25) * (hy + 0.25) <= 0.27) ||
                 (hy >= -0.2 && hy <= 1.0 && std::fabs(hx) <= 0.98 * (1.0 - hy) * 0.99);
    if (inCard && heart) out = {0.86, 0.14, 0.20, 1};
    return out;
}

std::vector<uint8_t> iconImage(int size)
{
    // XOR image (BGRA, bottom-up) and AND mask
    std::vector<uint8_t> v;
    int maskStride = ((size + 31) / 32) * 4;
    uint32_t xorBytes = (uint32_t)(size * size * 4), andBytes = (uint32_t)(maskStride * size);
    infoHeader(v, size, size * 2, 32, xorBytes + andBytes);
    std::vector<uint8_t> mask((size_t)andBytes, 0);
    const int ss = 4;
    for (int y = size - 1; y >= 0; --y) {
        for (int x = 0; x < size; ++x) {
            double r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < ss; ++sy)
                for (int sx = 0; sx < ss; ++sx) {
                    Rgba p = iconAt((x + (sx + 0.5) / ss) / size, (y + (sy + 0.5) / ss) / size);
                    r += p.r * p.a;
                    g += p.g * p.a;
                    b += p.b * p.a;
                    a += p.a;
                }
            double n = ss * ss;
            uint8_t A = (uint8_t)std::lround(a / n * 255);
            auto ch = [&](double c) { return (uint8_t)(a > 0 ? std::lround(c / a * 255) : 0); };
            v.push_back(ch(b));
            v.push_back(ch(g));
            v.push_back(ch(r));
            v.push_back(A);
            if (A == 0) mask[(size_t)((size - 1 - y) * maskStride + x / 8)] |= (uint8_t)(0x80 >> (x % 8));
        }
    }
    v.insert(v.end(), mask.begin(), mask.end());
    return v;
}

bool writeIcon(const std::string& path)
{
    const int sizes[] = {32, 16};
    std::vector<std::vector<uint8_t>> images;
    for (int s : sizes) images.push_back(iconImage(s));
    std::vector<uint8_t> v;
    put16(v, 0);
    put16(v, 1);
    put16(v, 2);
    uint32_t offset = 6 + 16 * 2;
    for (size_t i = 0; i < images.size(); ++i) {
        v.push_back((uint8_t)sizes[i]);
        v.push_back((uint8_t)sizes[i]);
        v.push_back(0);
        v.push_back(0);
        put16(v, 1);
        put16(v, 32);
        put32(v, (uint32_t)images[i].size());
        put32(v, offset);
        offset += (uint32_t)images[i].size();
    }
    for (const auto& img : images) v.insert(v.end(), img.begin(), img.end());
    return writeFile(path, v);
}

// ---- rotation cursor -------------------------------------------------------

// The cursor over a rotation handle: a black three-quarter circle with an arrow head, outlined in
// white, hot spot in the middle (32 x 32, 32 bits with alpha).
bool writeRotateCursor(const std::string& path)
{
    const int n = 32;
    auto inArrow = [](double x, double y) {
        const double r = std::hypot(x - 16, y - 16);
        double a = std::atan2(16 - y, x - 16) * 180 / 3.14159265358979; // counterclockwise, 0 at the right
        if (a < 0) a += 360;
        const bool ring = r >= 8 && r <= 11 && a >= 20 && a <= 300;
        // the head at the ring's end near 20 degrees, pointing clockwise (downwards)
        const double hx = 16 + 9.5 * std::cos(20 * 3.14159265358979 / 180),
                     hy = 16 - 9.5 * std::sin(20 * 3.14159265358979 / 180);
        const double dx = x - hx, dy = y - hy;
        const bool head = dy >= -1 && dy <= 5 && std::fabs(dx) <= 5 - dy;
        return ring || head;
    };
    std::vector<uint8_t> img;
    const int maskStride = 4;
    infoHeader(img, n, 2 * n, 32, uint32_t(n * n * 4 + maskStride * n));
    std::vector<uint8_t> mask(size_t(maskStride * n), 0);
    for (int y = n - 1; y >= 0; --y)
        for (int x = 0; x < n; ++x) {
            const double cx = x + 0.5, cy = y + 0.5;
            bool core = inArrow(cx, cy), edge = false;
            for (int k = 0; k < 8 && !core && !edge; ++k)
                edge = inArrow(cx + 1.5 * std::cos(k * 0.785398), cy + 1.5 * std::sin(k * 0.785398));
            const uint8_t v = core ? 0 : 255, a = (core || edge) ? 255 : 0;
            img.push_back(v);
            img.push_back(v);
            img.push_back(v);
            img.push_back(a);
            if (!a) mask[size_t((n - 1 - y) * maskStride + x / 8)] |= uint8_t(0x80 >> (x % 8));
        }
    img.insert(img.end(), mask.begin(), mask.end());
    std::vector<uint8_t> v;
    put16(v, 0);
    put16(v, 2);
    put16(v, 1);
    v.push_back(n);
    v.push_back(n);
    v.push_back(0);
    v.push_back(0);
    put16(v, 16);
    put16(v, 16); // hot spot
    put32(v, uint32_t(img.size()));
    put32(v, 6 + 16);
    v.insert(v.end(), img.begin(), img.end());
    return writeFile(path, v);
}

// ---- drawing-tool cursors ----------------------------------------------------

// A 32 x 32 cursor of 32 bits with alpha from a shape test: black inside, a white rim of 1.5
// pixels around it, clear elsewhere.
template <class Inside> bool writeShapeCursor(const std::string& path, Inside inside, int hotX, int hotY)
{
    const int n = 32;
    std::vector<uint8_t> img;
    const int maskStride = 4;
    infoHeader(img, n, 2 * n, 32, uint32_t(n * n * 4 + maskStride * n));
    std::vector<uint8_t> mask(size_t(maskStride * n), 0);
    for (int y = n - 1; y >= 0; --y)
        for (int x = 0; x < n; ++x) {
            const double cx = x + 0.5, cy = y + 0.5;
            bool core = inside(cx, cy), edge = false;
            for (int k = 0; k < 8 && !core && !edge; ++k)
                edge = inside(cx + 1.5 * std::cos(k * 0.785398), cy + 1.5 * std::sin(k * 0.785398));
            const uint8_t v = core ? 0 : 255, a = (core || edge) ? 255 : 0;
            img.push_back(v);
            img.push_back(v);
            img.push_back(v);
            img.push_back(a);
            if (!a) mask[size_t((n - 1 - y) * maskStride + x / 8)] |= uint8_t(0x80 >> (x % 8));
        }
    img.insert(img.end(), mask.begin(), mask.end());
    std::vector<uint8_t> v;
    put16(v, 0);
    put16(v, 2);
    put16(v, 1);
    v.push_back(n);
    v.push_back(n);
    v.push_back(0);
    v.push_back(0);
    put16(v, uint16_t(hotX));
    put16(v, uint16_t(hotY));
    put32(v, uint32_t(img.size()));
    put32(v, 6 + 16);
    v.insert(v.end(), img.begin(), img.end());
    return writeFile(path, v);
}

// Shapes of the cursors, in pixel coordinates (y down).
bool inBox(double x, double y, double x0, double y0, double x1, double y1)
{
    return x >= x0 && x <= x1 && y >= y0 && y <= y1;
}
bool onFrame(double x, double y, double x0, double y0, double x1, double y1)
{
    return inBox(x, y, x0, y0, x1, y1) && !inBox(x, y, x0 + 1.5, y0 + 1.5, x1 - 1.5, y1 - 1.5);
}
bool onRing(double x, double y, double cx, double cy, double r0, double r1)
{
    const double r = std::hypot(x - cx, y - cy);
    return r >= r0 && r <= r1;
}
bool onSegment(double x, double y, double ax, double ay, double bx, double by, double w)
{
    const double dx = bx - ax, dy = by - ay, len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((x - ax) * dx + (y - ay) * dy) / len2 : 0;
    t = t < 0 ? 0 : t > 1 ? 1 : t;
    return std::hypot(x - (ax + t * dx), y - (ay + t * dy)) <= w / 2;
}
// The pointer every fill cursor starts with: a small cross at the hot spot (1, 1).
bool pointer(double x, double y)
{
    return onSegment(x, y, 1, 1, 7, 1, 1.5) || onSegment(x, y, 1, 1, 1, 7, 1.5) || onSegment(x, y, 1, 1, 8, 8, 1.5);
}
// The bucket: a tilted pail with a drop at its lip.
bool bucket(double x, double y)
{
    const bool pail = onSegment(x, y, 10, 12, 17, 5, 2) || onSegment(x, y, 17, 5, 24, 12, 2) ||
                      onSegment(x, y, 24, 12, 17, 19, 2) || onSegment(x, y, 17, 19, 10, 12, 2);
    return pail || onRing(x, y, 9, 17, 0, 1.8) || pointer(x, y);
}

// The resource manager's drag cursors: nothing to drop on, a move and a copy of thumbnails.
bool writeDragCursors(const std::string& dir)
{
    auto dotted = [](double x, double y) {
        return onFrame(x, y, 12, 18, 26, 28) && (int(x) + int(y)) % 3 != 0;
    };
    auto none = [](double x, double y) { return onRing(x, y, 16, 16, 9, 12) || onSegment(x, y, 8, 8, 24, 24, 2); };
    auto move = [dotted](double x, double y) { return pointer(x, y) || dotted(x, y); };
    auto copy = [move](double x, double y) {
        return move(x, y) || onSegment(x, y, 22, 4, 30, 4, 1.5) || onSegment(x, y, 26, 0, 26, 8, 1.5);
    };
    return writeShapeCursor(dir + "/tool_drag_none.cur", none, 16, 16) &&
           writeShapeCursor(dir + "/tool_drag_move.cur", move, 1, 1) &&
           writeShapeCursor(dir + "/tool_drag_copy.cur", copy, 1, 1);
}

bool writeToolCursors(const std::string& dir)
{
    auto withMark = [](auto mark) { return [mark](double x, double y) { return bucket(x, y) || mark(x, y); }; };
    auto no = [](double x, double y) { return onRing(x, y, 25, 25, 4.5, 6) || onSegment(x, y, 21, 21, 29, 29, 1.5); };
    auto eraser = [](double x, double y) {
        return pointer(x, y) || onSegment(x, y, 10, 20, 20, 10, 7) || onSegment(x, y, 17, 23, 27, 13, 1.5);
    };
    auto pipette = [](double x, double y) {
        return onSegment(x, y, 2, 2, 14, 14, 2) || onSegment(x, y, 14, 14, 22, 22, 5) || onRing(x, y, 24, 24, 0, 4);
    };
    auto hand = [](double x, double y) {
        bool f = false;
        for (int i = 0; i < 4; ++i)
            f = f || onSegment(x, y, 9 + 4.5 * i, 6 + (i == 0 || i == 3 ? 3 : 0), 9 + 4.5 * i, 18, 3.5);
        return f || inBox(x, y, 8, 16, 24, 26) || onSegment(x, y, 5, 15, 9, 20, 3.5);
    };
    auto glass = [](double x, double y) { return onRing(x, y, 12, 12, 7, 9) || onSegment(x, y, 18, 18, 28, 28, 4); };
    auto plus = [glass](double x, double y) {
        return glass(x, y) || onSegment(x, y, 8, 12, 16, 12, 2) || onSegment(x, y, 12, 8, 12, 16, 2);
    };
    auto minus = [glass](double x, double y) { return glass(x, y) || onSegment(x, y, 8, 12, 16, 12, 2); };
    return writeShapeCursor(dir + "/tool_fill_region.cur",
                            withMark([](double x, double y) { return onRing(x, y, 25, 25, 0, 4); }), 1, 1) &&
           writeShapeCursor(dir + "/tool_eraser.cur", eraser, 1, 1) &&
           writeShapeCursor(dir + "/tool_pipette.cur", pipette, 2, 2) &&
           writeShapeCursor(dir + "/tool_hand.cur", hand, 16, 16) &&
           writeShapeCursor(dir + "/tool_fill_none.cur", withMark(no), 1, 1) &&
           writeShapeCursor(dir + "/tool_fill_page.cur",
                            withMark([](double x, double y) { return onFrame(x, y, 20, 19, 30, 31); }), 1, 1) &&
           writeShapeCursor(dir + "/tool_fill_text.cur", withMark([](double x, double y) {
                                return inBox(x, y, 20, 20, 30, 22) || inBox(x, y, 24, 20, 26, 31);
                            }),
                            1, 1) &&
           writeShapeCursor(dir + "/tool_fill_rect.cur",
                            withMark([](double x, double y) { return onFrame(x, y, 19, 21, 31, 30); }), 1, 1) &&
           writeShapeCursor(
               dir + "/tool_eraser_none.cur", [eraser, no](double x, double y) { return eraser(x, y) || no(x, y); }, 1,
               1) &&
           writeShapeCursor(dir + "/tool_fill_ellipse.cur",
                            withMark([](double x, double y) { return onRing(x, y, 25, 25.5, 4, 5.5); }), 1, 1) &&
           writeShapeCursor(dir + "/tool_fill_poly.cur", withMark([](double x, double y) {
                                return onSegment(x, y, 20, 30, 25, 20, 1.5) || onSegment(x, y, 25, 20, 30, 30, 1.5) ||
                                       onSegment(x, y, 30, 30, 20, 30, 1.5);
                            }),
                            1, 1) &&
           writeShapeCursor(dir + "/tool_zoom_plus.cur", plus, 12, 12) &&
           writeShapeCursor(dir + "/tool_zoom_minus.cur", minus, 12, 12);
}

// ---- thumbnail sample --------------------------------------------------------

Canvas thumbSample()
{
    const int n = 100;
    Canvas c(n, n, Rgb{0, 0, 0});
    auto mix = [](Rgb a, Rgb b, double t) {
        return Rgb{(uint8_t)std::lround(a.r + (b.r - a.r) * t), (uint8_t)std::lround(a.g + (b.g - a.g) * t),
                   (uint8_t)std::lround(a.b + (b.b - a.b) * t)};
    };
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            Rgb p = mix(Rgb{60, 110, 200}, Rgb{170, 205, 240}, y / 60.0); // sky, lighter towards the horizon
            double sun = std::hypot(x - 72.0, y - 22.0);
            if (sun <= 11)
                p = Rgb{250, 210, 70};
            else if (sun <= 14)
                p = mix(Rgb{250, 210, 70}, p, (sun - 11) / 3);
            double far = 58 + 8 * std::sin(x / 11.0) + 4 * std::sin(x / 4.3 + 1);
            double near = 70 + 9 * std::sin(x / 17.0 + 2.2);
            if (y >= far) p = mix(Rgb{90, 130, 110}, Rgb{60, 100, 80}, (y - far) / 20);
            if (y >= near) p = mix(Rgb{100, 160, 60}, Rgb{40, 100, 30}, (y - near) / 30);
            if (y >= 84 && x >= 10 && x <= 62 && std::hypot((x - 36) / 26.0, (y - 90) / 8.0) <= 1)
                p = mix(Rgb{70, 120, 190}, Rgb{120, 170, 220}, (x + y) % 7 / 7.0); // lake with ripples
            c.set(x, y, p);
        }
    }
    // a thin frame, as a printed photo has
    for (int k = 0; k < n; ++k) {
        for (Rgb* q : {&c.px[(size_t)k], &c.px[(size_t)((n - 1) * n + k)], &c.px[(size_t)(k * n)],
                       &c.px[(size_t)(k * n + n - 1)]})
            *q = Rgb{120, 90, 60};
    }
    return c;
}

// ---- mail preview bar and FTP tree ----------------------------------------

constexpr Rgb kLightGrey{192, 192, 192};
constexpr Rgb kWhite{255, 255, 255};

// A page with a bar at its left or right edge and an arrow pointing at it.
void drawPageButton(Canvas& c, int ox, bool last)
{
    const Rgb ink{0, 0, 0}, page{255, 255, 255}, edge{64, 64, 64};
    c.fill(ox + 4, 1, ox + 11, 13, edge);
    c.fill(ox + 5, 2, ox + 10, 12, page);
    const int bar = last ? ox + 13 : ox + 2;
    c.fill(bar, 4, bar, 10, ink);
    for (int i = 0; i < 4; ++i) {
        const int x = last ? ox + 12 - i : ox + 3 + i;
        c.fill(x, 7 - i, x, 7 + i, ink);
    }
}

Canvas mailPreviewStrip()
{
    Canvas c(32, 15, kLightGrey);
    drawPageButton(c, 0, false);
    drawPageButton(c, 16, true);
    return c;
}

Canvas ftpImage(int kind)
{
    Canvas c(16, 15, kWhite);
    if (kind == 1) { // a folder
        const Rgb edge{128, 96, 0}, face{255, 208, 64};
        c.fill(1, 2, 6, 3, edge);
        c.fill(1, 4, 14, 13, edge);
        c.fill(2, 5, 13, 12, face);
    } else if (kind == 2) { // a file with a folded corner
        const Rgb edge{64, 64, 64}, face{240, 240, 240};
        c.fill(3, 1, 12, 13, edge);
        c.fill(4, 2, 11, 12, face);
        c.fill(9, 1, 12, 4, kWhite);
        c.fill(9, 1, 9, 4, edge);
        c.fill(9, 4, 12, 4, edge);
        for (int y : {6, 8, 10}) c.fill(5, y, 10, y, Rgb{96, 96, 160});
    }
    return c;
}

// A folder in the box (x0, y0) - (x0 + w - 1, y0 + h - 1): tab at the top left, body below.
void drawFolder(Canvas& c, int x0, int y0, int w, int h, Rgb face, bool open)
{
    const Rgb edge{(uint8_t)(face.r / 2), (uint8_t)(face.g / 2), (uint8_t)(face.b / 2)};
    int tab = h / 5;
    c.fill(x0, y0, x0 + w * 2 / 5, y0 + tab, edge);
    c.fill(x0, y0 + tab, x0 + w - 1, y0 + h - 1, edge);
    c.fill(x0 + 1, y0 + tab + 1, x0 + w - 2, y0 + h - 2, face);
    if (open) // the lifted front
        for (int y = y0 + h / 2; y < y0 + h - 1; ++y) c.fill(x0 + 1 + (y - y0 - h / 2) / 2, y, x0 + w - 2, y, edge);
}

void drawPage(Canvas& c, int x0, int y0, int w, int h, Rgb line)
{
    const Rgb edge{64, 64, 64}, face{250, 250, 250};
    c.fill(x0, y0, x0 + w - 1, y0 + h - 1, edge);
    c.fill(x0 + 1, y0 + 1, x0 + w - 2, y0 + h - 2, face);
    for (int y = y0 + 3; y < y0 + h - 2; y += 2) c.fill(x0 + 3, y, x0 + w - 4, y, line);
}

// A plain 16 x 15 (or 16 x h) picture per command, drawn from rectangles and arrows.
Canvas managerBar(const std::vector<int>& kinds, int h = 15)
{
    Canvas c((int)kinds.size() * 16, h, kLightGrey);
    const Rgb ink{0, 0, 128}, red{192, 0, 0}, green{0, 128, 0};
    for (size_t i = 0; i < kinds.size(); ++i) {
        int ox = (int)i * 16;
        switch (kinds[i]) {
        case 0:
            drawPage(c, ox + 3, 1, 10, 13, Rgb{200, 200, 200});
            c.fill(ox + 10, 0, ox + 14, 3, Rgb{255, 220, 0});
            break; // new
        case 1:
            drawPage(c, ox + 2, 2, 12, 11, Rgb{200, 200, 200});
            c.fill(ox + 4, 7, ox + 12, 8, ink);
            break; // rename
        case 2:
            for (int k = 0; k < 10; ++k) {
                c.fill(ox + 3 + k, 2 + k, ox + 4 + k, 3 + k, red);
                c.fill(ox + 12 - k, 2 + k, ox + 13 - k, 3 + k, red);
            }
            break; // delete
        case 3:
            drawFolder(c, ox + 1, 4, 14, 10, Rgb{255, 210, 80}, false);
            c.fill(ox + 7, 0, ox + 8, 7, green);
            c.fill(ox + 5, 5, ox + 10, 6, green);
            break; // import
        case 4:
            c.fill(ox + 2, 1, ox + 13, 13, ink);
            c.fill(ox + 4, 2, ox + 11, 6, kWhite);
            c.fill(ox + 5, 9, ox + 10, 13, Rgb{160, 160, 160});
            break; // save
        case 5:
            drawPage(c, ox + 1, 1, 9, 12, Rgb{120, 170, 230});
            c.fill(ox + 10, 6, ox + 14, 7, green);
            c.fill(ox + 12, 4, ox + 12, 9, green);
            break; // previews
        case 6:
            c.fill(ox + 3, 3, ox + 12, 11, Rgb{96, 96, 96});
            c.fill(ox + 5, 5, ox + 10, 9, kLightGrey);
            c.fill(ox + 7, 1, ox + 8, 13, Rgb{96, 96, 96});
            c.fill(ox + 1, 6, ox + 14, 7, Rgb{96, 96, 96});
            break; // settings
        case 7:
            drawPage(c, ox + 1, 1, 9, 10, Rgb{200, 200, 200});
            drawPage(c, ox + 5, 4, 9, 10, Rgb{200, 200, 200});
            break; // duplicate
        case 8:
            c.fill(ox + 1, 2, ox + 14, 12, Rgb{64, 64, 64});
            c.fill(ox + 2, 3, ox + 13, 11, Rgb{120, 170, 230});
            c.fill(ox + 3, 8, ox + 12, 10, green);
            c.fill(ox + 10, 4, ox + 11, 5, Rgb{255, 220, 0});
            break; // full view
        case 9:
            for (int y = 0; y < 15; ++y)
                for (int x = 0; x < 15; ++x) {
                    const int dx = x - 7, dy = y - 7, d = dx * dx + dy * dy;
                    if (d <= 49) c.set(ox + x, y, d >= 36 || dx == 0 || dy == 0 || std::abs(dy) == 4 ? ink : Rgb{120, 170, 230});
                }
            break; // internet
        case 10:
            c.fill(ox + 2, 1, ox + 13, 2, ink);
            for (int k = 0; k < 5; ++k) c.fill(ox + 7 - k, 4 + k, ox + 8 + k, 4 + k, ink);
            c.fill(ox + 6, 9, ox + 9, 13, ink);
            break; // to the top
        case 11:
            for (int k = 0; k < 6; ++k) c.fill(ox + 7 - k, 2 + k, ox + 8 + k, 2 + k, ink);
            c.fill(ox + 6, 8, ox + 9, 13, ink);
            break; // up
        case 12:
            for (int k = 0; k < 6; ++k) c.fill(ox + 7 - k, 12 - k, ox + 8 + k, 12 - k, ink);
            c.fill(ox + 6, 1, ox + 9, 6, ink);
            break; // down
        case 13:
            c.fill(ox + 2, 12, ox + 13, 13, ink);
            for (int k = 0; k < 5; ++k) c.fill(ox + 7 - k, 10 - k, ox + 8 + k, 10 - k, ink);
            c.fill(ox + 6, 1, ox + 9, 5, ink);
            break; // to the end
        case 14:
            for (int k = 0; k < 4; ++k) c.fill(ox + 2, 2 + 3 * k, ox + 4 + 3 * k, 3 + 3 * k, ink);
            break; // ascending
        case 15:
            for (int k = 0; k < 4; ++k) c.fill(ox + 2, 2 + 3 * k, ox + 13 - 3 * k, 3 + 3 * k, ink);
            break; // descending
        case 20:
            drawFolder(c, ox + 1, 3, 14, 11, Rgb{255, 210, 80}, false);
            c.fill(ox + 11, 0, ox + 15, 3, Rgb{255, 255, 255});
            break; // new album
        }
    }
    return c;
}

Canvas managerTree()
{
    Canvas c(80, 16, kMagenta);
    drawFolder(c, 1, 3, 14, 11, Rgb{255, 210, 80}, false);
    drawFolder(c, 17, 3, 14, 11, Rgb{255, 210, 80}, true);
    drawPage(c, 35, 1, 10, 14, Rgb{200, 200, 200});
    drawPage(c, 51, 1, 10, 14, Rgb{120, 170, 230});
    drawPage(c, 67, 1, 10, 14, Rgb{0, 0, 160});
    return c;
}

Canvas managerIcons()
{
    Canvas c(128, 32, kMagenta);
    drawFolder(c, 2, 5, 28, 22, Rgb{255, 210, 40}, false);
    drawFolder(c, 34, 5, 28, 22, Rgb{176, 176, 176}, false);
    drawFolder(c, 66, 5, 28, 22, Rgb{64, 224, 224}, false);
    const Rgb ink{0, 0, 96};
    c.fill(100, 4, 123, 8, ink); // the letter T
    c.fill(109, 9, 114, 28, ink);
    return c;
}

// kind 0 none, 1 outline, 2 left, 3 top, 4 right, 5 bottom.
Canvas borderImage(int kind)
{
    const Rgb white{255, 255, 255}, grey{160, 160, 160}, black{0, 0, 0};
    Canvas c(16, 16, white);
    const int lo = 2, hi = 13;
    for (int i = lo; i <= hi; i += 2) {
        c.set(i, lo, grey);
        c.set(i, hi, grey);
        c.set(lo, i, grey);
        c.set(hi, i, grey);
    }
    for (int i = lo + 2; i <= hi - 2; i += 2) {
        c.set(i, 8, grey);
        c.set(8, i, grey);
    }
    const bool all = kind == 1;
    if (all || kind == 2) c.fill(lo, lo, lo + 1, hi, black);
    if (all || kind == 3) c.fill(lo, lo, hi, lo + 1, black);
    if (all || kind == 4) c.fill(hi - 1, lo, hi, hi, black);
    if (all || kind == 5) c.fill(lo, hi - 1, hi, hi, black);
    return c;
}

// ---- moon phases -----------------------------------------------------------

// Phase 0 new moon, 1 first quarter (right half lit), 2 full moon, 3 last quarter (left half lit).
Canvas moonImage(int phase, bool mask)
{
    Canvas c(32, 32, mask ? Rgb{0, 0, 0} : kWhite);
    const Rgb dark{70, 72, 88}, lit{250, 236, 170}, rim{40, 40, 52};
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const double dx = x + 0.5 - 16, dy = y + 0.5 - 16, r = std::sqrt(dx * dx + dy * dy);
            if (r > 14.5) continue;
            if (mask) {
                c.set(x, y, Rgb{255, 255, 255});
                continue;
            }
            const bool isLit = phase == 2 || (phase == 1 && dx > 0) || (phase == 3 && dx < 0);
            c.set(x, y, r > 13.5 ? rim : isLit ? lit : dark);
        }
    return c;
}

bool writeMoons(const std::string& dir)
{
    static const char* const names[4] = {"moon_new", "moon_1st_quarter", "moon_full", "moon_3rd_quarter"};
    for (int i = 0; i < 4; ++i)
        if (!writeBmp(dir + "/" + names[i] + ".bmp", moonImage(i, false)) ||
            !writeBmp(dir + "/" + names[i] + "_mask.bmp", moonImage(i, true)))
            return false;
    return true;
}

// ---- picture-editor cursors and the marching outline's stripes ---------------------------

// The brush (804), the clone stamp without (803) and with a source (1010), the hand (1001).
bool writePictureToolCursors(const std::string& dir)
{
    auto brush = [](double x, double y) {
        return onSegment(x, y, 28, 4, 12, 20, 3) || onRing(x, y, 8, 24, 0, 4.5) || onSegment(x, y, 2, 30, 6, 26, 2);
    };
    auto stamp = [](double x, double y) {
        return onRing(x, y, 16, 16, 6, 7.5) || onSegment(x, y, 16, 2, 16, 10, 1.5) ||
               onSegment(x, y, 16, 22, 16, 30, 1.5) || onSegment(x, y, 2, 16, 10, 16, 1.5) ||
               onSegment(x, y, 22, 16, 30, 16, 1.5);
    };
    auto sourced = [stamp](double x, double y) { return stamp(x, y) || onRing(x, y, 16, 16, 0, 2.5); };
    auto hand = [](double x, double y) {
        bool f = false;
        for (int i = 0; i < 4; ++i)
            f = f || onSegment(x, y, 9 + 4.5 * i, 6 + (i == 0 || i == 3 ? 3 : 0), 9 + 4.5 * i, 18, 3.5);
        return f || inBox(x, y, 8, 16, 24, 26);
    };
    return writeShapeCursor(dir + "/pic_brush.cur", brush, 8, 24) &&
           writeShapeCursor(dir + "/pic_clone.cur", stamp, 16, 16) &&
           writeShapeCursor(dir + "/pic_clone_source.cur", sourced, 16, 16) &&
           writeShapeCursor(dir + "/pic_hand.cur", hand, 16, 16);
}

// 8 x 8 diagonal stripes, four pixels black and four white.
Canvas outlineStripes()
{
    Canvas c(8, 8, Rgb{255, 255, 255});
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            if ((x + y) % 8 < 4) c.set(x, y, Rgb{0, 0, 0});
    return c;
}

// A folder (kind 1) or a sheet with a folded corner (kind 2) in a square of n pixels; the mask
// is white where the picture covers.
Canvas folderListIcon(int kind, int n, bool mask, Rgb back)
{
    Canvas c(n, n, mask ? Rgb{0, 0, 0} : back);
    const Rgb body = kind == 1 ? Rgb{246, 200, 64} : Rgb{255, 255, 254}, line = kind == 1 ? Rgb{150, 104, 20} : Rgb{90, 90, 100};
    const double u = n / 48.0;
    auto in = [&](int x, int y, double l, double t, double r, double b) {
        return x >= l * u && x < r * u && y >= t * u && y < b * u;
    };
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            bool on = false, edge = false;
            if (kind == 1) {
                on = in(x, y, 3, 14, 45, 41) || in(x, y, 3, 9, 20, 15);
                edge = on && !(in(x, y, 4, 15, 44, 40) || in(x, y, 4, 10, 19, 16));
                if (on && !edge && in(x, y, 4, 19, 44, 20)) edge = true; // the front flap's top edge
            } else {
                const double fx = x / u, fy = y / u;
                on = in(x, y, 9, 3, 39, 45) && !(fx > 29 + (fy - 3) && fy < 13);
                const bool inner = in(x, y, 10, 4, 38, 44) && !(fx > 28 + (fy - 3) && fy < 13);
                edge = on && !inner;
                if (on && fx >= 29 && fx < 30 && fy < 14) edge = true;
                if (on && fy >= 13 && fy < 14 && fx >= 29) edge = true;
                if (on && !edge && fy > 18 && fy < 40 && fx > 14 && fx < 34 && int(fy) % 5 == 0) edge = true;
            }
            if (!on) continue;
            c.set(x, y, mask ? Rgb{255, 255, 255} : edge ? line : body);
        }
    return c;
}

// An eye on a light face tone: white, the iris in the colour, the dark pupil and a highlight.
Canvas redEyeSwatch(Rgb iris)
{
    Canvas c(55, 55, Rgb{236, 214, 196});
    for (int y = 0; y < 55; ++y)
        for (int x = 0; x < 55; ++x) {
            const double dx = x + 0.5 - 27.5, dy = y + 0.5 - 27.5;
            const double r = std::sqrt(dx * dx + dy * dy);
            if ((dx * dx) / (26.0 * 26.0) + (dy * dy) / (15.0 * 15.0) <= 1.0) c.set(x, y, Rgb{250, 250, 250});
            if (r <= 13.0) c.set(x, y, iris);
            if (r <= 5.5) c.set(x, y, Rgb{18, 18, 22});
            if (std::hypot(dx + 4, dy + 4) <= 2.0) c.set(x, y, Rgb{255, 255, 255});
        }
    return c;
}

Canvas folderTreeStrip()
{
    Canvas strip(48, 16, kMagenta);
    for (int kind = 1; kind <= 2; ++kind) {
        const Canvas icon = folderListIcon(kind, 16, false, kMagenta);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) strip.set(16 * kind + x, y, icon.get(x, y));
    }
    return strip;
}

bool writeFolderListArt(const std::string& dir)
{
    const char* const names[2] = {"folder_icon", "file_icon"};
    for (int i = 0; i < 2; ++i)
        if (!writeBmp(dir + "/" + names[i] + ".bmp", folderListIcon(i + 1, 48, false, Rgb{255, 255, 255})) ||
            !writeBmp(dir + "/" + names[i] + "_mask.bmp", folderListIcon(i + 1, 48, true, Rgb{255, 255, 255})))
            return false;
    return writeBmp(dir + "/foldertree.bmp", folderTreeStrip());
}

Canvas shellTree()
{
    Canvas c(64, 16, Rgb{0, 128, 128});
    const Rgb skin{240, 200, 150}, dark{60, 60, 60}, white{255, 255, 255}, blue{40, 90, 200};
    // 0: a hand held open below, as shared items show it.
    c.fill(2, 10, 13, 14, skin);
    c.fill(1, 9, 3, 12, skin);
    for (int x = 2; x <= 13; ++x) c.set(x, 15, dark);
    // 1: a small white box with a blue arrow up and right, in the lower left corner.
    c.fill(16, 7, 24, 15, white);
    for (int i = 0; i < 9; ++i)
        c.set(16 + i, 7, dark), c.set(16 + i, 15, dark), c.set(16, 7 + i, dark), c.set(24, 7 + i, dark);
    for (int i = 0; i < 5; ++i) c.set(18 + i, 13 - i, blue), c.set(19 + i, 13 - i, blue);
    c.fill(20, 9, 23, 9, blue);
    c.fill(23, 9, 23, 12, blue);
    // 2: a page.
    c.fill(35, 1, 44, 14, white);
    for (int y = 1; y <= 14; ++y) c.set(35, y, dark), c.set(44, y, dark);
    for (int x = 35; x <= 44; ++x) c.set(x, 1, dark), c.set(x, 14, dark);
    for (int y = 4; y <= 11; y += 2) c.fill(37, y, 42, y, Rgb{150, 150, 150});
    // 3: a yellow folder.
    c.fill(49, 3, 54, 4, Rgb{220, 170, 40});
    c.fill(49, 5, 62, 13, Rgb{245, 200, 70});
    for (int x = 49; x <= 62; ++x) c.set(x, 13, Rgb{170, 120, 20});
    return c;
}

bool writeRedEyeSwatches(const std::string& dir)
{
    // The colours the samples apply (0x00BBGGRR).
    static const struct
    {
        const char* name;
        uint32_t colour;
    } kSwatches[] = {
        {"turquoise", 0x8A7B43}, {"brown", 0x5A6A96}, {"gray", 0x9AB6BA}, {"green", 0x5C9459}, {"blue", 0x965D5C}};
    for (const auto& s : kSwatches) {
        const Rgb iris{uint8_t(s.colour & 0xFF), uint8_t((s.colour >> 8) & 0xFF), uint8_t((s.colour >> 16) & 0xFF)};
        if (!writeBmp(dir + "/redeye_" + s.name + ".bmp", redEyeSwatch(iris))) return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: orvik_resart output-folder\n");
        return 2;
    }
    std::string dir = argv[1];
    bool ok = writeBmp(dir + "/flatcheck.bmp", checkStrip()) && writeBmp(dir + "/btn_scroll.bmp", sliderThumb()) &&
              writeIcon(dir + "/app.ico") && writeRotateCursor(dir + "/rotate.cur") && writeToolCursors(dir) &&
              writeDragCursors(dir) &&
              writeBmp(dir + "/thumbsample.bmp", thumbSample()) &&
              writeBmp(dir + "/mailpreview.bmp", mailPreviewStrip()) && writeBmp(dir + "/ftpblank.bmp", ftpImage(0)) &&
              writeBmp(dir + "/ftpfolder.bmp", ftpImage(1)) && writeBmp(dir + "/ftpfile.bmp", ftpImage(2)) &&
              writeMoons(dir) && writeBmp(dir + "/tplmgrbar.bmp", managerBar({0, 1, 2, 3, 4, 5, 6})) &&
              writeBmp(dir + "/tplsortbar.bmp", managerBar({10, 11, 12, 13, 14, 15})) &&
              writeBmp(dir + "/prjmgrbar.bmp", managerBar({20})) &&
              writeBmp(dir + "/resmgrbar.bmp", managerBar({0, 7, 1, 2, 4, 8, 6, 9}, 16)) && writeBmp(dir + "/managertree.bmp", managerTree()) &&
              writeBmp(dir + "/managericons.bmp", managerIcons());
    const char* const borders[] = {"none", "outline", "left", "top", "right", "bottom"};
    for (int i = 0; ok && i < 6; ++i) ok = writeBmp(dir + "/" + borders[i] + "_border.bmp", borderImage(i));
    ok = ok && writeMoons(dir) && writePictureToolCursors(dir) &&
         writeBmp(dir + "/outline_stripes.bmp", outlineStripes()) && writeRedEyeSwatches(dir) &&
         writeBmp(dir + "/shelltree.bmp", shellTree());
    ok = ok && writeMoons(dir) && writeFolderListArt(dir);
    if (!ok) {
        std::fprintf(stderr, "orvik_resart: cannot write into %s\n", dir.c_str());
        return 1;
    }
    return 0;
}
