// Where the picture lies in a portable shell's window: the whole-number
// zoom that fits, the place that centres it, the GL viewport that draws it
// there, and the pointer's way from window coordinates to the screen's
// pixels through the same transform.
//
// Window coordinates are what the shell's window system gives the pointer
// in: framebuffer pixels on most systems, logical units where the system
// scales windows (Wayland, a page's CSS pixels).
#ifndef MENU3D_PICTURE_H
#define MENU3D_PICTURE_H

// The largest whole zoom, 1 to kMaxZoom, at which the picture fits a
// width x height area (1 where even that does not fit).
int FitZoom(int width, int height);

// A monitor's scale (1 for 96 dpi, 2 for 192) as a zoom: rounded down,
// 1 to kMaxZoom.
int ScaleZoom(double scale);

// The zoom a window opens at: the one asked for (--zoom), else the
// monitor's, brought down to fits (FitZoom of the work area; 0 if
// unknown). A zoom asked for and brought down is said on stderr.
int OpeningZoom(int asked, int monitorZoom, int fits, int workWidth, int workHeight);

// The picture as a new window's context has it: zoom times the screen's
// size at the top-left corner, the viewport the context takes from the
// window when first made current. Sets no viewport.
void StartPicture(int zoom);

// Draws the screen at zoom with its top-left corner at (left, top) of a
// framebuffer windowHeight pixels high, and maps the pointer to match.
// Sets the GL viewport, so it is called only when the picture moves or
// resizes.
void PlacePicture(int zoom, int left, int top, int windowHeight);

// Fits the picture to a framebuffer of width x height pixels whose window
// is unitsWide x unitsHigh in window coordinates: the largest whole zoom
// that fits, centred, black around it (DrawGL clears it all). Sets the
// viewport only when the picture moves or resizes; returns whether it did.
// A framebuffer of no size (iconified on some systems) changes nothing.
bool FitPictureTo(int width, int height, int unitsWide, int unitsHigh);

// Framebuffer pixels per unit of window coordinates, where they differ
// (FitPictureTo sets them from the sizes).
void SetPointerScale(double pixelsPerUnitX, double pixelsPerUnitY);

// The zoom the picture is drawn at.
int PictureZoom();

// The point of the 240 x 320 screen under a point of the window, in the
// screen's pixels, taken at the centre of the framebuffer pixel there.
void WindowToScreen(double windowX, double windowY, double *x, double *y);

#endif
