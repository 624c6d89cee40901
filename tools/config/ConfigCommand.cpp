#include "tools/config/ConfigCommand.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include <nlohmann/json.hpp>

#include "config/GameConfig.h"
#include "config/GameConfigCipher.h"

namespace tool {
namespace {

struct ConfigOptions {
  std::string file;
  std::string out;
  std::string key = GameConfig::PASS_WORD;
};

std::optional<std::string> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Standard output, or the file written whole (a temporary file renamed over
// it), so a build never sees half a file.
int Deliver(const std::string& result, const std::string& out) {
  if (out.empty()) {
    std::cout << result;
    if (!result.empty() && result.back() != '\n') std::cout << "\n";
    return 0;
  }
  const std::filesystem::path target(out);
  std::error_code ec;
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
  const std::filesystem::path partial = target.string() + ".partial";
  {
    std::ofstream file(partial, std::ios::binary | std::ios::trunc);
    file << result;
    if (!file) {
      std::cerr << "config: cannot write " << partial.string() << "\n";
      return 2;
    }
  }
  std::filesystem::rename(partial, target, ec);
  if (ec) {
    std::cerr << "config: cannot write " << target.string() << ": " << ec.message() << "\n";
    return 2;
  }
  return 0;
}

int Run(const ConfigOptions& options, bool encrypt) {
  const std::optional<std::string> input = ReadFile(options.file);
  if (!input) {
    std::cerr << "config: cannot read " << options.file << "\n";
    return 2;
  }
  GameConfigCipher::Failure failure;
  if (encrypt) {
    const nlohmann::json parsed = nlohmann::json::parse(*input, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
      std::cerr << "config: " << options.file << " is not a JSON object; nothing encrypted\n";
      return 1;
    }
    const std::optional<std::string> wrapped = GameConfigCipher::Encrypt(*input, options.key, &failure);
    if (!wrapped) {
      std::cerr << "config: cannot encrypt " << options.file << ": " << failure.reason << "\n";
      return 1;
    }
    return Deliver(*wrapped, options.out);
  }
  const std::optional<std::string> plain = GameConfigCipher::Decrypt(*input, options.key, &failure);
  if (!plain) {
    std::cerr << "config: cannot decrypt " << options.file << ": " << failure.reason << "\n";
    return 1;
  }
  return Deliver(*plain, options.out);
}

void AddAction(CLI::App& parent, const char* name, const char* description, bool encrypt, int& exitCode) {
  auto options = std::make_shared<ConfigOptions>();
  CLI::App* action = parent.add_subcommand(name, description);
  action->add_option("FILE", options->file, encrypt ? "Plain JSON settings" : "Encrypted settings")
      ->required()
      ->check(CLI::ExistingFile);
  action->add_option("-o,--out", options->out, "Where the result goes (default: standard output)");
  action->add_option("--key", options->key, "Key text of 16 characters (default: the build's configuration key)");
  action->callback([options, encrypt, &exitCode] { exitCode = Run(*options, encrypt); });
}

}  // namespace

void AddConfigCommand(CLI::App& app, int& exitCode) {
  CLI::App* config = app.add_subcommand("config", "Encrypt or decrypt the game's configuration");
  config->require_subcommand(1);
  AddAction(*config, "encrypt", "Encrypt plain JSON settings into the shipped configuration text", true, exitCode);
  AddAction(*config, "decrypt", "Decrypt the shipped configuration text back into JSON", false, exitCode);
}

}  // namespace tool
