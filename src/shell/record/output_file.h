// The recorder's files, all or nothing. A file is written under a temporary
// name beside its final one (the file a link there leads to) and renamed
// into place by Commit once the whole run has succeeded; until then the
// OutputFile owns the temporary and removes it when it goes. Standard
// output, a FIFO or a device cannot be renamed: the trace is written there
// in place. Every write is checked, and a failure comes back as a one-line
// message that names the file and gives the system's reason.
#ifndef MENU3D_OUTPUT_FILE_H
#define MENU3D_OUTPUT_FILE_H

#include <stddef.h>
#include <sys/types.h>

#include <filesystem>
#include <string>

enum OutputStatus { kOutputOk, kOutputFailed, kOutputUsage };

class OutputFile {
public:
    OutputFile() = default;
    OutputFile(const OutputFile &) = delete;
    OutputFile &operator=(const OutputFile &) = delete;
    ~OutputFile() { Discard(); }

    // Once, on a new OutputFile: opens the temporary, its directory made if missing; or the stream,
    // if streams are allowed and the name is "-" or an existing FIFO or
    // device. what names the file in messages ("trace", "animation",
    // "frame"). A directory, or a stream where a file is needed, is
    // kOutputUsage; a refusal of the system is kOutputFailed.
    OutputStatus Open(const std::string &what, const std::string &path, bool streamOk,
                      std::string *error);
    bool Write(const void *data, size_t size, std::string *error);
    // Writes over bytes already written (a file, not a stream).
    bool Patch(off_t at, const void *data, size_t size, std::string *error);
    // Closes the descriptor, checking what the system says then.
    bool Close(std::string *error);
    // Renames the closed temporary into place.
    bool Commit(std::string *error);
    // Closes and removes the temporary; a stream is left as it is.
    void Discard();

    bool Stream() const { return stream_; }
    // Whether a temporary waits to be renamed into place or removed.
    bool Pending() const { return !temp_.empty(); }
    const std::string &Path() const { return path_; }
    // Where the output lands: the name it is renamed to, or for a stream
    // the file behind it (a path through /proc for standard output).
    std::filesystem::path Place() const;

private:
    std::string what_;
    std::string path_;  // as given, for messages
    std::filesystem::path target_, temp_;
    int fd_ = -1;
    bool stream_ = false;
};

// Makes the directory and its missing parents; the ones it made are
// removed by RemoveMadeDirs.
bool MakeDirs(const std::filesystem::path &dir, std::string *error);
void RemoveMadeDirs();

// Removes the temporaries in dir that runs which died left behind: the
// ones whose process no longer exists.
void RemoveStaleTemporaries(const std::filesystem::path &dir);

// Whether two places are one file, whatever their names look like.
bool SamePlace(const std::filesystem::path &a, const std::filesystem::path &b);

// A message's quotation of a file name.
std::string OutputName(const std::string &path);

#endif
