// The painters, one per picture. Each draws onto a canvas of its picture's
// size; main.cpp lists them with their array names and sizes.
#ifndef MENU3D_IMAGEGEN_PICTURES_H
#define MENU3D_IMAGEGEN_PICTURES_H

#include "canvas.h"

// screens.cpp: the full-screen layers, the labels and the blend helpers.
void PaintBackdrop(Canvas &c);
void PaintLogo(Canvas &c);
void PaintLabels(Canvas &c);
void PaintPanelMask(Canvas &c);
void PaintPanel(Canvas &c);
void PaintShadow(Canvas &c);
void PaintVeil(Canvas &c);

// icons.cpp: the six carousel icons.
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

#endif
