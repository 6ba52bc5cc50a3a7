// The desktop shell's pass of the scene at a pace it can keep: the pace
// rule (pace_rule.cpp) picks the zoom to draw at from the ticks it sees,
// and where that is zoom 1 for a larger picture the pass draws it enlarged
// (enlarge.cpp). At zoom 1, and wherever the whole zoom keeps the pace, it
// is the plain pass (RunScenePass) and adds no GL call.
#ifndef MENU3D_PACED_PASS_H
#define MENU3D_PACED_PASS_H

// Before the loop. MENU3D_PACE=sharp keeps every zoom whole, =enlarge
// draws every zoom above 1 at zoom 1 enlarged (for testing, and for users
// who prefer either); unset, the pace rule decides. With verbose, every
// decision and every change of the drawing is told on stderr, beginning
// with program.
void StartPacedPasses(bool verbose, const char *program);

// One idle pass, as RunScenePass: shown, whether the window can be seen;
// zoom, the whole zoom of the picture; framebufferHeight, the window's.
// Returns whether a frame was drawn, to be presented.
bool RunPacedPass(bool shown, int zoom, int framebufferHeight);

// The picture moved or the window system asked for the window's contents
// again: the next frames clear the whole window.
void ClearWholeWindow();

#endif
