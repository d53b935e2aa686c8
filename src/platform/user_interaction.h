#pragma once
// The one way logic reaches the user: message boxes, flash notices and file
// dialogs. The Qt program installs the real dialogs; tests install a
// ScriptedInteraction that records what was shown and answers as told.

#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace platform {

enum TMsgDlgBtn {
  mbYes,
  mbNo,
  mbOK,
  mbCancel,
  mbAbort,
  mbRetry,
  mbIgnore,
  mbAll,
  mbNoToAll,
  mbYesToAll,
  mbHelp,
  mbClose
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
  mrNone = 0,
  mrOk = 1,
  mrCancel = 2,
  mrAbort = 3,
  mrRetry = 4,
  mrIgnore = 5,
  mrYes = 6,
  mrNo = 7,
  mrClose = 8,
  mrHelp = 9,
  mrTryAgain = 10,
  mrContinue = 11,
  mrAll = 12,
  mrNoToAll = 13,
  mrYesToAll = 14
};

enum class BoxKind {
  Error,          // task dialog with the warning icon
  Info,           // task dialog with the information icon
  Question,       // task dialog with the question icon
  Warning,        // standard message dialog, warning
  Confirm,        // standard message dialog, confirmation
  Information,    // standard message dialog, information
  MessageError,   // standard message dialog, error
  MessageCustom,  // standard message dialog without an icon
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
  // An error about what a file holds (a loop of references, a value the
  // design refuses) rather than about a part of it left unread.
  bool ReadWhole = false;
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
// "</B>" around the offending character, the "<B>" at MarkAt; the rest of it is
// plain text, the user's "<B>" included. The answer is cut to MaxLen characters.
struct ExpressionCorrectionRequest {
  std::string Caption;
  std::string Message;
  std::size_t MarkAt = std::string::npos;
  std::string Text;
  int MaxLen = 0;  // characters; 0: no limit
  int HelpCtx = 0;
};

struct ExpressionCorrectionAnswer {
  bool Ok = false;   // false: the dialog was cancelled
  std::string Text;  // the corrected text when Ok
};

// Main icons of a task dialog, numbered as the program passes them.
enum TTaskDialogIcon : int {
  tdiNone = -1,
  tdiQuestion = 0,
  tdiWarning = 1,
  tdiError = 2,
  tdiInformation = 3
};

struct TaskButton {
  int ModalResult = mrNone;
  std::string Caption;  // "&" marks the accelerator
  std::string Hint;
};

// A task dialog of the program's own making: title, text, footer, common and
// custom buttons, a collapsed text, a verification box and a countdown. Form
// names the window that shows it when it is not the plain task dialog
// ("ExitYNDialog", "QuerySaveDlg", "ConfirmDlg").
struct TaskDialogRequest {
  std::string Form;
  std::string Caption;
  std::string Title;
  std::string Text;
  std::string Footer;
  // The texts' <a href="...">...</a> links are live; only for the program's
  // own texts, never one that holds what a project or a user gave.
  bool TextLinks = false;
  int MainIcon = tdiQuestion;
  TMsgDlgButtons CommonButtons = 0;
  std::vector<TaskButton> CustomButtons;  // shown before the common buttons
  bool CommandLinks = false;              // custom buttons as command links
  int DefaultButton = mrNone;             // mrNone: the first button
  int HelpCtx = 0;
  std::string ExpandedText;
  std::string ExpandButtonCaption = "More";
  std::string VerificationText;
  bool VerificationChecked = false;
  int CountdownSec = 0;      // > 0: the default button is pressed when it runs out
  bool AllowCancel = false;  // Escape and the close box give mrCancel without a Cancel button
};

struct TaskDialogAnswer {
  int ModalResult = mrNone;  // mrNone: the dialog could not be shown
  bool VerificationChecked = false;
};

// The results of the dialog's buttons in the order they are shown: the custom
// buttons, then the common ones (OK, Yes, No, Cancel, Retry, Close); a dialog
// given no button at all shows OK.
inline std::vector<int> TaskDialogResults(const TaskDialogRequest& r) {
  std::vector<int> results;
  for (const TaskButton& b : r.CustomButtons) results.push_back(b.ModalResult);
  const std::pair<TMsgDlgBtn, int> common[] = {{mbOK, mrOk},         {mbYes, mrYes},     {mbNo, mrNo},
                                               {mbCancel, mrCancel}, {mbRetry, mrRetry}, {mbClose, mrClose}};
  for (const auto& [button, result] : common)
    if (HasButton(r.CommonButtons, button)) results.push_back(result);
  if (results.empty()) results.push_back(mrOk);
  return results;
}

// The result of the button that Enter presses when nothing else has the focus.
inline int TaskDialogDefaultResult(const TaskDialogRequest& r) {
  return r.DefaultButton != mrNone ? r.DefaultButton : TaskDialogResults(r).front();
}

// The plain box that stands for a task dialog where no task dialog can be shown.
inline BoxRequest TaskDialogAsBox(const TaskDialogRequest& r) {
  BoxRequest b;
  b.Kind = r.MainIcon == tdiWarning       ? BoxKind::Error
           : r.MainIcon == tdiInformation ? BoxKind::Info
           : r.MainIcon == tdiError       ? BoxKind::MessageError
                                          : BoxKind::Question;
  b.Title = r.Title;
  b.Text = r.Text;
  b.Footer = r.Footer;
  b.ButtonSet = r.CommonButtons;
  b.HelpCtx = r.HelpCtx;
  b.ExpandedText = r.ExpandedText;
  b.CountdownSec = r.CountdownSec;
  return b;
}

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
  // A task dialog; where none can be shown, the plain box stands in for it.
  virtual TaskDialogAnswer RunTaskDialog(const TaskDialogRequest& request) {
    return {ShowBox(TaskDialogAsBox(request)), request.VerificationChecked};
  }
  // How many flash windows exist (shown or kept hidden for the next notice).
  virtual int FlashWindowCount() { return 0; }
  // Returns once no flash notice is showing.
  virtual void WaitFlashes() {}
  // Opens a web address or a document with the desktop's default application;
  // a shell-style code: above 32 on success, 2 for a missing file, 31 when
  // nothing could open it.
  virtual int ShellOpen(const std::string& target) {
    (void)target;
    return 31;
  }
};

// The installed interaction; without one, a headless stand-in that writes each
// box to standard error and answers mrNone.
UserInteraction& Interaction();
// Installs an interaction (not owned); nullptr restores the headless stand-in.
void InstallInteraction(UserInteraction* ui);
// How many times Interaction() has been asked for. Unchanged across a piece of
// work means that work addressed the user in no way (no box, dialog or notice).
unsigned long long InteractionRequests();

// Records every request and answers from a queue (then from the defaults).
class ScriptedInteraction : public UserInteraction {
public:
  struct Flash {
    std::string Line1, Line2;
    int TimeMs;
  };

  ScriptedInteraction();            // installs itself
  ~ScriptedInteraction() override;  // restores the stand-in

  int ShowBox(const BoxRequest& request) override;
  void ShowFlash(const std::string& line1, const std::string& line2, int timeMs) override;
  void KillFlashes() override { ++killCount; }
  std::vector<std::string> FileDialog(const FileDialogRequest& request) override;
  // Answers from its own queue; cancelled once the queue is empty.
  ExpressionCorrectionAnswer CorrectExpression(const ExpressionCorrectionRequest& request) override;
  // Recorded in taskDialogs and, as its plain box, in boxes; the result comes
  // from the box answers (an answer the dialog has no button for gives its
  // default button), the verification box from AnswerVerification.
  TaskDialogAnswer RunTaskDialog(const TaskDialogRequest& request) override {
    taskDialogs.push_back(request);
    boxes.push_back(TaskDialogAsBox(request));
    TaskDialogAnswer answer;
    int result = defaultAnswer;
    if (!boxAnswers.empty()) {
      result = boxAnswers.front();
      boxAnswers.pop_front();
    }
    const std::vector<int> results = TaskDialogResults(request);
    bool valid = request.AllowCancel && result == mrCancel;
    for (int r : results) valid = valid || r == result;
    answer.ModalResult = valid ? result : TaskDialogDefaultResult(request);
    answer.VerificationChecked = request.VerificationChecked;
    if (!request.VerificationText.empty() && !verifyAnswers.empty()) {
      answer.VerificationChecked = verifyAnswers.front();
      verifyAnswers.pop_front();
    }
    return answer;
  }
  int ShellOpen(const std::string& target) override {
    openedDocuments.push_back(target);
    return shellResult;
  }

  // Next answers, in order.
  void AnswerBox(int modalResult) { boxAnswers.push_back(modalResult); }
  void AnswerFiles(std::vector<std::string> paths) { fileAnswers.push_back(std::move(paths)); }
  void AnswerCorrection(std::string text) { correctionAnswers.push_back({true, std::move(text)}); }
  void CancelCorrection() { correctionAnswers.push_back({false, {}}); }
  // The state of the next task dialog's verification box when it closes.
  void AnswerVerification(bool checked) { verifyAnswers.push_back(checked); }

  std::vector<BoxRequest> boxes;
  std::vector<Flash> flashes;
  std::vector<FileDialogRequest> fileDialogs;
  std::vector<ExpressionCorrectionRequest> corrections;
  int killCount = 0;
  int defaultAnswer = mrOk;
  std::vector<TaskDialogRequest> taskDialogs;
  std::vector<std::string> openedDocuments;
  int shellResult = 42;

private:
  std::deque<bool> verifyAnswers;
  std::deque<int> boxAnswers;
  std::deque<std::vector<std::string>> fileAnswers;
  std::deque<ExpressionCorrectionAnswer> correctionAnswers;
  UserInteraction* previous_;
};

}  // namespace platform
