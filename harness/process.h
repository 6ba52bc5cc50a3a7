// Child processes for the tests and the benchmarks: started in a process
// group of their own that dies with the parent, waited for with a bound, and
// stopped by their own process id (never by name).
#ifndef MENU3D_TEST_PROCESS_H
#define MENU3D_TEST_PROCESS_H

#include <sys/resource.h>
#include <sys/types.h>

#include <string>
#include <vector>

#include "monotonic.h"  // the clock of the bounded waits

struct Child {
    pid_t pid = -1;
    std::string outPath;  // standard output, if captured
    std::string errPath;  // standard error, if captured
    long peakKb = -1;     // the highest VmHWM WaitChild has read of it
};

// Starts argv[0] (looked up on PATH) with the parent's environment plus
// "NAME=value" entries of env, which replace variables of the same name;
// an entry "NAME=" with nothing after '=' removes NAME. Standard output and
// standard error go to the given files ("" keeps the parent's). Returns
// false if the program could not be started.
bool StartChild(const std::vector<std::string> &argv, const std::vector<std::string> &env,
                const std::string &outPath, const std::string &errPath, Child *child);

// Where StartChildWith sends a child's standard output and error.
struct ChildOutput {
    std::string outPath;  // "" keeps the parent's
    std::string errPath;  // "" keeps the parent's
    // Added to rather than replaced, so that one file can take both streams,
    // or the runs of a series.
    bool append = false;
    // If set, standard output goes to a pipe instead of outPath; the read
    // end (closed on exec) is returned here for the caller to read and close.
    int *outPipe = nullptr;
};

// StartChild with the output as given.
bool StartChildWith(const std::vector<std::string> &argv, const std::vector<std::string> &env,
                    const ChildOutput &output, Child *child);

// Waits up to timeoutMs for the child to end. Returns true and the exit
// status (or 128 + signal) if it ended in time, and in *usage, if given,
// the resources it used as wait4 reports them, except ru_maxrss: that is
// the child's own peak resident memory, read from /proc while it ran
// (across every wait), because Linux carries the resident size of the
// parent it was forked from into a child's ru_maxrss across exec.
bool WaitChild(Child *child, int timeoutMs, int *status, struct rusage *usage = nullptr);

// Sends SIGKILL to the child's process group and reaps it. Safe to call on
// a child that has already been reaped.
void KillChild(Child *child);

// Sends SIGTERM to the child's process group, so that it can end cleanly,
// waits up to graceMs, then kills it as KillChild does.
void StopChild(Child *child, int graceMs);

// Makes SIGINT, SIGTERM and SIGHUP kill the process group of every child
// started here and not yet reaped, then end this process with 128 + the
// signal. The groups keep an interrupt at the terminal from reaching the
// children, and the parent-death signal reaches only a child itself, not
// the helpers it started.
void KillChildrenOnSignals();

// Whether the child is still running (not yet reaped and not a zombie).
bool ChildRunning(const Child &child);

// Runs a program to completion within timeoutMs, killing it otherwise.
// Returns the exit status, or -1 on a time-out or a failure to start.
int RunChild(const std::vector<std::string> &argv, const std::vector<std::string> &env,
             const std::string &outPath, const std::string &errPath, int timeoutMs);

// Runs a program to completion within timeoutMs and returns its standard
// output; its standard error is added to errPath ("" keeps the parent's).
// *status is the exit status, or -1 on a failure to start or a time-out,
// after which the program is stopped as StopChild does.
std::string RunChildCapture(const std::vector<std::string> &argv,
                            const std::vector<std::string> &env, const std::string &errPath,
                            int timeoutMs, int *status);

std::string ReadFile(const std::string &path);

// A fresh directory under the build tree's temp area, removed by nobody:
// each test gets its own so that parallel runs never share files.
std::string MakeTempDir(const std::string &tag);

void SleepMs(int ms);

// CPU time (user + system, all threads) the process has used so far, in ns;
// -1 if it is gone. The kernel counts it in clock ticks (usually 10 ms).
long long ProcessCpuNs(pid_t pid);

// A field of /proc/<pid>/status given in kB ("VmRSS", "VmHWM"); -1 if the
// process or the field is missing.
long ProcessStatusKb(pid_t pid, const char *field);

#endif
