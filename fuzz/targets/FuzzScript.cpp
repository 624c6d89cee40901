// The automation script reader: every line of the input through the script
// driver on a bare engine whose interface root holds a button and a text.
// Lines that would only take long (waits past a few seconds, many frames)
// and screenshots (which write files where the input says) are left out;
// everything else runs as written.

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "FuzzSupport.h"
#include "app/ScriptDriver.h"
#include "engine/core/GameObject.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

// Made once and never destroyed: at exit its services would unregister
// from process-wide lists that static destruction has already removed.
engine::Engine* theEngine = nullptr;

constexpr double kMaxWaitSeconds = 5;
constexpr double kMaxFrames = 300;

std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  size_t pos = 0;
  while (pos < line.size()) {
    const size_t start = line.find_first_not_of(" \t\r\n\v\f", pos);
    if (start == std::string_view::npos) break;
    const size_t end = line.find_first_of(" \t\r\n\v\f", start);
    words.push_back(line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    pos = end == std::string_view::npos ? line.size() : end;
  }
  return words;
}

// Lines the fuzzer must not run: they are slow by request, or write files.
bool LeftOut(std::string_view line) {
  const size_t hash = line.find('#');
  const std::vector<std::string_view> words = Words(line.substr(0, hash));
  if (words.empty()) return false;
  if (words[0] == "shot") return true;
  if ((words[0] == "wait" || words[0] == "frames") && words.size() == 2) {
    const std::string number(words[1]);
    const double value = std::strtod(number.c_str(), nullptr);
    const double limit = words[0] == "wait" ? kMaxWaitSeconds : kMaxFrames;
    return !(std::fabs(value) <= limit);  // NaN and infinities too
  }
  return false;
}

void BuildInterface(engine::Engine& engine) {
  engine::GameObject& root = engine.scene().CreateObject("UICanvas");
  root.AddComponent<engine::Canvas>();
  root.transform().StretchToParent();
  engine::GameObject& button = root.AddChild("Button");
  button.AddComponent<engine::Image>();
  button.AddComponent<engine::Button>();
  engine::GameObject& label = button.AddChild("Label");
  label.AddComponent<engine::Text>().SetText("SPIN");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::SilenceLog();
  theEngine = fuzz::MakeEngine("script").release();
  BuildInterface(*theEngine);
  theEngine->RunFrame(1.f / 60);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  std::ostringstream out, err;
  ScriptDriver driver(*theEngine, out, err);
  const std::string_view script = fuzz::AsText(data, size);
  size_t start = 0;
  while (start <= script.size() && !driver.quit()) {
    const size_t end = script.find('\n', start);
    const std::string_view line = script.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (!LeftOut(line)) {
      const int failuresBefore = driver.failures();
      const bool ok = driver.RunLine(line);
      fuzz::Check(ok == (driver.failures() == failuresBefore), "a command's answer and the failure count disagree");
    }
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  // A quit ends this input's script only; the next input starts afresh.
  return 0;
}
