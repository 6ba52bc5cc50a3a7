/*
 * Each pass asks the pace rule for a drawing zoom, giving it the time and the ticks counted so
 * far, then runs the scene either plainly or between BeginEnlargedFrame and EndEnlargedFrame.
 * Ticks from shown passes feed the rule's next answer. StartPacedPasses has to come first, as it
 * sets up the rule the passes consult.
 */
#include "paced_pass.h"

#include <stdio.h>
#include <stdlib.h>

#include <GLFW/glfw3.h>

#include "app.h"
#include "enlarge.h"
#include "pace_rule.h"
#include "shell_pass.h"

static PaceRule pace;
static bool verbose;
static const char *program = "";
static uint32_t ticks;  // UpdateGL's ticks, the pace rule's evidence
static bool enlarged;   // the last frame shown was drawn at zoom 1 and enlarged
// Frames still to clear the whole window: an enlarged picture's frames
// clear only what they draw.
static int fullClears;

void StartPacedPasses(bool tell, const char *name)
{
    verbose = tell;
    program = name;
    PaceForce force = kPaceDecide;
    const char *setting = getenv("MENU3D_PACE");
    if (!ParsePaceForce(setting, &force))
        fprintf(stderr, "%s: MENU3D_PACE is 'sharp', 'enlarge' or unset, not '%s'; deciding on the pace\n",
                program, setting);
    // Overrides even MENU3D_PACE=enlarge, which could not be carried out here.
    if (!EnlargementAvailable())
        force = kPaceAlwaysSharp;
    StartPaceRule(&pace, force);
}

void ClearWholeWindow()
{
    fullClears = kFullClears;
}

bool RunPacedPass(bool shown, int zoom, int framebufferHeight)
{
    PaceVerdict verdict;
    bool decided = false;
    int drawZoom = PaceDrawZoom(&pace, zoom, shown, glfwGetTime() * 1000.0, ticks, &verdict, &decided);
    if (decided && verbose)
        fprintf(stderr, "%s: %.1f ticks/s at zoom %d, %.1f at zoom 1: %s\n", program,
                verdict.zoomRate, verdict.zoom, verdict.oneRate,
                verdict.choice == kPaceEnlarged ? "drawing at zoom 1 and enlarging it"
                                                : "keeping the zoom");
    // A hidden pass leaves ticks, enlarged and fullClears as they were; the pace rule has already
    // been told it was hidden.
    if (!shown)
        return RunScenePass(false);
    // At zoom 3, a drawZoom of 1 after whole-zoom frames gives true != false, so the flag flips
    // and the full clears start over.
    if ((drawZoom != zoom) != enlarged) {
        enlarged = drawZoom != zoom;
        fullClears = kFullClears;
        if (verbose)
            fprintf(stderr, enlarged ? "%s: zoom %d drawn at zoom 1 and enlarged\n"
                                     : "%s: zoom %d drawn at its own size\n",
                    program, zoom);
    }
    if (enlarged)
        BeginEnlargedFrame(framebufferHeight, fullClears > 0);
    bool drew = RunScenePass(true);
    if (enlarged)
        EndEnlargedFrame(zoom, drew);
    if (gPass.updated)
        ticks++;
    // A pass that drew nothing uses up no full clear.
    if (drew && fullClears > 0)
        fullClears--;
    return drew;
}
