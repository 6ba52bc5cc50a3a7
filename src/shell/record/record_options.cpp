// Command-line parsing for the recorder. Everything is checked before the
// recorder writes a byte, so a bad command line leaves nothing behind.
#include "record_options.h"

#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>

#include <CLI/CLI.hpp>

#include "headless.h"  // the animation's sizes

// The picture size and the zoom limit are pasted in from the headless macros. The defaults and the
// other limits are typed by hand, so a change to one of those values has to be made here as well.
const char kRecordUsage[] =
    "Usage: menu3d-record [options]\n"
    "Runs the menu3d scene headless on a virtual clock, pass by pass, as the\n"
    "demo's loop would: keys for the pass, then UpdateGL, DrawGL, present.\n"
    "\n"
    "  --passes N        loop passes to run (default 400)\n"
    "  --ms-per-pass MS  virtual time between passes (default 10)\n"
    "  --start-ms MS     virtual time of pass 1, modulo 2^32 (default 1000)\n"
    "  --key P:KEY       key-down before pass P, repeatable, in the order given;\n"
    "                    KEY is Left, Right, Up, Down, Escape, 0-9, KP0-KP9 or a\n"
    "                    virtual-key code 0xNN; Escape ends the run before pass P\n"
    "  --keys FILE       a key script, a regular file: one P:KEY per line, '#'\n"
    "                    starts a comment line; its keys count as --key options\n"
    "                    given in its place\n"
    "  --trace FILE      one JSON object per pass ('-' for standard output)\n"
    "  --frames LIST     write the picture after these passes as PNG, e.g.\n"
    "                    1,100,201-225 or all\n"
    "  --out DIR         directory for the frames, created if missing (default .)\n"
    "  --anim FILE       animated WebP of every K-th pass at the demo's speed,\n"
    "                    lossless unless --quality is given; a frame lasts\n"
    "                    K x MS, up to 16777215 ms; where that is under 20 ms,\n"
    "                    which browsers play slower, K is raised to 20 ms' worth\n"
    "                    of passes; a run fails if the file would pass the 4 GiB\n"
    "                    a WebP file can hold\n"
    "  --every K         passes per animation frame (default 2: 50 frames a\n"
    "                    second at 10 ms a pass)\n"
    "  --quality Q       a lossy animation at quality Q, 0 to 100: at 75 about\n"
    "                    31 dB and 0.2 to 0.3 of the lossless size\n"
    "  --zoom N          pictures N times " MENU3D_TEXT(MENU3D_SCREEN_WIDTH) " x " MENU3D_TEXT(
        MENU3D_SCREEN_HEIGHT) ", N from 1 to " MENU3D_TEXT(MENU3D_MAX_ZOOM) " (default 1)\n"
    "  -h, --help        print this and exit\n"
    "\n"
    "Files are written under temporary names and renamed into place only when\n"
    "the whole run has succeeded. Exit status: 0 done, 1 a file or the GL\n"
    "context failed (nothing is left under a final name), 2 a bad command\n"
    "line (nothing is written), 128 + N stopped by signal N.\n"
    "\n"
    "Examples:\n"
    "  menu3d-record --passes 300 --key 250:Down --frames 1,201-225 --out f\n"
    "\n"
    "  menu3d-record --passes 600 --trace t.jsonl --quality 75 --anim a.webp\n";

// Being well below 2^32 - 1, the limit also lets the recorder's uint32_t pass counter step beyond
// the last pass and end its loop instead of wrapping to 0. The --passes message spells this number
// out.
static const uint32_t kMaxPasses = 1000000000u;

// Decimal digits only, no sign, no overflow.
static bool ParseU32(const char *text, uint32_t *value)
{
    // Empty text is refused here, which is how "5-", "1,,2" and ":Left" fail in the parsers built
    // on this one.
    if (!text || !*text)
        return false;
    uint64_t v = 0;
    for (const char *p = text; *p; p++) {
        if (*p < '0' || *p > '9')
            return false;
        // v is at most 0xFFFFFFFF before this step, so the product and the digit fit in 64 bits
        // and the check below sees the true value: 4294967295 passes, 4294967296 does not.
        v = v * 10 + (uint64_t)(*p - '0');
        if (v > 0xFFFFFFFFu)
            return false;
    }
    *value = (uint32_t)v;
    return true;
}

// Tries the arrow and Escape names in any letter case, then a single digit, a keypad digit and a
// hexadecimal code. code is written only on success. An empty name matches none of the forms and
// gives false.
bool ParseKeyName(const char *name, uint32_t *code)
{
    static const struct { const char *name; uint32_t code; } named[] = {
        {"Left", kVkLeft}, {"Up", kVkUp}, {"Right", kVkRight}, {"Down", kVkDown},
        {"Escape", kVkEscape},
    };
    for (const auto &n : named) {
        if (strcasecmp(name, n.name) == 0) {
            *code = n.code;
            return true;
        }
    }
    // The end of the string is tested right after the digit, so "12" is not taken as the key 1.
    // "4" and "KP4" give different codes, one counted from kVk0 and the other from kVkNumpad0.
    if (name[0] >= '0' && name[0] <= '9' && name[1] == 0) {
        *code = kVk0 + (uint32_t)(name[0] - '0');
        return true;
    }
    if ((name[0] == 'K' || name[0] == 'k') && (name[1] == 'P' || name[1] == 'p') &&
        name[2] >= '0' && name[2] <= '9' && name[3] == 0) {
        *code = kVkNumpad0 + (uint32_t)(name[2] - '0');
        return true;
    }
    // name[2] must exist, so a bare "0x" falls through to the final refusal.
    if (name[0] == '0' && (name[1] == 'x' || name[1] == 'X') && name[2]) {
        // v may wrap on a long string, but the digit count still refuses it: "0x100000025" leaves
        // 0x25 in v with 9 digits. "0x25" gives 2 * 16 + 5 = 37.
        uint32_t v = 0;
        int digits = 0;
        for (const char *p = name + 2; *p; p++, digits++) {
            int d;
            if (*p >= '0' && *p <= '9') d = *p - '0';
            else if (*p >= 'a' && *p <= 'f') d = *p - 'a' + 10;
            else if (*p >= 'A' && *p <= 'F') d = *p - 'A' + 10;
            else return false;
            v = v * 16 + (uint32_t)d;
        }
        // Virtual-key codes run from 0x01 to 0xFE.
        if (digits > 2 || v == 0 || v == 0xFF)
            return false;
        *code = v;
        return true;
    }
    return false;
}

// Splits at the first colon: "250:Down" gives pass 250 and the code of Down. Pass 0 is refused
// because passes count from 1, and AnimFramesAsked relies on that when it subtracts 1. After a
// failure key may be half filled.
static bool ParseKey(const std::string &text, RecordKey *key)
{
    size_t colon = text.find(':');
    return colon != std::string::npos && ParseU32(text.substr(0, colon).c_str(), &key->pass) &&
           key->pass != 0 && ParseKeyName(text.c_str() + colon + 1, &key->code);
}

// Appends to keys, so keys given earlier on the command line stay in front. On a bad line it stops
// with the line's number and text in error, and the keys of the lines before it remain in the
// vector.
bool ParseKeyScript(const std::string &text, std::vector<RecordKey> *keys, std::string *error)
{
    size_t start = 0;
    for (int lineNo = 1; start < text.size(); lineNo++) {
        // A last line without a newline runs to the end of the text, and start then moves past the
        // end and stops the loop. A final newline does not count as one more empty line.
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        // Drops the carriage return of a CRLF line ending, which would otherwise become part of
        // the key name.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::string where = "line " + std::to_string(lineNo) + " '" + ShownArg(line) + "'";
        // A NUL would end the line for the key parser, which reads C strings.
        if (line.find('\0') != std::string::npos) {
            *error = where + ": a NUL byte";
            return false;
        }
        // Blank lines and comment lines are skipped but still counted, so the line number in a
        // message matches the file. A '#' after a key is no comment and makes that line fail.
        size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#')
            continue;
        // A character that is not blank was found above, so this search succeeds too, and the
        // substring below is the line without blanks at either end.
        size_t last = line.find_last_not_of(" \t");
        RecordKey key;
        if (!ParseKey(line.substr(first, last - first + 1), &key)) {
            *error = where + ": expected P:KEY";
            return false;
        }
        keys->push_back(key);
    }
    return true;
}

// "1,100,201-225" becomes {1,1}, {100,100} and {201,225}. Ranges are stored as given, neither
// sorted nor merged, and may overlap. "all" counts only as the whole text; inside a list it fails
// as a number.
static bool ParseFrameList(const char *text, RecordOptions *options)
{
    if (strcmp(text, "all") == 0) {
        options->allFrames = true;
        return true;
    }
    std::string list(text);
    size_t start = 0;
    while (true) {
        size_t comma = list.find(',', start);
        std::string item = list.substr(start, comma == std::string::npos ? std::string::npos
                                                                          : comma - start);
        // Splits at the first dash only, so in "1-2-3" the upper bound is "2-3", which ParseU32
        // refuses.
        size_t dash = item.find('-');
        uint32_t lo = 0, hi = 0;
        if (dash == std::string::npos) {
            if (!ParseU32(item.c_str(), &lo))
                return false;
            hi = lo;
        } else if (!ParseU32(item.substr(0, dash).c_str(), &lo) ||
                   !ParseU32(item.substr(dash + 1).c_str(), &hi)) {
            return false;
        }
        // Keeps each stored range at 1 <= first <= second. FrameWanted and the check against the
        // last pass depend on that order.
        if (lo == 0 || hi < lo)
            return false;
        options->frames.push_back({lo, hi});
        if (comma == std::string::npos)
            return true;
        start = comma + 1;
    }
}

// Both ends of a range are included: 201-225 covers 25 passes. The pass is not compared with the
// pass count here.
bool FrameWanted(const RecordOptions &options, uint32_t pass)
{
    if (options.allFrames)
        return true;
    for (const auto &range : options.frames) {
        if (pass >= range.first && pass <= range.second)
            return true;
    }
    return false;
}

// Counts the passes that the main loop's test (pass - 1) % animEvery == 0 would pick, so the two
// must agree. With 400 passes and one frame in 2, passes 1, 3 ... 399 give 399 / 2 + 1 = 200.
// animEvery must already be set and not 0.
uint32_t AnimFramesAsked(const RecordOptions &options)
{
    uint32_t last = options.passes;  // the last pass that runs
    // Escape ends the run before its own pass, so the earliest one sets the last pass: Escape at
    // 250 leaves 249 passes, and 248 / 2 + 1 = 125 frames. Escape at pass 1 leaves none.
    for (const RecordKey &key : options.keys)
        if (key.code == kVkEscape && key.pass - 1 < last)
            last = key.pass - 1;
    return options.anim && last > 0 ? (last - 1) / options.animEvery + 1 : 0;
}

// An upper bound: the room left after the file's header, divided by the least a frame can take.
// Real frames are larger, so the recorder still checks the size as it writes.
uint32_t MaxAnimFrames()
{
    return (uint32_t)((kAnimMaxFileBytes - kAnimHeaderBytes) / kAnimMinFrameBytes);
}

// Names the type for the message that refuses a key script; the caller has already ruled out a
// regular file.
static const char *FileKind(mode_t mode)
{
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

// Reads a key script without ever blocking: whatever is not a regular
// file (a FIFO would wait for a writer, a terminal for a line) is refused
// by its type before it is opened, and again once open in case the name
// changed in between.
static bool ReadKeyScript(const std::string &path, std::string *text, std::string *why)
{
    struct stat info;
    if (stat(path.c_str(), &info) != 0) {
        *why = strerror(errno);
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        *why = std::string(FileKind(info.st_mode)) + ", not a regular file";
        return false;
    }
    // O_NONBLOCK keeps open from waiting if the name has become a FIFO since the stat, and
    // O_NOCTTY keeps a terminal from becoming the controlling one.
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        *why = strerror(errno);
        return false;
    }
    bool ok = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    if (!ok)
        *why = "not a regular file";
    char buffer[65536];
    while (ok) {
        ssize_t n = read(fd, buffer, sizeof buffer);
        // A read may return less than the buffer, so the loop runs until a read gives 0. EINTR
        // just tries again; another error ends the loop with its reason, and text keeps what was
        // read before it.
        if (n > 0) {
            text->append(buffer, (size_t)n);
        } else if (n == 0) {
            break;
        } else if (errno != EINTR) {
            *why = strerror(errno);
            ok = false;
        }
    }
    close(fd);
    return ok;
}

static ParseResult Bad(std::string *error, const std::string &message)
{
    // The message quotes arguments and file names, which may hold any byte:
    // control characters become '?' so that it stays one line.
    std::string shown = message;
    // The cast matters where char is signed: bytes from 0x80 up, as in UTF-8 names, would be
    // negative there and be replaced as control characters.
    for (char &c : shown)
        if ((unsigned char)c < 0x20 || c == 0x7F)
            c = '?';
    *error = "menu3d-record: " + shown + " (see --help)";
    return kParseError;
}

namespace {

// Thrown by an option's callback, so that the first bad value on the
// command line ends the parse with its message.
struct BadArgument {
    // Holds the bare reason; Bad adds the program's name and the pointer to --help.
    std::string message;
};
// Carries nothing: its type alone makes ParseRecordOptions return kParseHelp.
struct HelpAsked {};

// An option that takes a value: its value, and the option and value as a
// message quotes them.
typedef std::function<void(const std::string &value, const std::string &shown)> TakeValue;

}  // namespace

// Being noreturn, it lets a callback carry on after the check as if the value were good, with no
// return of its own.
[[noreturn]] static void Refuse(const std::string &message)
{
    throw BadArgument{message};
}

// The options, made once: the fuzz target parses hundreds of thousands of
// command lines. Their callbacks fill the options being parsed.
static RecordOptions *gParsing;

// Builds the parser on the first call and hands out the same one afterwards. The callbacks outlive
// each parse, so they reach the options through gParsing, which must be set before parse runs.
// Only one parse can be under way at a time.
static CLI::App *RecordApp()
{
    static CLI::App *app;
    if (app)
        return app;
    app = new CLI::App;
    // Without a name this removes CLI11's own help flag, which makes room for the one added below.
    app->set_help_flag();
    // Unknown words are reported as the recorder words them, after the parse.
    app->allow_extras();
    // Each option's callback runs as the option is met: keys from --key and
    // --keys keep the command line's order, and a later --frames replaces
    // an earlier one.
    app->add_flag_callback("-h,--help", [] { throw HelpAsked(); })->trigger_on_parse();
    // The lambdas keep name as a pointer, so it has to be a string literal or otherwise live as
    // long as the parser.
    auto add = [](const char *name, const TakeValue &take) {
        app->add_option_function<std::string>(name, [name, take](const std::string &value) {
               take(value, "'" + std::string(name) + " " + ShownArg(value) + "'");
           })
            ->trigger_on_parse();
    };

    add("--passes", [](const std::string &value, const std::string &shown) {
        if (!ParseU32(value.c_str(), &gParsing->passes) || gParsing->passes == 0 ||
            gParsing->passes > kMaxPasses)
            Refuse("bad pass count in " + shown + ": expected 1 to 1000000000");
    });
    // 0 is accepted and makes the virtual clock stand still. Only an animation needs a longer
    // step, and that is checked after the parse.
    add("--ms-per-pass", [](const std::string &value, const std::string &shown) {
        if (!ParseU32(value.c_str(), &gParsing->msPerPass))
            Refuse("bad step in " + shown + ": expected 0 to 4294967295 ms");
    });
    add("--start-ms", [](const std::string &value, const std::string &shown) {
        if (!ParseU32(value.c_str(), &gParsing->startMs))
            Refuse("bad start in " + shown + ": expected 0 to 4294967295 ms");
    });
    add("--key", [](const std::string &value, const std::string &shown) {
        RecordKey key;
        if (!ParseKey(value, &key))
            Refuse("bad key in " + shown + ": expected P:KEY");
        // The pass is not compared with the pass count yet, because a --passes may still follow on
        // the command line.
        gParsing->keys.push_back(key);
    });
    add("--keys", [](const std::string &value, const std::string &shown) {
        std::string text, why;
        if (!ReadKeyScript(value, &text, &why))
            Refuse("cannot read key script " + shown + ": " + why);
        std::string where;
        if (!ParseKeyScript(text, &gParsing->keys, &where))
            Refuse("bad key in script '" + ShownArg(value) + "' " + where);
    });
    add("--trace", [](const std::string &value, const std::string &shown) {
        if (value.empty())
            Refuse("empty file name in " + shown);
        gParsing->trace = true;
        gParsing->tracePath = value;
    });
    add("--frames", [](const std::string &value, const std::string &shown) {
        // Clears both forms of an earlier --frames: after "--frames all --frames 3" only pass 3 is
        // wanted.
        gParsing->allFrames = false;
        gParsing->frames.clear();
        if (!ParseFrameList(value.c_str(), gParsing))
            Refuse("bad frame list in " + shown);
    });
    add("--out", [](const std::string &value, const std::string &shown) {
        if (value.empty())
            Refuse("empty directory name in " + shown);
        gParsing->outDir = value;
    });
    add("--anim", [](const std::string &value, const std::string &shown) {
        if (value.empty())
            Refuse("empty file name in " + shown);
        gParsing->anim = true;
        gParsing->animPath = value;
    });
    // No upper limit here: what matters is the product with --ms-per-pass, known only once both
    // have been read.
    add("--every", [](const std::string &value, const std::string &shown) {
        if (!ParseU32(value.c_str(), &gParsing->every) || gParsing->every == 0)
            Refuse("bad interval in " + shown + ": expected 1 or more");
    });
    add("--quality", [](const std::string &value, const std::string &shown) {
        if (!ParseU32(value.c_str(), &gParsing->quality) || gParsing->quality > 100)
            Refuse("bad quality in " + shown + ": expected 0 to 100");
        // A flag of its own is needed because 0 is a valid quality and cannot stand for lossless.
        gParsing->lossy = true;
    });
    add("--zoom", [](const std::string &value, const std::string &shown) {
        if (!ParseU32(value.c_str(), &gParsing->zoom) || gParsing->zoom == 0 ||
            gParsing->zoom > kMaxZoom)
            Refuse("bad zoom in " + shown + ": expected 1 to " MENU3D_TEXT(MENU3D_MAX_ZOOM));
    });

    return app;
}

// Resets the options, rewrites argv into plain words for CLI11, lets the callbacks fill the
// options, and last checks the values that depend on each other. error is set only with
// kParseError. After an error or a request for help the options may be partly filled.
ParseResult ParseRecordOptions(int argc, const char *const *argv, RecordOptions *options,
                               std::string *error)
{
    *options = RecordOptions();
    gParsing = options;
    CLI::App *app = RecordApp();
    // The parser is reused, so what it holds from an earlier parse has to go first.
    app->clear();

    // What CLI11 reads otherwise than the recorder always has: "--name=" is
    // an empty value (not the next word), "--" is no end of the options, a
    // flag takes no "=value" and "-hx" is no pair of short options. A value
    // is the next word, whatever it looks like, so "--trace -" and
    // "--passes -5" get theirs.
    std::vector<std::string> args, unknown;
    for (int i = 1; i < argc; i++) {
        const std::string arg = argv[i];
        // Only a long option is split at '='. With npos the substr below keeps the whole word, so
        // name equals arg.
        const size_t eq = arg.compare(0, 2, "--") == 0 ? arg.find('=') : std::string::npos;
        const std::string name = arg.substr(0, eq);
        const CLI::Option *option = name.size() > 2 ? app->get_option_no_throw(name) : nullptr;
        // A flag expects no items, which tells --help from the options that take a value.
        const bool takesValue = option && option->get_items_expected_max() > 0;
        // "--help=1", "--" and "-hx" are set aside here. "--trace=t" becomes the two words
        // "--trace" and "t", and "--trace=" passes on an empty value, which the callback refuses.
        // An unknown long option goes through to CLI11 and comes back among its leftovers.
        if (arg == "--" || (option && !takesValue && eq != std::string::npos) ||
            (arg.size() > 2 && arg[0] == '-' && arg[1] != '-'))
            unknown.push_back(arg);
        else if (takesValue && eq != std::string::npos)
            args.insert(args.end(), {name, arg.substr(eq + 1)});
        else if (takesValue && i + 1 < argc)
            args.insert(args.end(), {name, argv[++i]});
        else
            args.push_back(arg);
    }
    // Saved now because the reversal and the move below take args away before the message about a
    // missing value is made.
    const std::string last = args.empty() ? std::string() : args.back();
    // CLI11 takes a vector of words in reverse order and works from its back.
    std::reverse(args.begin(), args.end());
    try {
        // The two types thrown by the callbacks are no CLI11 errors and need handlers of their
        // own. ArgumentMismatch derives from ParseError, so its handler has to stand before the
        // general one.
        app->parse(std::move(args));
    } catch (const BadArgument &e) {
        return Bad(error, e.message);
    } catch (const HelpAsked &) {
        // Help wins over whatever follows it and over unknown words, which are looked at later. A
        // bad value ahead of it has already ended the parse.
        return kParseHelp;
    } catch (const CLI::ArgumentMismatch &) {
        // Only the last word can lack its value.
        return Bad(error, "option '" + last + "' needs a value");
    } catch (const CLI::ParseError &e) {
        return Bad(error, e.what());
    }
    for (const std::string &word : app->remaining())
        unknown.push_back(word);
    if (!unknown.empty())
        return Bad(error, "unknown option '" + ShownArg(unknown[0]) + "'");

    // Done after the parse, so that "--key 500:Up --passes 600" works in either order. A key for
    // the last pass itself is allowed.
    for (const RecordKey &key : options->keys) {
        if (key.pass > options->passes)
            return Bad(error, "key for pass " + std::to_string(key.pass) + " after the last pass " +
                                  std::to_string(options->passes));
    }
    // The upper end is enough, since the lower is never greater. "all" leaves the list empty and
    // passes.
    for (const auto &range : options->frames) {
        if (range.second > options->passes)
            return Bad(error, "frame " + std::to_string(range.second) + " after the last pass " +
                                  std::to_string(options->passes));
    }
    // Set without --anim too, because the recorder works out the frame duration from it in either
    // case.
    options->animEvery = options->every;
    if (options->anim) {
        // Two 32-bit factors cannot overflow 64 bits, so the range check sees the true product.
        // Refusing 0 also means msPerPass is not 0 in the division below.
        const uint64_t frameMs = (uint64_t)options->every * options->msPerPass;
        if (frameMs == 0 || frameMs > kMaxAnimFrameMs)
            return Bad(error, "animation frames would last " + std::to_string(frameMs) +
                                  " ms (--every " + std::to_string(options->every) +
                                  " x --ms-per-pass " + std::to_string(options->msPerPass) +
                                  "); a WebP frame lasts 1 to 16777215 ms");
        if (frameMs < kMinAnimFrameMs) {
            // Rounds up to the fewest passes that reach the minimum: at 3 ms a pass, (20 + 3 - 1)
            // / 3 = 7 passes, or 21 ms. every keeps the value asked for, which the note quotes;
            // the run goes on.
            options->animEvery = (kMinAnimFrameMs + options->msPerPass - 1) / options->msPerPass;
            options->note = "menu3d-record: --every " + std::to_string(options->every) + " at " +
                            std::to_string(options->msPerPass) + " ms a pass would make " +
                            std::to_string(frameMs) +
                            " ms frames, which browsers play slower: the animation takes one pass in " +
                            std::to_string(options->animEvery) + ", " +
                            std::to_string(options->animEvery * options->msPerPass) +
                            " ms a frame";
        }
        // Counted only now, because raising animEvery lowers the number of frames.
        const uint32_t frames = AnimFramesAsked(*options);
        if (frames > MaxAnimFrames())
            return Bad(error, "an animation of " + std::to_string(frames) + " frames (--passes " +
                                  std::to_string(options->passes) + " / --every " +
                                  std::to_string(options->animEvery) +
                                  ") cannot fit in the 4 GiB a WebP file can hold: its " +
                                  std::to_string(kAnimMinFrameBytes) +
                                  " bytes of headers a frame allow " +
                                  std::to_string(MaxAnimFrames()));
        // passes is at least 1 here, so only an Escape at pass 1 can bring the count to 0.
        if (frames == 0)
            return Bad(error, "the animation would get no frame: Escape ends the run "
                              "before pass 1");
    }
    return kParseOk;
}
