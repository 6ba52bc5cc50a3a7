// menu3d-record: the headless shell. Runs the scene on a virtual clock, pass
// by pass as the desktop loop would, and writes a JSON-lines trace of the
// scene state, PNG frames and an animated WebP.
#include <errno.h>
#include <stdio.h>
#include <sys/stat.h>

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

#include "app.h"
#include "headless.h"
#include "record_options.h"
#include "scene.h"

static std::string FloatText(float value)
{
    // Shortest text that reads back to the same float.
    char buffer[32];
    std::to_chars_result r = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, r.ptr);
}

static void WriteTraceLine(FILE *out, uint32_t pass, uint32_t ms)
{
    std::string model = gPass.model ? "\"" + std::string(gPass.model) + "\"" : "null";
    fprintf(out,
            "{\"pass\":%u,\"ms\":%u,\"updated\":%s,\"drew\":%s,\"bUIStart\":%d,\"rot\":%u,"
            "\"uWait\":%u,\"fadein\":%u,\"veil\":%d,\"model\":%s,\"SelIcon\":%u,"
            "\"TopIcon\":%u,\"BotIcon\":%u,\"TopCnt\":%d,\"BotCnt\":%d,"
            "\"CurPos\":[%d,%d,%d,%d,%d,%d],\"IconPos\":%s,\"TempPos\":%s,"
            "\"bIconUp\":%u,\"bIconDown\":%u}\n",
            pass, ms, gPass.updated ? "true" : "false", gPass.drew ? "true" : "false",
            bUIStart, rot, uWait, gPass.fadein, gPass.veil, model.c_str(), SelIcon, TopIcon,
            BotIcon, TopCnt, BotCnt, CurPos[0], CurPos[1], CurPos[2], CurPos[3], CurPos[4],
            CurPos[5], FloatText(IconPos).c_str(), FloatText(TempPos).c_str(), bIconUp,
            bIconDown);
}

static int Fail(const std::string &message)
{
    fprintf(stderr, "menu3d-record: %s\n", message.c_str());
    return 1;
}

int main(int argc, char **argv)
{
    RecordOptions options;
    std::string error;
    switch (ParseRecordOptions(argc, argv, &options, &error)) {
    case kParseHelp:
        fputs(kRecordUsage, stdout);
        return 0;
    case kParseError:
        fprintf(stderr, "%s\n", error.c_str());
        return 2;
    case kParseOk:
        break;
    }

    bool wantFrames = options.allFrames || !options.frames.empty();
    if (wantFrames && mkdir(options.outDir.c_str(), 0777) != 0 && errno != EEXIST)
        return Fail("cannot create directory '" + options.outDir + "'");

    FILE *trace = NULL;
    if (options.trace) {
        trace = options.tracePath == "-" ? stdout : fopen(options.tracePath.c_str(), "w");
        if (!trace)
            return Fail("cannot write trace '" + options.tracePath + "'");
    }

    char glError[256];
    if (!HeadlessOpen(glError, sizeof glError))
        return Fail(glError);

    // Keys in pass order, the command line's order kept within a pass.
    std::vector<RecordKey> keys = options.keys;
    std::stable_sort(keys.begin(), keys.end(),
                     [](const RecordKey &a, const RecordKey &b) { return a.pass < b.pass; });
    size_t nextKey = 0;

    Anim *anim = options.anim ? AnimOpen(kScreenWidth, kScreenHeight) : NULL;
    if (options.anim && !anim) {
        HeadlessClose();
        return Fail("cannot start the animation encoder");
    }

    static unsigned char pixels[kScreenWidth * kScreenHeight * 3];
    InitGL();
    int status = 0;
    uint32_t pass = 1;
    int animEnd = 0;
    for (; pass <= options.passes && status == 0; pass++) {
        uint32_t ms = options.startMs + (pass - 1) * options.msPerPass;  // wraps modulo 2^32
        SetVirtualTick(ms);
        bool quit = false;
        for (; nextKey < keys.size() && keys[nextKey].pass == pass && !quit; nextKey++) {
            if (keys[nextKey].code == kVkEscape)
                quit = true;
            else
                KeyControl(keys[nextKey].code);
        }
        if (quit)
            break;

        UpdateGL();
        DrawGL();
        HeadlessPresent();

        if (trace)
            WriteTraceLine(trace, pass, ms);
        bool frame = FrameWanted(options, pass);
        bool animFrame = anim && (pass - 1) % options.every == 0;
        if (frame || animFrame)
            HeadlessReadPixels(pixels);
        if (frame) {
            char name[64];
            snprintf(name, sizeof name, "/frame-%06u.png", pass);
            std::string path = options.outDir + name;
            if (!WritePng(path.c_str(), pixels, kScreenWidth, kScreenHeight))
                status = Fail("cannot write frame '" + path + "'");
        }
        if (animFrame) {
            // Timestamps in virtual milliseconds, so it plays at the demo's speed.
            int at = (int)((uint64_t)(pass - 1) * options.msPerPass);
            if (!AnimAdd(anim, pixels, at))
                status = Fail("cannot encode animation frame");
            animEnd = at + (int)(options.every * options.msPerPass);
        }
    }
    CloseGL();
    HeadlessClose();

    if (anim && !AnimFinish(anim, animEnd, options.animPath.c_str()) && status == 0)
        status = Fail("cannot write animation '" + options.animPath + "'");
    if (trace && trace != stdout && fclose(trace) != 0 && status == 0)
        status = Fail("cannot write trace '" + options.tracePath + "'");
    if (trace == stdout && fflush(stdout) != 0 && status == 0)
        status = 1;
    return status;
}
