#pragma once
// `slots-tool contact-sheet [--assets DIR] --out DIR`: lays every sprite of
// every built atlas out on pages, each with its name under it, and writes the
// pages as PNGs (<Atlas>.png, then <Atlas>-2.png... when an atlas needs more
// than one page), so the game's art can be looked at without running the game.
// The pages are produced on demand and never committed.

#include <CLI/CLI.hpp>

namespace tool {

// Adds the subcommand; when it runs, its result is written to `exitCode`.
void AddContactSheetCommand(CLI::App& app, int& exitCode);

}  // namespace tool
