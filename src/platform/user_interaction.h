#pragma once
// The one way logic reaches the user: message boxes, flash notices and file
// dialogs. The Qt program installs the real dialogs; tests install a
// ScriptedInteraction that records what was shown and answers as told.

#include <deque>
#include <string>
#include <vector>

namespace platform {

enum TMsgDlgBtn {
  mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp, mbClose
};
using TMsgDlgButtons = unsigned;
constexpr TMsgDlgButtons Buttons(TMsgDlgBtn b) { return 1u << b; }
constexpr TMsgDlgButtons Buttons(TMsgDlgBtn a, TMsgDlgBtn b) { return (1u << a) | (1u << b); }
constexpr TMsgDlgButtons Buttons(TMsgDlgBtn a, TMsgDlgBtn b, TMsgDlgBtn c) {
  return (1u << a) | (1u << b) | (1u << c);
}
constexpr bool HasButton(TMsgDlgButtons set, TMsgDlgBtn b) { return (set & (1u << b)) != 0; }

// Modal results, numbered as the program stores and compares them.
enum TModalResult : int {
  mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6, mrNo = 7,
  mrClose = 8, mrHelp = 9, mrTryAgain = 10, mrContinue = 11, mrAll = 12, mrNoToAll = 13, mrYesToAll = 14
};

enum class BoxKind {
  Error,        // task dialog with the warning icon
  Info,         // task dialog with the information icon
  Question,     // task dialog with the question icon
  Warning,      // standard message dialog, warning
  Confirm,      // standard message dialog, confirmation
  Information,  // standard message dialog, information
};

struct BoxRequest {
  BoxKind Kind = BoxKind::Error;
  std::string Title;
  std::string Text;
  std::string Footer;
  TMsgDlgButtons ButtonSet = Buttons(mbOK);
  int HelpCtx = 0;
  std::string ExpandedText;
  int CountdownSec = 0;
};

struct FileDialogRequest {
  bool Save = false;
  std::string Title;
  std::string Folder;
  std::string FileName;
  std::string DefaultExt;
  std::string Filter;  // "name,mask,name,mask,..."
  bool MustExist = false;
  bool MultiSelect = false;
};

// The expression evaluator's correction dialog. The message may hold "<B>" and
// "</B>" around the offending character; the answer is cut to MaxLen characters.
struct ExpressionCorrectionRequest {
  std::string Caption;
  std::string Message;
  std::string Text;
  int MaxLen = 0;  // characters; 0: no limit
  int HelpCtx = 0;
};

struct ExpressionCorrectionAnswer {
  bool Ok = false;   // false: the dialog was cancelled
  std::string Text;  // the corrected text when Ok
};

class UserInteraction {
public:
  virtual ~UserInteraction() = default;
  // Shows a modal box; returns the modal result of the button that closed it,
  // mrNone when no box could be shown.
  virtual int ShowBox(const BoxRequest& request) = 0;
  // A transient two-line notice; TimeMs is already resolved (> 0).
  virtual void ShowFlash(const std::string& line1, const std::string& line2, int timeMs) = 0;
  virtual void KillFlashes() {}
  // The chosen paths; empty when cancelled.
  virtual std::vector<std::string> FileDialog(const FileDialogRequest& request) = 0;
  // Lets the user correct a numeric input text; cancelled unless a dialog is installed.
  virtual ExpressionCorrectionAnswer CorrectExpression(const ExpressionCorrectionRequest& request) {
    (void)request;
    return {};
  }
};

// The installed interaction; without one, a headless stand-in that writes each
// box to standard error and answers mrNone.
UserInteraction& Interaction();
// Installs an interaction (not owned); nullptr restores the headless stand-in.
void InstallInteraction(UserInteraction* ui);

// Records every request and answers from a queue (then from the defaults).
class ScriptedInteraction : public UserInteraction {
public:
  struct Flash {
    std::string Line1, Line2;
    int TimeMs;
  };

  ScriptedInteraction();   // installs itself
  ~ScriptedInteraction() override;  // restores the stand-in

  int ShowBox(const BoxRequest& request) override;
  void ShowFlash(const std::string& line1, const std::string& line2, int timeMs) override;
  void KillFlashes() override { ++killCount; }
  std::vector<std::string> FileDialog(const FileDialogRequest& request) override;
  // Answers from its own queue; cancelled once the queue is empty.
  ExpressionCorrectionAnswer CorrectExpression(const ExpressionCorrectionRequest& request) override;

  // Next answers, in order.
  void AnswerBox(int modalResult) { boxAnswers.push_back(modalResult); }
  void AnswerFiles(std::vector<std::string> paths) { fileAnswers.push_back(std::move(paths)); }
  void AnswerCorrection(std::string text) { correctionAnswers.push_back({true, std::move(text)}); }
  void CancelCorrection() { correctionAnswers.push_back({false, {}}); }

  std::vector<BoxRequest> boxes;
  std::vector<Flash> flashes;
  std::vector<FileDialogRequest> fileDialogs;
  std::vector<ExpressionCorrectionRequest> corrections;
  int killCount = 0;
  int defaultAnswer = mrOk;

private:
  std::deque<int> boxAnswers;
  std::deque<std::vector<std::string>> fileAnswers;
  std::deque<ExpressionCorrectionAnswer> correctionAnswers;
  UserInteraction* previous_;
};

}  // namespace platform
