// The recorder under faults, as a user meets them: bad paths, full disks,
// closed and broken standard output, signals in the middle of a run, and
// command lines that look fine but cannot give what they ask for. Each
// ends with a defined exit status and one line that says why, and never
// leaves a partial file under a final name: a PNG there ends with its IEND
// chunk, a WebP decodes with the frames and durations of the run, a trace
// has whole lines.
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <math.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <webp/demux.h>

#include "headless.h"
#include "image.h"
#include "process.h"
#include "record.h"
#include "record_options.h"
#include "trace.h"

namespace {

bool WriteText(const std::string &path, const std::string &text)
{
    FILE *f = fopen(path.c_str(), "wb");
    if (!f)
        return false;
    bool ok = fwrite(text.data(), 1, text.size(), f) == text.size();
    return fclose(f) == 0 && ok;
}

// Every file and directory under dir, by its path below dir, with the
// file's contents ("(dir)" for a directory).
void ListFiles(const std::string &dir, const std::string &below,
               std::map<std::string, std::string> *files)
{
    DIR *d = opendir(dir.c_str());
    if (!d)
        return;
    while (struct dirent *e = readdir(d)) {
        std::string name = e->d_name;
        if (name == "." || name == "..")
            continue;
        std::string path = dir + "/" + name, rel = below + name;
        struct stat info;
        if (lstat(path.c_str(), &info) != 0)
            continue;
        if (S_ISDIR(info.st_mode)) {
            (*files)[rel] = "(dir)";
            ListFiles(path, rel + "/", files);
        } else
            (*files)[rel] = S_ISREG(info.st_mode) ? ReadFile(path) : std::string("(special)");
    }
    closedir(d);
}

std::map<std::string, std::string> Files(const std::string &dir)
{
    std::map<std::string, std::string> files;
    ListFiles(dir, "", &files);
    return files;
}

bool EndsWith(const std::string &s, const std::string &end)
{
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

struct WebpInfo {
    bool ok = false;
    int width = 0, height = 0;
    std::vector<int> durations;
    std::vector<std::vector<unsigned char>> frames;  // RGBA canvases, if asked for
};

// The animation as libwebp's demuxer and decoder read it.
WebpInfo DecodeWebp(const std::string &bytes, bool keepFrames = false)
{
    WebpInfo info;
    WebPData data = {(const uint8_t *)bytes.data(), bytes.size()};
    WebPDemuxer *demux = WebPDemux(&data);
    if (!demux)
        return info;
    info.width = (int)WebPDemuxGetI(demux, WEBP_FF_CANVAS_WIDTH);
    info.height = (int)WebPDemuxGetI(demux, WEBP_FF_CANVAS_HEIGHT);
    WebPIterator it;
    if (WebPDemuxGetFrame(demux, 1, &it)) {
        do
            info.durations.push_back(it.duration);
        while (WebPDemuxNextFrame(&it));
        WebPDemuxReleaseIterator(&it);
    }
    WebPDemuxDelete(demux);

    WebPAnimDecoderOptions options;
    WebPAnimDecoderOptionsInit(&options);
    options.color_mode = MODE_RGBA;
    WebPAnimDecoder *decoder = WebPAnimDecoderNew(&data, &options);
    if (!decoder)
        return info;
    size_t decoded = 0;
    bool failed = false;
    while (WebPAnimDecoderHasMoreFrames(decoder)) {
        uint8_t *canvas;
        int timestamp;
        if (!WebPAnimDecoderGetNext(decoder, &canvas, &timestamp)) {
            failed = true;
            break;
        }
        decoded++;
        if (keepFrames)
            info.frames.emplace_back(canvas, canvas + (size_t)info.width * info.height * 4);
    }
    WebPAnimDecoderDelete(decoder);
    info.ok = !failed && decoded == info.durations.size() && decoded > 0;
    return info;
}

// Whether a file under a final name is whole, by its kind. Temporaries
// (".name.....part") are never whole.
std::string CheckWhole(const std::string &name, const std::string &bytes)
{
    static const char kIend[] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', (char)0xAE, 0x42, 0x60, (char)0x82};
    std::string base = name.substr(name.find_last_of('/') + 1);
    if (base[0] == '.' && EndsWith(base, ".part"))
        return "a temporary left behind";
    if (EndsWith(name, ".png") && !EndsWith(bytes, std::string(kIend, sizeof kIend)))
        return "a PNG without its IEND chunk";
    if (EndsWith(name, ".webp") && !DecodeWebp(bytes).ok)
        return "a WebP that does not decode";
    if (EndsWith(name, ".jsonl")) {
        std::string error;
        if (!bytes.empty() && bytes.back() != '\n')
            return "a trace cut in a line";
        ParseTrace(bytes, &error);
        if (!error.empty())
            return "a trace that does not parse: " + error;
    }
    return "";
}

// A filesystem mounted for a test and taken away after it.
struct Mount {
    std::string dir;
    bool mounted = false;
    Mount(const std::string &at, unsigned long flags, const char *options) : dir(at)
    {
        mounted = mount("tmpfs", at.c_str(), "tmpfs", flags, options) == 0;
    }
    ~Mount()
    {
        if (mounted)
            umount2(dir.c_str(), MNT_DETACH);
    }
};

struct Outcome {
    int status = -1;
    std::string out, err;
    long long ms = 0;
};

enum StdoutKind { kStdoutFile, kStdoutFull, kStdoutClosed };

Outcome RunRecorder(const std::vector<std::string> &args, StdoutKind stdoutKind = kStdoutFile,
                const std::string &shellPrefix = "")
{
    std::string logs = MakeTempDir("faults-log");
    std::vector<std::string> argv;
    // Standard output closed, or a limit, through the shell in between.
    std::string script = shellPrefix + (stdoutKind == kStdoutClosed ? "exec \"$@\" >&-"
                                                                    : "exec \"$@\"");
    argv = {"/bin/sh", "-c", script, "sh", MENU3D_RECORD};
    argv.insert(argv.end(), args.begin(), args.end());
    Outcome run;
    long long start = MonotonicMs();
    run.status = RunChild(argv, {}, stdoutKind == kStdoutFull ? "/dev/full" : logs + "/out",
                          logs + "/err", 60000);
    run.ms = MonotonicMs() - start;
    run.out = stdoutKind == kStdoutFull ? "" : ReadFile(logs + "/out");
    run.err = ReadFile(logs + "/err");
    return run;
}

void ExpectOneLine(const Outcome &run, const std::string &says)
{
    EXPECT_FALSE(run.err.empty());
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
    EXPECT_EQ(run.err.rfind("menu3d-record: ", 0), 0u) << run.err;
    EXPECT_NE(run.err.find(says), std::string::npos) << "says '" << says << "': " << run.err;
}

// Every file under dir is whole, and the ones named are there.
void ExpectWhole(const std::string &dir, const std::vector<std::string> &named)
{
    std::map<std::string, std::string> files = Files(dir);
    for (const auto &f : files)
        if (f.second != "(dir)") {
            EXPECT_EQ(CheckWhole(f.first, f.second), "") << f.first;
        }
    for (const std::string &n : named)
        EXPECT_EQ(files.count(n), 1u) << n << " is missing";
}

bool CanMount(const std::string &dir)
{
    Mount probe(dir, 0, "size=64k");
    return probe.mounted;
}

}  // namespace

// Paths that cannot work are refused before the first pass: the runs ask
// for far more passes than the time-out allows, so a refusal after any
// real work would show as a time-out. Whatever the dir held before is
// unchanged, and nothing else is there.
TEST(RecorderFaults, BadPathsAreRefusedAtOnceAndWriteNothing)
{
    const std::string kLong = "1000000000";  // passes, for the outputs that take them
    struct Case {
        const char *name;
        std::function<void(const std::string &dir)> setup;
        std::vector<std::string> args;  // "@" at the start of a word is the case's dir
        int status;
        const char *says;
    };
    // Root writes anywhere the system lets it: a read-only mount stands in
    // for an unwritable directory then.
    bool root = geteuid() == 0;
    bool unwritable = !root || CanMount(MakeTempDir("probe"));
    const std::vector<Case> cases = {
        {"keys from a FIFO", [](const std::string &d) { mkfifo((d + "/k").c_str(), 0644); },
         {"--keys", "@/k", "--trace", "@/t.jsonl", "--passes", kLong}, 2, "a FIFO, not a regular file"},
        {"keys from a directory", [](const std::string &d) { mkdir((d + "/k").c_str(), 0755); },
         {"--keys", "@/k", "--trace", "@/t.jsonl"}, 2, "a directory, not a regular file"},
        {"keys from a device", nullptr, {"--keys", "/dev/zero", "--trace", "@/t.jsonl"}, 2,
         "a character device, not a regular file"},
        {"keys with a NUL byte",
         [](const std::string &d) { WriteText(d + "/k", std::string("5:Left\n6:Le\0ft\n", 15)); },
         {"--keys", "@/k", "--trace", "@/t.jsonl"}, 2, "line 2 '6:Le?ft': a NUL byte"},
        {"trace in an unwritable directory",
         [root](const std::string &d) {
             mkdir((d + "/ro").c_str(), 0555);
             if (root)
                 mount("tmpfs", (d + "/ro").c_str(), "tmpfs", MS_RDONLY, "size=64k");
         },
         {"--trace", "@/ro/t.jsonl", "--anim", "@/a.webp", "--passes", "22000"}, 1,
         root ? "/ro/t.jsonl': Read-only file system" : "/ro/t.jsonl': Permission denied"},
        {"animation under a file",
         [](const std::string &d) { WriteText(d + "/file", "keep\n"); },
         {"--anim", "@/file/a.webp", "--trace", "@/t.jsonl", "--passes", "22000"}, 1,
         "/file/a.webp': Not a directory"},
        {"trace name too long", nullptr,
         {"--trace", "@/" + std::string(300, 'n'), "--passes", kLong}, 1,
         "nnnnnnnnnn': File name too long"},
        {"frames into a file",
         [](const std::string &d) { WriteText(d + "/file", "keep\n"); },
         {"--out", "@/file", "--frames", "50", "--anim", "@/a.webp", "--trace", "@/t.jsonl",
          "--passes", "100"}, 1, "/file': Not a directory"},
        {"trace is a directory", [](const std::string &d) { mkdir((d + "/t").c_str(), 0755); },
         {"--trace", "@/t", "--passes", kLong}, 2, "is a directory"},
        {"animation to a FIFO", [](const std::string &d) { mkfifo((d + "/a.webp").c_str(), 0644); },
         {"--anim", "@/a.webp"}, 2, "must be a regular file"},
        {"trace to a FIFO nobody reads",
         [](const std::string &d) { mkfifo((d + "/t").c_str(), 0644); },
         {"--trace", "@/t", "--passes", kLong}, 1, "No such device or address"},
        {"trace and animation, one name",
         [](const std::string &d) { mkdir((d + "/sub").c_str(), 0755); },
         {"--trace", "@/x", "--anim", "@/sub/../x"}, 2, "are the same file"},
        {"trace and animation, through a link",
         [](const std::string &d) {
             mkdir((d + "/real").c_str(), 0755);
             symlink("real", (d + "/link").c_str());
         },
         {"--trace", "@/real/x", "--anim", "@/link/x"}, 2, "are the same file"},
        {"trace and animation, through a hard link",
         [](const std::string &d) {
             WriteText(d + "/a.webp", "keep\n");
             link((d + "/a.webp").c_str(), (d + "/b").c_str());
         },
         {"--trace", "@/b", "--anim", "@/a.webp"}, 2, "are the same file"},
        {"trace named as a frame", nullptr,
         {"--trace", "@/f/frame-000002.png", "--frames", "1-3", "--out", "@/f"}, 2,
         "is also frame 2 of --frames"},
        {"trace in a directory the frames make", nullptr,
         {"--trace", "@/f", "--frames", "1", "--out", "@/f/g"}, 2, "is a directory"},
        {"frame name taken by a directory",
         [](const std::string &d) { mkdir((d + "/frame-000003.png").c_str(), 0755); },
         {"--frames", "1-5", "--out", "@", "--trace", "@/t.jsonl"}, 2, "is not a regular file"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (!unwritable && strstr(c.name, "unwritable")) {
            printf("[ skipped  ] %s: root, and no read-only mount allowed\n", c.name);
            continue;
        }
        std::string dir = MakeTempDir("badpath");
        if (c.setup)
            c.setup(dir);
        std::map<std::string, std::string> before = Files(dir);
        std::vector<std::string> args;
        for (const std::string &a : c.args)
            args.push_back(a[0] == '@' ? dir + a.substr(1) : a);
        Outcome run = RunRecorder(args);
        printf("[ refused  ] %-40s status %d in %lld ms\n", c.name, run.status, run.ms);
        EXPECT_EQ(run.status, c.status) << run.err;
        ExpectOneLine(run, c.says);
        EXPECT_EQ(Files(dir), before) << "the run changed what was there";
        EXPECT_EQ(run.out, "");
        umount2((dir + "/ro").c_str(), MNT_DETACH);
    }
}

// Outputs whose directories do not exist yet get them, parents and all.
TEST(RecorderFaults, MissingDirectoriesAreMadeWithTheirParents)
{
    std::string dir = MakeTempDir("parents");
    Outcome run = RunRecorder({"--passes", "6", "--every", "2", "--anim", dir + "/a/b/c/m.webp",
                           "--trace", dir + "/d/e/t.jsonl", "--frames", "2,6", "--out",
                           dir + "/f/g/h"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    ExpectWhole(dir, {"a/b/c/m.webp", "d/e/t.jsonl", "f/g/h/frame-000002.png",
                      "f/g/h/frame-000006.png"});
    WebpInfo anim = DecodeWebp(ReadFile(dir + "/a/b/c/m.webp"));
    EXPECT_EQ(anim.durations, (std::vector<int>{20, 20, 20}));
    int files = 0;
    for (const auto &f : Files(dir))
        files += f.second != "(dir)";
    EXPECT_EQ(files, 4);
}

// A link at a final name is written through: /dev/stdout sent to a file
// gets the trace, a link to an animation keeps leading to the new one, and
// a dangling link (through others, to a directory not made yet) gets its
// file where it leads.
TEST(RecorderFaults, LinksAreWrittenThrough)
{
    std::string dir = MakeTempDir("links");
    ASSERT_TRUE(WriteText(dir + "/old.webp", "old\n"));
    struct Link {
        const char *name, *to;
    } links[] = {
        {"link.webp", "old.webp"},
        {"dangling.webp", "sub/new.webp"},
        {"chain.jsonl", "hop.jsonl"},
        {"hop.jsonl", "deep/er/end.jsonl"},
    };
    for (const Link &l : links)
        ASSERT_EQ(symlink(l.to, (dir + "/" + l.name).c_str()), 0);
    const std::string absolute = dir + "/abs/frames";
    ASSERT_EQ(symlink(absolute.c_str(), (dir + "/frames").c_str()), 0);
    struct Run {
        std::vector<std::string> args;
        const char *trace;  // where the trace lands
    } runs[] = {
        {{"--trace", "/dev/stdout", "--anim", dir + "/link.webp"}, "/t.jsonl"},
        {{"--trace", dir + "/chain.jsonl", "--anim", dir + "/dangling.webp", "--frames", "2",
          "--out", dir + "/frames"}, "/deep/er/end.jsonl"},
    };
    for (const Run &r : runs) {
        SCOPED_TRACE(r.args[1]);
        std::vector<std::string> argv = {MENU3D_RECORD, "--passes", "4"};
        argv.insert(argv.end(), r.args.begin(), r.args.end());
        Child child;
        ASSERT_TRUE(StartChild(argv, {}, dir + "/t.jsonl", dir + "/err", &child));
        int status = -1;
        ASSERT_TRUE(WaitChild(&child, 60000, &status));
        EXPECT_EQ(status, 0) << ReadFile(dir + "/err");
        std::string error;
        EXPECT_EQ(ParseTrace(ReadFile(dir + r.trace), &error).size(), 4u) << error;
    }
    for (const Link &l : links) {
        char target[64] = {};
        EXPECT_GT(readlink((dir + "/" + l.name).c_str(), target, sizeof target - 1), 0) << l.name;
        EXPECT_STREQ(target, l.to);
    }
    for (const char *anim : {"/old.webp", "/sub/new.webp"})
        EXPECT_EQ(DecodeWebp(ReadFile(dir + anim)).durations.size(), 2u) << anim;
    EXPECT_TRUE(EndsWith(ReadFile(absolute + "/frame-000002.png"), "IEND\xae\x42\x60\x82"));
    struct stat info;
    EXPECT_TRUE(lstat((dir + "/frames").c_str(), &info) == 0 && S_ISLNK(info.st_mode));
    EXPECT_TRUE(lstat("/dev/stdout", &info) == 0 && S_ISLNK(info.st_mode))
        << "/dev/stdout was replaced";
}

// A file that is replaced keeps its permissions (and, for root, its owner),
// but not set-user-ID or set-group-ID; it is a new file, so another hard
// link to the old one keeps the old bytes.
TEST(RecorderFaults, AReplacedFileKeepsItsMode)
{
    const bool root = geteuid() == 0;
    struct Mode {
        mode_t was, is;
    } modes[] = {{0444, 0444}, {0640, 0640}, {0600, 0600}, {0755, 0755}, {06755, 0755}};
    for (const Mode &m : modes) {
        const mode_t mode = m.was;
        SCOPED_TRACE(mode);
        std::string dir = MakeTempDir("modes");
        for (const char *name : {"/a.webp", "/t.jsonl", "/frame-000001.png"}) {
            ASSERT_TRUE(WriteText(dir + name, "old\n"));
            ASSERT_EQ(chmod((dir + name).c_str(), mode), 0);
        }
        ASSERT_EQ(link((dir + "/a.webp").c_str(), (dir + "/other").c_str()), 0);
        if (root) {
            ASSERT_EQ(chown((dir + "/t.jsonl").c_str(), 4321, 4322), 0);
        }
        Outcome run = RunRecorder({"--passes", "2", "--anim", dir + "/a.webp", "--trace",
                                   dir + "/t.jsonl", "--frames", "1", "--out", dir});
        ASSERT_EQ(run.status, 0) << run.err;
        ExpectWhole(dir, {"a.webp", "t.jsonl", "frame-000001.png"});
        for (const char *name : {"/a.webp", "/t.jsonl", "/frame-000001.png"}) {
            struct stat info;
            ASSERT_EQ(stat((dir + name).c_str(), &info), 0);
            EXPECT_EQ(info.st_mode & 07777, m.is) << name;
            EXPECT_EQ(info.st_nlink, 1u) << name;
            if (root && strcmp(name, "/t.jsonl") == 0) {
                EXPECT_EQ(info.st_uid, 4321u);
                EXPECT_EQ(info.st_gid, 4322u);
            }
        }
        EXPECT_EQ(ReadFile(dir + "/other"), "old\n");
    }
}

// The hidden temporaries of runs that died (their process is gone) are
// removed from the directories a run writes to; a live process's, other
// names and other directories are left alone.
TEST(RecorderFaults, TemporariesOfDeadRunsAreRemoved)
{
    pid_t dead = fork();
    if (dead == 0)
        _exit(0);
    ASSERT_GT(dead, 0);
    ASSERT_EQ(waitpid(dead, NULL, 0), dead);
    Child live;
    ASSERT_TRUE(StartChild({"/bin/sleep", "120"}, {}, "", "", &live));
    const std::string d = std::to_string(dead), l = std::to_string(live.pid);
    std::string dir = MakeTempDir("stale");
    ASSERT_EQ(mkdir((dir + "/f").c_str(), 0755), 0);
    ASSERT_EQ(mkdir((dir + "/elsewhere").c_str(), 0755), 0);
    struct Temp {
        std::string name;
        bool removed;
    } temps[] = {
        {"/.a.webp." + d + "-0123abcd.animation.part", true},
        {"/.t.jsonl." + d + "-89abcdef.trace.part", true},
        {"/f/.frame-000009.png." + d + "-00000000.frame.part", true},
        {"/.b.webp." + l + "-0123abcd.animation.part", false},   // a live process's
        {"/.c.webp." + d + "-0123abcd.other.part", false},       // not the recorder's kind
        {"/c.webp." + d + "-0123abcd.frame.part", false},        // not hidden
        {"/.c.webp." + d + "-0123ABCD.frame.part", false},       // not the recorder's digits
        {"/.c.webp." + d + "-0123abc.frame.part", false},
        {"/elsewhere/.a.webp." + d + "-0123abcd.animation.part", false},
    };
    for (const Temp &t : temps)
        ASSERT_TRUE(WriteText(dir + t.name, "part"));
    Outcome run = RunRecorder({"--passes", "2", "--anim", dir + "/a.webp", "--trace",
                               dir + "/t.jsonl", "--frames", "1", "--out", dir + "/f"});
    KillChild(&live);
    ASSERT_EQ(run.status, 0) << run.err;
    for (const Temp &t : temps) {
        struct stat info;
        EXPECT_EQ(stat((dir + t.name).c_str(), &info) != 0, t.removed) << t.name;
    }
}

// A GL context that cannot be made (no EGL vendor to be found) fails the
// run after the outputs were opened: they go again.
TEST(RecorderFaults, AFailedContextLeavesNothing)
{
    std::string dir = MakeTempDir("noegl");
    std::string logs = MakeTempDir("noegl-log");
    int status = RunChild({MENU3D_RECORD, "--passes", "5", "--trace", dir + "/t.jsonl", "--anim",
                           dir + "/a.webp", "--frames", "1", "--out", dir + "/f"},
                          {"__EGL_VENDOR_LIBRARY_FILENAMES=/nonexistent/vendor.json"},
                          logs + "/out", logs + "/err", 60000);
    Outcome run;
    run.status = status;
    run.err = ReadFile(logs + "/err");
    EXPECT_EQ(run.status, 1);
    ExpectOneLine(run, "EGL: ");
    EXPECT_TRUE(Files(dir).empty());
}

// A full disk (a 64 KiB tmpfs, or where no mount is allowed a file-size
// limit) fails the run when the first write does not fit.
TEST(RecorderFaults, AFullDiskFailsTheRunAndLeavesNothing)
{
    std::string dir = MakeTempDir("fulldisk");
    bool mounted = CanMount(dir);
    Mount tiny(dir, 0, "size=64k");
    std::string prefix = mounted ? "" : "ulimit -f 64; ";
    for (const std::vector<std::string> &outputs : std::vector<std::vector<std::string>>{
             {"--anim", dir + "/a.webp", "--every", "2"},
             {"--frames", "all", "--out", dir + "/frames"},
             {"--trace", dir + "/t.jsonl"},
             {"--anim", dir + "/a.webp", "--trace", dir + "/t.jsonl", "--frames", "all", "--out",
              dir}}) {
        std::vector<std::string> args = {"--passes", "2000"};
        args.insert(args.end(), outputs.begin(), outputs.end());
        SCOPED_TRACE(args[3]);
        Outcome run = RunRecorder(args, kStdoutFile, prefix);
        EXPECT_EQ(run.status, 1) << run.err;
        ExpectOneLine(run, mounted ? ": No space left on device" : ": File too large");
        EXPECT_NE(run.err.find("'" + dir + "/"), std::string::npos) << "names the file";
        EXPECT_EQ(Files(dir), (std::map<std::string, std::string>{})) << "left files behind";
    }
}

// Standard output that takes no trace: the run stops at the first line
// it cannot write, and says so.
TEST(RecorderFaults, TraceToStandardOutputThatFails)
{
    struct Case {
        const char *name;
        StdoutKind kind;
        const char *says;
    } cases[] = {
        {"full", kStdoutFull, "cannot write trace to standard output: No space left on device"},
        {"closed", kStdoutClosed, "cannot write trace to standard output: Bad file descriptor"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::string dir = MakeTempDir("stdout");
        Outcome run = RunRecorder({"--passes", "1000000000", "--trace", "-", "--frames", "1-5",
                               "--out", dir},
                              c.kind);
        EXPECT_EQ(run.status, 1);
        ExpectOneLine(run, c.says);
        EXPECT_TRUE(Files(dir).empty());
    }
    std::string dir = MakeTempDir("devfull");
    Outcome run = RunRecorder({"--passes", "1000000000", "--trace", "/dev/full", "--frames", "1-5",
                           "--out", dir});
    EXPECT_EQ(run.status, 1);
    ExpectOneLine(run, "cannot write trace to '/dev/full': No space left on device");
    EXPECT_TRUE(Files(dir).empty());
}

// A reader that goes away: the next write meets a broken pipe, whether or
// not the recorder was started with SIGPIPE ignored.
TEST(RecorderFaults, BrokenPipeOnTheTraceIsReported)
{
    for (const char *prefix : {"", "trap '' PIPE; "}) {
        SCOPED_TRACE(prefix);
        std::string dir = MakeTempDir("pipe");
        Child child;
        int fd = -1;
        ChildOutput output;
        output.errPath = dir + "/err";
        output.outPipe = &fd;
        ASSERT_TRUE(StartChildWith({"/bin/sh", "-c", std::string(prefix) + "exec \"$@\"", "sh",
                                    MENU3D_RECORD, "--passes", "1000000000", "--trace", "-",
                                    "--anim", dir + "/a.webp", "--every", "100000"},
                                   {}, output, &child));
        struct pollfd p = {fd, POLLIN, 0};
        char c;
        EXPECT_EQ(poll(&p, 1, 60000), 1) << "no trace";
        EXPECT_EQ(read(fd, &c, 1), 1);
        close(fd);
        int status = -1;
        ASSERT_TRUE(WaitChild(&child, 60000, &status)) << "runs on after the pipe broke";
        Outcome run;
        run.status = status;
        run.err = ReadFile(dir + "/err");
        EXPECT_EQ(status, 1);
        ExpectOneLine(run, "cannot write trace to standard output: Broken pipe");
        EXPECT_EQ(Files(dir).size(), 1u) << "only the log is left";
    }
}

// Each stop signal in the middle of a run: the temporaries go, the frame
// directory the run made goes, and the status says which signal it was.
TEST(RecorderFaults, StopSignalsMidRunRemoveEveryTemporary)
{
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(sig));
        std::string dir = MakeTempDir("signal");
        std::string logs = MakeTempDir("signal-log");
        Child child;
        ASSERT_TRUE(StartChild({MENU3D_RECORD, "--passes", "11000", "--every", "2", "--anim",
                                dir + "/a.webp", "--trace", dir + "/t.jsonl", "--frames", "all",
                                "--out", dir + "/frames"},
                               {}, logs + "/out", logs + "/err", &child));
        // Mid-run: some frames are written under their temporary names.
        size_t written = 0;
        for (int i = 0; i < 3000 && written < 5; i++) {
            SleepMs(10);
            written = Files(dir + "/frames").size();
        }
        ASSERT_GE(written, 5u) << "the run never got going";
        EXPECT_EQ(kill(child.pid, sig), 0);
        int status = -1;
        ASSERT_TRUE(WaitChild(&child, 60000, &status)) << "the signal did not stop the run";
        Outcome run;
        run.status = status;
        run.err = ReadFile(logs + "/err");
        EXPECT_EQ(status, 128 + sig);
        const char *name = sig == SIGINT ? "SIGINT" : sig == SIGTERM ? "SIGTERM" : "SIGHUP";
        ExpectOneLine(run, std::string("stopped by ") + name);
        EXPECT_TRUE(Files(dir).empty());
        struct stat info;
        EXPECT_NE(stat((dir + "/frames").c_str(), &info), 0) << "the frame directory stays";
    }
}

// Command lines that parse but cannot give what they ask for are usage
// errors that say why; the extreme ones that can, run (in the sanitized
// build too, where an overflow would end the run).
TEST(RecorderFaults, CommandLinesThatCannotWorkAreRefused)
{
    // The longest single argument the system passes is 128 KiB.
    const std::string big(131000, 'x');
    struct Case {
        std::vector<std::string> args;
        const char *says;
    } cases[] = {
        {{"--key", "1:Escape", "--anim", "@/a.webp"}, "would get no frame"},
        {{"--key", "1:Left", "--key", "1:Escape", "--anim", "@/a.webp"}, "would get no frame"},
        {{"--every", "4294967295", "--anim", "@/a.webp"}, "would last 42949672950 ms"},
        {{"--ms-per-pass", "4294967295", "--anim", "@/a.webp"}, "would last 8589934590 ms"},
        {{"--ms-per-pass", "2147483648", "--anim", "@/a.webp"}, "would last 4294967296 ms"},
        {{"--ms-per-pass", "2147483647", "--every", "1", "--anim", "@/a.webp"},
         "would last 2147483647 ms"},
        {{"--ms-per-pass", "0", "--anim", "@/a.webp"}, "would last 0 ms"},
        {{"--ms-per-pass", "8388608", "--anim", "@/a.webp"}, "a WebP frame lasts 1 to 16777215 ms"},
        {{"--passes", "268435453", "--anim", "@/a.webp"},
         "an animation of 134217727 frames (--passes 268435453 / --every 2) cannot fit in the "
         "4 GiB a WebP file can hold: its 32 bytes of headers a frame allow 134217726"},
        {{"--passes", "1000000000", "--every", "1", "--zoom", "8", "--anim", "@/a.webp"},
         "an animation of 500000000 frames (--passes 1000000000 / --every 2) cannot fit"},
        {{"--quality", "101", "--anim", "@/a.webp"}, "bad quality in '--quality 101': expected 0 to 100"},
        {{"--quality", "", "--anim", "@/a.webp"}, "bad quality in '--quality '"},
        {{"--zoom", "0"}, "bad zoom in '--zoom 0': expected 1 to " MENU3D_TEXT(MENU3D_MAX_ZOOM)},
        {{"--zoom", "9"}, "bad zoom"},
        {{"--trace", big}, "..."},
        {{"--bogus" + big}, "..."},
        {{"-x"}, "unknown option '-x'"},
    };
    for (const Case &c : cases) {
        std::string dir = MakeTempDir("cannot");
        std::vector<std::string> args = {"--frames", "1", "--out", dir + "/f"};
        for (const std::string &a : c.args)
            args.push_back(a[0] == '@' ? dir + a.substr(1) : a);
        SCOPED_TRACE(c.args[0].substr(0, 20) + " " + (c.args.size() > 1 ? c.args[1].substr(0, 20) : ""));
        Outcome run = RunRecorder(args);
        EXPECT_EQ(run.status, c.args[0] == "--trace" ? 1 : 2) << run.err;
        ExpectOneLine(run, c.says);
        EXPECT_LT(run.err.size(), 400u) << "an argument echoed whole";
        EXPECT_TRUE(Files(dir).empty());
    }
}

TEST(RecorderFaults, ExtremeClockValuesRun)
{
    std::string dir = MakeTempDir("extreme");
    // The longest frame WebP holds, and the clock wrapping every pass.
    Outcome run = RunRecorder({"--passes", "3", "--every", "1", "--ms-per-pass", "16777215",
                           "--anim", dir + "/a.webp", "--trace", dir + "/t.jsonl"});
    ASSERT_EQ(run.status, 0) << run.err;
    WebpInfo anim = DecodeWebp(ReadFile(dir + "/a.webp"));
    EXPECT_TRUE(anim.ok);
    EXPECT_EQ(anim.durations, (std::vector<int>{16777215, 16777215, 16777215}));

    run = RunRecorder({"--passes", "5", "--every", "2", "--ms-per-pass", "8388607", "--start-ms",
                       "4294967295", "--anim", dir + "/b.webp", "--trace", dir + "/u.jsonl"});
    ASSERT_EQ(run.status, 0) << run.err;
    anim = DecodeWebp(ReadFile(dir + "/b.webp"));
    EXPECT_EQ(anim.durations, (std::vector<int>{16777214, 16777214, 16777214}));
    std::string error;
    std::vector<TracePass> trace = ParseTrace(ReadFile(dir + "/u.jsonl"), &error);
    ASSERT_EQ(trace.size(), 5u) << error;
    for (uint32_t p = 0; p < 5; p++)
        EXPECT_EQ(trace[p].Int("ms"), (long long)(uint32_t)(4294967295u + p * 8388607u));

    run = RunRecorder({"--passes", "4", "--ms-per-pass", "4294967295", "--start-ms", "4294967295",
                       "--trace", dir + "/v.jsonl"});
    ASSERT_EQ(run.status, 0) << run.err;
    trace = ParseTrace(ReadFile(dir + "/v.jsonl"), &error);
    ASSERT_EQ(trace.size(), 4u) << error;
    EXPECT_EQ(trace[3].Int("ms"), 4294967292LL);
    ExpectWhole(dir, {"a.webp", "b.webp", "t.jsonl", "u.jsonl", "v.jsonl"});
}

// What the streamed animation shows, against the PNG frames of the same
// run: lossless, every decoded canvas equals the PNG of its pass; lossy, it
// stays within the PSNR floor and the file is far smaller than the
// lossless one of the same frames. A frame lasts 20 ms at least: shorter
// ones are merged into frames of enough passes, said on standard error.
TEST(RecorderAnimation, EveryFrameDecodesToThePassPicture)
{
    struct Case {
        const char *name;
        std::vector<std::string> args;
        size_t every;     // passes per frame the run takes
        int ms;           // each frame's duration
        double minDb;     // 0: exact
        const char *says; // the note on standard error, or ""
        int smallerThan;  // the case of the same frames losslessly, a third of whose size it
                          // stays under; -1: none
    } cases[] = {
        // Keys make rectangles of every size: the splash's fade, then a scroll.
        {"lossless", {"--every", "3"}, 3, 30, 0, "", -1},
        {"lossless, 10 ms frames merged", {"--every", "1"}, 2, 20, 0,
         "--every 1 at 10 ms a pass would make 10 ms frames, which browsers play slower: the "
         "animation takes one pass in 2, 20 ms a frame", -1},
        {"lossy", {"--every", "2", "--quality", "75"}, 2, 20, 30, "", 1},
        {"lossy, 7 ms passes", {"--every", "1", "--ms-per-pass", "7", "--quality", "75"}, 3, 21,
         30, "takes one pass in 3, 21 ms a frame", -1},
    };
    std::vector<size_t> sizes;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::string dir = MakeTempDir("animframes");
        std::vector<std::string> args = {"--passes", "330", "--key", "300:Down", "--anim",
                                         dir + "/a.webp", "--frames", "all", "--out", dir};
        args.insert(args.end(), c.args.begin(), c.args.end());
        Outcome run = RunRecorder(args);
        ASSERT_EQ(run.status, 0) << run.err;
        if (*c.says)
            ExpectOneLine(run, c.says);
        else
            EXPECT_EQ(run.err, "");
        std::string bytes = ReadFile(dir + "/a.webp");
        sizes.push_back(bytes.size());
        WebpInfo anim = DecodeWebp(bytes, true);
        ASSERT_TRUE(anim.ok);
        EXPECT_EQ(anim.width, kScreenWidth);
        EXPECT_EQ(anim.height, kScreenHeight);
        const size_t frames = (330 - 1) / c.every + 1;
        ASSERT_EQ(anim.frames.size(), frames);
        EXPECT_EQ(anim.durations, std::vector<int>(frames, c.ms));
        int differing = 0;
        double squares = 0;
        for (size_t i = 0; i < anim.frames.size(); i++) {
            char name[32];
            snprintf(name, sizeof name, "/frame-%06zu.png", 1 + c.every * i);
            Image png = ReadPng(dir + name);
            ASSERT_EQ(png.rgb.size(), (size_t)kScreenWidth * kScreenHeight * 3);
            size_t bad = 0;
            for (size_t px = 0; px < (size_t)kScreenWidth * kScreenHeight; px++) {
                bad += memcmp(&png.rgb[px * 3], &anim.frames[i][px * 4], 3) != 0 ||
                       anim.frames[i][px * 4 + 3] != 255;
                for (int k = 0; k < 3; k++) {
                    double e = (double)png.rgb[px * 3 + k] - anim.frames[i][px * 4 + k];
                    squares += e * e;
                }
            }
            differing += bad != 0;
            if (c.minDb == 0) {
                EXPECT_EQ(bad, 0u) << "frame " << i + 1;
            }
        }
        if (c.minDb == 0) {
            EXPECT_EQ(differing, 0);
        } else {
            double mse = squares / ((double)frames * kScreenWidth * kScreenHeight * 3);
            double db = 10 * log10(255.0 * 255.0 / mse);
            printf("[ lossy    ] %s: %.2f dB, %zu bytes\n", c.name, db, bytes.size());
            EXPECT_GE(db, c.minDb);
            EXPECT_GT(differing, 0) << "a lossy animation that is exact";
        }
        if (c.smallerThan >= 0) {
            EXPECT_LT(bytes.size() * 3, sizes[c.smallerThan]);
        }
    }
}

// The bound on the command line: refused are only the animations that
// cannot fit in a WebP file whatever their pictures, by the bytes each
// frame takes at the least, and a real file's frames take at least that.
// A long run at any zoom is left to the bound on what it writes.
TEST(RecorderAnimation, OnlyAnimationsThatCannotFitAreRefusedUpFront)
{
    EXPECT_LE(kAnimHeaderBytes + (uint64_t)MaxAnimFrames() * kAnimMinFrameBytes, kAnimMaxFileBytes);
    EXPECT_GT(kAnimHeaderBytes + (uint64_t)(MaxAnimFrames() + 1) * kAnimMinFrameBytes,
              kAnimMaxFileBytes);
    struct Case {
        uint32_t passes, every, zoom;
        ParseResult result;
    } cases[] = {
        {2 * MaxAnimFrames() - 1, 2, 1, kParseOk},
        {2 * MaxAnimFrames() + 1, 2, 1, kParseError},
        {600, 2, kMaxZoom, kParseOk},  // the 6 s demo at every zoom
        {600, 1, kMaxZoom, kParseOk},
        {MaxAnimFrames() * 3, 3, kMaxZoom, kParseOk},
    };
    for (const Case &c : cases) {
        const std::string passes = std::to_string(c.passes), every = std::to_string(c.every),
                          zoom = std::to_string(c.zoom);
        const char *argv[] = {"menu3d-record", "--passes", passes.c_str(), "--every", every.c_str(),
                              "--zoom", zoom.c_str(), "--anim", "a.webp", NULL};
        RecordOptions options;
        std::string error;
        SCOPED_TRACE(passes + " passes, every " + every + ", zoom " + zoom);
        EXPECT_EQ(ParseRecordOptions(9, argv, &options, &error), c.result) << error;
    }

    // The header and each frame's least bytes, in a real file.
    std::string dir = MakeTempDir("minframe");
    Outcome run = RunRecorder({"--passes", "40", "--every", "2", "--anim", dir + "/a.webp"});
    ASSERT_EQ(run.status, 0) << run.err;
    std::string data = ReadFile(dir + "/a.webp");
    ASSERT_GT(data.size(), kAnimHeaderBytes);
    EXPECT_EQ(data.compare(kAnimHeaderBytes, 4, "ANMF"), 0) << "the first frame after the header";
    size_t frames = 0;
    for (size_t at = kAnimHeaderBytes; at + 8 <= data.size(); frames++) {
        uint32_t size = (unsigned char)data[at + 4] | (unsigned char)data[at + 5] << 8 |
                        (unsigned char)data[at + 6] << 16 | (uint32_t)(unsigned char)data[at + 7] << 24;
        EXPECT_GE(8 + size, kAnimMinFrameBytes) << "frame " << frames + 1;
        at += 8 + size + (size & 1);
    }
    EXPECT_EQ(frames, 20u);
}

// The 6 s demo's size at the largest zoom, in few passes: more frames than
// a bound from the worst pictures allowed (171), each 1920 x 2560, at 20 ms.
TEST(RecorderZoom, ALongAnimationAtTheLargestZoom)
{
    std::string dir = MakeTempDir("zoom8");
    Outcome run = RunRecorder({"--zoom", "8", "--passes", "172", "--ms-per-pass", "20", "--every",
                               "1", "--anim", dir + "/a.webp"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    WebpInfo anim = DecodeWebp(ReadFile(dir + "/a.webp"));
    ASSERT_TRUE(anim.ok);
    EXPECT_EQ(anim.width, kScreenWidth * 8);
    EXPECT_EQ(anim.height, kScreenHeight * 8);
    EXPECT_EQ(anim.durations, std::vector<int>(172, 20));
}

// A long animation keeps its memory: one frame at a time is held, never
// the animation, lossy or lossless. Its resident memory, sampled as it
// runs, stops growing early, and its peak stays under a generous bound.
// The lossless run is shorter: its frames cost five times the time.
TEST(RecorderAnimation, ALongAnimationStaysInsideItsMemoryBound)
{
    struct Case {
        size_t frames;
        std::vector<std::string> encoding;
    } cases[] = {
        {11000, {"--quality", "75"}},
        {2500, {}},
    };
    for (const Case &c : cases) {
        std::string dir = MakeTempDir("longanim");
        const std::string frames = std::to_string(c.frames);
        SCOPED_TRACE(frames + " frames " + (c.encoding.empty() ? "lossless" : "lossy"));
        // A frame a pass, 20 ms each: the scene at half its speed.
        std::vector<std::string> argv = {MENU3D_RECORD, "--passes", frames, "--ms-per-pass", "20",
                                         "--every", "1", "--key", "200:Down", "--key", "1000:5",
                                         "--anim", dir + "/a.webp"};
        argv.insert(argv.end(), c.encoding.begin(), c.encoding.end());
        Child child;
        ASSERT_TRUE(StartChild(argv, {}, "", dir + "/err", &child));
        std::vector<long> rss;  // kB, every half second
        int status = -1;
        struct rusage usage;
        bool ended = false;
        for (int i = 0; i < 2400 && !ended; i++) {
            ended = WaitChild(&child, 500, &status, &usage);
            long kb = ended ? -1 : ProcessStatusKb(child.pid, "VmRSS");
            if (kb > 0)
                rss.push_back(kb);
        }
        if (!ended)
            KillChild(&child);
        ASSERT_TRUE(ended) << "the recorder did not finish in 20 minutes";
        ASSERT_EQ(status, 0) << ReadFile(dir + "/err");
        printf("[ memory   ] %s frames at zoom 1: peak resident %ld MiB\n", frames.c_str(),
               usage.ru_maxrss / 1024);
        // Keeping the frames took 2.9 GB for 50,000 of them, 145 MB for
        // 2500: the last tenth of the run would sit far above the second.
        ASSERT_GE(rss.size(), 20u) << "too short a run to sample";
        size_t tenth = rss.size() / 10;
        long second = *std::max_element(rss.begin() + tenth, rss.begin() + 2 * tenth);
        long last = *std::max_element(rss.end() - tenth, rss.end());
        EXPECT_LT(last, second + 64 * 1024) << "resident memory grew, kB";
        EXPECT_LT(usage.ru_maxrss, kRecorderPeakBoundKb) << "peak resident memory in kB";
        WebpInfo anim = DecodeWebp(ReadFile(dir + "/a.webp"));
        EXPECT_TRUE(anim.ok);
        EXPECT_EQ(anim.durations.size(), c.frames);
    }
}

// The pictures at a zoom: the pbuffer's size is the viewport, so the same
// scene fills the larger picture (sampled back to the screen's size, it is
// the unzoomed picture but for edges).
TEST(RecorderZoom, PicturesAndAnimationAtTwiceTheSize)
{
    std::string dir = MakeTempDir("zoom");
    Outcome one = RunRecorder({"--passes", "300", "--frames", "120,300", "--out", dir + "/z1"});
    Outcome two = RunRecorder({"--passes", "300", "--zoom", "2", "--frames", "120,300", "--out",
                           dir + "/z2", "--anim", dir + "/z2.webp", "--every", "100"});
    ASSERT_EQ(one.status, 0) << one.err;
    ASSERT_EQ(two.status, 0) << two.err;
    WebpInfo anim = DecodeWebp(ReadFile(dir + "/z2.webp"));
    EXPECT_EQ(anim.width, 480);
    EXPECT_EQ(anim.height, 640);
    for (const char *frame : {"/frame-000120.png", "/frame-000300.png"}) {
        Image small = ReadPng(dir + "/z1" + frame), big = ReadPng(dir + "/z2" + frame);
        ASSERT_EQ(small.width, kScreenWidth);
        ASSERT_EQ(big.width, 480);
        ASSERT_EQ(big.height, 640);
        int near = 0, lit = 0;
        for (int y = 0; y < kScreenHeight; y++) {
            for (int x = 0; x < kScreenWidth; x++) {
                Rgb a = small.At(x, y);
                int r = 0, g = 0, b = 0;
                for (int dy = 0; dy < 2; dy++)
                    for (int dx = 0; dx < 2; dx++) {
                        Rgb c = big.At(2 * x + dx, 2 * y + dy);
                        r += c.r, g += c.g, b += c.b;
                    }
                near += abs(a.r - r / 4) + abs(a.g - g / 4) + abs(a.b - b / 4) <= 48;
                lit += a.r + a.g + a.b > 60;
            }
        }
        EXPECT_GT(lit, 2000) << frame << ": the frame has something to compare";
        EXPECT_GT(near, kScreenWidth * kScreenHeight * 95 / 100) << frame;
    }
}

// -h is --help, and a run without outputs says that it writes nothing.
TEST(RecorderFaults, ShortHelpAndARunWithoutOutputs)
{
    Outcome help = RunRecorder({"-h"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out, kRecordUsage);
    for (const char *option : {"--zoom", "--quality", "-h, --help", "20 ms", "4 GiB", "128 + N"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    // Help that cannot be written is a failure that says so.
    Outcome full = RunRecorder({"--help"}, kStdoutFull);
    EXPECT_EQ(full.status, 1);
    ExpectOneLine(full, "cannot write to standard output: No space left on device");
    Outcome none = RunRecorder({"--passes", "3"});
    EXPECT_EQ(none.status, 0);
    ExpectOneLine(none, "the run writes nothing");
}
