// The fuzz corpus replayed through the real recorder: every command line
// the parser rejects ends the program with exit status 2, its message as
// one line on standard error and nothing else, and nothing written in the
// directory it runs in.
#include <dirent.h>
#include <stdio.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fuzz_input.h"
#include "process.h"
#include "record_options.h"

namespace {

std::vector<std::string> DirNames(const std::string &path)
{
    std::vector<std::string> names;
    if (DIR *dir = opendir(path.c_str())) {
        while (struct dirent *e = readdir(dir)) {
            std::string name = e->d_name;
            if (name != "." && name != "..")
                names.push_back(name);
        }
        closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

struct RecorderRun {
    ParseResult parsed = kParseError;  // what the parser says in the same directory
    std::string error;
    int status = -1;
    std::string out, err;
    std::vector<std::string> left;  // what the run's directory holds after it
};

// The recorder run in a fresh directory that holds only the key script.
RecorderRun RunInFreshDir(const FuzzInput &in, const std::string &tag)
{
    RecorderRun run;
    std::string dir = MakeTempDir(tag);
    std::string logs = MakeTempDir(tag + "-logs");
    FILE *f = fopen((dir + "/keys").c_str(), "wb");
    if (f) {
        fwrite(in.script.data(), 1, in.script.size(), f);
        fclose(f);
    }

    std::vector<const char *> args = {"menu3d-record"};
    for (const std::string &w : in.words)
        args.push_back(w.c_str());
    args.push_back(NULL);
    RecordOptions options;
    char here[4096];
    if (!getcwd(here, sizeof here) || chdir(dir.c_str()) != 0)
        return run;
    run.parsed = ParseRecordOptions((int)args.size() - 1, args.data(), &options, &run.error);
    if (chdir(here) != 0)
        return run;
    if (run.parsed == kParseOk)
        return run;  // a real run; the recorder's own tests cover those

    std::vector<std::string> argv = {"/bin/sh", "-c", "cd \"$1\" && shift && exec \"$@\"", "sh",
                                     dir, MENU3D_RECORD};
    argv.insert(argv.end(), in.words.begin(), in.words.end());
    run.status = RunChild(argv, {}, logs + "/out", logs + "/err", 60000);
    run.out = ReadFile(logs + "/out");
    run.err = ReadFile(logs + "/err");
    run.left = DirNames(dir);
    return run;
}

}  // namespace

TEST(BadCommandLines, CorpusRejectsExitTwoWithOneLineAndWriteNothing)
{
    std::vector<std::string> files = DirNames(MENU3D_FUZZ_CORPUS);
    int rejected = 0;
    for (const std::string &name : files) {
        SCOPED_TRACE("corpus file " + name);
        FuzzInput in = SplitFuzzInput(ReadFile(std::string(MENU3D_FUZZ_CORPUS) + "/" + name), 64);
        RecorderRun run = RunInFreshDir(in, "badline");
        if (run.parsed == kParseOk)
            continue;
        EXPECT_EQ(run.left, std::vector<std::string>{"keys"});
        EXPECT_EQ(run.status, run.parsed == kParseHelp ? 0 : 2) << run.err;
        if (run.parsed == kParseHelp) {
            EXPECT_EQ(run.out, kRecordUsage);
            EXPECT_EQ(run.err, "");
            continue;
        }
        rejected++;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, run.error + "\n");
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line";
        EXPECT_EQ(run.err.compare(0, 15, "menu3d-record: "), 0) << run.err;
    }
    EXPECT_GE(rejected, 20) << "the corpus should hold many bad command lines";
}

TEST(BadCommandLines, ControlCharactersInArgumentsStayOnOneLine)
{
    // Arguments and file names are quoted in the message.
    for (std::vector<std::string> words : std::vector<std::vector<std::string>>{
             {"--x\ny"}, {"--key", "1:\x1b[31m"}, {"--keys", "a\r\nb"}, {"--trace\t", "t"}}) {
        RecorderRun run = RunInFreshDir({words, ""}, "ctlline");
        ASSERT_EQ(run.parsed, kParseError);
        EXPECT_EQ(run.status, 2);
        ASSERT_FALSE(run.err.empty());
        EXPECT_EQ(run.err.find_first_of("\r\x1b\t"), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
        EXPECT_EQ(run.left, std::vector<std::string>{"keys"});
    }
}
