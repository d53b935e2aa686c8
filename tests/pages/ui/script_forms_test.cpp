// Script forms at run time (offscreen): a form unit's description becomes a
// dialog, a scripted click fills a field, the handlers run and ShowModal
// answers the button's result.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <map>

#include "pages/script_engine.h"
#include "pages/ui/script_forms.h"
#include "support/app_scope.h"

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

  std::string Run() {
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
    engine.StepBudget = 1000000;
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

}  // namespace
