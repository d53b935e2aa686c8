#pragma once
// TScriptPageEditor: the script IDE in which a script page's units and forms
// are written. It works on a copy of the page's files: the code editor, the
// form designer with its palette and inspector, trial runs on an engine of its
// own (the page is not changed by them), and the reference tabs. OK hands the
// files back in the IDE's order, the project file last.

#include <QDialog>
#include <memory>
#include <string>
#include <vector>

#include "model/item_kinds.h"
#include "pages/script_engine.h"
#include "pages/script_sfm.h"
#include "pages/ui/script_forms.h"
#include "platform/string_list.h"

class QAction;
class QFrame;
class QLabel;
class QPushButton;
class QSplitter;
class QStackedWidget;
class QTabBar;
class QTabWidget;
class QTextDocument;
class QToolBar;
class QToolButton;
class TKqViewPane;
class TScriptCodeEdit;
class TScriptFindDialog;
class TScriptFormDesigner;
class TScriptInspector;

class TScriptPageEditor : public QDialog {
  Q_OBJECT
public:
  explicit TScriptPageEditor(QWidget* Parent = nullptr);
  ~TScriptPageEditor() override;

  int ItemId = 0;
  TStringListx2 CodeBuffer;  // working copy of the page's files
  platform::TStringList tsScriptOutput, tsScriptSummary;

  void SetTextChanged(bool V);
  bool TextChanged() const { return fTextChanged; }

  // Opens the project held in CodeBuffer: its units, forms and other files.
  void LoadProject();
  // CodeBuffer := the files in the IDE's order, the project file last.
  void SaveFiles();

  // The units, in project order ("Unit1.psc").
  int FileCount() const { return static_cast<int>(files_.size()); }
  std::string FileName(int I) const;
  std::string FileText(int I) const;
  bool IsForm(int I) const;
  int ActiveFile() const { return active_; }
  void SetActiveFile(int I);
  int FindFile(const std::string& Name) const;
  bool DesignView() const;
  void ShowDesign(bool Design);
  std::string MainUnit() const { return mainUnit_; }

  // The tool bar's commands.
  void OpenFile(const std::string& Path);
  void SaveFileToDisk();
  int NewUnit();
  int NewForm();
  bool RemoveActiveFile();
  void Toggle();
  void CopySel();
  void CutSel();
  void PasteSel();
  void UndoLast();
  void FindText(bool Replace);
  // The trial run; False when it did not run to its end.
  bool RunScript();
  void ChangeEditorFont();

  // A tool bar button by its caption (tests, screenshots).
  QToolButton* ToolButton(const std::string& Caption) const;
  QToolButton* PaletteButton(const std::string& ClassName) const;

  QToolBar* tbTools = nullptr;
  QTabBar* FileTabs = nullptr;
  QTabBar* ViewTabs = nullptr;
  QStackedWidget* Views = nullptr;
  TScriptCodeEdit* IDEMemo = nullptr;
  TScriptFormDesigner* Designer = nullptr;
  TScriptInspector* FInspector = nullptr;
  QWidget* PalettePanel = nullptr;
  QTabWidget* BottomTabs = nullptr;
  TKqViewPane* OutputPane = nullptr;
  TKqViewPane* VarsPane = nullptr;
  TKqViewPane* LibraryPane = nullptr;
  class QPlainTextEdit* UsefulMemo = nullptr;
  TScriptFindDialog* FindDlg = nullptr;
  QFrame* shChanged = nullptr;
  QLabel* lbCursor = nullptr;
  QPushButton* btRun = nullptr;
  QPushButton* btFont = nullptr;
  QPushButton* btHelp = nullptr;
  QPushButton* btOK = nullptr;
  QPushButton* btCancel = nullptr;

public slots:
  void reject() override;
  void done(int R) override;

protected:
  void showEvent(QShowEvent* E) override;
  void resizeEvent(QResizeEvent* E) override;

private:
  struct TIdeFile {
    std::string Name;      // "Unit2.psc"
    std::string FormFile;  // "Unit2.sfm"; empty for a plain unit
    QTextDocument* Doc = nullptr;
    std::unique_ptr<script::SfmObject> Form;
  };
  void BuildWindow();
  void BuildToolBar();
  int AddFile(const std::string& Name, const std::string& Text);
  void FillFileTabs();
  void UpdateViewTabs();
  void UpdateCaption();
  void UpdateCursorPos();
  void ShowVariables();
  void ShowLibrary();
  std::string UnusedUnitName() const;
  void WriteProjectLines(std::vector<std::string>& Lines) const;
  void BindHandler(const std::string& Event, const std::string& Handler);
  void ShowScriptError(const script::ScriptError& E);
  bool LoadFileEvent(const std::string& Name, std::string& Text) const;

  std::vector<std::unique_ptr<TIdeFile>> files_;
  std::vector<std::pair<std::string, std::string>> extras_;  // kept as they came
  std::string projectName_ = "Project1.ssproj";
  std::string mainUnit_;
  int active_ = -1;
  bool fTextChanged = false;
  bool loading_ = false;
  bool FUpdatingTabset = false;
  bool Closing = false;
  bool shown_ = false;
  QSplitter* hSplit_ = nullptr;
  QSplitter* vSplit_ = nullptr;
  script::Engine engine_;
  TQtScriptHost host_;
};

// Edits the files of a script page (Buffer) in the script IDE; on OK Buffer
// receives the edited files. Returns the dialog's result (QDialog::Accepted
// on OK).
int EditScriptPageInIDE(QWidget* Owner, const std::string& Caption, TStringListx2& Buffer, int ItemId);
