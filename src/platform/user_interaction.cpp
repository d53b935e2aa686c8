/*
 * Keeps the process-wide pointer to the installed interaction and hands it out through
 * Interaction(), or a headless one when none is set. ScriptedInteraction installs itself when
 * built, records each request and answers from the front of its queues. The pointer is not owned,
 * so an interaction must be replaced or removed before it is destroyed.
 */
#include "platform/user_interaction.h"

#include <iostream>

namespace platform {
namespace {

class HeadlessInteraction : public UserInteraction {
public:
  int ShowBox(const BoxRequest& r) override {
    std::cerr << "[box] " << r.Title << ": " << r.Text;
    if (!r.Footer.empty()) std::cerr << " (" << r.Footer << ")";
    std::cerr << '\n';
    return mrNone;
  }
  void ShowFlash(const std::string&, const std::string&, int) override {}
  std::vector<std::string> FileDialog(const FileDialogRequest&) override { return {}; }
  ExpressionCorrectionAnswer CorrectExpression(const ExpressionCorrectionRequest& r) override {
    std::cerr << "[expression] " << r.Message << ": " << r.Text << '\n';
    return {};
  }
};

HeadlessInteraction& Headless() {
  static HeadlessInteraction headless;
  return headless;
}

UserInteraction*& Installed() {
  static UserInteraction* installed = nullptr;
  return installed;
}

unsigned long long& Requests() {
  static unsigned long long requests = 0;
  return requests;
}

}  // namespace

UserInteraction& Interaction() {
  // The call itself is counted, whether or not a box follows, so code should fetch the interaction
  // only when it is about to use it.
  ++Requests();
  UserInteraction* ui = Installed();
  return ui ? *ui : Headless();
}

void InstallInteraction(UserInteraction* ui) { Installed() = ui; }

unsigned long long InteractionRequests() { return Requests(); }

// previous_ is read before the body overwrites the installed pointer.
ScriptedInteraction::ScriptedInteraction() : previous_(Installed()) { InstallInteraction(this); }

ScriptedInteraction::~ScriptedInteraction() {
  // Nested instances should end in reverse order: with A then B, ending B puts A back. If another
  // interaction was installed meanwhile, it stays.
  if (Installed() == this) InstallInteraction(previous_);
}

int ScriptedInteraction::ShowBox(const BoxRequest& request) {
  boxes.push_back(request);
  if (boxAnswers.empty()) return defaultAnswer;
  int answer = boxAnswers.front();
  boxAnswers.pop_front();
  return answer;
}

void ScriptedInteraction::ShowFlash(const std::string& line1, const std::string& line2, int timeMs) {
  flashes.push_back({line1, line2, timeMs});
}

std::vector<std::string> ScriptedInteraction::FileDialog(const FileDialogRequest& request) {
  fileDialogs.push_back(request);
  if (fileAnswers.empty()) return {};
  // Moved out first, because pop_front destroys the element.
  auto answer = std::move(fileAnswers.front());
  fileAnswers.pop_front();
  return answer;
}

ExpressionCorrectionAnswer ScriptedInteraction::CorrectExpression(
    const ExpressionCorrectionRequest& request) {
  corrections.push_back(request);
  if (correctionAnswers.empty()) return {};
  auto answer = std::move(correctionAnswers.front());
  correctionAnswers.pop_front();
  return answer;
}

}  // namespace platform
