// The rules of a portable shell's loop, the same for every window system:
// drain the events, then one pass of the scene, present only what was
// drawn, and rest while nothing can be seen.
#ifndef MENU3D_SHELL_PASS_H
#define MENU3D_SHELL_PASS_H

// One idle pass, after the shell has handled its queued events. While the
// window shows nothing (iconified, minimised, a hidden page) it runs
// nothing and the shell waits for its next event instead of polling: the
// scene's clocks make up no tick, so it goes on where it was, one tick on
// the first pass back. Otherwise the scene updates and draws. Returns
// whether a frame was drawn: the shell presents it then, and only then (an
// undrawn back buffer holds a stale or undefined picture where buffers are
// exchanged), and sleeps 1 ms before the next pass.
bool RunScenePass(bool shown);

#endif
