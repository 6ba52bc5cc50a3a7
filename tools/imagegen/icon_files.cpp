// The application icon's files: PNGs at the sizes the desktop's icon theme
// and the web page take, a maskable variant for web-app launchers, an SVG,
// the Windows .ico, and the GLFW shell's window icon as compiled-in RGBA
// arrays. Every one is drawn from the same paths, so each size is sharp.
#include <cairo-svg.h>
#include <stdio.h>
#include <string.h>

#include <regex>
#include <vector>

#include "pictures.h"

namespace {

// The hicolor sizes, with 192 for the web page between them.
const int kPngSizes[] = {16, 24, 32, 48, 64, 128, 192, 256, 512};
const int kMaskableSizes[] = {192, 512};
// What glfwSetWindowIcon gets: the window manager picks the nearest.
const int kWindowSizes[] = {16, 32, 48, 64, 128, 256};
// Explorer's sizes; 256 is stored as PNG, the others as bitmaps.
const int kIcoSizes[] = {16, 32, 48, 256};

cairo_surface_t *Render(int size, bool maskable)
{
    cairo_surface_t *s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t *cr = cairo_create(s);
    ApplyFontOptions(cr);
    cairo_scale(cr, size / 64.0, size / 64.0);
    if (maskable) DrawMaskableAppIcon(cr);
    else DrawAppIcon(cr, AppIconDetailFor(size));
    cairo_destroy(cr);
    cairo_surface_flush(s);
    return s;
}

// Straight (not premultiplied) RGBA, top row first.
std::vector<uint8_t> Rgba(cairo_surface_t *s)
{
    int size = cairo_image_surface_get_width(s);
    int stride = cairo_image_surface_get_stride(s);
    const unsigned char *data = cairo_image_surface_get_data(s);
    std::vector<uint8_t> out;
    out.reserve(size_t(4) * size * size);
    for (int y = 0; y < size; y++) {
        for (int x = 0; x < size; x++) {
            uint32_t p;
            memcpy(&p, data + y * stride + 4 * x, 4);
            unsigned a = p >> 24;
            for (int shift : {16, 8, 0}) {
                unsigned c = (p >> shift) & 0xff;
                out.push_back(a ? uint8_t((c * 255 + a / 2) / a) : 0);
            }
            out.push_back(uint8_t(a));
        }
    }
    return out;
}

void WritePngFile(cairo_surface_t *s, const std::string &path)
{
    if (cairo_surface_write_to_png(s, path.c_str()) != CAIRO_STATUS_SUCCESS) CannotWrite(path);
}

std::vector<uint8_t> PngBytes(cairo_surface_t *s)
{
    std::vector<uint8_t> out;
    cairo_surface_write_to_png_stream(
        s,
        [](void *closure, const unsigned char *data, unsigned int length) {
            auto *v = static_cast<std::vector<uint8_t> *>(closure);
            v->insert(v->end(), data, data + length);
            return CAIRO_STATUS_SUCCESS;
        },
        &out);
    return out;
}

void Put16(std::vector<uint8_t> &v, unsigned x)
{
    v.push_back(uint8_t(x));
    v.push_back(uint8_t(x >> 8));
}

void Put32(std::vector<uint8_t> &v, uint32_t x)
{
    Put16(v, x & 0xffff);
    Put16(v, x >> 16);
}

// A 32-bit DIB as icons hold it: the header's height counts the colour
// rows and the AND mask's rows together; rows run bottom-up; the mask is
// all zero because the alpha channel decides.
std::vector<uint8_t> IconBitmap(cairo_surface_t *s)
{
    int size = cairo_image_surface_get_width(s);
    std::vector<uint8_t> rgba = Rgba(s);
    std::vector<uint8_t> v;
    Put32(v, 40);
    Put32(v, uint32_t(size));
    Put32(v, uint32_t(2 * size));
    Put16(v, 1);
    Put16(v, 32);
    for (int i = 0; i < 6; i++) Put32(v, 0);
    for (int y = size - 1; y >= 0; y--) {
        for (int x = 0; x < size; x++) {
            const uint8_t *p = &rgba[4 * (size_t(y) * size + x)];
            v.insert(v.end(), {p[2], p[1], p[0], p[3]});
        }
    }
    size_t mask_row = size_t((size + 31) / 32) * 4;
    v.insert(v.end(), mask_row * size, 0);
    return v;
}

void WriteIco(const std::string &path)
{
    std::vector<std::vector<uint8_t>> images;
    for (int size : kIcoSizes) {
        cairo_surface_t *s = Render(size, false);
        images.push_back(size >= 256 ? PngBytes(s) : IconBitmap(s));
        cairo_surface_destroy(s);
    }
    std::vector<uint8_t> ico;
    const size_t count = sizeof kIcoSizes / sizeof *kIcoSizes;
    Put16(ico, 0);
    Put16(ico, 1);
    Put16(ico, count);
    uint32_t offset = uint32_t(6 + 16 * count);
    for (size_t i = 0; i < count; i++) {
        int size = kIcoSizes[i];
        ico.push_back(uint8_t(size >= 256 ? 0 : size));  // 0 stands for 256
        ico.push_back(uint8_t(size >= 256 ? 0 : size));
        ico.push_back(0);
        ico.push_back(0);
        Put16(ico, 1);
        Put16(ico, 32);
        Put32(ico, uint32_t(images[i].size()));
        Put32(ico, offset);
        offset += uint32_t(images[i].size());
    }
    for (const auto &img : images) ico.insert(ico.end(), img.begin(), img.end());
    WriteWholeFile(path, ico.data(), ico.size());
}

void WriteSvg(const std::string &path)
{
    cairo_surface_t *s = cairo_svg_surface_create(path.c_str(), 64, 64);
    cairo_svg_surface_set_document_unit(s, CAIRO_SVG_UNIT_PX);
    cairo_t *cr = cairo_create(s);
    ApplyFontOptions(cr);
    DrawAppIcon(cr, AppIconDetail::Full);
    cairo_destroy(cr);
    cairo_surface_finish(s);
    bool ok = cairo_surface_status(s) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(s);
    if (!ok) CannotWrite(path);

    // NOTE: cairo names the drawing's group after a counter of every
    // surface the process has made, so the same icon would come out with
    // another id after other pictures; the id is fixed here.
    FILE *f = fopen(path.c_str(), "rb");
    if (!f) CannotWrite(path);
    std::string svg;
    char buffer[65536];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, f)) > 0;) svg.append(buffer, n);
    fclose(f);
    svg = std::regex_replace(svg, std::regex("<g id=\"surface[0-9]+\">"), "<g id=\"icon\">");
    WriteWholeFile(path, svg.data(), svg.size());
}

void WriteWindowIcon(const std::string &dir)
{
    std::string path = dir + "/icon_pixels.cpp";
    FILE *f = CreateSource(path, "appicon.cpp");
    fprintf(f, "// The application icon as straight RGBA, top row first, one array a size.\n");
    fprintf(f, "#include \"icon_pixels.h\"\n\n");
    for (int size : kWindowSizes) {
        cairo_surface_t *s = Render(size, false);
        std::vector<uint8_t> rgba = Rgba(s);
        cairo_surface_destroy(s);
        fprintf(f, "static const unsigned char kIcon%d[%zu] = {\n", size, rgba.size());
        WriteBytes(f, rgba, 64);  // sixteen pixels a line
        fprintf(f, "};\n\n");
    }
    fprintf(f, "extern const AppIconImage kAppIconImages[kAppIconImageCount] = {\n");
    for (int size : kWindowSizes) fprintf(f, "    {%d, kIcon%d},\n", size, size);
    fprintf(f, "};\n");
    Close(f, path);

    path = dir + "/icon_pixels.h";
    f = CreateSource(path, "icon_files.cpp");
    fprintf(f, "#ifndef MENU3D_ICON_PIXELS_H\n#define MENU3D_ICON_PIXELS_H\n\n");
    fprintf(f, "struct AppIconImage {\n    int size;                    // pixels a side\n");
    fprintf(f, "    const unsigned char *rgba;   // size x size x 4 bytes\n};\n\n");
    fprintf(f, "const int kAppIconImageCount = %zu;\n", sizeof kWindowSizes / sizeof *kWindowSizes);
    fprintf(f, "extern const AppIconImage kAppIconImages[kAppIconImageCount];\n\n#endif\n");
    Close(f, path);
}

}  // namespace

void WriteIconSet(const std::string &dir)
{
    for (int size : kPngSizes) {
        cairo_surface_t *s = Render(size, false);
        WritePngFile(s, dir + "/icon-" + std::to_string(size) + ".png");
        cairo_surface_destroy(s);
    }
    for (int size : kMaskableSizes) {
        cairo_surface_t *s = Render(size, true);
        WritePngFile(s, dir + "/icon-maskable-" + std::to_string(size) + ".png");
        cairo_surface_destroy(s);
    }
    WriteSvg(dir + "/icon.svg");
    WriteIco(dir + "/icon.ico");
    WriteWindowIcon(dir);
}

// The icon at 512 beside its 16, 24, 32 and 48 at their own size and the
// 16 enlarged eight times, on the light and the dark ground a desktop has.
void WriteIconSheet(const std::string &path)
{
    const int gap = 24, big = 512, zoom = 8;
    const int width = gap + big + gap + 16 * zoom + gap + 16 * zoom + gap;
    const int height = gap + big + gap;
    cairo_surface_t *sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t *cr = cairo_create(sheet);
    SetHex(cr, 0xe8eaee);
    cairo_paint(cr);
    const int dark_x = gap + big + gap + 16 * zoom + gap / 2;
    cairo_rectangle(cr, dark_x, 0, width - dark_x, height);
    SetHex(cr, 0x2b2f36);
    cairo_fill(cr);
    auto place = [&](int size, int x, int y, int scale) {
        cairo_surface_t *s = Render(size, false);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, scale, scale);
        cairo_set_source_surface(cr, s, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_surface_destroy(s);
    };
    place(big, gap, gap, 1);
    for (int column : {gap + big + gap, dark_x + gap / 2}) {
        place(16, column, gap, zoom);
        int y = gap + 16 * zoom + gap;
        for (int size : {16, 24, 32, 48}) {
            place(size, column, y, 1);
            y += size + gap;
        }
    }
    cairo_destroy(cr);
    WritePngFile(sheet, path);
    cairo_surface_destroy(sheet);
}
