// Command-line parsing for the recorder. Everything is checked before the
// recorder writes a byte, so a bad command line leaves nothing behind.
#include "record_options.h"

#include <string.h>
#include <strings.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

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
    "  --keys FILE       a key script: one P:KEY per line, '#' starts a comment\n"
    "                    line; its keys count as --key options given in its place\n"
    "  --trace FILE      one JSON object per pass ('-' for standard output)\n"
    "  --frames LIST     write the picture after these passes as PNG, e.g.\n"
    "                    1,100,201-225 or all\n"
    "  --out DIR         directory for the frames, created if missing (default .)\n"
    "  --anim FILE       animated WebP of every K-th pass at the demo's speed\n"
    "  --every K         passes per animation frame (default 2)\n"
    "  --help            print this and exit\n"
    "\n"
    "Example:\n"
    "  menu3d-record --passes 300 --key 250:Down --frames 1,201-225 --out frames \\\n"
    "                --trace trace.jsonl --anim menu.webp\n";

static const uint32_t kMaxPasses = 1000000000u;

// Decimal digits only, no sign, no overflow.
static bool ParseU32(const char *text, uint32_t *value)
{
    if (!text || !*text)
        return false;
    uint64_t v = 0;
    for (const char *p = text; *p; p++) {
        if (*p < '0' || *p > '9')
            return false;
        v = v * 10 + (uint64_t)(*p - '0');
        if (v > 0xFFFFFFFFu)
            return false;
    }
    *value = (uint32_t)v;
    return true;
}

bool ParseKeyName(const char *name, uint32_t *code)
{
    static const struct { const char *name; uint32_t code; } named[] = {
        {"Left", 0x25}, {"Up", 0x26}, {"Right", 0x27}, {"Down", 0x28}, {"Escape", kVkEscape},
    };
    for (const auto &n : named) {
        if (strcasecmp(name, n.name) == 0) {
            *code = n.code;
            return true;
        }
    }
    if (name[0] >= '0' && name[0] <= '9' && name[1] == 0) {
        *code = 0x30 + (uint32_t)(name[0] - '0');
        return true;
    }
    if ((name[0] == 'K' || name[0] == 'k') && (name[1] == 'P' || name[1] == 'p') &&
        name[2] >= '0' && name[2] <= '9' && name[3] == 0) {
        *code = 0x60 + (uint32_t)(name[2] - '0');
        return true;
    }
    if (name[0] == '0' && (name[1] == 'x' || name[1] == 'X') && name[2]) {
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

static bool ParseKey(const std::string &text, RecordKey *key)
{
    size_t colon = text.find(':');
    return colon != std::string::npos && ParseU32(text.substr(0, colon).c_str(), &key->pass) &&
           key->pass != 0 && ParseKeyName(text.c_str() + colon + 1, &key->code);
}

bool ParseKeyScript(const std::string &text, std::vector<RecordKey> *keys, std::string *error)
{
    size_t start = 0;
    for (int lineNo = 1; start < text.size(); lineNo++) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#')
            continue;
        size_t last = line.find_last_not_of(" \t");
        RecordKey key;
        if (!ParseKey(line.substr(first, last - first + 1), &key)) {
            std::string shown = line.substr(0, 40);
            for (char &c : shown)
                if ((unsigned char)c < 0x20 || (unsigned char)c >= 0x7F)
                    c = '?';  // the message stays one printable line
            *error = "line " + std::to_string(lineNo) + " '" + shown + "'";
            return false;
        }
        keys->push_back(key);
    }
    return true;
}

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
        if (lo == 0 || hi < lo)
            return false;
        options->frames.push_back({lo, hi});
        if (comma == std::string::npos)
            return true;
        start = comma + 1;
    }
}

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

static ParseResult Bad(std::string *error, const std::string &message)
{
    // The message quotes arguments and file names, which may hold any byte:
    // control characters become '?' so that it stays one line.
    std::string shown = message;
    for (char &c : shown)
        if ((unsigned char)c < 0x20 || c == 0x7F)
            c = '?';
    *error = "menu3d-record: " + shown + " (see --help)";
    return kParseError;
}

ParseResult ParseRecordOptions(int argc, const char *const *argv, RecordOptions *options,
                               std::string *error)
{
    *options = RecordOptions();
    for (int i = 1; i < argc; i++) {
        std::string arg = argv[i];
        std::string value;
        bool inlineValue = false;
        size_t eq = arg.find('=');
        if (arg.compare(0, 2, "--") == 0 && eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            inlineValue = true;
        }
        if (arg == "--help" && !inlineValue)
            return kParseHelp;

        static const char *const withValue[] = {
            "--passes", "--ms-per-pass", "--start-ms", "--key", "--keys", "--trace",
            "--frames", "--out", "--anim", "--every",
        };
        bool known = false;
        for (const char *name : withValue)
            known = known || arg == name;
        if (!known)
            return Bad(error, "unknown option '" + std::string(argv[i]) + "'");
        if (!inlineValue) {
            if (i + 1 >= argc)
                return Bad(error, "option '" + arg + "' needs a value");
            value = argv[++i];
        }
        const std::string shown = "'" + arg + " " + value + "'";

        if (arg == "--passes") {
            if (!ParseU32(value.c_str(), &options->passes) || options->passes == 0 ||
                options->passes > kMaxPasses)
                return Bad(error, "bad pass count in " + shown + ": expected 1 to 1000000000");
        } else if (arg == "--ms-per-pass") {
            if (!ParseU32(value.c_str(), &options->msPerPass))
                return Bad(error, "bad step in " + shown + ": expected 0 to 4294967295 ms");
        } else if (arg == "--start-ms") {
            if (!ParseU32(value.c_str(), &options->startMs))
                return Bad(error, "bad start in " + shown + ": expected 0 to 4294967295 ms");
        } else if (arg == "--key") {
            RecordKey key;
            if (!ParseKey(value, &key))
                return Bad(error, "bad key in " + shown + ": expected P:KEY");
            options->keys.push_back(key);
        } else if (arg == "--keys") {
            struct stat info;
            std::ifstream in(value, std::ios::binary);
            std::ostringstream text;
            bool regular = stat(value.c_str(), &info) == 0 && S_ISREG(info.st_mode);
            if (regular && in && info.st_size > 0)
                text << in.rdbuf();
            if (!regular || !in || in.bad())
                return Bad(error, "cannot read key script " + shown);
            std::string where;
            if (!ParseKeyScript(text.str(), &options->keys, &where))
                return Bad(error, "bad key in script '" + value + "' " + where + ": expected P:KEY");
        } else if (arg == "--trace") {
            if (value.empty())
                return Bad(error, "empty file name in " + shown);
            options->trace = true;
            options->tracePath = value;
        } else if (arg == "--frames") {
            options->allFrames = false;
            options->frames.clear();
            if (!ParseFrameList(value.c_str(), options))
                return Bad(error, "bad frame list in " + shown);
        } else if (arg == "--out") {
            if (value.empty())
                return Bad(error, "empty directory name in " + shown);
            options->outDir = value;
        } else if (arg == "--anim") {
            if (value.empty())
                return Bad(error, "empty file name in " + shown);
            options->anim = true;
            options->animPath = value;
        } else if (arg == "--every") {
            if (!ParseU32(value.c_str(), &options->every) || options->every == 0)
                return Bad(error, "bad interval in " + shown + ": expected 1 or more");
        }
    }

    for (const RecordKey &key : options->keys) {
        if (key.pass > options->passes)
            return Bad(error, "key for pass " + std::to_string(key.pass) + " after the last pass " +
                                  std::to_string(options->passes));
    }
    for (const auto &range : options->frames) {
        if (range.second > options->passes)
            return Bad(error, "frame " + std::to_string(range.second) + " after the last pass " +
                                  std::to_string(options->passes));
    }
    return kParseOk;
}
