#include "scene_fixture.h"

#include "app.h"
#include "headless.h"

void SceneTest::SetUp()
{
    char error[256];
    opened = HeadlessOpen(error, sizeof error);
    ASSERT_TRUE(opened) << error;
}

void SceneTest::TearDown()
{
    if (opened)
        HeadlessClose();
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
