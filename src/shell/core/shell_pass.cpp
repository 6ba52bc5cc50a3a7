/*
 * Updates before drawing; a hidden pass returns without reading gPass.drew.
 */
#include "shell_pass.h"

#include "app.h"

bool RunScenePass(bool shown)
{
    if (!shown)
        return false;
    UpdateGL();
    DrawGL();
    return gPass.drew != 0;
}
