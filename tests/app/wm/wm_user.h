#pragma once
// A user's hands in the window-manager tests: the answers given to the modal
// windows the program raises, and the keys and clicks that drive a control
// found by its name.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "app/wm/wm_session.h"
#include "support/main_win_start.h"

namespace wmtest {

// Every text a box shows, for a failure's message.
inline std::string BoxTexts(QWidget* W) {
  std::string s = W->metaObject()->className() + std::string(" \"") + W->windowTitle().toStdString() + "\"";
  for (QLabel* l : W->findChildren<QLabel*>())
    if (!l->text().isEmpty()) s += " | " + l->text().toStdString();
  return s;
}

// The user's answers to the windows the program raises, in the order they
// are expected: each acts on the next modal window once it shows, when that
// window is of the kind (class or object name) the answer is for. A window
// no answer waits for is a failure: its texts are reported and it is closed
// so that the walk goes on. An answer runs from an event of its own, so that
// a window it opens is answered in turn.
class Answers {
public:
  Answers() {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Look(); });
    timer_.start();
  }
  ~Answers() { timer_.stop(); }

  void Expect(const char* Kind, std::function<void(QWidget*)> Act) {
    waiting_.push_back({Kind, std::move(Act)});
  }
  // The answers still waiting for their windows.
  std::vector<std::string> Waiting() const {
    std::vector<std::string> w;
    for (const auto& a : waiting_) w.push_back(a.Kind);
    return w;
  }
  void Forget() { waiting_.clear(); }

private:
  struct Answer {
    std::string Kind;
    std::function<void(QWidget*)> Act;
  };
  void Look() {
    QWidget* w = QApplication::activeModalWidget();
    if (!w || !w->isVisible() || handled_.contains(w)) return;
    // A tooltip or a flash is not modal; a modal window is answered once.
    handled_.append(QPointer<QWidget>(w));
    if (!waiting_.empty() && (w->inherits(waiting_.front().Kind.c_str()) ||
                              w->objectName().toStdString() == waiting_.front().Kind)) {
      Answer a = std::move(waiting_.front());
      waiting_.pop_front();
      QPointer<QWidget> box(w);
      QTimer::singleShot(0, w, [a, box] {
        if (!box) return;
        a.Act(box);
        // A window the answer left open (a failed check) goes after a minute.
        QTimer::singleShot(std::chrono::milliseconds(testx::HangGuard).count(), [box, kind = a.Kind] {
          if (!box || !box->isVisible()) return;
          ADD_FAILURE() << kind << " left open";
          if (auto* d = qobject_cast<QDialog*>(box.data())) d->reject();
        });
      });
      return;
    }
    ADD_FAILURE() << "unexpected window: " << BoxTexts(w)
                  << (waiting_.empty() ? "" : " (waiting for " + waiting_.front().Kind + ")");
    QPointer<QWidget> box(w);
    QTimer::singleShot(0, w, [box] {
      if (!box) return;
      // A box is answered with its Cancel when it has one, else its first button.
      QList<QPushButton*> buttons = box->findChildren<QPushButton*>();
      for (QPushButton* b : buttons)
        if (b->text().remove('&') == "Cancel") {
          b->click();
          return;
        }
      if (!buttons.isEmpty())
        buttons.front()->click();
      else if (auto* d = qobject_cast<QDialog*>(box.data()))
        d->reject();
    });
  }

  QTimer timer_;
  std::deque<Answer> waiting_;
  QList<QPointer<QWidget>> handled_;
};

// A button pressed, a box ticked or a choice made: the focus put on it and
// Space, as a user does from the keyboard. The key goes to the button itself,
// where a mouse click would go through the window's own finding of the
// widget under the pointer.
inline void Click(QAbstractButton* B) {
  ASSERT_NE(B, nullptr);
  ASSERT_TRUE(B->isVisible() && B->isEnabled()) << B->text().toStdString();
  const bool was = B->isChecked();
  B->setFocus(Qt::TabFocusReason);
  QTest::keyClick(B, Qt::Key_Space);
  if (B->isCheckable() && !qobject_cast<QRadioButton*>(B)) {
    EXPECT_NE(B->isChecked(), was) << B->text().toStdString();
  }
}

// A line typed into an edit box: clicked into, its text selected and typed over.
inline void TypeInto(QLineEdit* E, const QString& Text) {
  ASSERT_NE(E, nullptr);
  QTest::mouseClick(E, Qt::LeftButton, {}, E->rect().center());
  QTest::keyClick(E, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(E, Text);
}

// Keys as a user types them, each to the widget that has the focus; Tab as "\t".
inline void Press(const QString& Keys) {
  for (const QChar k : Keys) {
    QWidget* to = QApplication::focusWidget();
    ASSERT_NE(to, nullptr) << "no widget has the focus";
    if (k == '\t')
      QTest::keyClick(to, Qt::Key_Tab);
    else
      QTest::keyClicks(to, QString(k));
    testenv::SettleEvents(1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// A click on a cell of a grid (Row and Col from 0).
inline void ClickCell(QTableWidget* Grid, int Row, int Col) {
  Grid->scrollToItem(Grid->item(Row, Col));
  QTest::mouseClick(Grid->viewport(), Qt::LeftButton, {},
                    Grid->visualItemRect(Grid->item(Row, Col)).center());
}

// A click on the line of a list that holds Text.
inline void ClickLine(QListWidget* List, const QString& Text) {
  for (int i = 0; i < List->count(); ++i)
    if (List->item(i)->text().contains(Text)) {
      List->scrollToItem(List->item(i));
      QTest::mouseClick(List->viewport(), Qt::LeftButton, {}, List->visualItemRect(List->item(i)).center());
      return;
    }
  QStringList lines;
  for (int i = 0; i < List->count(); ++i) lines << List->item(i)->text();
  ADD_FAILURE() << "no line with " << Text.toStdString() << " in: " << lines.join(" / ").toStdString();
}

// The window active and its focus ready for keys.
inline void Activate(QWidget* W) {
  WaitPlaced(W);
  W->activateWindow();
  W->raise();
  EXPECT_TRUE(PumpUntil([W] { return QApplication::activeWindow() == W; })) << W->windowTitle().toStdString();
}

// A file named in the file dialog and its Open (or Save) pressed.
inline void ChooseFile(QWidget* D, const std::string& Path) {
  auto* name = D->findChild<QLineEdit*>("fileNameEdit");
  if (!name) {
    // A dialog of the desktop's own: the file is chosen through it.
    auto* dlg = qobject_cast<QFileDialog*>(D);
    ASSERT_NE(dlg, nullptr);
    dlg->selectFile(QString::fromStdString(Path));
    QMetaObject::invokeMethod(dlg, "accept");
    return;
  }
  // The path put in whole: typed key by key, the dialog would complete it as
  // it goes. A file a save dialog had selected for the user is let go first.
  if (auto* dlg = qobject_cast<QFileDialog*>(D); dlg && dlg->acceptMode() == QFileDialog::AcceptSave)
    dlg->selectFile(QString::fromStdString(Path));
  name->setText(QString::fromStdString(Path));
  auto* buttons = D->findChild<QDialogButtonBox*>("buttonBox");
  ASSERT_NE(buttons, nullptr);
  QPushButton* ok = buttons->button(QDialogButtonBox::Open);
  if (!ok) ok = buttons->button(QDialogButtonBox::Save);
  Click(ok);
}

}  // namespace wmtest
