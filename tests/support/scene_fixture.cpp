#include "scene_fixture.h"

#include <string.h>

#include "app.h"
#include "headless.h"
#include "scene.h"

namespace {

// The file-scope state as the program loaded it, read before any case runs.
// The scene's variables are constant-initialised, so they hold their load
// values when this runs.
const SceneState kLoaded = [] {
    SceneState s;
    ReadSceneState(&s);
    return s;
}();

}  // namespace

void SceneTest::SetUp()
{
    char error[256];
    opened = HeadlessOpen(error, sizeof error);
    ASSERT_TRUE(opened) << error;
}

void SceneTest::TearDown()
{
    if (opened) {
        ResetScene();
        HeadlessClose();
    }
}

void SceneTest::Pass(uint32_t ms)
{
    SetVirtualTick(ms);
    UpdateGL();
    DrawGL();
    HeadlessPresent();
}

Image SceneTest::Screen()
{
    Image image;
    image.width = kScreenWidth;
    image.height = kScreenHeight;
    image.rgb.resize((size_t)kScreenWidth * kScreenHeight * 3);
    HeadlessReadPixels(image.rgb.data());
    return image;
}

// The five function-level statics can only be reached through the scene's
// own behaviour. Splash frames while the veil thickens (uWait above 170)
// raise fadein by one each, up to its cap of 30, which is its load value;
// a last pass at tick 0 leaves both clocks' reference at 0, which is how a
// clock that has not started reads. The passes start half the tick range
// away from 0, so the last one ticks whatever time the case ended at.
void SceneTest::ResetScene()
{
    bUIStart = 0;
    const uint32_t far = 0x80000000u;
    for (uint32_t k = 0; k <= 30; k++) {
        uWait = 171;
        Pass(far + 10 * k);
    }
    uWait = 171;
    Pass(0);
    EXPECT_TRUE(gPass.updated && gPass.drew) << "the reset's last pass did not tick";
    EXPECT_EQ(gPass.fadein, 30u) << "the reset left the veil counter below its load value";

    rot = kLoaded.rot;
    uWait = kLoaded.uWait;
    bUIStart = kLoaded.bUIStart;
    SelIcon = kLoaded.SelIcon;
    TopIcon = kLoaded.TopIcon;
    BotIcon = kLoaded.BotIcon;
    TopCnt = kLoaded.TopCnt;
    BotCnt = kLoaded.BotCnt;
    memcpy(CurPos, kLoaded.CurPos, sizeof CurPos);
    IconPos = kLoaded.IconPos;
    TempPos = kLoaded.TempPos;
    bIconUp = kLoaded.bIconUp;
    bIconDown = kLoaded.bIconDown;
    memset(TextureID, 0, sizeof TextureID);
    memset(Textures, 0, sizeof Textures);
    gPass = PassProbe{};
}
