#pragma once
// The script IDE's code editor: Pascal highlighting, line numbers in a
// gutter, and the find and replace box.

#include <QDialog>
#include <QPlainTextEdit>
#include <QSyntaxHighlighter>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TPascalHighlighter : public QSyntaxHighlighter {
  Q_OBJECT
public:
  explicit TPascalHighlighter(QTextDocument* Doc);

protected:
  void highlightBlock(const QString& Text) override;

private:
  QTextCharFormat keyword_, comment_, string_, number_, directive_;
};

class TScriptCodeEdit : public QPlainTextEdit {
  Q_OBJECT
public:
  explicit TScriptCodeEdit(QWidget* Parent = nullptr);
  // The gutter's font is one point smaller than the code's.
  void SetCodeFont(const QFont& F);
  int GutterWidth() const;
  // 1-based; the cursor goes there and is shown.
  void GoTo(int Line, int Col);
  // Switching files swaps documents; each keeps its own undo.
  void SetFileDocument(QTextDocument* Doc);

protected:
  void resizeEvent(QResizeEvent* E) override;

private:
  friend class TScriptGutter;
  void PaintGutter(QPaintEvent* E);
  void UpdateGutter(const QRect& R, int Dy);
  QWidget* gutter_;
  QFont gutterFont_;
};

// Find, and with Replace shown, replace in the code editor.
class TScriptFindDialog : public QDialog {
  Q_OBJECT
public:
  TScriptFindDialog(TScriptCodeEdit* Editor, QWidget* Parent);
  void ShowFor(bool Replace);
  // False when the text is not found from the cursor on (nor from the top).
  bool FindNext();
  bool ReplaceOne();
  int ReplaceAll();

  QLineEdit* edFind = nullptr;
  QLineEdit* edReplace = nullptr;
  QCheckBox* cbCase = nullptr;
  QCheckBox* cbWords = nullptr;
  QLabel* lbInfo = nullptr;

private:
  QTextDocument::FindFlags Flags() const;
  TScriptCodeEdit* editor_;
  QLabel* lbReplace_;
  QPushButton* btReplace_;
  QPushButton* btReplaceAll_;
};
