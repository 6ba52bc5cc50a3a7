/*
 * The handler only stores the signal's number, which callers poll through StopSignal and can later
 * pass to DieOfSignal to end the process.
 */
#include "stop_signals.h"

#include <signal.h>
#include <unistd.h>

// Set by the handler, read between steps.
static volatile sig_atomic_t stopSignal;

static const int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

static void NoteStop(int signal)
{
    // A later stop signal overwrites an earlier one.
    stopSignal = signal;
}

void CatchStopSignals()
{
    signal(SIGPIPE, SIG_IGN);
    signal(SIGXFSZ, SIG_IGN);
    for (int sig : kStopSignals) {
        struct sigaction old;
        // The NULL action makes this call a pure query, so an ignored signal stays ignored.
        if (sigaction(sig, NULL, &old) == 0 && old.sa_handler == SIG_IGN)
            continue;  // nohup and background jobs keep their choice
        struct sigaction action = {};
        action.sa_handler = NoteStop;
        sigemptyset(&action.sa_mask);
        action.sa_flags = 0;  // no SA_RESTART: a blocked write returns to look at the flag
        sigaction(sig, &action, NULL);
    }
}

int StopSignal()
{
    return stopSignal;
}

const char *StopSignalName(int sig)
{
    switch (sig) {
    case SIGINT: return "SIGINT";
    case SIGTERM: return "SIGTERM";
    case SIGHUP: return "SIGHUP";
    default: return "a signal";
    }
}

void HoldStopSignals(bool hold)
{
    sigset_t set;
    sigemptyset(&set);
    for (int sig : kStopSignals)
        sigaddset(&set, sig);
    // A signal held here stays pending and reaches NoteStop on release.
    sigprocmask(hold ? SIG_BLOCK : SIG_UNBLOCK, &set, NULL);
}

void DieOfSignal(int sig)
{
    // The default action must be back before unblocking, or NoteStop would swallow the signal.
    signal(sig, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, sig);
    sigprocmask(SIG_UNBLOCK, &set, NULL);
    raise(sig);
    // Reached only if raise returns; SIGINT (2) then gives status 130.
    _exit(128 + sig);
}
