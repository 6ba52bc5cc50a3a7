// Runs the real recorder and reads back what it wrote.
#ifndef MENU3D_TEST_RECORD_H
#define MENU3D_TEST_RECORD_H

#include <string>
#include <vector>

#include "image.h"
#include "trace.h"

struct Recording {
    int status = -1;     // exit status, -1 if it did not end in time
    std::string dir;     // holds trace.jsonl and the frames
    std::string stderrText;
    std::vector<TracePass> trace;  // trace[p - 1] is pass p

    Image Frame(int pass) const;
};

// The most resident memory a long recorder run may take, in kB: the driver
// alone is about 80 MB, and a run that queued its frames took gigabytes.
// AddressSanitizer keeps up to 256 MB of freed blocks in its quarantine,
// and its own tables besides.
#ifdef __SANITIZE_ADDRESS__
const long kRecorderPeakBoundKb = 1024L * 1024;
#else
const long kRecorderPeakBoundKb = 400L * 1024;
#endif

// Runs menu3d-record with args plus --trace and --out into a fresh
// directory. Fails the calling test (non-fatally) on a parse error.
Recording Record(const std::vector<std::string> &args, const std::string &tag = "rec");
// The same with another recorder program (the ES build's, say).
Recording RecordWith(const std::string &program, const std::vector<std::string> &args,
                     const std::string &tag);

#endif
