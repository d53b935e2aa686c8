#pragma once
// The real dialogs behind the user-interaction seam: task boxes, the standard
// message dialogs, the flash notice, the file dialogs and the expression
// correction dialog.

#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/message_boxes.h"
#include "platform/user_interaction.h"

class QAbstractButton;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QCheckBox;
class QUrl;

// ---------------------------------------------------------------- helpers

namespace boxui {

QColor ToQColor(platform::TColor Colour);
// A font setting as a window shows it: a face that is not installed is
// given as the program's own stand-in for it, as the sheets take it, since
// the desktop would otherwise sort every font it has to find one.
QFont ToQFont(const platform::TFont& Font);
QString ShownFace(const std::string& Face);
// The face a font setting keeps for a window's font: the setting's own name
// while the window shows that name's stand-in, else the face shown.
std::string SettingFace(const QFont& Shown, const std::string& Setting);
// Stores a window's font in a font setting: its face, size and style; the
// setting's colour stays.
void StoreQFontSetting(int Setting, const QFont& Font);
// The program's dialog font (cfgDialogFont).
QFont DialogFont();
// The flash notices' face: Tahoma, or the program's own stand-in for it,
// bold at 11 pixels.
QFont NoticeFont();
// The program's main window; nullptr while there is none.
QWidget* FindMainWindow();
// The window a box centres on: the active window, else the main window.
QWidget* ActiveOrMainWindow();
// The window a box or question belongs to: the modal dialog running, else the
// window the user is in.
QWidget* BoxOwner();
// Runs a box owned by BoxOwner(), then gives its owner back the top and the
// focus: a window manager may otherwise hand them to any window of the program.
int RunOwnedBox(QDialog& Box);

// A task dialog's text with links as rich text: every character shows as
// itself except <a href="...">...</a> links; line breaks are kept. Only for
// the program's own texts: a box's text is otherwise plain text.
QString TaskTextToHtml(const std::string& Text);
// The correction dialog's message as rich text: only the <B> at MarkAt and its
// </B> take effect; every other character shows as itself.
QString CorrectionMessageToHtml(const std::string& Message, std::size_t MarkAt);
// "name,mask;mask,name,mask" as file dialog name filters ("*.*" is every file).
QStringList FileDialogFilters(const std::string& Filter);

}  // namespace boxui

// ---------------------------------------------------------------- task box

// One box for task dialogs and message dialogs: icon, bold title, text, the
// collapsed text behind "More", command links, a countdown bar, a verification
// box, buttons and a footer.
class TTaskBox : public QDialog {
  Q_OBJECT
public:
  struct Button {
    int ModalResult = platform::mrNone;  // mrNone: Help, which leaves the box open
    QString Caption;
    QString Hint;
    bool CommandLink = false;
  };
  struct Layout {
    QString Caption;
    int Icon = platform::tdiNone;  // a task dialog icon number
    QString Title;
    QString Text;
    QString Footer;
    QString Expanded;  // the collapsed text behind "More"
    // The texts' <a href="...">...</a> links are live; otherwise every text
    // shows as plain text, as all received text must.
    bool TextLinks = false;
    QString ExpandCaption = "More";
    QString Verification;
    bool VerificationChecked = false;
    std::vector<Button> Buttons;
    int DefaultResult = platform::mrNone;
    // What Escape and the close box give; nullopt: neither closes the box.
    std::optional<int> CancelResult;
    int HelpCtx = 0;
    int CountdownSec = 0;
    // Centred on the main window (message dialogs) rather than the active window.
    bool CentreOnMainWindow = false;
  };

  explicit TTaskBox(const Layout& Box, QWidget* Parent = nullptr);
  ~TTaskBox() override;

  // Runs it modally: the pressed button's result.
  int Run();
  bool VerificationChecked() const;
  const Layout& BoxLayout() const { return layout_; }
  // The button that gives Result; nullptr when there is none.
  QAbstractButton* ButtonFor(int Result) const;
  QProgressBar* ProgressBar() const { return progress_; }
  // Ticks of the countdown still to run.
  int CountdownTTL() const { return countdown_ ? countdown_->TTL : 0; }

  static Layout FromBox(const platform::BoxRequest& Request);
  static Layout FromTask(const platform::TaskDialogRequest& Request);

public slots:
  void reject() override;

protected:
  void keyPressEvent(QKeyEvent* Event) override;
  void showEvent(QShowEvent* Event) override;

private:
  void TimerTick();
  void LinkClicked(const QString& Link);

  Layout layout_;
  QCheckBox* verify_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QLabel* expanded_ = nullptr;
  QTimer timer_;
  std::unique_ptr<TTaskCountdown> countdown_;
  std::vector<std::pair<int, QAbstractButton*>> buttons_;
  bool placed_ = false;
};

// ---------------------------------------------------------------- flash notice

// A borderless stay-on-top notice of two centred lines over the main window's
// work area; it closes itself after its time, but not before one second.
class TFlashMessage : public QWidget {
  Q_OBJECT
public:
  explicit TFlashMessage(QWidget* Owner);

  void SetLines(const QString& Line1, const QString& Line2);
  // Shows it (again) for TimeMs (0 or less: the flash time setting).
  void Flash(int TimeMs);
  // Stops and hides it at once; it is kept, hidden, for the next notice.
  void KillNow();
  int TTLSec10() const { return ttlSec10_; }
  QLabel* Line1() const { return line1_; }
  QLabel* Line2() const { return line2_; }

  // The one flash window, or nullptr.
  static TFlashMessage* Current();

protected:
  void paintEvent(QPaintEvent* Event) override;
  void showEvent(QShowEvent* Event) override;

private:
  void Arrange();
  void TimerTick();

  QLabel* line1_;
  QLabel* line2_;
  QTimer timer_;
  std::uint32_t flashStart_ = 0;
  int ttlSec10_ = 0;
  QColor from_, to_, topBar_, bottomBar_;
};

// ShowFlashMessage with an owner of the caller's choice; nothing without one
// or with the flash time 0.
void ShowFlashMessageOn(QWidget* Owner, const std::string& Line1, const std::string& Line2, int TimeMs);
// How long a notice shown from hidden waits for the window system to put it
// on the screen before the work it announces goes on (ms); tests lengthen it
// to a hang guard, so that a busy machine does not decide them.
int& FlashExposeWaitMs();

// ---------------------------------------------------------------- expression correction

class TEvalErrDlg : public QDialog {
  Q_OBJECT
public:
  explicit TEvalErrDlg(const platform::ExpressionCorrectionRequest& Request, QWidget* Parent = nullptr);
  QLabel* lErrInfo;
  QLineEdit* ExprLine;
  QPushButton* btHelp;
  QPushButton* btOK;

private:
  int helpCtx_;
};

// ---------------------------------------------------------------- the seam

class QtInteraction : public platform::UserInteraction {
public:
  int ShowBox(const platform::BoxRequest& Request) override;
  void ShowFlash(const std::string& Line1, const std::string& Line2, int TimeMs) override;
  void KillFlashes() override;
  std::vector<std::string> FileDialog(const platform::FileDialogRequest& Request) override;
  platform::ExpressionCorrectionAnswer CorrectExpression(
      const platform::ExpressionCorrectionRequest& Request) override;
  platform::TaskDialogAnswer RunTaskDialog(const platform::TaskDialogRequest& Request) override;
  int FlashWindowCount() override;
  void WaitFlashes() override;
  int ShellOpen(const std::string& Target) override;
};

// A window of a higher subsystem that shows the task dialogs of one form name
// (TaskDialogRequest::Form), in place of the plain task box; an empty
// function gives the form back to the task box.
using TTaskDialogForm = std::function<platform::TaskDialogAnswer(const platform::TaskDialogRequest&)>;
void SetTaskDialogForm(const std::string& Form, TTaskDialogForm Run);

// Installs the real dialogs once the QApplication exists; Remove puts the
// headless stand-in back (before the QApplication goes).
void InstallQtInteraction();
void RemoveQtInteraction();

// Replaces the desktop's opener of web addresses and documents (tests); an
// empty function restores it.
void SetShellOpener(std::function<bool(const QUrl&)> Opener);
