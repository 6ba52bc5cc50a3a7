// The software rasteriser's thread count, chosen from the zoom before the
// driver loads.
#include "driver_tuning.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>
#ifdef __linux__
#include <sched.h>
#endif

#include "gl.h"

#include "app.h"

// The thread count the shell set, or -1 if it set none (the user's own
// LP_NUM_THREADS stands, or the shell was never asked); with the zoom and
// the CPU count it was chosen for, for the report.
static int appliedThreads = -1;
static int appliedZoom, appliedCpus;

// The fewest rendering threads that draw the heaviest frame (the menu's
// first, under 15 veil passes) inside the 10 ms tick, by zoom, measured on
// llvmpipe in the shell's window with menu3d-bench-window (see
// docs/benchmarks.md). A zoom has zoom^2 times the pixels: at zoom 1 two
// threads do, at zoom 2 eight; from zoom 3 on no count does, and one thread
// per CPU, llvmpipe's own choice, comes closest.
enum { kAllCpus = 1 << 10 };
static const int kThreadsByZoom[kMaxZoom + 1] = {0, 2, 8, kAllCpus, kAllCpus, kAllCpus, kAllCpus, kAllCpus,
                                      kAllCpus};

// The CPUs this process may use: a taskset, or a container's CPU quota
// (cgroup v2 cpu.max: "quota period", or "max period" for none), may allow
// fewer than the machine has.
static int UsableCpus()
{
    long online = sysconf(_SC_NPROCESSORS_ONLN);
    int cpus = online > 0 ? (int)online : 1;
#ifdef __linux__
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0 &&
        CPU_COUNT(&set) < cpus)
        cpus = CPU_COUNT(&set);
    if (FILE *f = fopen("/sys/fs/cgroup/cpu.max", "r")) {
        long quota = 0, period = 0;
        if (fscanf(f, "%ld %ld", &quota, &period) == 2 && quota > 0 && period > 0) {
            long allowed = (quota + period - 1) / period;
            if (allowed < cpus)
                cpus = (int)allowed;
        }
        fclose(f);
    }
#endif
    return cpus;
}

int SoftwareRasterizerThreads(int zoom, int cpus)
{
    if (zoom < 1)
        zoom = 1;
    if (zoom > kMaxZoom)
        zoom = kMaxZoom;
    int threads = kThreadsByZoom[zoom];
    // One CPU: llvmpipe's own choice, the calling thread alone.
    if (cpus <= 1)
        return 0;
    return threads < cpus ? threads : cpus;
}

void TuneSoftwareRasterizer(int zoom)
{
    // Only llvmpipe reads LP_NUM_THREADS, so a hardware driver never sees it.
    if (getenv("LP_NUM_THREADS"))
        return;
    int cpus = UsableCpus();
    int threads = SoftwareRasterizerThreads(zoom, cpus);
    char value[16];
    snprintf(value, sizeof value, "%d", threads);
    if (setenv("LP_NUM_THREADS", value, 0) != 0)
        return;
    appliedThreads = threads;
    appliedZoom = zoom;
    appliedCpus = cpus;
}

void ReportSoftwareRasterizer(bool verbose, const char *program)
{
    if (!verbose || appliedThreads < 0)
        return;
    const char *renderer = (const char *)glGetString(GL_RENDERER);
    if (!renderer || !strstr(renderer, "llvmpipe"))
        return;
    fprintf(stderr,
            "%s: %s: LP_NUM_THREADS=%d rendering threads for zoom %d on %d CPU%s; "
            "set LP_NUM_THREADS to choose another count\n",
            program, renderer, appliedThreads, appliedZoom, appliedCpus, appliedCpus == 1 ? "" : "s");
}
