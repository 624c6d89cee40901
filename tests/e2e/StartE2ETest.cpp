// The game as a script drives it: a fresh install starts, waits through the
// loading window and lands on the main screen.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct ScriptRun {
  int exitCode = -1;
  std::vector<nlohmann::json> dumps;  // one per dump line, in order
  std::string errors;
};

ScriptRun RunScript(const std::string& script) {
  const fs::path program = fs::path(SLOTS_TEST_BINARY_DIR) / "apps" / "slots";
  const fs::path dir = fs::temp_directory_path() / ("slots-e2e-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "data");
  std::ofstream(dir / "script.txt") << script;
  const std::string command = "'" + program.string() + "' --data-dir '" + (dir / "data").string() +
                              "' --seed 7 --now '03/14/2026 09:30:00' --script '" + (dir / "script.txt").string() +
                              "' 2>'" + (dir / "err.txt").string() + "'";
  ScriptRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  std::string out;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  const int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);)
    if (!line.empty() && line[0] == '{') run.dumps.push_back(nlohmann::json::parse(line, nullptr, false));
  std::ifstream err(dir / "err.txt");
  run.errors.assign(std::istreambuf_iterator<char>(err), {});
  fs::remove_all(dir);
  return run;
}

std::vector<std::string> WindowsOn(const nlohmann::json& dump, const std::string& layer) {
  for (const auto& entry : dump.at("layers"))
    if (entry.at("layer") == layer) return entry.at("windows").get<std::vector<std::string>>();
  return {};
}

TEST(StartE2ETest, AFreshInstallWaitsThroughLoadingAndReachesTheMainScreen) {
  ScriptRun run = RunScript(
      "frames 2\n"
      "dump windows\n"
      "dump active UI_Loading/Bar\n"
      "wait 7.5\n"
      "dump text UI_Loading/Bar/Percent\n"
      "wait 8\n"
      "dump windows\n"
      "dump player\n");
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_EQ(run.dumps.size(), 5u) << run.errors;

  EXPECT_EQ(WindowsOn(run.dumps[0], "MainLayer"), std::vector<std::string>{"UI_Loading"});
  EXPECT_EQ(run.dumps[1].value("active", false), true) << run.dumps[1];
  EXPECT_EQ(run.dumps[2].value("text", ""), "50%") << run.dumps[2];

  EXPECT_EQ(WindowsOn(run.dumps[3], "DefaultLayer"), std::vector<std::string>{"UI_Menu"}) << run.dumps[3];
  EXPECT_TRUE(WindowsOn(run.dumps[3], "MainLayer").empty()) << run.dumps[3];

  const nlohmann::json& player = run.dumps[4];
  EXPECT_EQ(player.value("Token", 0), 30);
}

}  // namespace
