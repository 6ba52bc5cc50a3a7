// menu3d-record: the headless shell. Runs the scene on a virtual clock, pass
// by pass as the desktop loop would, and writes a JSON-lines trace of the
// scene state, PNG frames and an animated WebP: all of them or none.
//
// Everything that can be known before the first pass is checked then: the
// command line, every output's directory (made if missing) and temporary
// file, and that no two outputs are the same file. The files are renamed
// into place only when the run has succeeded; a failure or a stop signal
// removes them (see output_file.h).
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <string>
#include <utility>
#include <vector>

#include "app.h"
#include "gl.h"
#include "headless.h"
#include "output_file.h"
#include "record_options.h"

namespace {

void AppendTraceLine(std::string *out, uint32_t pass, uint32_t ms)
{
    SceneState s;
    ReadSceneState(&s);
    std::string model = gPass.model ? "\"" + std::string(gPass.model) + "\"" : "null";
    char line[1024];
    int n = snprintf(
        line, sizeof line,
        "{\"pass\":%u,\"ms\":%u,\"updated\":%s,\"drew\":%s,\"bUIStart\":%d,\"rot\":%u,"
        "\"uWait\":%u,\"fadein\":%u,\"veil\":%d,\"model\":%s,\"SelIcon\":%u,"
        "\"TopIcon\":%u,\"BotIcon\":%u,\"TopCnt\":%d,\"BotCnt\":%d,"
        "\"CurPos\":[%d,%d,%d,%d,%d,%d],\"IconPos\":%s,\"TempPos\":%s,"
        "\"bIconUp\":%u,\"bIconDown\":%u}\n",
        pass, ms, gPass.updated ? "true" : "false", gPass.drew ? "true" : "false", s.bUIStart,
        s.rot, s.uWait, gPass.fadein, gPass.veil, model.c_str(), s.SelIcon, s.TopIcon, s.BotIcon,
        s.TopCnt, s.BotCnt, s.CurPos[0], s.CurPos[1], s.CurPos[2], s.CurPos[3], s.CurPos[4],
        s.CurPos[5], FloatText(s.IconPos).c_str(), FloatText(s.TempPos).c_str(), s.bIconUp,
        s.bIconDown);
    if (n > 0)
        out->append(line, std::min((size_t)n, sizeof line - 1));
}

const char *SignalName(int sig)
{
    switch (sig) {
    case SIGINT: return "SIGINT";
    case SIGTERM: return "SIGTERM";
    case SIGHUP: return "SIGHUP";
    default: return "a signal";
    }
}

std::string FrameName(uint32_t pass)
{
    char name[32];
    snprintf(name, sizeof name, "frame-%06u.png", pass);
    return name;
}

// The pass of a name like frame-000123.png, or 0.
uint32_t FramePassOf(const std::string &name)
{
    const size_t kPrefix = 6, kSuffix = 4;  // "frame-", ".png"
    if (name.size() < kPrefix + 6 + kSuffix || name.size() > kPrefix + 10 + kSuffix ||
        name.compare(0, kPrefix, "frame-") != 0 ||
        name.compare(name.size() - kSuffix, kSuffix, ".png") != 0)
        return 0;
    uint64_t pass = 0;
    for (size_t i = kPrefix; i < name.size() - kSuffix; i++) {
        if (name[i] < '0' || name[i] > '9')
            return 0;
        pass = pass * 10 + (uint64_t)(name[i] - '0');
    }
    if (pass == 0 || pass > 0xFFFFFFFFu || FrameName((uint32_t)pass) != name)
        return 0;
    return (uint32_t)pass;
}

// What the run writes, and what it has written under temporary names.
struct Outputs {
    bool trace = false;
    OutputFile traceFile;
    std::string traceBuffer;
    bool anim = false;
    OutputFile animFile;
    uint64_t animBytes = 0;
    bool frames = false;
    std::string frameDir;
    // The frames written so far, as ranges of passes: their temporary names
    // follow from the final ones.
    std::vector<std::pair<uint32_t, uint32_t>> framesWritten;
};

std::string FramePath(const Outputs &out, uint32_t pass)
{
    return out.frameDir + "/" + FrameName(pass);
}

template <typename Step>
bool EachFrameWritten(const Outputs &out, Step step)
{
    for (const auto &range : out.framesWritten)
        for (uint64_t pass = range.first; pass <= range.second; pass++)
            if (!step((uint32_t)pass))
                return false;
    return true;
}

void Discard(Outputs *out)
{
    if (out->trace)
        OutputDiscard(&out->traceFile);
    if (out->anim)
        OutputDiscard(&out->animFile);
    EachFrameWritten(*out, [&](uint32_t pass) {
        std::string path = FramePath(*out, pass);
        unlink(OutputTempName(path, "frame").c_str());
        return true;
    });
    out->framesWritten.clear();
    OutputRemoveMadeDirs();
}

int Failed(Outputs *out, const std::string &message)
{
    Discard(out);
    fprintf(stderr, "menu3d-record: %s\n", message.c_str());
    return 1;
}

int Usage(Outputs *out, const std::string &message)
{
    Discard(out);
    fprintf(stderr, "menu3d-record: %s (see --help)\n", message.c_str());
    return 2;
}

[[noreturn]] void Stopped(Outputs *out, int sig, uint32_t pass)
{
    Discard(out);
    fprintf(stderr, "menu3d-record: stopped by %s at pass %u; the unfinished files are removed\n",
            SignalName(sig), pass);
    OutputDieOfSignal(sig);
}

// A closed standard stream would be handed out as the next file's
// descriptor, and the trace meant for standard output would land in it.
void FillClosedStandardStreams(bool *stdoutClosed)
{
    for (int fd = 0; fd <= 2; fd++) {
        if (fcntl(fd, F_GETFD) >= 0 || errno != EBADF)
            continue;
        if (fd == STDOUT_FILENO)
            *stdoutClosed = true;
        int null = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        if (null >= 0 && null != fd) {
            dup2(null, fd);
            close(null);
        }
    }
}

// Opens every output and checks that they are different files. Returns 0,
// or the exit status after the message.
int PrepareOutputs(const RecordOptions &options, Outputs *out)
{
    std::string error;
    OutputStatus status;
    // The status of a refusal: a usage error or the system's.
    auto refused = [&](OutputStatus status) {
        return status == kOutputUsage ? Usage(out, error) : Failed(out, error);
    };
    out->trace = options.trace;
    if (out->trace) {
        status = OutputCreate(&out->traceFile, "trace", options.tracePath,
                              kOutputStreamOk | kOutputThroughLinks, &error);
        if (status != kOutputOk) {
            out->trace = false;
            return refused(status);
        }
    }
    out->anim = options.anim;
    if (out->anim) {
        status = OutputCreate(&out->animFile, "animation", options.animPath, kOutputThroughLinks,
                              &error);
        if (status != kOutputOk) {
            out->anim = false;
            return refused(status);
        }
    }

    out->frames = options.allFrames || !options.frames.empty();
    OutputPlace frameDir;
    if (out->frames) {
        out->frameDir = options.outDir;
        if (!OutputMakeDirs(out->frameDir, &error))
            return Failed(out, error);
        // A frame's temporary made and removed: the directory takes files.
        uint32_t first = options.allFrames ? 1 : options.frames[0].first;
        for (const auto &range : options.frames)
            first = std::min(first, range.first);
        OutputFile probe;
        status = OutputCreate(&probe, "frame", FramePath(*out, first), 0, &error);
        OutputDiscard(&probe);
        if (status != kOutputOk)
            return refused(status);
        // A wanted frame's name taken by a directory, a FIFO or a device.
        if (DIR *dir = opendir(out->frameDir.c_str())) {
            std::string taken;
            while (struct dirent *e = readdir(dir)) {
                uint32_t pass = FramePassOf(e->d_name);
                struct stat info;
                if (pass && pass <= options.passes && FrameWanted(options, pass) &&
                    stat(FramePath(*out, pass).c_str(), &info) == 0 && !S_ISREG(info.st_mode))
                    taken = FramePath(*out, pass);
            }
            closedir(dir);
            if (!taken.empty())
                return Usage(out, "the frame " + OutputName(taken) + " is not a regular file");
        }
        frameDir = OutputPlaceIn(out->frameDir, ".");
    }

    // Places are looked at once every directory is made: a name may have
    // become one of them.
    struct Named {
        const char *option;
        OutputPlace place;
        std::string path;
    };
    std::vector<Named> named;
    if (out->trace)
        named.push_back({"--trace", OutputPlaceOf(out->traceFile), options.tracePath});
    if (out->anim)
        named.push_back({"--anim", OutputPlaceOf(out->animFile), options.animPath});
    for (const Named &n : named) {
        if (n.place.isDir)
            return Usage(out, std::string(n.option) + " " + OutputName(n.path) +
                                  " is a directory another output needs");
        uint32_t pass = FramePassOf(n.place.base);
        if (out->frames && frameDir.exists && n.place.dirKnown && n.place.dirDev == frameDir.dev &&
            n.place.dirIno == frameDir.ino && pass && pass <= options.passes &&
            FrameWanted(options, pass))
            return Usage(out, std::string(n.option) + " " + OutputName(n.path) +
                                  " is also frame " + std::to_string(pass) + " of --frames");
    }
    if (named.size() == 2 && SamePlace(named[0].place, named[1].place))
        return Usage(out, "--trace " +
                              (options.tracePath == "-" ? std::string("- (standard output)")
                                                        : OutputName(options.tracePath)) +
                              " and --anim " + OutputName(options.animPath) + " are the same file");
    return 0;
}

bool FlushTrace(Outputs *out, bool all, std::string *error)
{
    // A stream gets each line as it is made; a file in large writes.
    if (out->traceBuffer.empty() || (!all && !out->traceFile.stream &&
                                     out->traceBuffer.size() < (1u << 16)))
        return true;
    bool ok = OutputWrite(&out->traceFile, out->traceBuffer.data(), out->traceBuffer.size(), error);
    out->traceBuffer.clear();
    return ok;
}

bool WriteFrame(Outputs *out, uint32_t pass, const std::vector<unsigned char> &pixels, int width,
                int height, std::string *error)
{
    static std::vector<unsigned char> png;
    std::string path = FramePath(*out, pass);
    if (!EncodePng(pixels.data(), width, height, &png)) {
        *error = "cannot encode frame " + OutputName(path);
        return false;
    }
    OutputFile file;
    OutputStatus status = OutputCreate(&file, "frame", path, 0, error);
    if (status != kOutputOk)
        return false;
    if (out->framesWritten.empty() || out->framesWritten.back().second + 1 != pass)
        out->framesWritten.push_back({pass, pass});
    else
        out->framesWritten.back().second = pass;
    return OutputWrite(&file, png.data(), png.size(), error) && OutputClose(&file, error);
}

bool WriteAnim(Outputs *out, const std::vector<unsigned char> &bytes, std::string *error)
{
    if (out->animBytes + bytes.size() > kAnimMaxFileBytes) {
        *error = "the animation " + OutputName(out->animFile.path) +
                 " would pass the 4 GiB a WebP file can hold";
        return false;
    }
    out->animBytes += bytes.size();
    return OutputWrite(&out->animFile, bytes.data(), bytes.size(), error);
}

bool Commit(Outputs *out, std::string *error)
{
    if (out->anim) {
        unsigned char size[4];
        AnimRiffSize(out->animBytes, size);
        if (!OutputPatch(&out->animFile, 4, size, 4, error))
            return false;
    }
    if ((out->trace && !OutputClose(&out->traceFile, error)) ||
        (out->anim && !OutputClose(&out->animFile, error)))
        return false;
    if (OutputStopSignal())
        return false;
    OutputHoldSignals(true);
    bool ok = (!out->trace || OutputCommit(&out->traceFile, error)) &&
              (!out->anim || OutputCommit(&out->animFile, error));
    // The frames renamed so far leave the list, which then holds only the
    // temporaries a failure removes.
    size_t done = 0;  // ranges wholly renamed
    while (ok && done < out->framesWritten.size()) {
        auto &range = out->framesWritten[done];
        OutputFile frame;
        frame.what = "frame";
        frame.path = FramePath(*out, range.first);
        frame.target = frame.path;
        frame.temp = OutputTempName(frame.path, frame.what);
        ok = OutputCommit(&frame, error);
        if (ok && range.first == range.second)
            done++;
        else if (ok)
            range.first++;
    }
    out->framesWritten.erase(out->framesWritten.begin(), out->framesWritten.begin() + done);
    OutputHoldSignals(false);
    return ok;
}

}  // namespace

int main(int argc, char **argv)
{
    bool stdoutClosed = false;
    FillClosedStandardStreams(&stdoutClosed);
    OutputCatchSignals();

    RecordOptions options;
    std::string error;
    switch (ParseRecordOptions(argc, argv, &options, &error)) {
    case kParseHelp:
        if (stdoutClosed || fputs(kRecordUsage, stdout) < 0 || fflush(stdout) != 0) {
            fprintf(stderr, "menu3d-record: cannot write to standard output: %s\n",
                    strerror(stdoutClosed ? EBADF : errno));
            return 1;
        }
        return 0;
    case kParseError:
        fprintf(stderr, "%s\n", error.c_str());
        return 2;
    case kParseOk:
        break;
    }

    Outputs out;
    if (options.trace && options.tracePath == "-" && stdoutClosed)
        return Failed(&out, "cannot write trace to standard output: " + std::string(strerror(EBADF)));
    if (int status = PrepareOutputs(options, &out))
        return status;
    if (!out.trace && !out.anim && !out.frames)
        fprintf(stderr, "menu3d-record: no --trace, --frames or --anim: the run writes nothing\n");

    const int width = kScreenWidth * (int)options.zoom;
    const int height = kScreenHeight * (int)options.zoom;
    char glError[256];
    if (!HeadlessOpen(glError, sizeof glError, width, height))
        return Failed(&out, glError);

    // Keys in pass order, the command line's order kept within a pass.
    std::vector<RecordKey> keys = options.keys;
    std::stable_sort(keys.begin(), keys.end(),
                     [](const RecordKey &a, const RecordKey &b) { return a.pass < b.pass; });
    size_t nextKey = 0;

    AnimStream anim;
    std::vector<unsigned char> animBytes;
    bool ok = true;
    if (out.anim) {
        AnimStart(&anim, width, height, &animBytes);
        ok = WriteAnim(&out, animBytes, &error);
    }
    // Every frame lasts the same, checked to fit the format when parsed.
    const uint32_t frameMs = (uint32_t)((uint64_t)options.every * options.msPerPass);

    if (!ok) {
        HeadlessClose();
        return Failed(&out, error);
    }

    std::vector<unsigned char> pixels((size_t)width * height * 3);
    InitGL();
    uint32_t pass = 1;
    int stop = 0;
    for (; ok && pass <= options.passes; pass++) {
        if ((stop = OutputStopSignal()) != 0)
            break;
        // The clock wraps modulo 2^32, in unsigned arithmetic.
        uint32_t ms = options.startMs + (uint32_t)((uint64_t)(pass - 1) * options.msPerPass);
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
        if (!HeadlessPresent()) {
            error = "EGL: the frame of pass " + std::to_string(pass) + " could not be completed";
            ok = false;
            break;
        }
        if (glGetError() == GL_OUT_OF_MEMORY) {
            error = "GL: out of memory at pass " + std::to_string(pass);
            ok = false;
            break;
        }

        if (out.trace) {
            AppendTraceLine(&out.traceBuffer, pass, ms);
            ok = FlushTrace(&out, false, &error);
        }
        bool frame = out.frames && FrameWanted(options, pass);
        bool animFrame = out.anim && (pass - 1) % options.every == 0;
        if (ok && (frame || animFrame))
            HeadlessReadPixels(pixels.data());
        if (ok && frame)
            ok = WriteFrame(&out, pass, pixels, width, height, &error);
        if (ok && animFrame) {
            animBytes.clear();
            if (!AnimFrame(&anim, pixels.data(), frameMs, &animBytes)) {
                error = "cannot encode the frame of pass " + std::to_string(pass) +
                        " of the animation " + OutputName(out.animFile.path);
                ok = false;
            } else {
                ok = WriteAnim(&out, animBytes, &error);
            }
        }
    }
    CloseGL();
    HeadlessClose();

    if (!stop)
        stop = OutputStopSignal();
    if (ok && !stop && out.trace)
        ok = FlushTrace(&out, true, &error);
    if (ok && !stop)
        ok = Commit(&out, &error);
    if (!stop)
        stop = OutputStopSignal();
    if (stop && !(ok && out.framesWritten.empty() && out.animFile.temp.empty() &&
                  out.traceFile.temp.empty()))
        Stopped(&out, stop, pass);
    if (!ok)
        return Failed(&out, error);
    return 0;
}
