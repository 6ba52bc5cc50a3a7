// libFuzzer target over the recorder's command line and its key scripts.
//
// An input is a command line and a key script (fuzz_input.h); the script is
// written to the file "keys" in the working directory before each run, so
// "--keys keys" reads it. Checked on every input:
//  - a rejected command line has a message of one printable line that
//    starts with "menu3d-record: ", says something and stays readable
//    however long the arguments it quotes;
//  - an accepted one holds only values the recorder can run with: an
//    animation gets at least one frame and no more than a WebP file can
//    hold, each lasting what a WebP frame can and what browsers play;
//  - parsing touches nothing on disk: every word names a file or not, as
//    before; the working directory holds the same names; the script is
//    unchanged;
//  - a key script is accepted or rejected (with "line N ...", one line)
//    the same way on its own and through --keys, with the same keys.
// A failed check aborts, which libFuzzer reports with the input.
#include <dirent.h>
#include <fcntl.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <set>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "record_options.h"

namespace {

const char kScript[] = "keys";
const size_t kMaxWords = 64;
// A message quotes a few arguments, each cut to a readable length.
const size_t kMaxMessage = 400;

// The working directory's names when fuzzing started.
std::set<std::string> gNames;

std::set<std::string> Names()
{
    std::set<std::string> names;
    if (DIR *dir = opendir(".")) {
        while (struct dirent *e = readdir(dir))
            names.insert(e->d_name);
        closedir(dir);
    }
    return names;
}

[[noreturn]] void Fail(const char *what, const std::string &detail)
{
    fprintf(stderr, "fuzz_record_options: %s: [%s]\n", what, detail.c_str());
    abort();
}

bool Printable(const std::string &s)
{
    for (unsigned char c : s)
        if (c < 0x20 || c == 0x7F)
            return false;
    return true;
}

bool Exists(const std::string &path)
{
    struct stat info;
    return !path.empty() && lstat(path.c_str(), &info) == 0;
}

bool SameKeys(const std::vector<RecordKey> &a, const std::vector<RecordKey> &b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); i++)
        if (a[i].pass != b[i].pass || a[i].code != b[i].code)
            return false;
    return true;
}

void CheckKey(const RecordKey &key, uint32_t lastPass)
{
    if (key.pass == 0 || key.pass > lastPass)
        Fail("key for a pass out of range", std::to_string(key.pass));
    if (key.code == 0 || key.code > 0xFE)
        Fail("key code out of 0x01 to 0xFE", std::to_string(key.code));
}

void CheckAccepted(const RecordOptions &o)
{
    if (o.passes == 0 || o.passes > 1000000000u)
        Fail("pass count out of range", std::to_string(o.passes));
    if (o.every == 0)
        Fail("animation interval 0", "");
    for (const RecordKey &key : o.keys)
        CheckKey(key, o.passes);
    for (const auto &range : o.frames)
        if (range.first == 0 || range.second < range.first || range.second > o.passes)
            Fail("frame range out of order or range",
                 std::to_string(range.first) + "-" + std::to_string(range.second));
    if ((o.trace && o.tracePath.empty()) || (o.anim && o.animPath.empty()) || o.outDir.empty())
        Fail("empty file name accepted", "");
    if (o.zoom < 1 || o.zoom > kMaxZoom)
        Fail("zoom out of 1 to " MENU3D_TEXT(MENU3D_MAX_ZOOM), std::to_string(o.zoom));
    if (o.quality > 100)
        Fail("quality out of 0 to 100", std::to_string(o.quality));
    if (o.anim) {
        uint64_t asked = (uint64_t)o.every * o.msPerPass;
        uint64_t frameMs = (uint64_t)o.animEvery * o.msPerPass;
        if (asked < 1 || asked > kMaxAnimFrameMs)
            Fail("animation frame duration out of 1 to 16777215 ms", std::to_string(asked));
        // Frames shorter than browsers play are merged, and no more than
        // that: one pass less would be too short again.
        if (o.animEvery < o.every || frameMs < kMinAnimFrameMs || frameMs > kMaxAnimFrameMs ||
            (o.animEvery > o.every && (o.animEvery - 1) * (uint64_t)o.msPerPass >= kMinAnimFrameMs))
            Fail("animation frames not merged to the shortest a browser plays",
                 std::to_string(o.animEvery) + " x " + std::to_string(o.msPerPass));
        if ((o.animEvery != o.every) == o.note.empty())
            Fail("frames merged without a note, or a note without merging", o.note);
        if (!o.note.empty() && (o.note.compare(0, 15, "menu3d-record: ") != 0 || !Printable(o.note)))
            Fail("the note is not one line of menu3d-record", o.note);
        // The frames the run makes, counted as it will run: up to the first
        // Escape, which ends it before its pass.
        uint64_t last = o.passes;
        for (const RecordKey &key : o.keys)
            if (key.code == kVkEscape && key.pass - 1u < last)
                last = key.pass - 1u;
        uint64_t frames = last == 0 ? 0 : (last - 1) / o.animEvery + 1;
        if (frames < 1 || frames > MaxAnimFrames() || frames != AnimFramesAsked(o))
            Fail("animation frame count not what the limit allows", std::to_string(frames));
    }
}

std::vector<RecordKey> CheckScript(const std::string &script, bool *ok)
{
    std::vector<RecordKey> keys;
    std::string error;
    *ok = ParseKeyScript(script, &keys, &error);
    if (!*ok) {
        if (error.compare(0, 5, "line ") != 0 || !Printable(error))
            Fail("key script message is not one line naming the line", error);
        return keys;
    }
    size_t lines = 1;
    for (char c : script)
        lines += c == '\n';
    if (keys.size() > lines)
        Fail("more keys than lines", std::to_string(keys.size()));
    for (const RecordKey &key : keys)
        CheckKey(key, 0xFFFFFFFFu);
    return keys;
}

// NOTE: rewritten in place, never truncated to nothing: ext4 flushes a file
// to disk on close after it was emptied, which would cost more than the
// parsing does.
void WriteScript(const std::string &script)
{
    static std::string written = "\1";
    if (script == written)
        return;
    int fd = open(kScript, O_WRONLY);
    bool ok = fd >= 0 && pwrite(fd, script.data(), script.size(), 0) == (ssize_t)script.size() &&
              (script.size() == written.size() || ftruncate(fd, (off_t)script.size()) == 0);
    if (fd < 0 || close(fd) != 0 || !ok)
        Fail("cannot write the key script", kScript);
    written = script;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    if (FILE *f = fopen(kScript, "wb")) {
        fputc('\1', f);
        fclose(f);
    }
    gNames = Names();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput in = SplitFuzzInput(std::string((const char *)data, size), kMaxWords);
    const std::string &script = in.script;

    bool scriptOk;
    std::vector<RecordKey> scriptKeys = CheckScript(script, &scriptOk);
    WriteScript(script);

    std::vector<std::string> argv = {"menu3d-record"};
    argv.insert(argv.end(), in.words.begin(), in.words.end());
    std::vector<const char *> args;
    std::vector<bool> existed;
    for (const std::string &w : argv) {
        args.push_back(w.c_str());
        existed.push_back(Exists(w));
    }
    args.push_back(NULL);

    RecordOptions options;
    std::string error;
    ParseResult result = ParseRecordOptions((int)argv.size(), args.data(), &options, &error);
    if (result == kParseError) {
        const std::string prefix = "menu3d-record: ";
        if (error.size() <= prefix.size() || error.compare(0, prefix.size(), prefix) != 0 ||
            !Printable(error))
            Fail("bad command line message is not one line of menu3d-record", error);
        if (error.size() > kMaxMessage)
            Fail("bad command line message too long to read", error.substr(0, 200));
    } else if (result == kParseHelp) {
        bool asked = false;
        for (const std::string &w : argv)
            asked = asked || w == "--help" || w == "-h";
        if (!asked)
            Fail("help without --help", "");
    } else {
        CheckAccepted(options);
    }

    for (size_t i = 0; i < argv.size(); i++)
        if (Exists(argv[i]) != existed[i])
            Fail("parsing created or removed a file", argv[i]);
    if (Names() != gNames)
        Fail("parsing changed the working directory", "");
    struct stat info;
    if (stat(kScript, &info) != 0 || (size_t)info.st_size != script.size())
        Fail("parsing changed the key script", "");

    // The script's keys count as --key options given in its place.
    const char *const viaKeys[] = {"menu3d-record", "--passes", "1000000000", "--keys", kScript,
                                   NULL};
    result = ParseRecordOptions(5, viaKeys, &options, &error);
    if (scriptOk) {
        bool inRange = true;
        for (const RecordKey &key : scriptKeys)
            inRange = inRange && key.pass <= 1000000000u;
        if ((result == kParseOk) != inRange || (inRange && !SameKeys(options.keys, scriptKeys)))
            Fail("--keys disagrees with the script's own keys", error);
    } else if (result != kParseError || !Printable(error)) {
        Fail("--keys accepted a script with a bad line", error);
    }
    return 0;
}
