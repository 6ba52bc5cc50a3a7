// The bench programs' command lines, on CLI11.
#ifndef MENU3D_BENCH_CLI_H
#define MENU3D_BENCH_CLI_H

#include <stdlib.h>

#include <CLI/CLI.hpp>

// Parses the command line, or ends the process as CLI11 has it say why:
// with status 0 after --help, 2 for a bad command line.
inline void ParseOrExit(CLI::App &app, int argc, char **argv)
{
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError &e) {
        exit(app.exit(e) == 0 ? 0 : 2);
    }
}

#endif
