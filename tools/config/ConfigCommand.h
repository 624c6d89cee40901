#pragma once
// `slots-tool config encrypt FILE [--out OUT] [--key KEY]` and
// `slots-tool config decrypt FILE [--out OUT] [--key KEY]`: wraps the plain
// JSON settings of the game into the encrypted "config_a" text and back, for
// whoever edits them. The key is the build's configuration key unless --key
// gives another. Without --out the result goes to standard output. Encrypting
// refuses a file that is not a JSON object, so a slip in an edit is caught
// before it ships; decrypting fails clearly on a wrong key or a damaged file.

#include <CLI/CLI.hpp>

namespace tool {

// Adds the subcommand; when it runs, its result is written to `exitCode`.
void AddConfigCommand(CLI::App& app, int& exitCode);

}  // namespace tool
