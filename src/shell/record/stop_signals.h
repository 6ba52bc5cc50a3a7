// The signals that stop a run. SIGINT, SIGTERM and SIGHUP (unless ignored
// when the recorder started) only mark the run as stopped: the recorder
// looks at StopSignal between steps and between the retries of an
// interrupted write, removes its temporaries and ends with DieOfSignal.
// SIGPIPE and SIGXFSZ are ignored, so that a closed pipe or a file-size
// limit is a failed write with a reason instead of a silent death.
#ifndef MENU3D_STOP_SIGNALS_H
#define MENU3D_STOP_SIGNALS_H

void CatchStopSignals();
// The stop signal that arrived, 0 while none has.
int StopSignal();
const char *StopSignalName(int signal);
// Holds the stop signals back while the files are renamed into place, so
// that a run is either all renamed or not at all.
void HoldStopSignals(bool hold);
// Ends the process by the signal, as it would have ended without a handler.
[[noreturn]] void DieOfSignal(int signal);

#endif
