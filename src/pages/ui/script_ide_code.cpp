/*
 * Colours Pascal source line by line, edits it beside a strip of line numbers, and searches or
 * replaces text in it. The highlighter hands an open comment from one line to the next through the
 * block state. The editor reserves a left viewport margin, and the gutter widget laid over that
 * margin passes its painting and sizing back to the editor, so both must use the same GutterWidth.
 * The find box keeps no position of its own: it works from the editor's cursor and selection,
 * except for replacing all, which walks the document from its start.
 */
#include "pages/ui/script_ide_code.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QPlainTextDocumentLayout>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBlock>
#include <algorithm>

// ---- Highlighting

TPascalHighlighter::TPascalHighlighter(QTextDocument* Doc) : QSyntaxHighlighter(Doc) {
  keyword_.setFontWeight(QFont::Bold);
  keyword_.setForeground(QColor(0, 0, 128));
  comment_.setForeground(QColor(0, 128, 0));
  comment_.setFontItalic(true);
  string_.setForeground(QColor(160, 0, 0));
  number_.setForeground(QColor(0, 0, 255));
  directive_.setForeground(QColor(128, 0, 128));
}

// One pass from left to right, where each branch colours a whole token and moves i behind it. That
// is why a quote inside a comment, or a brace inside a string, does not start a token of its own.
void TPascalHighlighter::highlightBlock(const QString& Text) {
  static const QStringList words{"and",        "array",
                                 "as",         "begin",
                                 "case",       "class",
                                 "const",      "constructor",
                                 "destructor", "div",
                                 "do",         "downto",
                                 "else",       "end",
                                 "except",     "external",
                                 "finally",    "for",
                                 "forward",    "function",
                                 "if",         "implementation",
                                 "in",         "inherited",
                                 "interface",  "is",
                                 "mod",        "nil",
                                 "not",        "object",
                                 "of",         "or",
                                 "out",        "private",
                                 "procedure",  "program",
                                 "property",   "public",
                                 "raise",      "record",
                                 "repeat",     "set",
                                 "shl",        "shr",
                                 "then",       "to",
                                 "try",        "type",
                                 "unit",       "until",
                                 "uses",       "var",
                                 "while",      "with",
                                 "xor",        "true",
                                 "false",      "exit",
                                 "result"};
  // State 1: inside a { } comment, 2: inside a (* *) comment.
  int i = 0;
  const int n = static_cast<int>(Text.size());
  // The first line has no predecessor and gets -1, which is taken as 0, outside any comment.
  int state = previousBlockState() > 0 ? previousBlockState() : 0;
  while (i < n) {
    if (state == 1 || state == 2) {
      const QString close = state == 1 ? "}" : "*)";
      const int e = static_cast<int>(Text.indexOf(close, i));
      // Without a closing mark the rest of the line is comment and the state stays as it is, so
      // the next line continues it. With one, scanning resumes right behind it on the same line.
      const int end = e < 0 ? n : e + static_cast<int>(close.size());
      setFormat(i, end - i, comment_);
      i = end;
      if (e >= 0) state = 0;
      continue;
    }
    const QChar c = Text[i];
    if (c == '/' && i + 1 < n && Text[i + 1] == '/') {
      setFormat(i, n - i, comment_);
      break;
    }
    if (c == '{' || (c == '(' && i + 1 < n && Text[i + 1] == '*')) {
      const bool brace = c == '{';
      const bool dir = brace && i + 1 < n && Text[i + 1] == '$';
      const QString close = brace ? "}" : "*)";
      const int e = static_cast<int>(Text.indexOf(close, i + 1));
      const int end = e < 0 ? n : e + static_cast<int>(close.size());
      setFormat(i, end - i, dir ? directive_ : comment_);
      if (e < 0) state = brace ? 1 : 2;
      i = end;
      continue;
    }
    if (c == '\'') {
      int e = i + 1;
      while (e < n && Text[e] != '\'') ++e;
      // An unclosed string runs to the line end: e is then n, and min keeps the length inside the
      // text. A doubled quote as in 'it''s' is coloured as two strings side by side.
      setFormat(i, std::min(e + 1, n) - i, string_);
      i = e + 1;
      continue;
    }
    // The $ prefix takes hexadecimal numbers such as $FF, and the dot lets 3.14 be one token.
    if (c.isDigit() || (c == '$' && i + 1 < n && Text[i + 1].isLetterOrNumber())) {
      int e = i + 1;
      while (e < n && (Text[e].isLetterOrNumber() || Text[e] == '.')) ++e;
      setFormat(i, e - i, number_);
      i = e;
      continue;
    }
    if (c.isLetter() || c == '_') {
      int e = i + 1;
      while (e < n && (Text[e].isLetterOrNumber() || Text[e] == '_')) ++e;
      // The whole word is read before the lookup, so "ending" is not coloured for its "end".
      // Lower-casing makes BEGIN and Begin match as well.
      if (words.contains(Text.mid(i, e - i).toLower())) setFormat(i, e - i, keyword_);
      i = e;
      continue;
    }
    ++i;
  }
  // Qt highlights the following line again when this value changes, which is how opening or
  // closing a comment recolours the lines below it.
  setCurrentBlockState(state);
}

// ---- The gutter

class TScriptGutter : public QWidget {
public:
  explicit TScriptGutter(TScriptCodeEdit* E) : QWidget(E), e_(E) {}
  QSize sizeHint() const override { return {e_->GutterWidth(), 0}; }

protected:
  void paintEvent(QPaintEvent* E) override { e_->PaintGutter(E); }

private:
  TScriptCodeEdit* e_;
};

TScriptCodeEdit::TScriptCodeEdit(QWidget* Parent) : QPlainTextEdit(Parent), gutter_(new TScriptGutter(this)) {
  setLineWrapMode(NoWrap);
  // A line count with one more digit may need a wider gutter, so the margin follows the number of
  // blocks.
  connect(this, &QPlainTextEdit::blockCountChanged, this,
          [this] { setViewportMargins(GutterWidth(), 0, 0, 0); });
  connect(this, &QPlainTextEdit::updateRequest, this, &TScriptCodeEdit::UpdateGutter);
  setViewportMargins(GutterWidth(), 0, 0, 0);
}

void TScriptCodeEdit::SetCodeFont(const QFont& F) {
  setFont(F);
  gutterFont_ = F;
  // A font set in pixels reports a point size of -1. The test leaves such a font, and very small
  // ones, at their own size.
  if (F.pointSizeF() > 2) gutterFont_.setPointSizeF(F.pointSizeF() - 1);
  setTabStopDistance(QFontMetricsF(F).horizontalAdvance(' ') * 2);
  setViewportMargins(GutterWidth(), 0, 0, 0);
  gutter_->update();
}

int TScriptCodeEdit::GutterWidth() const {
  int digits = 1;
  for (int m = std::max(1, blockCount()); m >= 10; m /= 10) ++digits;
  return 10 + QFontMetrics(gutterFont_).horizontalAdvance(QLatin1Char('9')) * std::max(3, digits);
}

// A line below 1 goes to the first line, while one past the end does nothing.
void TScriptCodeEdit::GoTo(int Line, int Col) {
  QTextBlock b = document()->findBlockByNumber(std::max(0, Line - 1));
  if (!b.isValid()) return;
  QTextCursor c(b);
  // A block's length counts its line separator, so length - 1 is the position behind the last
  // character. For "end;" the length is 5, and column 99 is held to offset 4.
  c.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, std::clamp(Col - 1, 0, b.length() - 1));
  setTextCursor(c);
  centerCursor();
  setFocus();
}

void TScriptCodeEdit::SetFileDocument(QTextDocument* Doc) {
  // QPlainTextEdit works only with this layout class, so a document that still has another one is
  // converted before it is shown.
  if (!Doc->documentLayout() || !qobject_cast<QPlainTextDocumentLayout*>(Doc->documentLayout()))
    Doc->setDocumentLayout(new QPlainTextDocumentLayout(Doc));
  // The font may have changed while another document was shown, so each document gets the current
  // one as it comes in.
  Doc->setDefaultFont(font());
  setDocument(Doc);
  setViewportMargins(GutterWidth(), 0, 0, 0);
}

void TScriptCodeEdit::resizeEvent(QResizeEvent* E) {
  QPlainTextEdit::resizeEvent(E);
  const QRect cr = contentsRect();
  // Margins only keep the text away from the left edge. The gutter is no part of a layout and has
  // to be placed over that space by hand.
  gutter_->setGeometry(QRect(cr.left(), cr.top(), GutterWidth(), cr.height()));
}

void TScriptCodeEdit::UpdateGutter(const QRect& R, int Dy) {
  // A scroll shifts the numbers already painted, and otherwise just the rows that changed are
  // painted again.
  if (Dy)
    gutter_->scroll(0, Dy);
  else
    gutter_->update(0, R.y(), gutter_->width(), R.height());
}

// Runs inside the gutter's own paint event, since it opens a painter on that widget. It walks from
// the first visible block, adding up heights, and stops below the area to be painted, so the cost
// does not grow with the file.
void TScriptCodeEdit::PaintGutter(QPaintEvent* E) {
  QPainter p(gutter_);
  p.fillRect(E->rect(), QColor(236, 236, 236));
  p.setFont(gutterFont_);
  p.setPen(QColor(110, 110, 110));
  QTextBlock b = firstVisibleBlock();
  int top = qRound(blockBoundingGeometry(b).translated(contentOffset()).top());
  while (b.isValid() && top <= E->rect().bottom()) {
    const int h = qRound(blockBoundingRect(b).height());
    if (b.isVisible() && top + h >= E->rect().top())
      p.drawText(0, top, gutter_->width() - 5, h, Qt::AlignRight | Qt::AlignVCenter,
                 QString::number(b.blockNumber() + 1));
    b = b.next();
    top += h;
  }
}

// ---- Find and replace

TScriptFindDialog::TScriptFindDialog(TScriptCodeEdit* Editor, QWidget* Parent)
    : QDialog(Parent), editor_(Editor) {
  setWindowTitle("Find");
  auto* g = new QGridLayout(this);
  edFind = new QLineEdit(this);
  edReplace = new QLineEdit(this);
  lbReplace_ = new QLabel("Replace with:", this);
  cbCase = new QCheckBox("Match case", this);
  cbWords = new QCheckBox("Whole words only", this);
  lbInfo = new QLabel(this);
  auto* btFind = new QPushButton("Find next", this);
  btReplace_ = new QPushButton("Replace", this);
  btReplaceAll_ = new QPushButton("Replace all", this);
  auto* btClose = new QPushButton("Close", this);
  g->addWidget(new QLabel("Find:", this), 0, 0);
  g->addWidget(edFind, 0, 1);
  g->addWidget(lbReplace_, 1, 0);
  g->addWidget(edReplace, 1, 1);
  g->addWidget(cbCase, 2, 1);
  g->addWidget(cbWords, 3, 1);
  g->addWidget(lbInfo, 4, 0, 1, 2);
  auto* col = new QVBoxLayout;
  for (QPushButton* b : {btFind, btReplace_, btReplaceAll_, btClose}) col->addWidget(b);
  col->addStretch();
  g->addLayout(col, 0, 2, 5, 1);
  btFind->setDefault(true);
  connect(btFind, &QPushButton::clicked, this, [this] { FindNext(); });
  connect(btReplace_, &QPushButton::clicked, this, [this] { ReplaceOne(); });
  connect(btReplaceAll_, &QPushButton::clicked, this, [this] { ReplaceAll(); });
  // Closing only hides the box, so the search text and options are still there next time.
  connect(btClose, &QPushButton::clicked, this, &QDialog::hide);
}

void TScriptFindDialog::ShowFor(bool Replace) {
  setWindowTitle(Replace ? "Replace" : "Find");
  for (QWidget* w : std::initializer_list<QWidget*>{lbReplace_, edReplace, btReplace_, btReplaceAll_})
    w->setVisible(Replace);
  const QString sel = editor_->textCursor().selectedText();
  // A selection over several lines holds paragraph separators, and the one-line search field keeps
  // its former text then.
  if (!sel.isEmpty() && !sel.contains(QChar::ParagraphSeparator)) edFind->setText(sel);
  lbInfo->clear();
  show();
  raise();
  edFind->setFocus();
  edFind->selectAll();
}

QTextDocument::FindFlags TScriptFindDialog::Flags() const {
  QTextDocument::FindFlags f;
  if (cbCase->isChecked()) f |= QTextDocument::FindCaseSensitively;
  if (cbWords->isChecked()) f |= QTextDocument::FindWholeWords;
  return f;
}

// Searches from the cursor on, then once more from the top. A hit is left selected in the editor,
// which is what ReplaceOne relies on.
bool TScriptFindDialog::FindNext() {
  const QString what = edFind->text();
  if (what.isEmpty()) return false;
  lbInfo->clear();
  if (editor_->find(what, Flags())) return true;
  // Wrap round to the top once.
  const QTextCursor keep = editor_->textCursor();
  editor_->moveCursor(QTextCursor::Start);
  if (editor_->find(what, Flags())) return true;
  // The second search began by moving the cursor to the top, so a failure has to put it and its
  // selection back.
  editor_->setTextCursor(keep);
  lbInfo->setText("\"" + what + "\" not found");
  return false;
}

bool TScriptFindDialog::ReplaceOne() {
  const QString what = edFind->text();
  QTextCursor c = editor_->textCursor();
  const Qt::CaseSensitivity cs = cbCase->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive;
  // Replaces only when the selection is the searched text itself. A first press with something
  // else selected therefore changes nothing and just goes to the next match.
  if (c.hasSelection() && QString::compare(c.selectedText(), what, cs) == 0) c.insertText(edReplace->text());
  return FindNext();
}

int TScriptFindDialog::ReplaceAll() {
  const QString what = edFind->text();
  if (what.isEmpty()) return 0;
  int n = 0;
  QTextCursor edit(editor_->document());
  edit.beginEditBlock();  // one undo for the lot
  QTextCursor c(editor_->document());
  while (true) {
    // After the insertion c stands behind the new text, so replacing "a" with "aa" does not find
    // its own result again, and the loop ends at the document's end.
    c = editor_->document()->find(what, c, Flags());
    if (c.isNull()) break;
    c.insertText(edReplace->text());
    ++n;
  }
  edit.endEditBlock();
  lbInfo->setText(QString::number(n) + " replaced");
  return n;
}
