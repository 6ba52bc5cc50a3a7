// menu3d-bench-anim: the recorder's animations beside libwebp's own
// img2webp on the same frames. The recorder writes every pass of a 6 s run
// as PNG; every second one (what --every 2 takes) is encoded in process the
// way the recorder encodes (lossless, lossy at 75, and the fastest lossless
// without blending that it once used), and by img2webp from the same PNG
// files. Each animation is decoded with libwebp's animation decoder and
// compared with the frames: bytes, PSNR over every pixel of every frame
// and its worst frame, and the encoder's time a frame.
#include <math.h>
#include <stdio.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <webp/demux.h>

#include "bench_cli.h"
#include "headless.h"
#include "image.h"
#include "process.h"

namespace {

// The same span goes to the recorder's encoder, to img2webp's -d and to Compare, which steps
// through the source frames by it; the three must agree or frames would be matched at the wrong
// times.
const int kFrameMs = 20;  // 10 ms passes, every second one

struct Scene {
    const char *name;
    std::vector<std::string> keys;
};

// One table row. A failed text that is not empty replaces the figures when main prints the row.
struct Result {
    std::string what;
    size_t bytes = 0;
    double db = 0, worstDb = 0;  // 99: exact
    double msMin = 0, msMax = 0; // encoding, a frame; 0: not timed here
    std::string failed;
};

double NowMs()
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// A file that cannot be opened gives an empty string, which Compare then reports as not decoding.
std::string ReadAll(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// PSNR for 8-bit samples from the summed squared error over that many values. A mean squared error
// of 1 gives 10 * log10(65025), about 48.13 dB; no error at all would divide by zero, so 99 is
// returned for it.
double Db(double squares, double values)
{
    return squares == 0 ? 99 : 10 * log10(255.0 * 255.0 * values / squares);
}

// Decodes the animation and compares each frame's time span with the
// frames it covers (img2webp merges equal frames into longer ones).
void Compare(const std::string &bytes, const std::vector<Image> &frames, Result *r)
{
    // Set before decoding, because main takes the first result's size as the base of its ratios
    // even if that animation fails to decode.
    r->bytes = bytes.size();
    // This only points into bytes, which has to outlive the decoder.
    WebPData data = {(const uint8_t *)bytes.data(), bytes.size()};
    WebPAnimDecoderOptions options;
    WebPAnimDecoderOptionsInit(&options);
    options.color_mode = MODE_RGBA;
    WebPAnimDecoder *decoder = WebPAnimDecoderNew(&data, &options);
    if (!decoder) {
        r->failed = "does not decode";
        return;
    }
    double squares = 0, values = 0;
    r->worstDb = 99;
    size_t next = 0;
    int shown = 0;
    while (WebPAnimDecoderHasMoreFrames(decoder) && next < frames.size()) {
        uint8_t *canvas;
        // The time in ms at which this canvas stops being shown, counted from the start of the
        // animation. If the first three frames were equal and merged, end is 60 and the loop below
        // compares the frames at 0, 20 and 40 with the one canvas.
        int end;
        if (!WebPAnimDecoderGetNext(decoder, &canvas, &end)) {
            r->failed = "a frame does not decode";
            break;
        }
        for (; shown < end && next < frames.size(); shown += kFrameMs, next++) {
            const Image &f = frames[next];
            double frameSquares = 0;
            // The canvas has four bytes a pixel and the PNG frame three; alpha is left out. Both
            // are indexed by the frame's width, so the animation must have the frames' size.
            for (size_t px = 0; px < (size_t)f.width * f.height; px++)
                for (int k = 0; k < 3; k++) {
                    double e = (double)f.rgb[px * 3 + k] - canvas[px * 4 + k];
                    frameSquares += e * e;
                }
            // Squares are summed over the whole animation and turned into dB once at the end; a
            // mean of per-frame dB would depend on the arbitrary 99 of exact frames.
            squares += frameSquares;
            values += 3.0 * f.width * f.height;
            r->worstDb = std::min(r->worstDb, Db(frameSquares, 3.0 * f.width * f.height));
        }
    }
    WebPAnimDecoderDelete(decoder);
    // The animation ended before the source frames did. An earlier decoding error is kept as the
    // reason.
    if (next != frames.size() && r->failed.empty())
        r->failed = "shows " + std::to_string(next) + " of " + std::to_string(frames.size()) +
                    " frames";
    r->db = Db(squares, values);
}

// Encodes all frames afresh in each round and compares the last round's file. Needs at least one
// frame, for the size, and one round, for the minimum and maximum.
Result Encode(const char *what, const AnimEncoding &encoding, const std::vector<Image> &frames,
              int rounds)
{
    Result r;
    r.what = what;
    std::vector<unsigned char> file;
    std::vector<double> ms;
    for (int round = 0; round < rounds; round++) {
        file.clear();
        AnimStream anim;
        double start = NowMs();
        AnimStart(&anim, frames[0].width, frames[0].height, encoding, &file);
        for (const Image &f : frames) {
            if (!AnimFrame(&anim, f.rgb.data(), kFrameMs, &file)) {
                r.failed = "the encoder failed";
                return r;
            }
        }
        ms.push_back((NowMs() - start) / frames.size());
    }
    // A RIFF file holds its size at offset 4, and the size is known only after the last frame.
    // Being outside the rounds, this is not in the times.
    AnimRiffSize(file.size(), &file[4]);
    r.msMin = *std::min_element(ms.begin(), ms.end());
    r.msMax = *std::max_element(ms.begin(), ms.end());
    Compare(std::string(file.begin(), file.end()), frames, &r);
    return r;
}

Result Img2webp(const char *what, const std::vector<std::string> &mode,
                const std::vector<std::string> &pngs, const std::vector<Image> &frames,
                const std::string &dir)
{
    Result r;
    r.what = what;
    std::vector<std::string> argv = {"img2webp"};
    // img2webp applies the mode and -d to the images named after them, so both come before the PNG
    // names.
    argv.insert(argv.end(), mode.begin(), mode.end());
    argv.insert(argv.end(), {"-d", std::to_string(kFrameMs)});
    argv.insert(argv.end(), pngs.begin(), pngs.end());
    const std::string out = dir + "/img2webp.webp";
    argv.insert(argv.end(), {"-o", out});
    int status = RunChild(argv, {}, dir + "/img2webp.out", dir + "/img2webp.err", 600000);
    if (status != 0) {
        r.failed = status == 127 ? "img2webp not installed (Debian: webp)"
                                 : "img2webp ended with " + std::to_string(status);
        // Both modes write the same output file; going on here could compare the one left by an
        // earlier call.
        return r;
    }
    Compare(ReadAll(out), frames, &r);
    return r;
}

}  // namespace

int main(int argc, char **argv)
{
    CLI::App app("The recorder's animations beside img2webp's on the same frames.");
    std::string out;
    int rounds = 3;
    app.add_option("--rounds", rounds, "encodings of each kind, for the time's spread");
    app.add_option("--out", out, "also append the table to FILE")->type_name("FILE");
    ParseOrExit(app, argc, argv);
    rounds = std::max(rounds, 1);

    std::string dir = (std::filesystem::temp_directory_path() / "menu3d-bench-anim.XXXXXX").string();
    if (!mkdtemp(&dir[0])) {
        fprintf(stderr, "menu3d-bench-anim: cannot create %s\n", dir.c_str());
        return 0;
    }
    const Scene scenes[] = {
        {"no keys", {}},
        {"make run's keys", {"--key", "300:Down", "--key", "400:1", "--key", "480:6"}},
    };
    std::string text =
        "\n## Animations: the recorder's beside img2webp's on the same 300 frames\n\n"
        "600 passes of 10 ms, every second one, 240 x 320; dB is the PSNR over every pixel of "
        "every frame (its worst frame in brackets, 99 for exact); a frame's encoding time is "
        "the fastest and slowest of " + std::to_string(rounds) + " rounds.\n\n"
        "| frames | encoding | bytes | of before | dB | ms a frame |\n|---|---|---|---|---|---|\n";
    for (const Scene &scene : scenes) {
        const std::string frameDir = dir + "/frames";
        // Both scenes record into this directory; emptying it keeps PNGs of the first from passing
        // as the second's.
        std::filesystem::remove_all(frameDir);
        std::vector<std::string> record = {MENU3D_RECORD, "--passes", "600", "--frames", "all",
                                           "--out", frameDir};
        record.insert(record.end(), scene.keys.begin(), scene.keys.end());
        if (RunChild(record, {}, dir + "/record.out", dir + "/record.err", 600000) != 0) {
            text += std::string("| ") + scene.name + " | the recorder failed: " +
                    ReadAll(dir + "/record.err") + " | | | | |\n";
            continue;
        }
        std::vector<Image> frames;
        std::vector<std::string> pngs;
        // Passes 1, 3, 5 up to 599: 300 frames of 20 ms, again 6 s. Pass 3 is read from
        // /frame-000003.png.
        for (int pass = 1; pass <= 600; pass += 2) {
            char name[32];
            snprintf(name, sizeof name, "/frame-%06d.png", pass);
            pngs.push_back(frameDir + name);
            frames.push_back(ReadPng(pngs.back()));
        }
        AnimEncoding before;
        before.method = 0;
        before.losslessEffort = 25;
        before.blend = false;
        AnimEncoding lossless, lossy;
        lossy.lossy = true;
        // The "before" encoding must stay first, since the ratios are taken against results[0].
        std::vector<Result> results = {
            Encode("before: lossless, fastest, no blending", before, frames, rounds),
            Encode("lossless (default)", lossless, frames, rounds),
            Img2webp("img2webp -lossless", {"-lossless"}, pngs, frames, dir),
            Encode("--quality 75", lossy, frames, rounds),
            Img2webp("img2webp -lossy -q 80", {"-lossy", "-q", "80"}, pngs, frames, dir),
        };
        // Zero if the encoder failed, in which case the ratio is printed as 0 instead of dividing
        // by it.
        const size_t base = results[0].bytes;
        for (const Result &r : results) {
            char row[512], ms[64] = "";
            if (r.msMax > 0)
                snprintf(ms, sizeof ms, "%.1f to %.1f", r.msMin, r.msMax);
            if (!r.failed.empty())
                snprintf(row, sizeof row, "| %s | %s | %s | | | |\n", scene.name, r.what.c_str(),
                         r.failed.c_str());
            else
                snprintf(row, sizeof row, "| %s | %s | %zu | %.3f | %.2f (%.2f) | %s |\n",
                         scene.name, r.what.c_str(), r.bytes, base ? (double)r.bytes / base : 0,
                         r.db, r.worstDb, ms);
            text += row;
        }
    }
    fputs(text.c_str(), stdout);
    if (!out.empty()) {
        std::ofstream file(out, std::ios::app);
        file << text;
        // Closing flushes the text, so the check below also catches a write that fails late.
        file.close();
        if (!file)
            fprintf(stderr, "menu3d-bench-anim: cannot write '%s'\n", out.c_str());
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return 0;
}
