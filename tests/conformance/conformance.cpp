/*
 * Builds the recorder arguments for the reference run, loads the frames and trace that run left on
 * disk, and measures how far two pictures differ. The argument list and the loader share the same
 * pass constants and rest table, so a pass changed there moves both the recording and the reading.
 * Matching a shot against a list of frames rests on the pairwise comparison, whose result can then
 * be put into words.
 */
#include "conformance.h"

#include <stdlib.h>

#include <gtest/gtest.h>

#include "app.h"
#include "process.h"
#include "record.h"

const Box kWholeScreen = {0, 0, kScreenWidth, kScreenHeight, "screen"};

// Each key is taken on the pass after the previous rest's frame (649, then 650), so a frame shows
// its item before the next scroll begins. The last frame, 849, must stay below kReferencePasses.
const RestState kRests[5] = {
    {"1", 1, kScrollKeyPass, 649},
    {"2", 2, 650, 699},
    {"3", 3, 700, 749},
    {"5", 5, 750, 799},
    {"6", 6, 800, 849},
};

std::vector<std::string> ReferenceArgs()
{
    // One range covers turn and scroll because pass 600 follows 599: "100,240-640", to which the
    // loop adds ",649" and so on.
    std::string frames = std::to_string(kSplashPass) + "," + std::to_string(kTurnFirst) + "-" +
                         std::to_string(kScrollLast);
    std::vector<std::string> args;
    for (const RestState &rest : kRests) {
        args.insert(args.end(), {"--key", std::to_string(rest.keyPass) + ":" + rest.key});
        frames += "," + std::to_string(rest.framePass);
    }
    args.insert(args.end(), {"--passes", std::to_string(kReferencePasses), "--frames", frames});
    return args;
}

static Image ReadFrame(const std::string &dir, int pass)
{
    char name[64];
    snprintf(name, sizeof name, "/frame-%06d.png", pass);
    Image frame = ReadPng(dir + name);
    if (frame.Empty())
        ADD_FAILURE() << "no reference frame " << pass << " in " << dir;
    return frame;
}

bool LoadReference(Reference *ref)
{
    const std::string dir = MENU3D_CONFORMANCE_REFERENCE;
    std::string error;
    std::vector<TracePass> trace = ParseTrace(ReadFile(dir + "/trace.jsonl"), &error);
    // The exact length also keeps the trace indexing below within bounds.
    if (!error.empty() || trace.size() != (size_t)kReferencePasses) {
        ADD_FAILURE() << "no reference recording in " << dir
                      << "; run the conformance tests through ctest, whose setup test makes it";
        return false;
    }
    bool ok = true;
    auto read = [&](int pass) {
        Image frame = ReadFrame(dir, pass);
        // A missing frame clears ok but reading goes on, so each gap is reported and the lists
        // keep their index-to-pass alignment.
        ok = ok && !frame.Empty();
        return frame;
    };
    ref->splash = read(kSplashPass);
    for (int p = kTurnFirst; p <= kTurnLast; p++) {
        ref->turn.push_back(read(p));
        // Pass numbers start at 1 in the trace: pass 240 is element 239.
        ref->turnRot.push_back((int)trace[p - 1].Int("rot"));
    }
    for (int p = kScrollFirst; p <= kScrollLast; p++)
        ref->scroll.push_back(read(p));
    for (const RestState &rest : kRests)
        ref->rests.push_back(read(rest.framePass));
    return ok;
}

Difference Compare(const Image &a, const Image &b, const Box &box, bool outside)
{
    Difference d;
    // Also catches empty images, before their pixels are indexed.
    if (a.width != kScreenWidth || a.height != kScreenHeight || b.width != kScreenWidth || b.height != kScreenHeight) {
        d.bytes = d.pixels = kScreenWidth * kScreenHeight;
        d.max = 255;
        return d;
    }
    for (int y = 0; y < kScreenHeight; y++)
        for (int x = 0; x < kScreenWidth; x++) {
            bool in = x >= box.x0 && x < box.x1 && y >= box.y0 && y < box.y1;
            // Skips the box's inside when outside is set, its surroundings otherwise.
            if (in == outside)
                continue;
            const unsigned char *p = &a.rgb[((size_t)y * kScreenWidth + x) * 3];
            const unsigned char *q = &b.rgb[((size_t)y * kScreenWidth + x) * 3];
            bool differs = false;
            for (int c = 0; c < 3; c++) {
                int delta = abs(p[c] - q[c]);
                if (delta) {
                    d.bytes++;
                    differs = true;
                    d.max = delta > d.max ? delta : d.max;
                }
            }
            d.pixels += differs;
        }
    return d;
}

std::string Describe(const Difference &d)
{
    if (d.Same())
        return "byte for byte the same";
    return std::to_string(d.bytes) + " bytes in " + std::to_string(d.pixels) +
           " pixels differ, by up to " + std::to_string(d.max);
}

Difference Closest(const Image &shot, const std::vector<Image> &frames, const Box &box,
                   bool outside, int *index)
{
    Difference best;
    // Marks that no frame was compared yet; an empty list returns this, with index -1.
    best.bytes = -1;
    *index = -1;
    for (size_t i = 0; i < frames.size(); i++) {
        Difference d = Compare(shot, frames[i], box, outside);
        // Strictly fewer, so the earliest of equal frames wins.
        if (best.bytes < 0 || d.bytes < best.bytes) {
            best = d;
            *index = (int)i;
        }
        if (d.Same())
            break;
    }
    return best;
}
