// The scene in this process, inside a headless GL context, on the virtual
// clock. The scene's state lives for the process, so every case leaves it
// as the program loaded it (ResetScene): the cases pass one to a process
// under CTest, all together in any order, or one at a time.
#ifndef MENU3D_TEST_SCENE_FIXTURE_H
#define MENU3D_TEST_SCENE_FIXTURE_H

#include <stdint.h>

#include <gtest/gtest.h>

#include "image.h"

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // One pass of the shell's loop at virtual time ms.
    void Pass(uint32_t ms);
    // One pass 10 ms after the last one Frame made, so that both clocks tick.
    void Frame()
    {
        Pass(now);
        now += 10;
    }
    Image Screen();
    // Puts every piece of the scene's state back as the program loaded it,
    // the function-level statics included. Needs the GL context.
    void ResetScene();

    bool opened = false;
    uint32_t now = 1000;  // the virtual time of the next Frame
};

#endif
