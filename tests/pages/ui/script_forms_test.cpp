// Script forms at run time (offscreen): a form unit's description becomes a
// dialog, a scripted click fills a field, the handlers run and ShowModal
// answers the button's result.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <map>

#include "core/ui/splash.h"
#include "pages/script_engine.h"
#include "pages/script_test_support.h"
#include "pages/ui/script_forms.h"
#include "support/app_scope.h"
#include "support/shown_text.h"

namespace {

const char* const kSfm =
    "object Form2: TScriptForm\nCaption = 'Span data'\nClientHeight = 120\nClientWidth = 300\n"
    "SaveEvents.Strings = (\n'Self.OnClose=Form2Close'\n'Self.OnShow=Form2Show')\n"
    "object edSpan:TEdit\nLeft = 20\nTop = 20\nWidth = 100\nHeight = 24\nend\n"
    "object btFill:TButton\nLeft = 130\nTop = 20\nWidth = 60\nHeight = 24\nCaption = 'Fill'\nOnClick = "
    "btFillClick\nend\n"
    "object btOK:TBitBtn\nLeft = 200\nTop = 80\nWidth = 76\nHeight = 29\nCaption = 'OK'\nKind = bkOK\nend\n"
    "end\n";

struct FormRun {
  testui::AppScope app;
  TQtScriptHost host;
  script::Engine engine;
  platform::TStringList output;
  std::map<std::string, std::string> files;

  // A main unit and a form unit whose form is kSfm.
  void Units(const std::string& Main, const std::string& Form) {
    files["Project1.ssproj"] = "[Files]\nFile1=Unit1.psc\nFile2=Unit2.psc\nFileCount=2\nMainUnit=Unit1\n";
    files["Unit1.psc"] = Main;
    files["Unit2.psc"] = Form;
    files["Unit2.sfm"] = kSfm;
  }

  std::string Run(std::int64_t Budget = 1000000) {
    engine.SetHost(&host);
    engine.NewProject();
    engine.OnLoadFile = [this](const std::string& n, std::string& t) {
      auto f = files.find(n);
      if (f == files.end()) return false;
      t = f->second;
      return true;
    };
    engine.AddObject("Output", script::WrapStringList(&output));
    engine.AddObject("Application", script::ApplicationObject());
    engine.StepBudget = Budget;
    engine.LoadProject();
    try {
      engine.Run();
    } catch (const script::ScriptError& e) {
      return std::string("error: ") + e.what();
    }
    std::string s;
    for (int i = 0; i < output.Count(); ++i) s += (i ? "|" : "") + output[i];
    return s;
  }
};

// Once the form is open (and after Before, while it is), clicks Button and
// notes whether the form is still open then, closing it so that no run waits
// for ever on a form left open.
void ClickOnceOpen(const char* Button, bool& OpenAfter, std::function<void()> Before = {}) {
  QTimer::singleShot(0, [Button, &OpenAfter, Before] {
    if (Before) Before();
    if (QWidget* d = QApplication::activeModalWidget()) d->findChild<QPushButton*>(Button)->click();
    OpenAfter = QApplication::activeModalWidget() != nullptr;
    if (QWidget* d = QApplication::activeModalWidget()) d->close();
  });
}

TEST(script_forms, AFormOpensAClickFillsAFieldTheHandlersRunAndShowModalAnswersOK) {
  FormRun r;
  r.files["Project1.ssproj"] = "[Files]\nFile1=Unit1.psc\nFile2=Unit2.psc\nFileCount=2\nMainUnit=Unit1\n";
  r.files["Unit1.psc"] =
      "uses Classes, Forms, Unit2;\nvar F: TForm2; res: integer;\nbegin\n  F := TForm2.Create(Application);\n"
      "  res := F.ShowModal;\n  F.Release;\n  Output.Add('result ' + IntToStr(res));\n  Output.Add('span ' + "
      "Span)\nend.";
  r.files["Unit2.psc"] =
      "{$FORM TForm2, Unit2.sfm}\nuses Classes, Forms;\nvar Span: string;\n"
      "procedure Form2Show(Sender: TObject);\nbegin\n  edSpan.Text := 'empty';\n  Output.Add('shown ' + "
      "Caption)\nend;\n"
      "procedure btFillClick(Sender: TObject);\nbegin\n  edSpan.Text := '6.25'\nend;\n"
      "procedure Form2Close(Sender: TObject; var Action: TCloseAction);\nbegin\n  if ModalResult = mrOK then "
      "Span := "
      "edSpan.Text;\n  Output.Add('closed ' + IntToStr(ModalResult))\nend;\nbegin\nend;";
  r.files["Unit2.sfm"] = kSfm;
  bool seen = false;
  QTimer::singleShot(0, [&] {
    QWidget* dlg = QApplication::activeModalWidget();
    ASSERT_NE(dlg, nullptr);
    seen = true;
    EXPECT_EQ(dlg->windowTitle().toStdString(), "Span data");
    auto* edit = dlg->findChild<QLineEdit*>("edSpan");
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text().toStdString(), "empty");
    dlg->findChild<QPushButton*>("btFill")->click();
    EXPECT_EQ(edit->text().toStdString(), "6.25");
    dlg->findChild<QPushButton*>("btOK")->click();
  });
  EXPECT_EQ(r.Run(), "shown Span data|closed 1|result 1|span 6.25");
  EXPECT_TRUE(seen);
}

TEST(script_forms, ClosingWithoutOKAnswersCancelAndAnErrorInAHandlerEndsTheRun) {
  FormRun r;
  r.files["Project1.ssproj"] = "[Files]\nFile1=Unit1.psc\nFile2=Unit2.psc\nFileCount=2\nMainUnit=Unit1\n";
  r.files["Unit1.psc"] =
      "uses Unit2;\nvar F: TForm2;\nbegin\n  F := TForm2.Create(Application);\n"
      "  Output.Add(IntToStr(F.ShowModal))\nend.";
  r.files["Unit2.psc"] =
      "{$FORM TForm2, Unit2.sfm}\nprocedure Form2Show(Sender: TObject); begin end;\n"
      "procedure btFillClick(Sender: TObject);\nvar z: integer;\nbegin\n  z := 0;\n  z := 1 div z\nend;\n"
      "procedure Form2Close(Sender: TObject; var Action: TCloseAction); begin end;\nbegin end;";
  r.files["Unit2.sfm"] = kSfm;
  QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
  EXPECT_EQ(r.Run(), "2");
  QTimer::singleShot(0, [] {
    if (QWidget* d = QApplication::activeModalWidget()) d->findChild<QPushButton*>("btFill")->click();
  });
  QTimer::singleShot(50, [] {
    if (QWidget* d = QApplication::activeModalWidget()) d->close();
  });
  const std::string out = r.Run();
  EXPECT_EQ(out, "error: Division by zero (EDIVBYZERO) (Unit2, line 7, column 10)");
}

// Halt in a handler ends the whole run, not only the handler: the form
// closes at once (its OnClose does not run) and nothing after ShowModal runs.
TEST(script_forms, HaltInAHandlerEndsTheRunAndClosesTheForm) {
  FormRun r;
  r.Units(
      "uses Unit2;\nvar F: TForm2;\nbegin\n  F := TForm2.Create(Application);\n  Output.Add('before');\n"
      "  F.ShowModal;\n  Output.Add('after')\nend.",
      "{$FORM TForm2, Unit2.sfm}\nprocedure Form2Show(Sender: TObject); begin end;\n"
      "procedure btFillClick(Sender: TObject);\nbegin\n  Output.Add('clicked');\n  Halt;\n"
      "  Output.Add('not here')\nend;\n"
      "procedure Form2Close(Sender: TObject; var Action: TCloseAction); begin Output.Add('closed') end;\n"
      "begin end;");
  bool open = true;
  ClickOnceOpen("btFill", open);
  EXPECT_EQ(r.Run(), "before|clicked");
  EXPECT_FALSE(open);
  EXPECT_FALSE(r.engine.Running());
}

// The form waits for the user, and that time is not the script's: ten
// minutes with the form open, then some 20,000 steps after it (a few
// readings of a clock that moves on 100 ms a reading).
TEST(script_forms, TheUsersTimeWithAFormOpenIsNotRunTime) {
  scripttest::SteppingClock clock;
  FormRun r;
  r.Units(
      "uses Unit2;\nvar F: TForm2; i, n: Integer;\nbegin\n  F := TForm2.Create(Application);\n"
      "  n := F.ShowModal;\n  for i := 1 to 10000 do n := n + 1;\n  Output.Add(IntToStr(n))\nend.",
      "{$FORM TForm2, Unit2.sfm}\nprocedure Form2Show(Sender: TObject); begin end;\n"
      "procedure btFillClick(Sender: TObject); begin end;\n"
      "procedure Form2Close(Sender: TObject; var Action: TCloseAction); begin end;\nbegin end;");
  bool open = true;
  ClickOnceOpen("btOK", open, [&clock] { clock.Wait(600000); });
  EXPECT_EQ(r.Run(), "10001");
  EXPECT_FALSE(open);
}

// A handler runs on the run's clock: one that never ends stops after 30 s of
// run time (300 readings of 4,096 steps; the budget of 5,000,000 is only a
// back-stop), the form closes and the run ends with the error.
TEST(script_forms, AHandlerThatNeverEndsStopsAfterThirtySecondsOfRunTime) {
  scripttest::SteppingClock clock;
  FormRun r;
  r.Units(
      "uses Unit2;\nvar F: TForm2;\nbegin\n  F := TForm2.Create(Application);\n  F.ShowModal;\n"
      "  Output.Add('after')\nend.",
      "{$FORM TForm2, Unit2.sfm}\nprocedure Form2Show(Sender: TObject); begin end;\n"
      "procedure btFillClick(Sender: TObject);\nvar n: Integer;\nbegin\n  while True do n := 1\nend;\n"
      "procedure Form2Close(Sender: TObject; var Action: TCloseAction); begin end;\nbegin end;");
  bool open = true;
  ClickOnceOpen("btFill", open);
  const std::string out = r.Run(5000000);
  EXPECT_NE(out.find("The script was stopped after running for 30 seconds"), std::string::npos) << out;
  EXPECT_FALSE(open);
}

// Fonts of the description: the form's own (a negative height is pixels at
// 96 dpi: 16 px = 12 pt), a control's own size, style and colour, and a
// control that keeps its parent's. Aligned controls: on a 300 x 200 form a
// 30 high top panel, a 40 high bottom panel, a 60 wide list at the left and a
// 50 wide button at the right of the 130 between them, and a memo filling
// the rest; the same rules again when the form is resized to 400 x 300.
TEST(script_forms, FontsAndAlignedControlsFollowTheDescription) {
  FormRun r;
  r.files["Project1.ssproj"] = "[Files]\nFile1=Unit1.psc\nFile2=Unit2.psc\nFileCount=2\nMainUnit=Unit1\n";
  r.files["Unit1.psc"] =
      "uses Unit2;\nvar F: TForm2;\nbegin\n  F := TForm2.Create(Application);\n"
      "  Output.Add(IntToStr(F.ShowModal));\n  F.Release\nend.";
  r.files["Unit2.psc"] = "{$FORM TForm2, Unit2.sfm}\nbegin end;";
  r.files["Unit2.sfm"] =
      "object Form2: TScriptForm\nCaption = 'Layout'\nClientWidth = 300\nClientHeight = 200\n"
      "Font.Name = 'DejaVu Sans'\nFont.Height = -16\nFont.Style = [fsBold]\n"
      "object pnTop:TPanel\nHeight = 30\nAlign = alTop\n"
      "object lbHead:TLabel\nLeft = 4\nTop = 4\nCaption = 'Beam'\nParentFont = True\nend\nend\n"
      "object pnButtons:TPanel\nHeight = 40\nAlign = alBottom\nend\n"
      "object lbList:TListBox\nWidth = 60\nAlign = alLeft\nend\n"
      "object btGo:TButton\nWidth = 50\nCaption = 'Go'\nAlign = alRight\n"
      "Font.Size = 14\nFont.Style = [fsItalic]\nFont.Color = clRed\nend\n"
      "object meNotes:TMemo\nLeft = 5\nTop = 5\nWidth = 10\nHeight = 10\nAlign = alClient\nend\n"
      "object edFree:TEdit\nLeft = 70\nTop = 50\nWidth = 80\nHeight = 24\nend\n"
      "end\n";
  bool seen = false;
  QTimer::singleShot(0, [&] {
    QWidget* dlg = QApplication::activeModalWidget();
    ASSERT_NE(dlg, nullptr);
    seen = true;
    EXPECT_EQ(dlg->font().family().toStdString(), "DejaVu Sans");
    EXPECT_DOUBLE_EQ(dlg->font().pointSizeF(), 12.0);
    EXPECT_TRUE(dlg->font().bold());
    auto* head = dlg->findChild<QWidget*>("lbHead");
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->font(), dlg->font());  // the parent's
    auto* go = dlg->findChild<QPushButton*>("btGo");
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->font().pointSize(), 14);
    EXPECT_TRUE(go->font().italic());
    EXPECT_FALSE(go->font().bold());
    EXPECT_EQ(go->palette().color(QPalette::ButtonText), QColor(Qt::red));
    auto at = [&](const char* n) {
      QWidget* w = dlg->findChild<QWidget*>(n);
      return w ? w->geometry() : QRect();
    };
    dlg->resize(300, 200);
    QApplication::processEvents();
    EXPECT_EQ(at("pnTop"), QRect(0, 0, 300, 30));
    EXPECT_EQ(at("pnButtons"), QRect(0, 160, 300, 40));
    EXPECT_EQ(at("lbList"), QRect(0, 30, 60, 130));
    EXPECT_EQ(at("btGo"), QRect(250, 30, 50, 130));
    EXPECT_EQ(at("meNotes"), QRect(60, 30, 190, 130));
    EXPECT_EQ(at("edFree"), QRect(70, 50, 80, 24));  // not aligned: where it was put
    dlg->resize(400, 300);
    QApplication::processEvents();
    EXPECT_EQ(at("pnTop"), QRect(0, 0, 400, 30));
    EXPECT_EQ(at("pnButtons"), QRect(0, 260, 400, 40));
    EXPECT_EQ(at("btGo"), QRect(350, 30, 50, 230));
    EXPECT_EQ(at("meNotes"), QRect(60, 30, 290, 230));
    dlg->close();
  });
  EXPECT_EQ(r.Run(), "2");
  EXPECT_TRUE(seen);
}

// A received form's label shows its caption as its characters, at its
// making and when the script sets it: as rich text it would read the file a
// picture names.
TEST(script_forms, ALabelShowsItsCaptionAsItsCharacters) {
  FormRun r;
  r.files["Project1.ssproj"] = "[Files]\nFile1=Unit1.psc\nFile2=Unit2.psc\nFileCount=2\nMainUnit=Unit1\n";
  r.files["Unit1.psc"] =
      "uses Unit2;\nvar F: TForm2;\nbegin\n  F := TForm2.Create(Application);\n"
      "  Output.Add(IntToStr(F.ShowModal));\n  F.Release\nend.";
  r.files["Unit2.psc"] = "{$FORM TForm2, Unit2.sfm}\nbegin end;";
  r.files["Unit2.sfm"] =
      "object Form2: TScriptForm\nCaption = 'Labels'\nClientWidth = 300\nClientHeight = 200\n"
      "object lbPic:TLabel\nLeft = 4\nTop = 4\nCaption = '<img src=\"/dev/zero\">'\nend\n"
      "end\n";
  bool seen = false;
  QTimer::singleShot(0, [&] {
    QWidget* dlg = QApplication::activeModalWidget();
    ASSERT_NE(dlg, nullptr);
    seen = true;
    auto* pic = dlg->findChild<QLabel*>("lbPic");
    ASSERT_NE(pic, nullptr);
    EXPECT_EQ(testui::LabelAsShown(*pic).toStdString(), "<img src=\"/dev/zero\">");
    dlg->close();
  });
  EXPECT_EQ(r.Run(), "2");
  EXPECT_TRUE(seen);
}

}  // namespace

namespace {

void PostKey(QWidget* To, Qt::Key Key, const QString& Text) {
  QCoreApplication::postEvent(To, new QKeyEvent(QEvent::KeyPress, Key, Qt::NoModifier, Text));
  QCoreApplication::postEvent(To, new QKeyEvent(QEvent::KeyRelease, Key, Qt::NoModifier, Text));
}

}  // namespace

TEST(script_forms, WhileAScriptRunsOnlyEscapeGetsThroughThePoll) {
  testui::AppScope app;
  TQtScriptHost host;
  QLineEdit edit;
  // Outside a run typing reaches the window.
  PostKey(&edit, Qt::Key_A, "a");
  QCoreApplication::processEvents();
  EXPECT_EQ(edit.text(), "a");
  // The engine's poll drops it: a key or click let through here could start a
  // second run or close the project under the running one.
  edit.clear();
  PostKey(&edit, Qt::Key_B, "b");
  EXPECT_FALSE(host.StopRequested());
  QCoreApplication::processEvents();
  EXPECT_EQ(edit.text(), "");
  // Escape still stops the run.
  PostKey(&edit, Qt::Key_Escape, "");
  EXPECT_TRUE(host.StopRequested());
  EXPECT_FALSE(host.StopRequested());
}

// A script page that runs while the start-up splash shows: the splash closes
// itself as it would without the script (the poll holds back the user's
// input, not what the program does), so it leaves no window on top of the
// message boxes.
TEST(script_forms, TheSplashScreenClosesItselfWhileAScriptRuns) {
  testui::AppScope app;
  TQtScriptHost host;
  QPointer<TSplashScreen> splash = ShowSplashScreen(nullptr);
  splash->TickTimer().stop();  // the test closes it, not the wall clock
  ASSERT_TRUE(splash->isVisible());
  QMetaObject::invokeMethod(
      splash.data(), [s = splash.data()] { s->close(); }, Qt::QueuedConnection);
  script::Engine engine;
  engine.SetHost(&host);
  platform::TStringList output;
  engine.AddObject("Output", script::WrapStringList(&output));
  // 300,000 steps: the engine asks the desktop several times on its way.
  engine.LoadSource("var i, n: integer; begin for i := 1 to 100000 do n := n + 1; Output.Add('done') end.");
  engine.Run();
  EXPECT_EQ(output.Lines(), std::vector<std::string>{"done"});
  EXPECT_TRUE(splash.isNull() || !splash->isVisible());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  FreeSplashScreen();
  // A window with a frame is closed the same way when its user clicks its
  // title bar: that waits until the run is over.
  QWidget framed;
  framed.show();
  QMetaObject::invokeMethod(
      &framed, [&framed] { framed.close(); }, Qt::QueuedConnection);
  EXPECT_FALSE(host.StopRequested());
  EXPECT_TRUE(framed.isVisible());
  framed.close();
  EXPECT_FALSE(framed.isVisible());
}
