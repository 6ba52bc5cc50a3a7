// The pace rule: one-second samples of the scene's ticks, their median, a
// trial at zoom 1 and the choice it leads to.
#include "pace_rule.h"

#include <string.h>

static double Median3(const double *v)
{
    double a = v[0], b = v[1], c = v[2];
    if (a > b) {
        double t = a;
        a = b;
        b = t;
    }
    return c < a ? a : c > b ? b : c;
}

// Sampling starts again: a second to settle, then kPaceSeconds samples.
static void Restart(PaceRule *rule, int zoom, bool trying)
{
    rule->zoom = zoom;
    rule->trying = trying;
    rule->count = 0;
    rule->settle = 1;
    rule->started = false;
}

void StartPaceRule(PaceRule *rule, PaceForce force)
{
    memset(rule, 0, sizeof *rule);
    rule->force = force;
    Restart(rule, 0, false);
}

PaceChoice PaceChoiceAt(const PaceRule *rule, int zoom)
{
    if (zoom <= 1 || rule->force == kPaceAlwaysSharp)
        return kPaceSharp;
    if (rule->force == kPaceAlwaysEnlarged)
        return kPaceEnlarged;
    return rule->choice[zoom > kMaxZoom ? kMaxZoom : zoom];
}

// A zoom's choice holds for the zooms beyond it (enlarged) or below it
// (sharp): they have more pixels or fewer.
static void Decide(PaceRule *rule, int zoom, PaceChoice choice)
{
    for (int z = 2; z <= kMaxZoom; z++)
        if (rule->choice[z] == kPaceOpen &&
            (z == zoom || (choice == kPaceEnlarged ? z > zoom : z < zoom)))
            rule->choice[z] = choice;
}

int PaceDrawZoom(PaceRule *rule, int zoom, bool inSight, double nowMs, uint32_t ticks,
                 PaceVerdict *verdict, bool *decided)
{
    *decided = false;
    PaceChoice choice = PaceChoiceAt(rule, zoom);
    if (choice != kPaceOpen) {
        if (rule->zoom != 0)
            Restart(rule, 0, false);
        return choice == kPaceEnlarged ? 1 : zoom;
    }
    if (!inSight || zoom != rule->zoom) {
        Restart(rule, inSight ? zoom : 0, false);
        return zoom;
    }
    int drawn = rule->trying ? 1 : zoom;
    if (!rule->started) {
        rule->started = true;
        rule->atMs = nowMs;
        rule->atTicks = ticks;
        return drawn;
    }
    double elapsed = nowMs - rule->atMs;
    if (elapsed < 1000)
        return drawn;
    double rate = (double)(uint32_t)(ticks - rule->atTicks) * 1000.0 / elapsed;
    rule->atMs = nowMs;
    rule->atTicks = ticks;
    if (rule->settle > 0) {
        rule->settle--;
        return drawn;
    }
    // The last kPaceSeconds samples, oldest overwritten.
    rule->samples[rule->count % kPaceSeconds] = rate;
    rule->count++;
    if (rule->count < kPaceSeconds)
        return drawn;
    double median = Median3(rule->samples);
    if (!rule->trying) {
        if (median >= kPaceFloor)
            return drawn;  // keeps its pace: watched on, in case the load comes later
        rule->zoomRate = median;
        Restart(rule, zoom, true);
        rule->started = true;  // the trial's settling second starts now
        rule->atMs = nowMs;
        rule->atTicks = ticks;
        return 1;
    }
    PaceChoice chosen = median > rule->zoomRate * kPaceMargin ? kPaceEnlarged : kPaceSharp;
    Decide(rule, zoom, chosen);
    if (verdict) {
        verdict->zoom = zoom;
        verdict->zoomRate = rule->zoomRate;
        verdict->oneRate = median;
        verdict->choice = chosen;
    }
    *decided = true;
    Restart(rule, 0, false);
    return chosen == kPaceEnlarged ? 1 : zoom;
}

bool ParsePaceForce(const char *text, PaceForce *force)
{
    if (!text || !*text)
        *force = kPaceDecide;
    else if (!strcmp(text, "sharp"))
        *force = kPaceAlwaysSharp;
    else if (!strcmp(text, "enlarge"))
        *force = kPaceAlwaysEnlarged;
    else
        return false;
    return true;
}
