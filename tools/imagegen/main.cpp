// menu3d-imagegen: paints the twenty pictures that menu3d compiles in and
// writes them as C++ sources, one array per file, plus images.h.
//
//   menu3d-imagegen --out DIR [--sheet FILE.png] [--preview DIR]
//                   [--icons DIR] [--icon-sheet FILE.png]
//
// --out         where <Name>.cpp and images.h go (src/images in the tree)
// --sheet       also write a contact sheet: every picture at twice its size
// --preview     also write <Name>.png at four times its size, for close looks
// --icons       also write the application icon's files (src/icon)
// --icon-sheet  also write a picture of the icon at its smallest and
//               largest sizes
//
// The output depends only on this program and on the cairo, pixman,
// FreeType and DejaVu versions it runs with, so a rerun on the same
// system reproduces the committed files byte for byte.
#include <cairo.h>
#include <errno.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "pictures.h"

namespace {

struct Picture {
    const char *name;
    int size;
    const char *source;  // the painter's file, named in the output's header
    void (*paint)(Canvas &);
};

// In the order images.h lists them.
const Picture kPictures[] = {
    {"Back_Img", 128, "screens.cpp", PaintBackdrop},
    {"Camcoder_Img", 128, "atlases.cpp", PaintFilmCameraAtlas},
    {"Camera_Img", 128, "atlases.cpp", PaintCameraAtlas},
    {"Game1_Img", 128, "atlases.cpp", PaintFighterAtlas},
    {"Game2_Img", 128, "atlases.cpp", PaintTwinPodAtlas},
    {"Icon01_Img", 64, "icons.cpp", PaintIconCamera},
    {"Icon02_Img", 64, "icons.cpp", PaintIconPicture},
    {"Icon03_Img", 64, "icons.cpp", PaintIconClapper},
    {"Icon04_Img", 64, "icons.cpp", PaintIconFilmCamera},
    {"Icon05_Img", 64, "icons.cpp", PaintIconPlayer},
    {"Icon06_Img", 64, "icons.cpp", PaintIconShip},
    {"Logo_Img", 256, "screens.cpp", PaintLogo},
    {"MovEnc_Img", 128, "atlases.cpp", PaintClapperAtlas},
    {"Mp3_Img", 128, "atlases.cpp", PaintPlayerAtlas},
    {"Panel_Img", 128, "screens.cpp", PaintPanel},
    {"PanelMask_Img", 128, "screens.cpp", PaintPanelMask},
    {"PicDec_Img", 128, "atlases.cpp", PaintPictureAtlas},
    {"String_Img", 128, "screens.cpp", PaintLabels},
    {"shadow_rectangle", 64, "screens.cpp", PaintShadow},
    {"gray20percent", 64, "screens.cpp", PaintVeil},
};

const char kUsage[] =
    "usage: menu3d-imagegen --out DIR [--sheet FILE.png] [--preview DIR] [--icons DIR]\n"
    "                       [--icon-sheet FILE.png]\n";

[[noreturn]] void Usage(const char *why)
{
    fprintf(stderr, "menu3d-imagegen: %s\n", why);
    fputs(kUsage, stderr);
    exit(2);
}

void WriteArray(const std::string &dir, const Picture &p, const std::vector<uint8_t> &rgb)
{
    std::string path = dir + "/" + p.name + ".cpp";
    FILE *f = CreateSource(path, p.source);
    fprintf(f, "// %s: %d x %d pixels, raw RGB, top row first.\n", p.name, p.size, p.size);
    fprintf(f, "#include \"images.h\"\n\n");
    fprintf(f, "extern const unsigned char %s[%zu] = {\n", p.name, rgb.size());
    // Sixteen pixels a line: every picture row is a whole number of lines.
    WriteBytes(f, rgb, 48);
    fprintf(f, "};\n");
    Close(f, path);
}

void WriteHeader(const std::string &dir)
{
    std::string path = dir + "/images.h";
    FILE *f = CreateSource(path, "main.cpp");
    fprintf(f, "// The pictures compiled into menu3d: square, raw RGB (three bytes a pixel,\n");
    fprintf(f, "// no alpha, no padding), top row first.\n");
    fprintf(f, "#ifndef MENU3D_IMAGES_H\n#define MENU3D_IMAGES_H\n\n");
    for (const Picture &p : kPictures)
        fprintf(f, "extern const unsigned char %s[%d];  // %d x %d\n", p.name, 3 * p.size * p.size,
                p.size, p.size);
    fprintf(f, "\n#endif\n");
    Close(f, path);
}

cairo_surface_t *SurfaceOf(const std::vector<uint8_t> &rgb, int size)
{
    cairo_surface_t *s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, size, size);
    unsigned char *data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < size; y++) {
        for (int x = 0; x < size; x++) {
            const uint8_t *px = &rgb[3 * (size_t(y) * size + x)];
            uint32_t v = 0xff000000u | uint32_t(px[0]) << 16 | uint32_t(px[1]) << 8 | px[2];
            memcpy(data + y * stride + 4 * x, &v, 4);
        }
    }
    cairo_surface_mark_dirty(s);
    return s;
}

// Pixels shown as crisp squares, as a texel viewer would.
void DrawScaled(cairo_t *cr, cairo_surface_t *s, double x, double y, int scale)
{
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, s, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_restore(cr);
}

void WritePng(cairo_surface_t *s, const std::string &path)
{
    if (cairo_surface_write_to_png(s, path.c_str()) != CAIRO_STATUS_SUCCESS) CannotWrite(path);
}

void WritePreviews(const std::string &dir, const std::vector<std::vector<uint8_t>> &all)
{
    for (size_t i = 0; i < all.size(); i++) {
        const Picture &p = kPictures[i];
        cairo_surface_t *src = SurfaceOf(all[i], p.size);
        cairo_surface_t *big = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 4 * p.size, 4 * p.size);
        cairo_t *cr = cairo_create(big);
        DrawScaled(cr, src, 0, 0, 4);
        cairo_destroy(cr);
        WritePng(big, dir + "/" + p.name + ".png");
        cairo_surface_destroy(big);
        cairo_surface_destroy(src);
    }
}

// The contact sheet: the logo at the top left, the large screens beside it,
// the atlases below, the icons and the two blend helpers in the last row.
void WriteSheet(const std::string &path, const std::vector<std::vector<uint8_t>> &all)
{
    const int cell = 256, gap = 20, label = 22;
    const int width = gap + 4 * (cell + gap);
    const int row = cell + label + gap;
    const int height = gap + 4 * row + 128 + label + gap;
    struct Place {
        const char *name;
        int x, y;
    };
    auto col = [&](int i) { return gap + i * (cell + gap); };
    auto top = [&](int j) { return gap + j * row; };
    const int icons_y = top(4);
    const Place places[] = {
        {"Logo_Img", col(0), top(0)},
        {"Back_Img", col(2), top(0)},
        {"String_Img", col(3), top(0)},
        {"PanelMask_Img", col(2), top(1)},
        {"Panel_Img", col(3), top(1)},
        {"Camera_Img", col(0), top(2)},
        {"PicDec_Img", col(1), top(2)},
        {"MovEnc_Img", col(2), top(2)},
        {"Camcoder_Img", col(3), top(2)},
        {"Mp3_Img", col(0), top(3)},
        {"Game1_Img", col(1), top(3)},
        {"Game2_Img", col(2), top(3)},
        {"shadow_rectangle", col(3), top(3)},
        {"gray20percent", col(3) + 128, top(3)},
        {"Icon01_Img", col(0), icons_y},
        {"Icon02_Img", col(0) + 128 + 24, icons_y},
        {"Icon03_Img", col(0) + 2 * (128 + 24), icons_y},
        {"Icon04_Img", col(0) + 3 * (128 + 24), icons_y},
        {"Icon05_Img", col(0) + 4 * (128 + 24), icons_y},
        {"Icon06_Img", col(0) + 5 * (128 + 24), icons_y},
    };
    cairo_surface_t *sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t *cr = cairo_create(sheet);
    ApplyFontOptions(cr);
    SetHex(cr, 0x2b2f36);
    cairo_paint(cr);
    for (const Place &pl : places) {
        size_t i = 0;
        while (strcmp(kPictures[i].name, pl.name) != 0) i++;
        const Picture &p = kPictures[i];
        cairo_surface_t *src = SurfaceOf(all[i], p.size);
        DrawScaled(cr, src, pl.x, pl.y, 2);
        cairo_surface_destroy(src);
        // The shadow and the veil are narrow: their names go on two lines.
        bool narrow = p.size == 64 && strncmp(p.name, "Icon", 4) != 0;
        TextStyle ts{Face::Sans, 13};
        SetHex(cr, 0xdfe3ea);
        cairo_new_path(cr);
        double ly = pl.y + 2 * p.size + 16;
        if (narrow && strchr(p.name, '_')) {
            std::string a(p.name, strchr(p.name, '_') - p.name + 1);
            TextPath(cr, ts, a.c_str(), pl.x, ly);
            TextPath(cr, ts, strchr(p.name, '_') + 1, pl.x, ly + 16);
        } else {
            TextPath(cr, ts, p.name, pl.x, ly);
        }
        cairo_fill(cr);
        char size[32];
        snprintf(size, sizeof size, "%d x %d", p.size, p.size);
        SetHex(cr, 0x8d95a3);
        Box nb = TextInk(ts, narrow ? "gray20percent" : p.name);
        TextPath(cr, TextStyle{Face::Sans, 11}, size,
                 narrow ? pl.x : pl.x + nb.x1 + 8, narrow ? ly + 32 : ly);
        cairo_fill(cr);
    }
    cairo_destroy(cr);
    WritePng(sheet, path);
    cairo_surface_destroy(sheet);
}

}  // namespace

void WriteBytes(FILE *f, const std::vector<uint8_t> &bytes, size_t perLine)
{
    for (size_t i = 0; i < bytes.size(); i += perLine) {
        std::string line;
        for (size_t j = i; j < i + perLine && j < bytes.size(); j++) {
            line += std::to_string(bytes[j]);
            if (j + 1 < bytes.size()) line += ',';
        }
        line += '\n';
        fputs(line.c_str(), f);
    }
}

void CannotWrite(const std::string &path)
{
    fprintf(stderr, "menu3d-imagegen: cannot write %s: %s\n", path.c_str(), strerror(errno));
    exit(1);
}

FILE *CreateSource(const std::string &path, const char *from)
{
    FILE *f = fopen(path.c_str(), "w");
    if (!f) CannotWrite(path);
    fprintf(f, "// Generated by menu3d-imagegen from tools/imagegen/%s; do not edit.\n", from);
    return f;
}

void Close(FILE *f, const std::string &path)
{
    if (fclose(f) != 0) CannotWrite(path);
}

void WriteWholeFile(const std::string &path, const void *data, size_t size)
{
    FILE *f = fopen(path.c_str(), "wb");
    if (!f || fwrite(data, 1, size, f) != size) CannotWrite(path);
    Close(f, path);
}

int main(int argc, char **argv)
{
    std::string out, sheet, preview, icons, icon_sheet;
    for (int i = 1; i < argc; i++) {
        std::string a = argv[i];
        std::string *dst = a == "--out"          ? &out
                           : a == "--sheet"      ? &sheet
                           : a == "--preview"    ? &preview
                           : a == "--icons"      ? &icons
                           : a == "--icon-sheet" ? &icon_sheet
                                                 : nullptr;
        if (dst && i + 1 < argc) {
            *dst = argv[++i];
        } else if (a == "--help") {
            fputs(kUsage, stdout);
            return 0;
        } else {
            Usage(("bad argument: " + a).c_str());
        }
    }
    if (out.empty()) Usage("--out DIR is required");

    std::vector<std::vector<uint8_t>> all;
    for (const Picture &p : kPictures) {
        Canvas c(p.size);
        p.paint(c);
        all.push_back(c.Rgb());
    }
    for (size_t i = 0; i < all.size(); i++) WriteArray(out, kPictures[i], all[i]);
    WriteHeader(out);
    if (!sheet.empty()) WriteSheet(sheet, all);
    if (!preview.empty()) {
        mkdir(preview.c_str(), 0777);
        WritePreviews(preview, all);
    }
    if (!icons.empty()) WriteIconSet(icons);
    if (!icon_sheet.empty()) WriteIconSheet(icon_sheet);
    return 0;
}
