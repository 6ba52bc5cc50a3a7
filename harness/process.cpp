#include "process.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <sys/prctl.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

extern char **environ;

void SleepMs(int ms)
{
    struct timespec ts = {ms / 1000, (long)(ms % 1000) * 1000000L};
    nanosleep(&ts, NULL);
}

// The children started and not yet reaped, for KillChildrenOnSignals' handler,
// which may only read plain memory. A child beyond the table goes unlisted
// and still dies with this process, only not its helpers.
enum { kMaxLive = 64 };
static volatile sig_atomic_t gLive[kMaxLive];

static void ReplaceLive(pid_t from, pid_t to)
{
    for (int i = 0; i < kMaxLive; i++) {
        if (gLive[i] == from) {
            gLive[i] = to;
            return;
        }
    }
}

static void KillLiveAndExit(int signal)
{
    for (int i = 0; i < kMaxLive; i++)
        if (gLive[i] > 0)
            kill(-(pid_t)gLive[i], SIGKILL);
    _exit(128 + signal);
}

void KillChildrenOnSignals()
{
    struct sigaction action = {};
    action.sa_handler = KillLiveAndExit;
    sigaction(SIGINT, &action, NULL);
    sigaction(SIGTERM, &action, NULL);
    sigaction(SIGHUP, &action, NULL);
}

// In a child between fork and exec: fd, opened close-on-exec, becomes target
// and stays open across the exec; the original closes there. An fd that is
// already target (the parent had it closed) only loses the flag.
static void MoveFd(int fd, int target)
{
    if (fd < 0)
        return;
    if (fd == target)
        fcntl(fd, F_SETFD, 0);
    else
        dup2(fd, target);
}

bool StartChild(const std::vector<std::string> &argv, const std::vector<std::string> &env,
                const std::string &outPath, const std::string &errPath, Child *child)
{
    ChildOutput output;
    output.outPath = outPath;
    output.errPath = errPath;
    return StartChildWith(argv, env, output, child);
}

bool StartChildWith(const std::vector<std::string> &argv, const std::vector<std::string> &env,
                    const ChildOutput &output, Child *child)
{
    std::vector<std::string> merged;
    for (char **e = environ; *e; e++) {
        std::string entry = *e;
        std::string name = entry.substr(0, entry.find('='));
        bool replaced = false;
        for (const std::string &over : env)
            replaced = replaced || over.substr(0, over.find('=')) == name;
        if (!replaced)
            merged.push_back(entry);
    }
    for (const std::string &over : env) {
        if (over.find('=') + 1 < over.size())
            merged.push_back(over);
    }
    std::vector<char *> envp, args;
    for (std::string &s : merged)
        envp.push_back(&s[0]);
    envp.push_back(NULL);
    std::vector<std::string> argCopy = argv;
    for (std::string &s : argCopy)
        args.push_back(&s[0]);
    args.push_back(NULL);
    const int fileFlags = O_WRONLY | O_CREAT | O_CLOEXEC | (output.append ? O_APPEND : O_TRUNC);

    // fork and exec rather than posix_spawn: the child must die with the
    // parent (a test killed at its time-out leaves no X server or program
    // behind), which only prctl in the child can arrange. Between fork and
    // exec only async-signal-safe calls are made.
    int outPipe[2] = {-1, -1};
    if (output.outPipe && pipe2(outPipe, O_CLOEXEC) != 0)
        return false;
    int report[2];  // the child's exec failure, if any; closed by a successful exec
    if (pipe2(report, O_CLOEXEC) != 0) {
        if (output.outPipe) {
            close(outPipe[0]);
            close(outPipe[1]);
        }
        return false;
    }
    pid_t parent = getpid();
    pid_t pid = fork();
    if (pid < 0) {
        close(report[0]);
        close(report[1]);
        if (output.outPipe) {
            close(outPipe[0]);
            close(outPipe[1]);
        }
        return false;
    }
    if (pid == 0) {
        close(report[0]);
        setpgid(0, 0);  // a group of its own, so that a kill reaches its children too
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent)
            _exit(127);
        MoveFd(open("/dev/null", O_RDONLY | O_CLOEXEC), 0);
        if (output.outPipe)
            MoveFd(outPipe[1], 1);
        else if (!output.outPath.empty())
            MoveFd(open(output.outPath.c_str(), fileFlags, 0644), 1);
        if (!output.errPath.empty())
            MoveFd(open(output.errPath.c_str(), fileFlags, 0644), 2);
        execvpe(args[0], args.data(), envp.data());
        int error = errno;
        if (write(report[1], &error, sizeof error) < 0)
            _exit(126);
        _exit(127);
    }
    setpgid(pid, pid);  // also from this side, so the group exists before any kill
    close(report[1]);
    if (output.outPipe)
        close(outPipe[1]);
    int error = 0;
    ssize_t got;
    do {
        got = read(report[0], &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    close(report[0]);
    if (got > 0) {
        waitpid(pid, NULL, 0);
        if (output.outPipe)
            close(outPipe[0]);
        return false;
    }
    ReplaceLive(0, pid);
    child->pid = pid;
    child->outPath = output.outPipe ? std::string() : output.outPath;
    child->errPath = output.errPath;
    if (output.outPipe)
        *output.outPipe = outPipe[0];
    return true;
}

static int DecodeStatus(int raw)
{
    if (WIFEXITED(raw))
        return WEXITSTATUS(raw);
    if (WIFSIGNALED(raw))
        return 128 + WTERMSIG(raw);
    return -1;
}

bool WaitChild(Child *child, int timeoutMs, int *status, struct rusage *usage)
{
    if (child->pid <= 0)
        return false;
    long long deadline = MonotonicMs() + timeoutMs;
    while (true) {
        if (usage) {
            long kb = ProcessStatusKb(child->pid, "VmHWM");
            child->peakKb = kb > child->peakKb ? kb : child->peakKb;
        }
        int raw;
        struct rusage used;
        pid_t r = wait4(child->pid, &raw, WNOHANG, &used);
        if (r == child->pid) {
            ReplaceLive(child->pid, 0);
            child->pid = -1;
            if (status)
                *status = DecodeStatus(raw);
            if (usage) {
                *usage = used;
                if (child->peakKb > 0)
                    usage->ru_maxrss = child->peakKb;
            }
            return true;
        }
        if (r < 0 && errno != EINTR)
            return false;
        if (MonotonicMs() >= deadline)
            return false;
        SleepMs(5);
    }
}

void KillChild(Child *child)
{
    if (child->pid <= 0)
        return;
    kill(-child->pid, SIGKILL);
    kill(child->pid, SIGKILL);
    waitpid(child->pid, NULL, 0);
    ReplaceLive(child->pid, 0);
    child->pid = -1;
}

void StopChild(Child *child, int graceMs)
{
    if (child->pid <= 0)
        return;
    kill(-child->pid, SIGTERM);
    if (!WaitChild(child, graceMs, nullptr))
        KillChild(child);
}

bool ChildRunning(const Child &child)
{
    if (child.pid <= 0)
        return false;
    siginfo_t info;
    memset(&info, 0, sizeof info);
    if (waitid(P_PID, (id_t)child.pid, &info, WEXITED | WNOHANG | WNOWAIT) != 0)
        return false;
    return info.si_pid == 0;
}

int RunChild(const std::vector<std::string> &argv, const std::vector<std::string> &env,
             const std::string &outPath, const std::string &errPath, int timeoutMs)
{
    Child child;
    if (!StartChild(argv, env, outPath, errPath, &child))
        return -1;
    int status;
    if (!WaitChild(&child, timeoutMs, &status)) {
        KillChild(&child);
        return -1;
    }
    return status;
}

std::string RunChildCapture(const std::vector<std::string> &argv,
                            const std::vector<std::string> &env, const std::string &errPath,
                            int timeoutMs, int *status)
{
    *status = -1;
    int fd = -1;
    ChildOutput output;
    output.errPath = errPath;
    output.append = true;
    output.outPipe = &fd;
    Child child;
    if (!StartChildWith(argv, env, output, &child))
        return "";
    std::string out;
    long long deadline = MonotonicMs() + timeoutMs;
    char buffer[65536];
    while (MonotonicMs() < deadline) {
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
    long long remaining = deadline - MonotonicMs();
    if (!WaitChild(&child, remaining > 0 ? (int)remaining : 0, status)) {
        StopChild(&child, 5000);
        *status = -1;
    }
    return out;
}

std::string ReadFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string MakeTempDir(const std::string &tag)
{
    std::string base = MENU3D_TEST_TMP;
    mkdir(base.c_str(), 0755);
    std::string pattern = base + "/" + tag + "-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back(0);
    char *made = mkdtemp(buffer.data());
    return made ? std::string(made) : std::string();
}

// /proc/<pid>/<name>, NUL-terminated in text; false if the process is gone.
// Read with one call, not a stream, as it is read inside timed intervals.
static bool ReadProc(pid_t pid, const char *name, char *text, size_t size)
{
    char path[64];
    snprintf(path, sizeof path, "/proc/%d/%s", (int)pid, name);
    FILE *f = fopen(path, "r");
    if (!f)
        return false;
    size_t n = fread(text, 1, size - 1, f);
    fclose(f);
    text[n] = '\0';
    return true;
}

long long ProcessCpuNs(pid_t pid)
{
    char line[4096];
    if (!ReadProc(pid, "stat", line, sizeof line))
        return -1;
    // The command name may hold spaces and parentheses; the fields start
    // after the last ')'. utime and stime are fields 14 and 15.
    char *p = strrchr(line, ')');
    if (!p)
        return -1;
    unsigned long long utime = 0, stime = 0;
    if (sscanf(p + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %llu %llu", &utime, &stime) != 2)
        return -1;
    long ticks = sysconf(_SC_CLK_TCK);
    return (long long)((utime + stime) * (1000000000ULL / (unsigned long long)ticks));
}

long ProcessStatusKb(pid_t pid, const char *field)
{
    char text[4096];
    if (!ReadProc(pid, "status", text, sizeof text))
        return -1;
    size_t length = strlen(field);
    for (const char *line = text; *line;) {
        if (strncmp(line, field, length) == 0 && line[length] == ':')
            return atol(line + length + 1);
        const char *end = strchr(line, '\n');
        if (!end)
            break;
        line = end + 1;
    }
    return -1;
}
