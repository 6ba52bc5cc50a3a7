// The recorder's contract: options, the virtual clock, scripted keys, the
// files it writes, and a bad command line that writes nothing.
#include <dirent.h>
#include <string.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app.h"
#include "process.h"
#include "record.h"

namespace {

// Runs the recorder program as a child process and judges it from outside, by exit status, output
// streams, files and trace. Tests about messages or raw output start it directly and keep its logs
// in a temporary directory; tests about the scene's state go through Record, which returns status,
// standard error, parsed trace and frames together. Passes count from one but trace entries from
// zero, so pass p is trace[p - 1]. The directory listing used for file checks is not recursive,
// and gives an empty set for a directory that cannot be opened.
std::set<std::string> ListDir(const std::string &dir)
{
    std::set<std::string> names;
    if (DIR *d = opendir(dir.c_str())) {
        while (struct dirent *e = readdir(d))
            if (strcmp(e->d_name, ".") != 0 && strcmp(e->d_name, ".."))
                names.insert(e->d_name);
        closedir(d);
    }
    return names;
}

// Reads four bytes, least significant first, as RIFF stores its sizes: 10 02 00 00 in hex gives
// 0x10 + 2 * 256 = 528. The caller must make sure that at + 3 is inside the string.
unsigned Le32(const std::string &s, size_t at)
{
    // Plain char may be signed, so each byte is made unsigned first, or 0x80 and above would smear
    // ones over the higher bits. The top byte is widened to unsigned before its shift because 0x80
    // << 24 does not fit an int.
    return (unsigned char)s[at] | (unsigned char)s[at + 1] << 8 | (unsigned char)s[at + 2] << 16 |
           (unsigned)(unsigned char)s[at + 3] << 24;
}

}  // namespace

TEST(Recorder, BadCommandLinesExitTwoWithOneLineAndWriteNothing)
{
    // Several cases sit just past a limit: 4294967296 is 2^32, one more than 32 bits hold, and
    // frame 401 is one past the default 400 passes.
    const std::vector<std::vector<std::string>> cases = {
        {"--passes"},
        {"--passes", "0"},
        {"--passes", "-5"},
        {"--passes", "12x"},
        {"--passes", "99999999999"},
        {"--ms-per-pass", "4294967296"},
        {"--start-ms", ""},
        {"--key", "5"},
        {"--key", "0:Left"},
        {"--key", "5:Sideways"},
        {"--key", "5:0x100"},
        {"--key", "5:0x"},
        {"--key", "5:KP10"},
        {"--key", "500:Left"},  // after the last of 400 passes
        {"--frames", "3-1"},
        {"--frames", "1,,2"},
        {"--frames", "401"},
        {"--frames", "0"},
        {"--every", "0"},
        {"--quality", "101"},
        {"--quality", "-1"},
        {"--quality", "high"},
        {"--trace", ""},
        {"--bogus"},
        {"frames"},
        {"--help=yes"},
        {"--keys", "/nonexistent/keys.txt"},
        {"--keys", "/"},
    };
    for (const auto &args : cases) {
        std::string dir = MakeTempDir("badargs");
        std::vector<std::string> argv = {MENU3D_RECORD};
        // The case's words stay last, since the valid outputs are inserted right behind the
        // program name. A lone "--passes" therefore really lacks its value instead of swallowing
        // the next option.
        argv.insert(argv.end(), args.begin(), args.end());
        // Every output the recorder could write points into dir.
        argv.insert(argv.begin() + 1, {"--trace", dir + "/t.jsonl", "--anim", dir + "/a.webp",
                                       "--frames", "1", "--out", dir + "/frames"});
        // The logs get a directory of their own, so that dir must stay completely empty.
        std::string log = MakeTempDir("badargs-log");
        int status = RunChild(argv, {}, log + "/out", log + "/err", 30000);
        std::string joined;
        for (const auto &a : args)
            joined += a + " ";
        SCOPED_TRACE(joined);
        EXPECT_EQ(status, 2);
        std::string err = ReadFile(log + "/err");
        EXPECT_FALSE(err.empty());
        // The first newline must also be the last character. For empty text both sides would be
        // npos and compare equal, which is why emptiness is checked separately before.
        EXPECT_EQ(err.find('\n'), err.size() - 1) << "one line: " << err;
        EXPECT_EQ(err.rfind("menu3d-record: ", 0), 0u) << err;
        EXPECT_TRUE(ListDir(dir).empty()) << "a bad command line wrote files";
        EXPECT_TRUE(ReadFile(log + "/out").empty());
    }
}

TEST(Recorder, HelpListsEveryOptionAndExitsZero)
{
    std::string log = MakeTempDir("help");
    ASSERT_EQ(RunChild({MENU3D_RECORD, "--help"}, {}, log + "/out", log + "/err", 30000), 0);
    std::string help = ReadFile(log + "/out");
    for (const char *option : {"--passes", "--ms-per-pass", "--start-ms", "--key", "--trace",
                               "--frames", "--out", "--anim", "--every", "--quality", "--zoom",
                               "--help", "Example"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
}

// The examples of --help and of the manual page, pasted into a shell as
// they are printed (the manual's no-fill blocks, its roff escapes read as
// man shows them), run and write what they name.
TEST(Recorder, ExamplesRunAsPrinted)
{
    std::vector<std::string> examples;
    std::string log = MakeTempDir("examples-log");
    ASSERT_EQ(RunChild({MENU3D_RECORD, "--help"}, {}, log + "/out", log + "/err", 30000), 0);
    std::string help = ReadFile(log + "/out");
    // Each match starts at the newline before an example, so at + 3 skips that newline and the
    // two-space indent, and the text runs up to the next newline.
    for (size_t at = help.find("\n  menu3d-record "); at != std::string::npos;
         at = help.find("\n  menu3d-record ", at + 1))
        examples.push_back(help.substr(at + 3, help.find('\n', at + 1) - at - 3));
    std::string page = ReadFile(MENU3D_SOURCE_DIR "/packaging/menu3d-record.h2m");
    // The marker "\n.nf\n" is five characters long, hence at + 5 for the start of the block. A
    // block without its closing .fi stops the test.
    for (size_t at = page.find("\n.nf\n"); at != std::string::npos; at = page.find("\n.nf\n", at + 1)) {
        size_t end = page.find("\n.fi\n", at);
        ASSERT_NE(end, std::string::npos);
        std::string text = page.substr(at + 5, end - at - 5), shown;
        for (size_t i = 0; i < text.size(); i++) {
            // Only two escapes are undone: \- becomes a hyphen and \e a backslash. The ++i
            // consumes the second character, so it is not copied again; other backslashes pass
            // through as they are.
            if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == '-' || text[i + 1] == 'e'))
                shown += text[++i] == '-' ? '-' : '\\';
            else
                shown += text[i];
        }
        examples.push_back(shown);
    }
    // Guards against a change of layout that makes both searches find nothing, which would let the
    // loop below pass without running an example.
    EXPECT_GE(examples.size(), 4u);
    const std::string bin = std::string(MENU3D_RECORD).substr(0, std::string(MENU3D_RECORD).rfind('/'));
    for (const std::string &example : examples) {
        SCOPED_TRACE(example);
        std::string dir = MakeTempDir("example");
        // After the script, "sh" fills $0, and dir, bin and the example become $1, $2 and $3.
        // Passed this way, the paths need no quoting of their own, while eval still parses the
        // example as typed shell text. The cd makes its relative names land in dir.
        int status = RunChild({"/bin/sh", "-c", "cd \"$1\" && PATH=\"$2:$PATH\" && eval \"$3\"", "sh",
                               dir, bin, example},
                              {}, log + "/out", log + "/err", 120000);
        EXPECT_EQ(status, 0) << ReadFile(log + "/err");
        // Every file the example names is written, whole.
        std::set<std::string> written = ListDir(dir), named;
        // Splits on white space alone and remembers the previous word: at "t.jsonl" in "--trace
        // t.jsonl", option holds "--trace". For --out the name is a directory, and only its
        // presence is checked.
        std::istringstream words(example);
        for (std::string word, option; words >> word; option = word)
            if (option == "--out" || option == "--trace" || option == "--anim")
                named.insert(word);
        EXPECT_FALSE(named.empty());
        for (const std::string &name : named)
            EXPECT_EQ(written.count(name), 1u) << name;
    }
}

TEST(Recorder, VirtualClockWrapsModulo2To32)
{
    Recording rec = Record({"--passes", "6", "--start-ms", "4294967275", "--ms-per-pass", "10"});
    ASSERT_EQ(rec.status, 0) << rec.stderrText;
    // The start is 21 below 2^32, so the fourth pass, at start + 30, reads 9. The step over the
    // wrap is still 10 ms modulo 2^32, so that pass must draw like the others.
    const long long ms[] = {4294967275LL, 4294967285LL, 4294967295LL, 9, 19, 29};
    for (int p = 0; p < 6; p++) {
        EXPECT_EQ(rec.trace[p].Int("ms"), ms[p]);
        EXPECT_TRUE(rec.trace[p].Bool("drew")) << "pass " << p + 1;
        EXPECT_EQ(rec.trace[p].Int("uWait"), p + 1);
    }
}

TEST(Recorder, ShortStepsDrawOnlyOnTicks)
{
    Recording rec = Record({"--passes", "25", "--ms-per-pass", "3"});
    ASSERT_EQ(rec.status, 0) << rec.stderrText;
    int drawn = 0;
    for (int p = 1; p <= 25; p++) {
        uint32_t ms = 1000 + 3 * (p - 1);
        // After the draw at 1000 ms, passes at 1003, 1006 and 1009 come too early and 1012 draws.
        // In 25 passes that gives passes 1, 5, 9, 13, 17, 21 and 25, so uWait ends at 7.
        bool tick = p == 1 || (ms - 1000) % 12 == 0;  // 10 ms reached every fourth pass
        EXPECT_EQ(rec.trace[p - 1].Bool("drew"), tick) << "pass " << p;
        EXPECT_EQ(rec.trace[p - 1].Bool("updated"), tick) << "pass " << p;
        drawn += tick;
    }
    EXPECT_EQ(rec.trace.back().Int("uWait"), drawn);
}

TEST(Recorder, KeysArriveBeforeTheirPassAndEscapeEndsTheRun)
{
    Recording rec = Record({"--passes", "300", "--key", "10:Right", "--key", "0x28:0x28",
                            "--key", "250:Escape", "--key", "260:Left"});
    // "0x28:0x28" is not a pass number: rejected before anything runs.
    EXPECT_EQ(rec.status, 2);
    // Frame 260 and the key at 260 are valid for 300 passes but lie after the Escape; the run must
    // still exit with zero and simply have no such frame.
    rec = Record({"--passes", "300", "--key", "10:Right", "--key", "250:Escape",
                  "--key", "260:Left", "--frames", "249,260"});
    ASSERT_EQ(rec.status, 0) << rec.stderrText;
    ASSERT_EQ(rec.trace.size(), 249u) << "Escape ends the run before its pass";
    EXPECT_EQ(rec.trace[8].Int("SelIcon"), 4);
    EXPECT_EQ(rec.trace[9].Int("SelIcon"), 5) << "the key reaches the scene before pass 10";
    EXPECT_EQ(rec.trace[9].Int("bIconUp"), 1);
    EXPECT_FALSE(rec.Frame(249).Empty());
    EXPECT_TRUE(rec.Frame(260).Empty());
}

TEST(Recorder, FramesAndAnimationAreWritten)
{
    std::string anim = MakeTempDir("anim") + "/menu.webp";
    Recording rec = Record({"--passes", "40", "--frames", "1,5-7,40", "--anim", anim, "--every", "4"});
    ASSERT_EQ(rec.status, 0) << rec.stderrText;
    std::set<std::string> files = ListDir(rec.dir);
    std::set<std::string> frames;
    for (const std::string &f : files)
        if (f.rfind("frame-", 0) == 0)
            frames.insert(f);
    EXPECT_EQ(frames, (std::set<std::string>{"frame-000001.png", "frame-000005.png",
                                             "frame-000006.png", "frame-000007.png",
                                             "frame-000040.png"}));
    Image first = rec.Frame(1);
    EXPECT_EQ(first.width, kScreenWidth);
    EXPECT_EQ(first.height, kScreenHeight);

    // An animated WebP: RIFF/WEBP with an ANIM chunk and one ANMF per 4th pass.
    std::string data = ReadFile(anim);
    ASSERT_GT(data.size(), 30u);
    EXPECT_EQ(data.substr(0, 4), "RIFF");
    EXPECT_EQ(data.substr(8, 4), "WEBP");
    // The RIFF size leaves out the tag and the size field themselves, eight bytes in all.
    EXPECT_EQ(Le32(data, 4), data.size() - 8);
    int anmf = 0;
    bool animChunk = false;
    // Chunks begin after the 12 bytes of "RIFF", size and "WEBP". The condition keeps the
    // eight-byte chunk header inside the data before it is read.
    for (size_t at = 12; at + 8 <= data.size();) {
        std::string tag = data.substr(at, 4);
        unsigned size = Le32(data, at + 4);
        animChunk = animChunk || tag == "ANIM";
        anmf += tag == "ANMF";
        // Chunk data is padded to an even length, and the size does not count the pad byte: a size
        // of 7 advances by 8 + 7 + 1 = 16.
        at += 8 + size + (size & 1);
    }
    EXPECT_TRUE(animChunk);
    // Frames of identical pictures may merge, so at most ten of them.
    EXPECT_GE(anmf, 2);
    // One pass in 4 out of 40 takes passes 1, 5, up to 37, which is ten pictures.
    EXPECT_LE(anmf, 10);
}

TEST(Recorder, TraceToStandardOutput)
{
    std::string log = MakeTempDir("stdout");
    ASSERT_EQ(RunChild({MENU3D_RECORD, "--passes", "3", "--trace", "-"}, {}, log + "/out",
                       log + "/err", 30000), 0);
    std::string error;
    // The whole of standard output is parsed, so any other text printed there would show up as an
    // error.
    std::vector<TracePass> trace = ParseTrace(ReadFile(log + "/out"), &error);
    EXPECT_EQ(error, "");
    ASSERT_EQ(trace.size(), 3u);
    for (const char *field : {"pass", "ms", "updated", "drew", "bUIStart", "rot", "uWait", "fadein",
                              "veil", "model", "SelIcon", "TopIcon", "BotIcon", "TopCnt", "BotCnt",
                              "CurPos", "IconPos", "TempPos", "bIconUp", "bIconDown"})
        EXPECT_TRUE(trace[0].Has(field)) << field;
    // Together with the twenty names above this pins the exact set of fields; adding one to the
    // trace means changing both.
    EXPECT_EQ(trace[0].fields.size(), 20u);
    EXPECT_EQ(trace[0].Ints("CurPos"), (std::vector<long long>{0, 1, 2, 3, 4, 5}));
    // An exact comparison, so the trace must print enough digits to read back the same float.
    EXPECT_EQ(trace[0].Float("IconPos"), 1.6f);
}

TEST(Recorder, KeyScriptsJoinTheKeysInCommandLineOrder)
{
    std::string dir = MakeTempDir("keys");
    {
        // The inner scope closes both streams, and so flushes them, before the recorder opens the
        // files.
        std::ofstream script(dir + "/good.txt");
        // Covers what a script may contain besides keys: a comment, an empty line, spaces around
        // an entry and a carriage return before the newline.
        script << "# the jump\n\n  250:1  \r\n250:Down\n";
        std::ofstream bad(dir + "/bad.txt");
        bad << "240:1\n240;Down\n";
    }
    Recording rec = Record({"--passes", "300", "--key", "230:Down", "--keys", dir + "/good.txt"});
    ASSERT_EQ(rec.status, 0) << rec.stderrText;
    EXPECT_EQ(rec.trace[229].Int("SelIcon"), 5);
    // At pass 250 the script's 1 comes first (four steps down), and its Down
    // meets a running scroll.
    EXPECT_EQ(rec.trace[249].Int("bIconDown"), 4);
    // In the other order Down would have moved the selection from 5 to 6 and the 1 would have been
    // dropped during that scroll.
    EXPECT_EQ(rec.trace.back().Int("SelIcon"), 1);

    Recording bad = Record({"--keys", dir + "/bad.txt"});
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.stderrText.find("line 2"), std::string::npos) << bad.stderrText;
}

TEST(Recorder, LongRunsKeepTheirMemoryBounded)
{
    // Every pass's frame must be complete when the pass ends, or a long
    // run queues its frames in the driver: a gigabyte and more.
    std::string log = MakeTempDir("memory");
    // Started and waited for in two steps because WaitChild also hands back the child's resource
    // usage, which holds its peak memory.
    Child child;
    ASSERT_TRUE(StartChild({MENU3D_RECORD, "--passes", "10000", "--key", "300:6", "--trace",
                            "/dev/null"},
                           {}, "", log + "/err", &child));
    int status = -1;
    struct rusage usage;
    ASSERT_TRUE(WaitChild(&child, 600000, &status, &usage)) << "the recorder did not finish";
    EXPECT_EQ(status, 0) << ReadFile(log + "/err");
    EXPECT_LT(usage.ru_maxrss, kRecorderPeakBoundKb) << "peak resident memory in kB";
}
