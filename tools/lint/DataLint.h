#pragma once
// `slots-tool lint [--assets DIR]`: checks the sheets under DIR/sheets (by
// default the built asset folder) against every rule the game relies on,
// prints each problem with its sheet, row and column, and fails when there
// is any.

#include <CLI/CLI.hpp>

namespace tool {

// Adds the subcommand; when it runs, its result is written to `exitCode`.
void AddLintCommand(CLI::App& app, int& exitCode);

}  // namespace tool
