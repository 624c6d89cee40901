// slots-tool: the game's build and data tools, one subcommand each. A tool
// adds itself with one Add...Command call below; each sets the exit code.

#include <CLI/CLI.hpp>

#include "tools/art/ContactSheetCommand.h"
#include "tools/art/GenArtCommand.h"
#include "tools/config/ConfigCommand.h"
#include "tools/lint/DataLint.h"
#include "tools/par/ParCommand.h"

int main(int argc, char** argv) {
  CLI::App app{"slots-tool: build and data tools of the slot game"};
  app.require_subcommand(1);
  int exitCode = 0;

  tool::AddLintCommand(app, exitCode);
  tool::AddGenArtCommand(app, exitCode);
  tool::AddContactSheetCommand(app, exitCode);
  tool::AddParCommand(app, exitCode);
  tool::AddConfigCommand(app, exitCode);

  CLI11_PARSE(app, argc, argv);
  return exitCode;
}
