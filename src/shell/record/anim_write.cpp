// Animated WebP output through libwebp's animation encoder: lossless, so
// the animation shows exactly the recorded pixels.
#include <stdio.h>
#include <stdlib.h>

#include <webp/encode.h>
#include <webp/mux.h>

#include "headless.h"

struct Anim {
    WebPAnimEncoder *encoder;
    WebPConfig config;
    int width;
    int height;
};

Anim *AnimOpen(int width, int height)
{
    WebPAnimEncoderOptions options;
    if (!WebPAnimEncoderOptionsInit(&options))
        return NULL;
    options.anim_params.loop_count = 0;
    Anim *anim = (Anim *)calloc(1, sizeof(Anim));
    if (!anim)
        return NULL;
    if (!WebPConfigInit(&anim->config)) {
        free(anim);
        return NULL;
    }
    anim->config.lossless = 1;
    anim->config.method = 0;  // fastest; lossless keeps every pixel anyway
    anim->config.quality = 25;
    anim->width = width;
    anim->height = height;
    anim->encoder = WebPAnimEncoderNew(width, height, &options);
    if (!anim->encoder) {
        free(anim);
        return NULL;
    }
    return anim;
}

bool AnimAdd(Anim *anim, const unsigned char *rgb, int timestampMs)
{
    WebPPicture picture;
    if (!WebPPictureInit(&picture))
        return false;
    picture.use_argb = 1;
    picture.width = anim->width;
    picture.height = anim->height;
    bool ok = WebPPictureImportRGB(&picture, rgb, anim->width * 3) &&
              WebPAnimEncoderAdd(anim->encoder, &picture, timestampMs, &anim->config);
    WebPPictureFree(&picture);
    return ok;
}

bool AnimFinish(Anim *anim, int endMs, const char *path)
{
    WebPData data;
    WebPDataInit(&data);
    bool ok = WebPAnimEncoderAdd(anim->encoder, NULL, endMs, NULL) &&
              WebPAnimEncoderAssemble(anim->encoder, &data);
    if (ok) {
        FILE *file = fopen(path, "wb");
        ok = file && fwrite(data.bytes, 1, data.size, file) == data.size;
        if (file && fclose(file) != 0)
            ok = false;
    }
    WebPDataClear(&data);
    WebPAnimEncoderDelete(anim->encoder);
    free(anim);
    return ok;
}
