// menu3d.exe under Wine on a private X server without a window manager.
//
// The cases share one WINEPREFIX (made by the setup test of the group) and
// take turns with it: each runs a wineserver of its own, in the foreground
// and ending with its last client, so that it can be stopped by its id and
// so that Wine's desktop process talks to this case's X server.
#ifndef MENU3D_TEST_WINE_SCREEN_H
#define MENU3D_TEST_WINE_SCREEN_H

#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "screen.h"

inline std::vector<std::string> WineEnv()
{
    return {"WINEPREFIX=" MENU3D_WINEPREFIX, "WINEDEBUG=-all",
            "WINEDLLOVERRIDES=mscoree,mshtml=;winemenubuilder.exe=d"};
}

class WineScreen : public ScreenTest {
protected:
    void SetUp() override
    {
        ASSERT_EQ(access(MENU3D_WIN_EXE, R_OK), 0)
            << "no Windows build at " MENU3D_WIN_EXE "; build it first (make test does):\n"
               "  cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake "
               "-DCMAKE_BUILD_TYPE=Release && cmake --build build-win -j";
        ASSERT_EQ(access(MENU3D_WINEPREFIX "/system.reg", R_OK), 0)
            << "no WINEPREFIX at " MENU3D_WINEPREFIX "; run these tests through ctest, "
               "whose setup test makes it";
        ASSERT_NO_FATAL_FAILURE(ScreenTest::SetUp());
        route_ = KeyRoute::Click;
        struct stat exe, recorder;
        if (stat(MENU3D_WIN_EXE, &exe) == 0 && stat(MENU3D_RECORD, &recorder) == 0 &&
            exe.st_mtime < recorder.st_mtime)
            printf("note: %s is older than %s; if the menu differs, rebuild build-win\n",
                   MENU3D_WIN_EXE, MENU3D_RECORD);
        ASSERT_TRUE(StartChild({"wineserver", "-f", "-p0"}, WineEnv(), "",
                               dir_ + "/wineserver.log", &wineserver_))
            << "could not start wineserver";
    }

    void TearDown() override
    {
        SaveFailurePicture();
        StopProgram();
        // With its last client gone the server ends Wine's own processes
        // and then itself; those still hold this case's X server.
        if (wineserver_.pid > 0 && !WaitChild(&wineserver_, 20000, nullptr)) {
            ADD_FAILURE() << "wineserver still running 20 s after the program ended";
            KillChild(&wineserver_);
        }
        StopServer();
    }

    Child wineserver_;
};

#endif
