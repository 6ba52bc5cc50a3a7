/*
 * Runs child programs under time limits and reads their CPU time and memory from /proc. Spawn
 * forks a child into its own process group and records it in live; WaitFor reaps it and frees the
 * slot, so a child has to end in WaitFor, directly or through Stop or RunCapture. The first
 * successful Spawn also installs the signal handler that reads live. Deadlines are on the
 * monotonic clock, which setting the system time does not move.
 */
#include "bench_process.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char **environ;

// The children still running. Each lives in a process group of its own, so
// an interrupt at the terminal never reaches them; the handler stops them
// by their ids before the runner goes.
enum { kMaxLive = 16 };
static volatile pid_t live[kMaxLive];

// Uses just kill and _exit, which are allowed in a signal handler. The negative id reaches the
// whole group; SIGINT, 2, ends the runner with 130.
static void StopLiveAndExit(int signal)
{
    for (int i = 0; i < kMaxLive; i++)
        if (live[i] > 0)
            kill(-live[i], SIGKILL);
    _exit(128 + signal);
}

// Puts pid in the first slot holding replace: Track(pid, 0) takes a free slot and Track(0, pid)
// frees it. With no such slot, nothing is recorded.
static void Track(pid_t pid, pid_t replace)
{
    static bool handlerSet = false;
    if (!handlerSet) {
        struct sigaction action = {};
        action.sa_handler = StopLiveAndExit;
        sigaction(SIGINT, &action, NULL);
        sigaction(SIGTERM, &action, NULL);
        sigaction(SIGHUP, &action, NULL);
        handlerSet = true;
    }
    for (int i = 0; i < kMaxLive; i++) {
        if (live[i] == replace) {
            live[i] = pid;
            return;
        }
    }
}

long long NowNs()
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

void SleepUntilNs(long long when)
{
    struct timespec ts = {(time_t)(when / 1000000000LL), (long)(when % 1000000000LL)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, NULL) == EINTR) {
    }
}

// Runs in the child between fork and exec. If the file does not open, the descriptor stays the
// parent's; appending lets successive children share a log.
static void Redirect(const std::string &path, int fd)
{
    if (path.empty())
        return;
    int file = open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (file >= 0) {
        dup2(file, fd);
        close(file);
    }
}

pid_t Spawn(const std::vector<std::string> &argv, const std::vector<std::string> &env,
            int *outFd, const std::string &outPath, const std::string &errPath)
{
    // Everything the child needs is built before fork: only async-signal-safe
    // calls may follow it.
    std::vector<std::string> envStrings;
    for (char **e = environ; *e; e++) {
        const char *eq = strchr(*e, '=');
        size_t nameLength = eq ? (size_t)(eq - *e) : strlen(*e);
        bool replaced = false;
        // The '=' is part of the comparison, so that an inherited A=1 is replaced by A=2 but not
        // by AB=2.
        for (const std::string &entry : env)
            replaced = replaced || entry.compare(0, nameLength + 1, std::string(*e, nameLength) + "=") == 0;
        if (!replaced)
            envStrings.push_back(*e);
    }
    envStrings.insert(envStrings.end(), env.begin(), env.end());
    // These point into envStrings and argvCopy, which must not change from here to exec.
    std::vector<char *> envp, args;
    for (std::string &s : envStrings)
        envp.push_back(&s[0]);
    envp.push_back(NULL);
    std::vector<std::string> argvCopy = argv;
    for (std::string &s : argvCopy)
        args.push_back(&s[0]);
    args.push_back(NULL);

    int fds[2] = {-1, -1};
    // Close-on-exec keeps later children from holding the write end, which would delay the
    // reader's end of file; the dup2 copy on descriptor 1 does not carry the flag.
    if (outFd && pipe2(fds, O_CLOEXEC) != 0)
        return -1;
    pid_t pid = fork();
    if (pid == 0) {
        setpgid(0, 0);  // its own group, so that a stop reaches its helpers too
        if (outFd)
            dup2(fds[1], 1);
        else
            Redirect(outPath, 1);
        Redirect(errPath, 2);
        execvpe(args[0], args.data(), envp.data());
        _exit(127);
    }
    if (pid > 0) {
        setpgid(pid, pid);  // also here: a stop may come before the child runs
        Track(pid, 0);
    }
    if (outFd) {
        close(fds[1]);
        if (pid < 0)
            close(fds[0]);
        else
            *outFd = fds[0];
    }
    return pid;
}

// Polls every 2 ms. A timeout of 0 still checks once, and running out of time leaves the child
// alive and in live.
bool WaitFor(pid_t pid, int timeoutMs, int *status, struct rusage *usage)
{
    long long deadline = NowNs() + (long long)timeoutMs * 1000000LL;
    while (true) {
        int raw = 0;
        struct rusage ru;
        pid_t r = wait4(pid, &raw, WNOHANG, &ru);
        if (r == pid) {
            // Once reaped, the id may be given to another process, which the handler must not
            // kill.
            Track(0, pid);
            if (status)
                *status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
            if (usage)
                *usage = ru;
            return true;
        }
        if (r < 0 && errno != EINTR)
            return false;
        if (NowNs() >= deadline)
            return false;
        usleep(2000);
    }
}

void Stop(pid_t pid)
{
    // With pid 0, kill would signal the runner's own group.
    if (pid <= 0)
        return;
    kill(-pid, SIGTERM);
    if (!WaitFor(pid, 5000, NULL, NULL)) {
        kill(-pid, SIGKILL);
        WaitFor(pid, 5000, NULL, NULL);
    }
}

std::string RunCapture(const std::vector<std::string> &argv, int timeoutMs, int *status,
                       const std::string &errPath)
{
    *status = -1;
    int fd = -1;
    pid_t pid = Spawn(argv, {}, &fd, "", errPath);
    if (pid < 0)
        return "";
    std::string out;
    long long deadline = NowNs() + (long long)timeoutMs * 1000000LL;
    char buffer[65536];
    // Output is drained before the wait: a child writing more than the pipe holds would otherwise
    // block and never end. The 100 ms poll lets the deadline be noticed while a child is silent.
    while (NowNs() < deadline) {
        struct pollfd p = {fd, POLLIN, 0};
        if (poll(&p, 1, 100) <= 0)
            continue;
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        out.append(buffer, (size_t)n);
    }
    close(fd);
    int remaining = (int)((deadline - NowNs()) / 1000000LL);
    if (!WaitFor(pid, remaining > 0 ? remaining : 0, status, NULL)) {
        Stop(pid);
        *status = -1;
    }
    return out;
}

long long ProcessCpuNs(pid_t pid)
{
    char path[64];
    snprintf(path, sizeof path, "/proc/%d/stat", (int)pid);
    FILE *f = fopen(path, "r");
    if (!f)
        return -1;
    char line[4096];
    size_t n = fread(line, 1, sizeof line - 1, f);
    fclose(f);
    line[n] = '\0';
    // The command name may hold spaces and parentheses; the fields start
    // after the last ')'. utime and stime are fields 14 and 15.
    char *p = strrchr(line, ')');
    if (!p)
        return -1;
    unsigned long long utime = 0, stime = 0;
    // p + 2 skips the parenthesis and the space to field 3; the eleven fields 3 to 13 are read
    // past.
    if (sscanf(p + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %llu %llu", &utime, &stime) != 2)
        return -1;
    long ticks = sysconf(_SC_CLK_TCK);
    return (long long)((utime + stime) * (1000000000ULL / (unsigned long long)ticks));
}

long ProcessStatusKb(pid_t pid, const char *field)
{
    char path[64];
    snprintf(path, sizeof path, "/proc/%d/status", (int)pid);
    FILE *f = fopen(path, "r");
    if (!f)
        return -1;
    char line[256];
    long value = -1;
    size_t length = strlen(field);
    while (fgets(line, sizeof line, f)) {
        // The colon makes it a whole-name match: VmH does not find VmHWM.
        if (strncmp(line, field, length) == 0 && line[length] == ':') {
            value = atol(line + length + 1);
            break;
        }
    }
    fclose(f);
    return value;
}
