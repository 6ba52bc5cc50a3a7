// The GL driver's settings that the shell chooses for itself: for Mesa's
// software rasteriser (llvmpipe), how many rendering threads draw a frame.
//
// llvmpipe starts one thread per CPU and hands every frame to all of them;
// a frame as small as the menu's then spends more in starting and joining
// them than in its pixels. The shell asks for the fewest threads that still
// draw its heaviest frame inside the 10 ms tick at its zoom.
#ifndef MENU3D_DRIVER_TUNING_H
#define MENU3D_DRIVER_TUNING_H

// Called by the shell once it knows its zoom, after glfwInit and before the
// window and its context are created (the driver reads the setting when the
// window's context brings it in). Sets the software rasteriser's settings
// where the user has not set them; changes nothing a hardware driver reads.
void TuneSoftwareRasterizer(int zoom);

// Called once the context is current: with verbose, prints one line on
// stderr, beginning with the program's name, saying what was applied, only
// if the software rasteriser is in use (GL_RENDERER) and a setting was
// applied.
void ReportSoftwareRasterizer(bool verbose, const char *program);

// The rendering threads asked for at a zoom on a machine with cpus CPUs
// (0 draws on the calling thread alone). Never more than cpus.
int SoftwareRasterizerThreads(int zoom, int cpus);

#endif
