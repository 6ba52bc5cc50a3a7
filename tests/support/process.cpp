/*
 * Starts programs with an adjusted environment and redirected output, then waits for them, kills
 * them or runs them to completion under a time limit. StartChild fills in the Child that the other
 * calls work on, and its pid is the state they share: positive while there is a process to reap,
 * -1 once WaitChild or KillChild has reaped it. A wait that times out leaves the child running, so
 * the caller must follow it with a kill, as RunChild does.
 */
#include "process.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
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
    // Split because tv_nsec must stay below one second: 1500 ms becomes 1 s and 500000000 ns.
    struct timespec ts = {ms / 1000, (long)(ms % 1000) * 1000000L};
    nanosleep(&ts, NULL);
}

static long long NowMs()
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (long long)ts.tv_sec * 1000 + ts.tv_nsec / 1000000;
}

bool StartChild(const std::vector<std::string> &argv, const std::vector<std::string> &env,
                const std::string &outPath, const std::string &errPath, Child *child)
{
    // The environment and argument arrays are built before the fork, because allocating memory in
    // the child is not async-signal-safe.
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
        // For "HOME=" the '=' is at 4 and the size is 5, so 5 < 5 fails and the entry is dropped;
        // the inherited HOME was already left out above.
        if (over.find('=') + 1 < over.size())
            merged.push_back(over);
    }
    std::vector<char *> envp, args;
    // These pointers lead into the strings of merged, which must not grow or change from here
    // until the exec.
    for (std::string &s : merged)
        envp.push_back(&s[0]);
    envp.push_back(NULL);
    std::vector<std::string> argCopy = argv;
    for (std::string &s : argCopy)
        args.push_back(&s[0]);
    args.push_back(NULL);

    // fork and exec rather than posix_spawn: the child must die with the
    // test process (a test killed at its time-out leaves no X server or
    // program behind), which only prctl in the child can arrange. Between
    // fork and exec only async-signal-safe calls are made.
    int report[2];  // the child's exec failure, if any; closed by a successful exec
    if (pipe2(report, O_CLOEXEC) != 0)
        return false;
    pid_t parent = getpid();
    pid_t pid = fork();
    if (pid < 0) {
        close(report[0]);
        close(report[1]);
        return false;
    }
    if (pid == 0) {
        close(report[0]);
        setpgid(0, 0);  // a group of its own, so that a kill reaches its children too
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // If the parent died before the prctl call, no death signal will ever come; a changed
        // parent id reveals that case.
        if (getppid() != parent)
            _exit(127);
        int in = open("/dev/null", O_RDONLY);
        if (in >= 0)
            dup2(in, 0);
        if (!outPath.empty()) {
            int fd = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd >= 0)
                dup2(fd, 1);
        }
        if (!errPath.empty()) {
            int fd = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd >= 0)
                dup2(fd, 2);
        }
        execvpe(args[0], args.data(), envp.data());
        int error = errno;
        if (write(report[1], &error, sizeof error) < 0)
            _exit(126);
        _exit(127);
    }
    setpgid(pid, pid);  // also from this side, so the group exists before any kill
    // The parent's copy of the write end has to go, or the read below would never see end of file
    // after a successful exec.
    close(report[1]);
    int error = 0;
    ssize_t got;
    do {
        got = read(report[0], &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    close(report[0]);
    // Bytes arrived, so the exec failed; the child is about to exit and is reaped here to leave no
    // zombie.
    if (got > 0) {
        waitpid(pid, NULL, 0);
        return false;
    }
    child->pid = pid;
    child->outPath = outPath;
    child->errPath = errPath;
    return true;
}

static int DecodeStatus(int raw)
{
    if (WIFEXITED(raw))
        return WEXITSTATUS(raw);
    // A child ended by SIGKILL (9) gives 137, as a shell reports it.
    if (WIFSIGNALED(raw))
        return 128 + WTERMSIG(raw);
    return -1;
}

bool WaitChild(Child *child, int timeoutMs, int *status)
{
    if (child->pid <= 0)
        return false;
    long long deadline = NowMs() + timeoutMs;
    while (true) {
        int raw;
        // The child is polled before the deadline is checked, so a timeout of 0 still notices one
        // that has already ended.
        pid_t r = waitpid(child->pid, &raw, WNOHANG);
        if (r == child->pid) {
            child->pid = -1;
            if (status)
                *status = DecodeStatus(raw);
            return true;
        }
        if (r < 0 && errno != EINTR)
            return false;
        if (NowMs() >= deadline)
            return false;
        SleepMs(5);
    }
}

void KillChild(Child *child)
{
    if (child->pid <= 0)
        return;
    // The negative id addresses the whole group, which takes the child's own children along.
    kill(-child->pid, SIGKILL);
    kill(child->pid, SIGKILL);
    waitpid(child->pid, NULL, 0);
    child->pid = -1;
}

bool ChildRunning(const Child &child)
{
    if (child.pid <= 0)
        return false;
    siginfo_t info;
    memset(&info, 0, sizeof info);
    // WNOWAIT leaves an ended child waitable, so WaitChild can still collect its status. With
    // WNOHANG and nothing ended, si_pid stays at the zero set above.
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
    // mkdtemp overwrites the X's in place, so it needs a writable, terminated buffer.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back(0);
    char *made = mkdtemp(buffer.data());
    return made ? std::string(made) : std::string();
}
