/*
 * Points one square GLFWimage at each compiled-in icon's pixels, then hands GLFW the array, which
 * need only live through the call.
 */
#include "window_icon.h"

#include "icon_pixels.h"

void SetShellWindowIcon(GLFWwindow *window)
{
    GLFWimage images[kAppIconImageCount];
    for (int i = 0; i < kAppIconImageCount; i++) {
        images[i].width = images[i].height = kAppIconImages[i].size;
        // GLFW copies the pixels and never writes them.
        images[i].pixels = const_cast<unsigned char *>(kAppIconImages[i].rgba);
    }
    glfwSetWindowIcon(window, kAppIconImageCount, images);
}
