/*
 * Runs a recorder program in a fresh directory and gathers its exit status, error output and
 * parsed trace into a Recording. Frames stay on disk until Frame is asked for one, so the
 * directory must outlive the Recording's use.
 */
#include "record.h"

#include <stdio.h>

#include <gtest/gtest.h>

#include "process.h"

Image Recording::Frame(int pass) const
{
    char name[64];
    // Zero-padded to six digits: pass 7 is frame-000007.png.
    snprintf(name, sizeof name, "/frame-%06d.png", pass);
    return ReadPng(dir + name);
}

Recording Record(const std::vector<std::string> &args, const std::string &tag)
{
    return RecordWith(MENU3D_RECORD, args, tag);
}

Recording RecordWith(const std::string &program, const std::vector<std::string> &args,
                     const std::string &tag)
{
    Recording rec;
    rec.dir = MakeTempDir(tag);
    std::vector<std::string> argv = {program};
    argv.insert(argv.end(), args.begin(), args.end());
    argv.insert(argv.end(), {"--trace", rec.dir + "/trace.jsonl", "--out", rec.dir});
    rec.status = RunChild(argv, {}, "", rec.dir + "/stderr.txt", 300000);
    rec.stderrText = ReadFile(rec.dir + "/stderr.txt");
    std::string error;
    rec.trace = ParseTrace(ReadFile(rec.dir + "/trace.jsonl"), &error);
    EXPECT_EQ(error, "");
    return rec;
}
