// Child processes and what /proc says about them, for menu3d-bench.
// Every child is stopped by its own process id, never by name.
#ifndef MENU3D_BENCH_PROCESS_H
#define MENU3D_BENCH_PROCESS_H

#include <sys/resource.h>
#include <sys/types.h>

#include <string>
#include <vector>

long long NowNs();
void SleepUntilNs(long long when);

// Starts argv[0] with the parent's environment plus the "NAME=value" entries
// of env. Standard output goes to a pipe whose read end is returned in
// *outFd when outFd is given, else to outPath ("" keeps the parent's);
// standard error goes to errPath ("" keeps the parent's). Returns -1 if the
// program could not be started.
pid_t Spawn(const std::vector<std::string> &argv, const std::vector<std::string> &env,
            int *outFd, const std::string &outPath, const std::string &errPath);

// Waits up to timeoutMs for pid to end; true with its status and resource
// use if it did.
bool WaitFor(pid_t pid, int timeoutMs, int *status, struct rusage *usage);

// SIGTERM, a bounded wait, then SIGKILL; reaps the child either way.
void Stop(pid_t pid);

// Runs a program to its end and returns its standard output; *status is
// its exit status, or -1 if it did not start or end within timeoutMs.
std::string RunCapture(const std::vector<std::string> &argv, int timeoutMs, int *status,
                       const std::string &errPath);

// CPU time (user + system, all threads) the process has used, in ns; -1
// if it is gone. The kernel counts it in clock ticks (usually 10 ms).
long long ProcessCpuNs(pid_t pid);

// A "Vm..." line of /proc/<pid>/status, in kB; -1 if missing.
long ProcessStatusKb(pid_t pid, const char *field);

#endif
