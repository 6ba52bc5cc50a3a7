// The program from the Windows zip under Wine, as a user who unpacked it
// runs it: its window opens and Escape ends it with status 1.
#include <gtest/gtest.h>

#include "wine_screen.h"

namespace {

class ZipUnderWine : public WineScreen {};

TEST_F(ZipUnderWine, OpensItsWindowAndEndsWithStatusOneOnEscape)
{
    ASSERT_NO_FATAL_FAILURE(Launch({"wine", MENU3D_WIN_EXE}, WineEnv()));
    ASSERT_NO_FATAL_FAILURE(WaitForSplash());
    ASSERT_TRUE(x_->SendKeys(window_, route_, {"Escape"})) << "xdotool failed";
    EXPECT_EQ(WaitForExit(30000), 1);
}

}  // namespace
