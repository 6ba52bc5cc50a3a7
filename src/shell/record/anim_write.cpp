// Animated WebP as a stream: the container (RIFF, VP8X, ANIM, one ANMF per
// frame) is written here and only each frame's picture goes through
// libwebp's encoder, so a run of any length holds one frame in memory, not
// all of them, and the program needs libwebp alone.
//
// A lossless frame after the first is the changed rectangle with every
// pixel that did not change made transparent and blended over the canvas:
// the encoder codes those as one long run, which is most of what libwebp's
// own animation encoder gains over coding the rectangle as it is, and the
// canvas still shows exactly the recorded pixels. A lossy frame is the
// changed rectangle as VP8, drawn over the canvas: the pixels outside it
// are what the earlier frames left, coded from these same values, so
// errors do not add up from frame to frame.
#include <string.h>

#include <webp/encode.h>

#include "headless.h"

static void Put16(std::vector<unsigned char> *out, uint32_t v)
{
    out->push_back((unsigned char)v);
    out->push_back((unsigned char)(v >> 8));
}

static void Put24(std::vector<unsigned char> *out, uint32_t v)
{
    Put16(out, v);
    out->push_back((unsigned char)(v >> 16));
}

static void Put32(std::vector<unsigned char> *out, uint32_t v)
{
    Put16(out, v);
    Put16(out, v >> 16);
}

static void PutTag(std::vector<unsigned char> *out, const char *tag)
{
    out->insert(out->end(), tag, tag + 4);
}

static uint32_t Get32(const uint8_t *p)
{
    return p[0] | p[1] << 8 | p[2] << 16 | (uint32_t)p[3] << 24;
}

void AnimStart(AnimStream *anim, int width, int height, const AnimEncoding &encoding,
               std::vector<unsigned char> *bytes)
{
    anim->width = width;
    anim->height = height;
    anim->encoding = encoding;
    anim->previous.clear();
    PutTag(bytes, "RIFF");
    Put32(bytes, 0);  // the length, known at the end
    PutTag(bytes, "WEBP");
    PutTag(bytes, "VP8X");
    Put32(bytes, 10);
    // Flags (animation; alpha where lossless frames blend), three bytes
    // reserved. The first frame covers the canvas with opaque pixels.
    Put32(bytes, encoding.lossy || !encoding.blend ? 0x02 : 0x12);
    Put24(bytes, (uint32_t)width - 1);
    Put24(bytes, (uint32_t)height - 1);
    PutTag(bytes, "ANIM");
    Put32(bytes, 6);
    Put32(bytes, 0xFF000000u);  // opaque black behind the first frame
    Put16(bytes, 0);            // loop forever
}

void AnimRiffSize(uint64_t fileBytes, unsigned char out[4])
{
    uint32_t v = (uint32_t)(fileBytes - 8);
    for (int i = 0; i < 4; i++)
        out[i] = (unsigned char)(v >> (8 * i));
}

// The rectangle that differs from the previous frame, its corner on even
// coordinates as ANMF stores them halved; at least one pixel.
static void ChangedRect(const AnimStream *anim, const unsigned char *rgb, int *x0, int *y0,
                        int *x1, int *y1)
{
    const int w = anim->width, h = anim->height;
    *x0 = 0;
    *y0 = 0;
    *x1 = w;
    *y1 = h;
    if (anim->previous.empty())
        return;
    const size_t row = (size_t)w * 3;
    const unsigned char *prev = anim->previous.data();
    int top = 0, bottom = h;
    while (top < h && memcmp(rgb + top * row, prev + top * row, row) == 0)
        top++;
    if (top == h) {
        *x1 = 1;
        *y1 = 1;
        return;
    }
    while (memcmp(rgb + (bottom - 1) * row, prev + (bottom - 1) * row, row) == 0)
        bottom--;
    int left = w, right = 0;
    for (int y = top; y < bottom; y++) {
        const unsigned char *a = rgb + y * row, *b = prev + y * row;
        int x = 0;
        while (x < left && memcmp(a + x * 3, b + x * 3, 3) == 0)
            x++;
        left = x < left ? x : left;
        x = w;
        while (x > right && memcmp(a + (x - 1) * 3, b + (x - 1) * 3, 3) == 0)
            x--;
        right = x > right ? x : right;
    }
    *x0 = left & ~1;
    *y0 = top & ~1;
    *x1 = right;
    *y1 = bottom;
}

// The picture's chunk (VP8L or VP8) for the rectangle, from the little WebP
// file that libwebp makes of it. With blend, the pixels equal to the
// previous frame's are left transparent.
static bool EncodeRect(const AnimStream *anim, const unsigned char *rgb, int x0, int y0, int w,
                       int h, bool blend, std::vector<unsigned char> *bytes)
{
    WebPConfig config;
    WebPPicture picture;
    if (!WebPConfigInit(&config) || !WebPPictureInit(&picture))
        return false;
    if (anim->encoding.lossy) {
        config.lossless = 0;
        config.method = anim->encoding.method;
        config.quality = (float)anim->encoding.quality;
        // Red titles on black lose their edges to plain 4:2:0 chroma.
        config.use_sharp_yuv = 1;
    } else {
        config.lossless = 1;
        config.method = anim->encoding.method;
        config.quality = (float)anim->encoding.losslessEffort;
    }
    WebPMemoryWriter writer;
    WebPMemoryWriterInit(&writer);
    picture.use_argb = 1;
    picture.width = w;
    picture.height = h;
    picture.writer = WebPMemoryWrite;
    picture.custom_ptr = &writer;
    const size_t stride = (size_t)anim->width * 3;
    const unsigned char *src = rgb + (size_t)y0 * stride + (size_t)x0 * 3;
    bool ok;
    if (blend) {
        ok = WebPPictureAlloc(&picture);
        const unsigned char *old = anim->previous.data() + (size_t)y0 * stride + (size_t)x0 * 3;
        for (int y = 0; ok && y < h; y++) {
            const unsigned char *a = src + y * stride, *b = old + y * stride;
            uint32_t *argb = picture.argb + (size_t)y * picture.argb_stride;
            for (int x = 0; x < w; x++, a += 3, b += 3)
                argb[x] = a[0] == b[0] && a[1] == b[1] && a[2] == b[2]
                              ? 0
                              : 0xFF000000u | (uint32_t)a[0] << 16 | (uint32_t)a[1] << 8 | a[2];
        }
    } else {
        ok = WebPPictureImportRGB(&picture, src, (int)stride);
    }
    ok = ok && WebPEncode(&config, &picture);
    WebPPictureFree(&picture);
    // A file without metadata is RIFF, WEBP and one chunk: VP8L, or VP8
    // for a lossy picture without alpha.
    const uint8_t *file = writer.mem;
    size_t size = writer.size;
    const char *tag = anim->encoding.lossy ? "WEBPVP8 " : "WEBPVP8L";
    ok = ok && size >= 20 && memcmp(file, "RIFF", 4) == 0 && memcmp(file + 8, tag, 8) == 0 &&
         Get32(file + 16) <= size - 20;
    if (ok) {
        uint32_t chunk = Get32(file + 16);
        bytes->insert(bytes->end(), file + 12, file + 20 + chunk);
        if (chunk & 1)
            bytes->push_back(0);
    }
    WebPMemoryWriterClear(&writer);
    return ok;
}

bool AnimFrame(AnimStream *anim, const unsigned char *rgb, uint32_t durationMs,
               std::vector<unsigned char> *bytes)
{
    int x0, y0, x1, y1;
    ChangedRect(anim, rgb, &x0, &y0, &x1, &y1);
    size_t start = bytes->size();
    PutTag(bytes, "ANMF");
    Put32(bytes, 0);
    Put24(bytes, (uint32_t)x0 / 2);
    Put24(bytes, (uint32_t)y0 / 2);
    Put24(bytes, (uint32_t)(x1 - x0) - 1);
    Put24(bytes, (uint32_t)(y1 - y0) - 1);
    Put24(bytes, durationMs);
    // Blended or replacing the rectangle; either way it stays after the
    // frame.
    const bool blend = !anim->encoding.lossy && anim->encoding.blend && !anim->previous.empty();
    bytes->push_back(blend ? 0x00 : 0x02);
    if (!EncodeRect(anim, rgb, x0, y0, x1 - x0, y1 - y0, blend, bytes)) {
        bytes->resize(start);
        return false;
    }
    uint32_t payload = (uint32_t)(bytes->size() - start - 8);
    for (int i = 0; i < 4; i++)
        (*bytes)[start + 4 + i] = (unsigned char)(payload >> (8 * i));
    anim->previous.assign(rgb, rgb + (size_t)anim->width * anim->height * 3);
    return true;
}
