// How many rendering threads llvmpipe runs in a process: its threads are
// named "llvmpipe-N"; the process's own and the driver's other helpers are
// not counted.
#ifndef MENU3D_BENCH_RENDER_THREADS_H
#define MENU3D_BENCH_RENDER_THREADS_H

#include <dirent.h>
#include <stdio.h>
#include <string.h>

#include <string>

// -1 if the process is gone. "self" for this process.
inline int RenderingThreads(const std::string &pid)
{
    std::string dir = "/proc/" + pid + "/task";
    DIR *tasks = opendir(dir.c_str());
    if (!tasks)
        return -1;
    int count = 0;
    while (struct dirent *entry = readdir(tasks)) {
        if (entry->d_name[0] == '.')
            continue;
        std::string path = dir + "/" + entry->d_name + "/comm";
        char name[32] = "";
        if (FILE *f = fopen(path.c_str(), "r")) {
            if (!fgets(name, sizeof name, f))
                name[0] = '\0';
            fclose(f);
        }
        count += strncmp(name, "llvmpipe-", 9) == 0;
    }
    closedir(tasks);
    return count;
}

#endif
