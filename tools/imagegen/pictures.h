// The painters, one per picture. Each draws onto a canvas of its picture's
// size; main.cpp lists them with their array names and sizes.
#ifndef MENU3D_IMAGEGEN_PICTURES_H
#define MENU3D_IMAGEGEN_PICTURES_H

#include <stdint.h>
#include <stdio.h>

#include <string>
#include <vector>

#include "canvas.h"

// screens.cpp: the full-screen layers, the labels and the blend helpers.
void PaintBackdrop(Canvas &c);
void PaintLogo(Canvas &c);
void PaintLabels(Canvas &c);
void PaintPanelMask(Canvas &c);
void PaintPanel(Canvas &c);
void PaintShadow(Canvas &c);
void PaintVeil(Canvas &c);

// icons.cpp: the six carousel icons; each pictogram alone, without its
// ground and border, draws in a 64-unit square on any context.
void DrawIconCamera(cairo_t *cr);
void DrawIconPicture(cairo_t *cr);
void DrawIconClapper(cairo_t *cr);
void DrawIconFilmCamera(cairo_t *cr);
void DrawIconPlayer(cairo_t *cr);
void DrawIconShip(cairo_t *cr);
void PaintIconCamera(Canvas &c);
void PaintIconPicture(Canvas &c);
void PaintIconClapper(Canvas &c);
void PaintIconFilmCamera(Canvas &c);
void PaintIconPlayer(Canvas &c);
void PaintIconShip(Canvas &c);

// atlases.cpp: the textures of the spinning models.
void PaintCameraAtlas(Canvas &c);
void PaintPictureAtlas(Canvas &c);
void PaintClapperAtlas(Canvas &c);
void PaintFilmCameraAtlas(Canvas &c);
void PaintPlayerAtlas(Canvas &c);
void PaintFighterAtlas(Canvas &c);
void PaintTwinPodAtlas(Canvas &c);

// appicon.cpp: the application icon in a 64-unit square, transparent
// around the handset; the maskable one fills the square.
enum class AppIconDetail { Tiny, Small, Full };
AppIconDetail AppIconDetailFor(int pixels);
void DrawAppIcon(cairo_t *cr, AppIconDetail detail);
void DrawMaskableAppIcon(cairo_t *cr);

// icon_files.cpp: the icon in every form the installs and shells take.
void WriteIconSet(const std::string &dir);
void WriteIconSheet(const std::string &path);

// main.cpp
[[noreturn]] void CannotWrite(const std::string &path);
// Creates a generated source file, its first line naming where it came from.
FILE *CreateSource(const std::string &path, const char *from);
// Closes f, or ends the program if what it held could not be written.
void Close(FILE *f, const std::string &path);
void WriteWholeFile(const std::string &path, const void *data, size_t size);
// Writes bytes as the numbers of a C array, perLine of them a line.
void WriteBytes(FILE *f, const std::vector<uint8_t> &bytes, size_t perLine);

#endif
