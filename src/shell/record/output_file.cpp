#include "output_file.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <random>
#include <vector>

#include "stop_signals.h"
#include "text.h"

namespace fs = std::filesystem;

// The directories this run made, parents first, so that a failed run can
// take them away again.
static std::vector<fs::path> madeDirs;

std::string OutputName(const std::string &path)
{
    return path == "-" ? std::string("standard output") : "'" + ShownArg(path) + "'";
}

static std::string Reason(const std::string &doing, const std::string &path, int error)
{
    return doing + " " + OutputName(path) + ": " + strerror(error);
}

// Where a name leads: its directories' links resolved, and a link at its
// end followed to its end, dangling or not. 0, or the system's error.
static int ThroughLinks(const fs::path &name, fs::path *place)
{
    std::error_code ec;
    *place = fs::weakly_canonical(fs::absolute(name), ec);
    if (ec)
        *place = name;
    for (int hops = 0;; hops++) {
        struct stat link;
        if (lstat(place->c_str(), &link) != 0 || !S_ISLNK(link.st_mode))
            return 0;
        fs::path to = fs::read_symlink(*place, ec);
        if (ec || hops == 40)
            return ec ? ec.value() : ELOOP;
        fs::path next = fs::weakly_canonical(place->parent_path() / to, ec);
        *place = ec ? (place->parent_path() / to).lexically_normal() : next;
    }
}

bool MakeDirs(const fs::path &dir, std::string *error)
{
    fs::path normal = dir.lexically_normal();
    if (!normal.has_filename() && normal.has_parent_path())
        normal = normal.parent_path();  // "a/b/" names "a/b"
    // A dangling link to a directory gets the directory where it leads.
    struct stat link;
    if (lstat(normal.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
        fs::path place;
        if (int failed = ThroughLinks(normal, &place)) {
            *error = Reason("cannot make directory", dir.string(), failed);
            return false;
        }
        normal = place;
    }
    std::vector<fs::path> missing;
    for (fs::path p = normal; !p.empty(); p = p.parent_path()) {
        struct stat info;
        if (stat(p.c_str(), &info) == 0) {
            if (!S_ISDIR(info.st_mode)) {
                *error = Reason("cannot make directory", p.string(), ENOTDIR);
                return false;
            }
            break;
        }
        missing.push_back(p);
        if (p == p.parent_path())
            break;
    }
    std::error_code ec;
    fs::create_directories(normal, ec);
    if (ec) {
        *error = Reason("cannot make directory", dir.string(), ec.value());
        return false;
    }
    madeDirs.insert(madeDirs.end(), missing.rbegin(), missing.rend());
    return true;
}

void RemoveMadeDirs()
{
    std::error_code ec;
    for (; !madeDirs.empty(); madeDirs.pop_back())
        fs::remove(madeDirs.back(), ec);
}

// A name no other run picks: the process id and a random number.
static const std::string &TempSuffix()
{
    static std::string suffix;
    if (suffix.empty()) {
        char text[64];
        snprintf(text, sizeof text, ".%ld-%08x.", (long)getpid(), std::random_device()());
        suffix = text;
    }
    return suffix;
}

OutputStatus OutputFile::Open(const std::string &what, const std::string &path, bool streamOk,
                              std::string *error)
{
    what_ = what;
    path_ = path;
    if (path == "-") {
        if (!streamOk) {
            *error = "the " + what + " cannot go to standard output";
            return kOutputUsage;
        }
        int flags = fcntl(STDOUT_FILENO, F_GETFL);
        if (flags < 0 || (flags & O_ACCMODE) == O_RDONLY) {
            *error = Reason("cannot write " + what + " to", path, flags < 0 ? errno : EBADF);
            return kOutputFailed;
        }
        stream_ = true;
        fd_ = STDOUT_FILENO;
        return kOutputOk;
    }
    if (path.size() > 1 && path.back() == '/') {
        *error = "the " + what + " " + OutputName(path) + " names a directory";
        return kOutputUsage;
    }
    // A name the system refuses (too long, a loop of links, under a file)
    // would only fail at the rename, after the whole run.
    struct stat info;
    bool exists = stat(path.c_str(), &info) == 0;
    if (!exists && errno != ENOENT) {
        *error = Reason("cannot create " + what, path, errno);
        return kOutputFailed;
    }
    if (exists && S_ISDIR(info.st_mode)) {
        *error = "the " + what + " " + OutputName(path) + " is a directory";
        return kOutputUsage;
    }
    if (exists && !S_ISREG(info.st_mode)) {
        if (!streamOk) {
            *error = "the " + what + " " + OutputName(path) +
                     " is a FIFO or a device: it must be a regular file";
            return kOutputUsage;
        }
        // Non-blocking, so that a FIFO without a reader fails now (ENXIO)
        // instead of waiting for one.
        fd_ = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd_ < 0) {
            *error = Reason("cannot open " + what, path, errno);
            return kOutputFailed;
        }
        stream_ = true;
        fcntl(fd_, F_SETFL, fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
        return kOutputOk;
    }
    // Links lead to the file that is replaced (/dev/stdout sent to a file
    // gets the trace, and the link stays), dangling ones too: the file is
    // made where they lead.
    int failed = ThroughLinks(path, &target_);
    if (failed) {
        *error = Reason("cannot create " + what, path, failed);
        return kOutputFailed;
    }
    if (!MakeDirs(target_.parent_path(), error))
        return kOutputFailed;
    // ".a.webp.1234-89abcdef.animation.part" beside "a.webp": hidden, never
    // a name the recorder writes in the end; cut, so that a final name near
    // the system's limit still has one.
    fs::path temp = target_;
    temp.replace_filename("." + target_.filename().string().substr(0, 128) + TempSuffix() +
                          what + ".part");
    fd_ = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd_ < 0) {
        *error = Reason("cannot create " + what, path, errno);
        return kOutputFailed;
    }
    temp_ = temp;
    // A file that is replaced keeps its permissions (not set-user-ID or
    // set-group-ID: the bytes are new), and its owner and group where the
    // system lets this user give them (root; a group the user is in).
    struct stat old;
    if (stat(target_.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
        if (old.st_uid != geteuid() || old.st_gid != getegid()) {
            // Where neither is allowed, the file is the user's, as a new
            // one would be.
            bool kept = fchown(fd_, old.st_uid, old.st_gid) == 0 ||
                        fchown(fd_, (uid_t)-1, old.st_gid) == 0;
            (void)kept;
        }
        if (fchmod(fd_, old.st_mode & 01777) != 0) {
            *error = Reason("cannot set the mode of the " + what + " replacing", path, errno);
            return kOutputFailed;
        }
    }
    return kOutputOk;
}

// ".NAME.PID-RANDOM.WHAT.part": the process that made a temporary, or 0
// for another name.
static long TempOwner(const std::string &name)
{
    static const char *const kWhats[] = {"trace", "animation", "frame"};
    const std::string part = ".part";
    if (name.size() < 2 || name[0] != '.' || name.size() <= part.size() ||
        name.compare(name.size() - part.size(), part.size(), part) != 0)
        return 0;
    std::string rest = name.substr(0, name.size() - part.size());
    size_t dot = rest.rfind('.');
    if (dot == std::string::npos)
        return 0;
    bool known = false;
    for (const char *what : kWhats)
        known = known || rest.compare(dot + 1, std::string::npos, what) == 0;
    rest.resize(dot);
    dot = rest.rfind('.');
    if (!known || dot == 0 || dot == std::string::npos)
        return 0;
    const std::string tag = rest.substr(dot + 1);  // PID-RANDOM
    size_t dash = tag.find('-');
    if (dash == 0 || dash == std::string::npos || dash > 10 || tag.size() - dash - 1 != 8 ||
        tag.find_first_not_of("0123456789") != dash ||
        tag.find_first_not_of("0123456789abcdef", dash + 1) != std::string::npos)
        return 0;
    return strtol(tag.c_str(), NULL, 10);
}

void RemoveStaleTemporaries(const fs::path &dir)
{
    std::error_code ec;
    for (const fs::directory_entry &e : fs::directory_iterator(dir, ec)) {
        const std::string name = e.path().filename().string();
        long pid = TempOwner(name);
        // A process that still runs (kill says so, or that it is another
        // user's) owns its temporaries, whatever it is.
        if (pid <= 0 || pid == (long)getpid() || kill((pid_t)pid, 0) == 0 || errno != ESRCH)
            continue;
        struct stat info;
        if (lstat(e.path().c_str(), &info) == 0 && S_ISREG(info.st_mode))
            unlink(e.path().c_str());
    }
}

fs::path OutputFile::Place() const
{
    if (!stream_)
        return target_;
    // Standard output sent to a file is that file.
    fs::path name = path_ == "-" ? fs::path("/proc/self/fd") / std::to_string(fd_) : fs::path(path_);
    std::error_code ec;
    fs::path place = fs::canonical(name, ec);
    return ec ? name : place;
}

bool SamePlace(const fs::path &a, const fs::path &b)
{
    std::error_code ec;
    return a == b || fs::equivalent(a, b, ec);
}

bool OutputFile::Write(const void *data, size_t size, std::string *error)
{
    const char *at = (const char *)data;
    while (size > 0) {
        ssize_t n = write(fd_, at, size);
        if (n < 0 && errno == EINTR && !StopSignal())
            continue;
        if (n <= 0) {
            *error = Reason("cannot write " + what_ + (stream_ ? " to" : ""), path_,
                            n < 0 ? errno : EIO);
            return false;
        }
        at += n;
        size -= (size_t)n;
    }
    return true;
}

bool OutputFile::Patch(off_t at, const void *data, size_t size, std::string *error)
{
    errno = 0;
    if (pwrite(fd_, data, size, at) != (ssize_t)size) {
        *error = Reason("cannot write " + what_, path_, errno ? errno : EIO);
        return false;
    }
    return true;
}

bool OutputFile::Close(std::string *error)
{
    if (fd_ < 0 || fd_ == STDOUT_FILENO)
        return true;
    int fd = fd_;
    fd_ = -1;
    if (close(fd) != 0 && errno != EINTR) {
        *error = Reason("cannot write " + what_, path_, errno);
        return false;
    }
    return true;
}

bool OutputFile::Commit(std::string *error)
{
    if (temp_.empty())
        return true;
    std::error_code ec;
    fs::rename(temp_, target_, ec);
    if (ec) {
        *error = Reason("cannot rename the " + what_ + " into place as", path_, ec.value());
        return false;
    }
    temp_.clear();
    return true;
}

void OutputFile::Discard()
{
    if (fd_ >= 0 && fd_ != STDOUT_FILENO)
        close(fd_);
    fd_ = -1;
    if (!temp_.empty()) {
        std::error_code ec;
        fs::remove(temp_, ec);
        temp_.clear();
    }
}
