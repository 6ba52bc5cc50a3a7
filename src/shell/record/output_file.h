// The recorder's files, all or nothing. A file is written under a temporary
// name in its own directory and renamed into place by OutputCommit once the
// whole run has succeeded; OutputDiscard removes it, and
// OutputRemoveMadeDirs the directories made for the run. Standard output,
// FIFOs and devices cannot be renamed: they are streams, written in place.
// Every write is checked, and a failure comes back as a one-line message
// that names the file and gives the system's reason.
#ifndef MENU3D_OUTPUT_FILE_H
#define MENU3D_OUTPUT_FILE_H

#include <stddef.h>
#include <sys/types.h>

#include <string>

struct OutputFile {
    std::string what;  // what it holds, for messages: "trace", "animation", "frame"
    std::string path;    // the final name as given, "-" for standard output
    std::string target;  // where the file is renamed to: the final name or its link's file
    std::string temp;  // the temporary name; empty for a stream
    int fd = -1;
    bool stream = false;
};

// Where a name leads: its directory and last component, and the file that
// is there now, if any. Two outputs with the same place would overwrite
// each other, whatever their names look like.
struct OutputPlace {
    bool dirKnown = false;
    dev_t dirDev = 0;
    ino_t dirIno = 0;
    std::string base;
    bool exists = false;
    bool isDir = false;
    dev_t dev = 0;
    ino_t ino = 0;
};

enum OutputStatus { kOutputOk, kOutputFailed, kOutputUsage };

// Makes the directory and its missing parents; the ones it made are
// removed by OutputRemoveMadeDirs.
bool OutputMakeDirs(const std::string &dir, std::string *error);

enum {
    kOutputStreamOk = 1,      // "-", a FIFO or a device is written in place
    kOutputThroughLinks = 2,  // a link at the final name is written through
};

// Opens the output: a temporary beside the final name (or the file a link
// there leads to), its directory made if missing, or the stream if the
// name is "-" or an existing FIFO or device and kinds allow it. A
// directory, or a stream where a file is needed, is kOutputUsage; a
// refusal of the system is kOutputFailed.
OutputStatus OutputCreate(OutputFile *file, const std::string &what, const std::string &path,
                          int kinds, std::string *error);

// The temporary name OutputCreate gives a file's target in this run.
std::string OutputTempName(const std::string &path, const std::string &what);

// The place of the output's final name (of the file behind a stream).
OutputPlace OutputPlaceOf(const OutputFile &file);
// The place of a name in a directory that exists.
OutputPlace OutputPlaceIn(const std::string &dir, const std::string &base);
bool SamePlace(const OutputPlace &a, const OutputPlace &b);

bool OutputWrite(OutputFile *file, const void *data, size_t size, std::string *error);
// Writes over bytes already written (a file, not a stream).
bool OutputPatch(OutputFile *file, off_t at, const void *data, size_t size, std::string *error);
// Closes the descriptor, checking what the system says then.
bool OutputClose(OutputFile *file, std::string *error);
// Renames the closed temporary into place.
bool OutputCommit(OutputFile *file, std::string *error);
// Closes and removes the temporary; a stream is left as it is.
void OutputDiscard(OutputFile *file);
void OutputRemoveMadeDirs();

// SIGINT, SIGTERM and SIGHUP (unless ignored when the recorder started)
// only mark the run as stopped: the recorder looks at OutputStopSignal
// between steps and between the retries of an interrupted write, removes
// its temporaries and ends with OutputDieOfSignal. SIGPIPE and SIGXFSZ are
// ignored, so that a closed pipe or a file-size limit is a failed write
// with a reason instead of a silent death.
void OutputCatchSignals();
int OutputStopSignal();
// Holds the stop signals back while the files are renamed into place, so
// that a run is either all renamed or not at all.
void OutputHoldSignals(bool hold);
[[noreturn]] void OutputDieOfSignal(int signal);

// A message's quotation of a file name.
std::string OutputName(const std::string &path);

#endif
