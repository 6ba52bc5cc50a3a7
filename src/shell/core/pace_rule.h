// Whether a picture above zoom 1 keeps the demo's pace, decided on
// evidence: the rule of every portable shell that can draw at zoom 1 and
// enlarge it. No window-system or GL calls: the shell feeds it the clock
// and the scene's tick count, and draws at the zoom it answers.
//
// The scene makes up no missed tick, so a renderer too slow to draw the
// picture at its zoom 100 times a second plays the demo slow. Single
// seconds wander by several ticks, so the rule measures both ways before it
// gives up the resolution: where the median of three seconds at the shown
// zoom is under kPaceFloor ticks a second, it draws three seconds at zoom 1
// (after one to settle) and keeps zoom 1, enlarged to the same whole zoom,
// only if that median beats the other by kPaceMargin; otherwise it keeps
// the zoom. Each zoom is decided once: a zoom that had to be enlarged
// makes every larger one enlarged too, and one that kept its pace makes
// every smaller one keep it.
#ifndef MENU3D_PACE_RULE_H
#define MENU3D_PACE_RULE_H

#include <stdint.h>

#include "app.h"  // kMaxZoom

const double kPaceFloor = 90;          // ticks a second that count as the pace
const double kPaceMargin = 7.0 / 6.0;  // how much better zoom 1 must do
enum { kPaceSeconds = 3 };             // one-second samples a median takes

// What a zoom is drawn at: undecided, at its own zoom, or at zoom 1 enlarged.
enum PaceChoice { kPaceOpen, kPaceSharp, kPaceEnlarged };

// What the shell asks of the rule: decide on evidence, or always one way
// (for testing and for users who prefer one).
enum PaceForce { kPaceDecide, kPaceAlwaysSharp, kPaceAlwaysEnlarged };

struct PaceRule {
    PaceForce force;
    PaceChoice choice[kMaxZoom + 1];  // by zoom, once decided
    bool trying;                      // drawing at zoom 1 to compare
    int zoom;                         // the zoom watched or tried
    double samples[kPaceSeconds];
    int count;        // samples taken at this stage
    int settle;       // seconds still to skip before sampling
    bool started;     // a sample's start is set
    double atMs;      // the current sample's start
    uint32_t atTicks;
    double zoomRate;  // the median at the zoom, kept for the trial
};

// What a decision was, for the shell's one line.
struct PaceVerdict {
    int zoom;
    double zoomRate, oneRate;  // median ticks a second at the zoom and at zoom 1
    PaceChoice choice;
};

void StartPaceRule(PaceRule *rule, PaceForce force);

// Called on every pass of the loop. zoom: the whole zoom the picture is
// shown at; inSight: false while nothing is drawn (iconified, covered);
// nowMs: a monotonic clock; ticks: the scene's update ticks so far. Returns
// the zoom to draw at: zoom, or 1 to be enlarged to zoom. When a decision
// is made, *verdict is filled and *decided set (verdict may be null).
int PaceDrawZoom(PaceRule *rule, int zoom, bool inSight, double nowMs, uint32_t ticks,
                 PaceVerdict *verdict, bool *decided);

// How a zoom is drawn now (kPaceOpen while undecided).
PaceChoice PaceChoiceAt(const PaceRule *rule, int zoom);

// The force named by a setting's text ("sharp", "enlarge", or empty/null
// for the evidence); false for any other text.
bool ParsePaceForce(const char *text, PaceForce *force);

#endif
