// Child processes for the tests: started in a process group of their own
// that dies with the test, waited for with a bound, and stopped by their own
// process id (never by name).
#ifndef MENU3D_TEST_PROCESS_H
#define MENU3D_TEST_PROCESS_H

#include <sys/types.h>

#include <string>
#include <vector>

struct Child {
    pid_t pid = -1;
    std::string outPath;  // standard output, if captured
    std::string errPath;  // standard error, if captured
};

// Starts argv[0] (looked up on PATH) with the parent's environment plus
// "NAME=value" entries of env, which replace variables of the same name;
// an entry "NAME=" with nothing after '=' removes NAME. Standard output and
// standard error go to the given files ("" keeps the parent's). Returns
// false if the program could not be started.
bool StartChild(const std::vector<std::string> &argv, const std::vector<std::string> &env,
                const std::string &outPath, const std::string &errPath, Child *child);

// Waits up to timeoutMs for the child to end. Returns true and the exit
// status (or 128 + signal) if it ended in time.
bool WaitChild(Child *child, int timeoutMs, int *status);

// Sends SIGKILL to the child's process group and reaps it. Safe to call on
// a child that has already been reaped.
void KillChild(Child *child);

// Whether the child is still running (not yet reaped and not a zombie).
bool ChildRunning(const Child &child);

// Runs a program to completion within timeoutMs, killing it otherwise.
// Returns the exit status, or -1 on a time-out or a failure to start.
int RunChild(const std::vector<std::string> &argv, const std::vector<std::string> &env,
             const std::string &outPath, const std::string &errPath, int timeoutMs);

std::string ReadFile(const std::string &path);

// A fresh directory under the build tree's temp area, removed by nobody:
// each test gets its own so that parallel runs never share files.
std::string MakeTempDir(const std::string &tag);

void SleepMs(int ms);

#endif
