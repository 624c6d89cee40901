#pragma once
// `slots-tool gen-art [--out DIR] [--manifest FILE] [--overrides DIR]`: paints
// every atlas and synthesizes every sound of the art manifest into DIR (by
// default the built asset folder). The build runs it whenever the manifest,
// a drop-in file or the generator's code changes; see assets/art/README.md.

#include <CLI/CLI.hpp>

namespace tool {

// Adds the subcommand; when it runs, its result is written to `exitCode`.
void AddGenArtCommand(CLI::App& app, int& exitCode);

}  // namespace tool
