#pragma once
// `slots-tool par [--assets DIR] [--sheets DIR] [--seed S] ...`: the pay
// table's report of the machine in DIR (by default the built asset folder)
// with the tables of DIR/sheets: the forced-outcome draw, the whole return
// of an ordinary spin (exact by enumeration where feasible, else simulated),
// its hit frequency, volatility and wins by size, checked against draws of
// the game's outcome drawer and against spins of the machine itself. Fails
// (1) when a check disagrees and (2) when the data or the machine cannot be
// read.

#include <CLI/CLI.hpp>

namespace tool {

// Adds the subcommand; when it runs, its result is written to `exitCode`.
void AddParCommand(CLI::App& app, int& exitCode);

}  // namespace tool
