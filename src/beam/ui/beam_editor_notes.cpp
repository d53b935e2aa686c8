/*
 * Keeps the installed note and script functions in function-local statics and builds the row of
 * note controls that works on a page's memo. The row asks the library for its titles once, while
 * it is being made, so the notes have to be installed before a page is built. Each click reads the
 * installed functions again, puts the chosen or edited text into the memo and then runs Taken.
 */
#include "beam/ui/beam_editor_notes.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QStringList>
#include <QToolButton>
#include <cstdint>

namespace {

TBeamEditorNotes& Installed() {
  static TBeamEditorNotes n;
  return n;
}

// Puts a newline between the lines and none after the last; an empty list gives an empty text.
QString Joined(const platform::TStringList& L) {
  QStringList l;
  for (int i = 0; i < L.Count(); ++i) l << QString::fromStdString(L[i]);
  return l.join('\n');
}

}  // namespace

void InstallBeamEditorNotes(TBeamEditorNotes Notes) { Installed() = std::move(Notes); }

const TBeamEditorNotes& BeamEditorNotes() { return Installed(); }

namespace {
TBeamEditorScripts& InstalledScripts() {
  static TBeamEditorScripts s;
  return s;
}
}  // namespace

void InstallBeamEditorScripts(TBeamEditorScripts Scripts) { InstalledScripts() = std::move(Scripts); }

const TBeamEditorScripts& BeamEditorScripts() { return InstalledScripts(); }

QHBoxLayout* MakeNoteControls(QWidget* Page, QPlainTextEdit* Memo, int Mask,
                              std::function<std::string()> What, std::function<bool()> Edit,
                              std::function<void()> Taken) {
  auto* row = new QHBoxLayout;
  auto* combo = new QComboBox(Page);
  combo->setObjectName("acoStdNotes");
  combo->setMinimumWidth(180);
  auto* use = new QToolButton(Page);
  use->setText("Use");
  use->setToolTip("Use this note");
  auto* add = new QToolButton(Page);
  add->setText("Add");
  add->setToolTip("Add this note");
  auto* editor = new QToolButton(Page);
  editor->setObjectName("sbFullEdit");
  editor->setText("Editor");
  row->addWidget(combo, 1);
  row->addWidget(use);
  row->addWidget(add);
  row->addStretch();
  row->addWidget(editor);

  const TBeamEditorNotes& n = BeamEditorNotes();
  platform::TStringList titles;
  if (n.Titles) n.Titles(titles, Mask);
  for (int i = 0; i < titles.Count(); ++i)
    combo->addItem(QString::fromStdString(titles[i]),
                   static_cast<int>(reinterpret_cast<std::intptr_t>(titles.Objects(i))));
  // Titles are no use without a Note function to fetch their lines, so the combo and both buttons
  // then stay off.
  const bool notes = titles.Count() > 0 && n.Note;
  combo->setEnabled(notes);
  use->setEnabled(notes);
  add->setEnabled(notes);
  editor->setEnabled(Edit || n.EditText);

  auto take = [combo, Memo, Taken](bool Append) {
    const TBeamEditorNotes& s = BeamEditorNotes();
    if (!s.Note || combo->currentIndex() < 0) return;
    platform::TStringList lines;
    // The item data holds the library index, not the combo position: when Mask leaves notes out,
    // the two can differ.
    s.Note(combo->currentData().toInt(), lines);
    if (Append)
      Memo->appendPlainText(Joined(lines));
    else
      Memo->setPlainText(Joined(lines));
    if (Taken) Taken();
  };
  QObject::connect(use, &QToolButton::clicked, Page, [take] { take(false); });
  QObject::connect(add, &QToolButton::clicked, Page, [take] { take(true); });
  QObject::connect(editor, &QToolButton::clicked, Page,
                   [Page, Memo, What = std::move(What), Edit = std::move(Edit), Taken] {
                     // A page's own Edit replaces the installed editor and has already changed the
                     // memo itself, so only Taken is left to run.
                     if (Edit) {
                       if (Edit() && Taken) Taken();
                       return;
                     }
                     const TBeamEditorNotes& s = BeamEditorNotes();
                     if (!s.EditText) return;
                     std::string text = Memo->toPlainText().toStdString();
                     if (!s.EditText(Page, What(), text)) return;
                     Memo->setPlainText(QString::fromStdString(text));
                     if (Taken) Taken();
                   });
  return row;
}
