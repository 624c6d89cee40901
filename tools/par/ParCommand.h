#pragma once
// `slots-tool par [--assets DIR] [--draws N] [--seed S]`: prints the pay
// table's report from DIR/sheets (by default the built asset folder) and
// checks it against N outcome draws with the fixed seed S; fails when the
// data cannot be read or the simulation disagrees.

#include <CLI/CLI.hpp>

namespace tool {

// Adds the subcommand; when it runs, its result is written to `exitCode`.
void AddParCommand(CLI::App& app, int& exitCode);

}  // namespace tool
