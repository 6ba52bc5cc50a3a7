// Temporary files renamed into place, streams written in place, the
// directories made for them, and the signals that stop a run.
#include "output_file.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <vector>

#include "record_options.h"

// The directories this run made, parents first, so that a failed run can
// take them away again.
static std::vector<std::string> madeDirs;

// The stop signal that arrived, 0 while none has; set by the handler.
static volatile sig_atomic_t stopSignal;

std::string OutputName(const std::string &path)
{
    return path == "-" ? std::string("standard output") : "'" + ShownArg(path) + "'";
}

static std::string Reason(const std::string &doing, const std::string &path, int error)
{
    return doing + " " + OutputName(path) + ": " + strerror(error);
}

static std::string DirName(const std::string &path)
{
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

static std::string BaseName(const std::string &path)
{
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool OutputMakeDirs(const std::string &dir, std::string *error)
{
    struct stat info;
    if (stat(dir.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode))
            return true;
        *error = Reason("cannot make directory", dir, ENOTDIR);
        return false;
    }
    std::string parent = DirName(dir);
    if (parent != dir && !OutputMakeDirs(parent, error))
        return false;
    // "a/b/" and "a/." name the directory their parent step made.
    if (BaseName(dir).empty() || BaseName(dir) == "." || BaseName(dir) == "..")
        return true;
    if (mkdir(dir.c_str(), 0777) != 0) {
        if (errno == EEXIST && stat(dir.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
            return true;
        *error = Reason("cannot make directory", dir, errno);
        return false;
    }
    madeDirs.push_back(dir);
    return true;
}

void OutputRemoveMadeDirs()
{
    while (!madeDirs.empty()) {
        rmdir(madeDirs.back().c_str());
        madeDirs.pop_back();
    }
}

// A name no other run picks: the process id and a random number.
static const std::string &TempSuffix()
{
    static std::string suffix;
    if (suffix.empty()) {
        unsigned int random = 0;
        if (getrandom(&random, sizeof random, GRND_NONBLOCK) != (ssize_t)sizeof random)
            random = (unsigned int)time(NULL);
        char text[64];
        snprintf(text, sizeof text, ".%ld-%08x.", (long)getpid(), random);
        suffix = text;
    }
    return suffix;
}

// ".a.webp.1234-89abcdef.animation.part" beside "a.webp": hidden, never a
// name the recorder writes in the end, and another for each output, so
// that two outputs given one name both open and are then told apart.
std::string OutputTempName(const std::string &path, const std::string &what)
{
    size_t slash = path.find_last_of('/');
    size_t base = slash == std::string::npos ? 0 : slash + 1;
    // Cut, so that a final name near the system's limit still has one.
    return path.substr(0, base) + "." + path.substr(base, 128) + TempSuffix() + what + ".part";
}

static bool IsStreamKind(mode_t mode)
{
    return S_ISFIFO(mode) || S_ISCHR(mode) || S_ISBLK(mode) || S_ISSOCK(mode);
}

OutputStatus OutputCreate(OutputFile *file, const std::string &what, const std::string &path,
                          int kinds, std::string *error)
{
    *file = OutputFile();
    file->what = what;
    file->path = path;
    const bool streamOk = (kinds & kOutputStreamOk) != 0;
    if (path == "-") {
        if (!streamOk) {
            *error = "the " + what + " cannot go to standard output";
            return kOutputUsage;
        }
        file->stream = true;
        file->fd = STDOUT_FILENO;
        int flags = fcntl(STDOUT_FILENO, F_GETFL);
        if (flags < 0 || (flags & O_ACCMODE) == O_RDONLY) {
            *error = Reason("cannot write " + what + " to", path, flags < 0 ? errno : EBADF);
            return kOutputFailed;
        }
        return kOutputOk;
    }
    if (path.size() > 1 && path.back() == '/') {
        *error = "the " + what + " " + OutputName(path) + " names a directory";
        return kOutputUsage;
    }
    struct stat info;
    errno = 0;
    bool exists = stat(path.c_str(), &info) == 0;
    // A name the system refuses (too long, a loop of links, under a file)
    // would only fail at the rename, after the whole run.
    if (!exists && errno != ENOENT) {
        *error = Reason("cannot create " + what, path, errno);
        return kOutputFailed;
    }
    if (exists) {
        if (S_ISDIR(info.st_mode)) {
            *error = "the " + what + " " + OutputName(path) + " is a directory";
            return kOutputUsage;
        }
        if (IsStreamKind(info.st_mode)) {
            if (!streamOk) {
                *error = "the " + what + " " + OutputName(path) +
                         " is a FIFO or a device: it must be a regular file";
                return kOutputUsage;
            }
            // Non-blocking, so that a FIFO without a reader fails now
            // (ENXIO) instead of waiting for one.
            file->fd = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
            if (file->fd < 0) {
                *error = Reason("cannot open " + what, path, errno);
                return kOutputFailed;
            }
            file->stream = true;
            int flags = fcntl(file->fd, F_GETFL);
            if (flags >= 0)
                fcntl(file->fd, F_SETFL, flags & ~O_NONBLOCK);
            return kOutputOk;
        }
    }
    // A link may be written through: the file it leads to is replaced,
    // not the link (which may be /dev/stdout sent to a file).
    file->target = path;
    struct stat link;
    if ((kinds & kOutputThroughLinks) && exists && lstat(path.c_str(), &link) == 0 &&
        S_ISLNK(link.st_mode)) {
        if (char *resolved = realpath(path.c_str(), NULL)) {
            file->target = resolved;
            free(resolved);
        }
    }
    if (!OutputMakeDirs(DirName(file->target), error))
        return kOutputFailed;
    file->temp = OutputTempName(file->target, what);
    file->fd = open(file->temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
    if (file->fd < 0) {
        int e = errno;
        file->temp.clear();
        *error = Reason("cannot create " + what, path, e);
        return kOutputFailed;
    }
    return kOutputOk;
}

static void FillPlace(OutputPlace *place, const struct stat &info)
{
    place->exists = true;
    place->isDir = S_ISDIR(info.st_mode);
    place->dev = info.st_dev;
    place->ino = info.st_ino;
}

OutputPlace OutputPlaceIn(const std::string &dir, const std::string &base)
{
    OutputPlace place;
    struct stat info;
    if (stat(dir.c_str(), &info) == 0) {
        place.dirKnown = true;
        place.dirDev = info.st_dev;
        place.dirIno = info.st_ino;
    }
    place.base = base;
    std::string path = dir == "/" ? "/" + base : dir + "/" + base;
    if (stat(path.c_str(), &info) == 0)
        FillPlace(&place, info);
    return place;
}

OutputPlace OutputPlaceOf(const OutputFile &file)
{
    if (!file.stream)
        return OutputPlaceIn(DirName(file.target), BaseName(file.target));
    OutputPlace place;
    struct stat info;
    if (fstat(file.fd, &info) != 0)
        return place;
    // A stream to a regular file is standard output sent to one: where
    // the system says it is, so that the outputs renamed into place do not
    // replace it under the stream.
    if (S_ISREG(info.st_mode)) {
        char link[64], target[PATH_MAX];
        snprintf(link, sizeof link, "/proc/self/fd/%d", file.fd);
        ssize_t n = readlink(link, target, sizeof target - 1);
        if (n > 0 && target[0] == '/') {
            std::string path(target, (size_t)n);
            place = OutputPlaceIn(DirName(path), BaseName(path));
        }
    }
    FillPlace(&place, info);
    return place;
}

bool SamePlace(const OutputPlace &a, const OutputPlace &b)
{
    if (a.dirKnown && b.dirKnown && a.dirDev == b.dirDev && a.dirIno == b.dirIno && a.base == b.base)
        return true;
    return a.exists && b.exists && a.dev == b.dev && a.ino == b.ino;
}

bool OutputWrite(OutputFile *file, const void *data, size_t size, std::string *error)
{
    const char *at = (const char *)data;
    while (size > 0) {
        ssize_t n = write(file->fd, at, size);
        if (n < 0 && errno == EINTR && !stopSignal)
            continue;
        if (n <= 0) {
            *error = Reason("cannot write " + file->what + (file->stream ? " to" : ""), file->path,
                            n < 0 ? errno : EIO);
            return false;
        }
        at += n;
        size -= (size_t)n;
    }
    return true;
}

bool OutputPatch(OutputFile *file, off_t at, const void *data, size_t size, std::string *error)
{
    errno = 0;
    if (pwrite(file->fd, data, size, at) != (ssize_t)size) {
        *error = Reason("cannot write " + file->what, file->path, errno ? errno : EIO);
        return false;
    }
    return true;
}

bool OutputClose(OutputFile *file, std::string *error)
{
    if (file->fd < 0 || file->fd == STDOUT_FILENO)
        return true;
    int fd = file->fd;
    file->fd = -1;
    if (close(fd) != 0 && errno != EINTR) {
        *error = Reason("cannot write " + file->what, file->path, errno);
        return false;
    }
    return true;
}

bool OutputCommit(OutputFile *file, std::string *error)
{
    if (file->temp.empty())
        return true;
    if (rename(file->temp.c_str(), file->target.c_str()) != 0) {
        *error = Reason("cannot rename the " + file->what + " into place as", file->path, errno);
        return false;
    }
    file->temp.clear();
    return true;
}

void OutputDiscard(OutputFile *file)
{
    if (file->fd >= 0 && file->fd != STDOUT_FILENO)
        close(file->fd);
    file->fd = -1;
    if (!file->temp.empty())
        unlink(file->temp.c_str());
    file->temp.clear();
}

static void NoteStop(int signal)
{
    stopSignal = signal;
}

static const int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

void OutputCatchSignals()
{
    signal(SIGPIPE, SIG_IGN);
    signal(SIGXFSZ, SIG_IGN);
    for (int sig : kStopSignals) {
        struct sigaction old;
        if (sigaction(sig, NULL, &old) == 0 && old.sa_handler == SIG_IGN)
            continue;  // nohup and background jobs keep their choice
        struct sigaction action = {};
        action.sa_handler = NoteStop;
        sigemptyset(&action.sa_mask);
        action.sa_flags = 0;  // no SA_RESTART: a blocked write returns to look at the flag
        sigaction(sig, &action, NULL);
    }
}

int OutputStopSignal()
{
    return stopSignal;
}

void OutputHoldSignals(bool hold)
{
    sigset_t set;
    sigemptyset(&set);
    for (int sig : kStopSignals)
        sigaddset(&set, sig);
    sigprocmask(hold ? SIG_BLOCK : SIG_UNBLOCK, &set, NULL);
}

void OutputDieOfSignal(int sig)
{
    signal(sig, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, sig);
    sigprocmask(SIG_UNBLOCK, &set, NULL);
    raise(sig);
    _exit(128 + sig);
}
