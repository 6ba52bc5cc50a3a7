// menu3d-record: the headless shell. Runs the scene on a virtual clock, pass
// by pass as the desktop loop would, and writes a JSON-lines trace of the
// scene state, PNG frames and an animated WebP: all of them or none.
//
// Everything that can be known before the first pass is checked then: the
// command line, every output's directory (made if missing) and temporary
// file, and that no two outputs are the same file. The files are renamed
// into place only when the run has succeeded; a failure or a stop signal
// removes them (see output_file.h).
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app.h"
#include "gl.h"
#include "headless.h"
#include "output_file.h"
#include "record_options.h"
#include "stop_signals.h"

namespace fs = std::filesystem;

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

std::string FrameName(uint32_t pass)
{
    char name[32];
    snprintf(name, sizeof name, "frame-%06u.png", pass);
    return name;
}

// The pass of a name like frame-000123.png, or 0.
uint32_t FramePassOf(const std::string &name)
{
    if (name.compare(0, 6, "frame-") != 0)
        return 0;
    // Only the name FrameName gives passes: no sign, space or extra zero.
    unsigned long long pass = strtoull(name.c_str() + 6, NULL, 10);
    return pass > 0 && pass <= 0xFFFFFFFFu && FrameName((uint32_t)pass) == name ? (uint32_t)pass : 0;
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
    fs::path frameDir;
    std::deque<OutputFile> framesWritten;  // closed, in pass order

    bool Pending() const
    {
        return traceFile.Pending() || animFile.Pending() ||
               std::any_of(framesWritten.begin(), framesWritten.end(),
                           [](const OutputFile &f) { return f.Pending(); });
    }
    void Discard()
    {
        traceFile.Discard();
        animFile.Discard();
        framesWritten.clear();
        RemoveMadeDirs();
    }
};

std::string FramePath(const Outputs &out, uint32_t pass)
{
    return (out.frameDir / FrameName(pass)).string();
}

int Failed(Outputs *out, const std::string &message)
{
    out->Discard();
    fprintf(stderr, "menu3d-record: %s\n", message.c_str());
    return 1;
}

int Usage(Outputs *out, const std::string &message)
{
    out->Discard();
    fprintf(stderr, "menu3d-record: %s (see --help)\n", message.c_str());
    return 2;
}

[[noreturn]] void Stopped(Outputs *out, int sig, uint32_t pass)
{
    out->Discard();
    fprintf(stderr, "menu3d-record: stopped by %s at pass %u; the unfinished files are removed\n",
            StopSignalName(sig), pass);
    DieOfSignal(sig);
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
    // The status of a refusal: a usage error or the system's.
    auto refused = [&](OutputStatus status) {
        return status == kOutputUsage ? Usage(out, error) : Failed(out, error);
    };
    out->trace = options.trace;
    if (out->trace) {
        OutputStatus status = out->traceFile.Open("trace", options.tracePath, true, &error);
        if (status != kOutputOk)
            return refused(status);
    }
    out->anim = options.anim;
    if (out->anim) {
        OutputStatus status = out->animFile.Open("animation", options.animPath, false, &error);
        if (status != kOutputOk)
            return refused(status);
    }

    out->frames = options.allFrames || !options.frames.empty();
    if (out->frames) {
        out->frameDir = options.outDir;
        if (!MakeDirs(out->frameDir, &error))
            return Failed(out, error);
        // A frame's temporary made and removed: the directory takes files.
        uint32_t first = options.allFrames ? 1 : options.frames[0].first;
        for (const auto &range : options.frames)
            first = std::min(first, range.first);
        OutputStatus status = OutputFile().Open("frame", FramePath(*out, first), false, &error);
        if (status != kOutputOk)
            return refused(status);
        // A wanted frame's name taken by a directory, a FIFO or a device.
        std::error_code ec;
        for (const fs::directory_entry &e : fs::directory_iterator(out->frameDir, ec)) {
            uint32_t pass = FramePassOf(e.path().filename());
            if (pass && pass <= options.passes && FrameWanted(options, pass) &&
                fs::exists(e.status()) && !e.is_regular_file())
                return Usage(out, "the frame " + OutputName(FramePath(*out, pass)) +
                                      " is not a regular file");
        }
    }

    // Places are looked at once every directory is made: a name may have
    // become one of them.
    struct Named {
        const char *option;
        fs::path place;
        std::string path;
    };
    std::vector<Named> named;
    if (out->trace)
        named.push_back({"--trace", out->traceFile.Place(), options.tracePath});
    if (out->anim)
        named.push_back({"--anim", out->animFile.Place(), options.animPath});
    for (const Named &n : named) {
        std::error_code ec;
        if (fs::is_directory(n.place, ec))
            return Usage(out, std::string(n.option) + " " + OutputName(n.path) +
                                  " is a directory another output needs");
        uint32_t pass = FramePassOf(n.place.filename());
        if (out->frames && pass && pass <= options.passes && FrameWanted(options, pass) &&
            SamePlace(n.place.parent_path(), out->frameDir))
            return Usage(out, std::string(n.option) + " " + OutputName(n.path) +
                                  " is also frame " + std::to_string(pass) + " of --frames");
    }
    if (named.size() == 2 && SamePlace(named[0].place, named[1].place))
        return Usage(out, "--trace " +
                              (options.tracePath == "-" ? std::string("- (standard output)")
                                                        : OutputName(options.tracePath)) +
                              " and --anim " + OutputName(options.animPath) + " are the same file");
    // The run will write here: what runs that died left goes first.
    std::vector<fs::path> dirs;
    for (const Named &n : named)
        if (!(n.option == std::string("--trace") && out->traceFile.Stream()))
            dirs.push_back(n.place.parent_path());
    if (out->frames)
        dirs.push_back(out->frameDir);
    for (const fs::path &dir : dirs)
        RemoveStaleTemporaries(dir);
    return 0;
}

bool FlushTrace(Outputs *out, bool all, std::string *error)
{
    // A stream gets each line as it is made; a file in large writes.
    if (out->traceBuffer.empty() ||
        (!all && !out->traceFile.Stream() && out->traceBuffer.size() < (1u << 16)))
        return true;
    bool ok = out->traceFile.Write(out->traceBuffer.data(), out->traceBuffer.size(), error);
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
    OutputFile &file = out->framesWritten.emplace_back();
    return file.Open("frame", path, false, error) == kOutputOk &&
           file.Write(png.data(), png.size(), error) && file.Close(error);
}

bool WriteAnim(Outputs *out, const std::vector<unsigned char> &bytes, std::string *error)
{
    if (out->animBytes + bytes.size() > kAnimMaxFileBytes) {
        *error = "the animation " + OutputName(out->animFile.Path()) +
                 " would pass the 4 GiB a WebP file can hold; shorter runs, a larger --every or "
                 "--quality make smaller files";
        return false;
    }
    out->animBytes += bytes.size();
    return out->animFile.Write(bytes.data(), bytes.size(), error);
}

bool Commit(Outputs *out, std::string *error)
{
    if (out->anim) {
        unsigned char size[4];
        AnimRiffSize(out->animBytes, size);
        if (!out->animFile.Patch(4, size, 4, error))
            return false;
    }
    if (!out->traceFile.Close(error) || !out->animFile.Close(error))
        return false;
    if (StopSignal())
        return false;
    HoldStopSignals(true);
    bool ok = out->traceFile.Commit(error) && out->animFile.Commit(error);
    for (size_t i = 0; ok && i < out->framesWritten.size(); i++)
        ok = out->framesWritten[i].Commit(error);
    HoldStopSignals(false);
    return ok;
}

}  // namespace

int main(int argc, char **argv)
{
    bool stdoutClosed = false;
    FillClosedStandardStreams(&stdoutClosed);
    CatchStopSignals();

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
    if (!options.note.empty())
        fprintf(stderr, "%s\n", options.note.c_str());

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
        AnimEncoding encoding;
        encoding.lossy = options.lossy;
        encoding.quality = (int)options.quality;
        AnimStart(&anim, width, height, encoding, &animBytes);
        ok = WriteAnim(&out, animBytes, &error);
    }
    // Every frame lasts the same, checked to fit the format when parsed.
    const uint32_t frameMs = (uint32_t)((uint64_t)options.animEvery * options.msPerPass);

    if (!ok) {
        HeadlessClose();
        return Failed(&out, error);
    }

    std::vector<unsigned char> pixels((size_t)width * height * 3);
    InitGL();
    uint32_t pass = 1;
    int stop = 0;
    for (; ok && pass <= options.passes; pass++) {
        if ((stop = StopSignal()) != 0)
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
        bool animFrame = out.anim && (pass - 1) % options.animEvery == 0;
        if (ok && (frame || animFrame))
            HeadlessReadPixels(pixels.data());
        if (ok && frame)
            ok = WriteFrame(&out, pass, pixels, width, height, &error);
        if (ok && animFrame) {
            animBytes.clear();
            if (!AnimFrame(&anim, pixels.data(), frameMs, &animBytes)) {
                error = "cannot encode the frame of pass " + std::to_string(pass) +
                        " of the animation " + OutputName(out.animFile.Path());
                ok = false;
            } else {
                ok = WriteAnim(&out, animBytes, &error);
            }
        }
    }
    CloseGL();
    HeadlessClose();

    if (!stop)
        stop = StopSignal();
    if (ok && !stop && out.trace)
        ok = FlushTrace(&out, true, &error);
    if (ok && !stop)
        ok = Commit(&out, &error);
    if (!stop)
        stop = StopSignal();
    if (stop && !(ok && !out.Pending()))
        Stopped(&out, stop, pass);
    if (!ok)
        return Failed(&out, error);
    return 0;
}
