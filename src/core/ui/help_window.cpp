#include "core/ui/help_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QTextCursor>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

#include "core/help_topics.h"

namespace {

// The pages are built into the program under this resource folder.
const QString HelpRoot = QStringLiteral(":/help/");

QUrl PageUrl(const std::string& Path) {
  const QString p = QString::fromStdString(Path);
  const int hash = p.indexOf('#');
  QUrl url(QStringLiteral("qrc") + HelpRoot + (hash < 0 ? p : p.left(hash)));
  if (hash >= 0) url.setFragment(p.mid(hash + 1));
  return url;
}

class THelpDialog : public QDialog {
public:
  explicit THelpDialog(QWidget* Owner) : QDialog(Owner, Qt::Window) {
    setObjectName("HelpWindow");
    setWindowTitle("Lintora Help");
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    auto button = [&](const char* Name, const char* Text) {
      auto* b = new QPushButton(Text, this);
      b->setObjectName(Name);
      b->setAutoDefault(false);
      bar->addWidget(b);
      return b;
    };
    QPushButton* contents = button("btHelpContents", "&Contents");
    QPushButton* back = button("btHelpBack", "&Back");
    QPushButton* forward = button("btHelpForward", "&Forward");
    bar->addSpacing(12);
    auto* findLabel = new QLabel("&Search:", this);
    find_ = new QLineEdit(this);
    find_->setObjectName("edHelpFind");
    find_->setPlaceholderText("word or phrase, Enter for the next");
    findLabel->setBuddy(find_);
    bar->addWidget(findLabel);
    bar->addWidget(find_, 1);
    layout->addLayout(bar);
    text_ = new QTextBrowser(this);
    text_->setObjectName("HelpText");
    text_->setOpenExternalLinks(true);
    layout->addWidget(text_, 1);
    status_ = new QLabel(this);
    status_->setObjectName("stHelpStatus");
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(status_, 1);
    auto* closeButton = new QPushButton("Close", this);
    closeButton->setObjectName("btHelpClose");
    closeButton->setAutoDefault(false);
    bottom->addWidget(closeButton);
    layout->addLayout(bottom);
    connect(contents, &QPushButton::clicked, this, [this] { Show(HelpContentsPage); });
    connect(back, &QPushButton::clicked, text_, &QTextBrowser::backward);
    connect(forward, &QPushButton::clicked, text_, &QTextBrowser::forward);
    connect(text_, &QTextBrowser::backwardAvailable, back, &QWidget::setEnabled);
    connect(text_, &QTextBrowser::forwardAvailable, forward, &QWidget::setEnabled);
    connect(find_, &QLineEdit::returnPressed, this, [this] { Find(find_->text()); });
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    back->setEnabled(false);
    forward->setEnabled(false);
    QSize size(820, 640);
    if (const QScreen* s = QGuiApplication::primaryScreen())
      size = size.boundedTo(s->availableGeometry().size() * 9 / 10);
    resize(size);
  }

  void Show(const std::string& Path) {
    status_->clear();
    text_->setSource(PageUrl(Path));
  }
  std::string Page() const {
    const QUrl u = text_->source();
    std::string p = u.fileName().toStdString();
    if (u.hasFragment() && !u.fragment().isEmpty()) p += "#" + u.fragment().toStdString();
    return p;
  }
  void FocusFind() {
    find_->setFocus();
    find_->selectAll();
  }

private:
  // The next match on this page, then on the pages after it in turn.
  void Find(const QString& What) {
    status_->clear();
    if (What.trimmed().isEmpty()) return;
    if (text_->find(What)) return;
    const QStringList pages = QDir(HelpRoot).entryList({"*.html"}, QDir::Files, QDir::Name);
    const qsizetype here = pages.indexOf(text_->source().fileName());
    for (qsizetype k = 1; k <= pages.size(); ++k) {
      const QString page = pages[(here + k + pages.size()) % pages.size()];
      text_->setSource(QUrl(QStringLiteral("qrc") + HelpRoot + page));
      QTextCursor c = text_->textCursor();
      c.movePosition(QTextCursor::Start);
      text_->setTextCursor(c);
      if (text_->find(What)) return;
    }
    status_->setText("\"" + What + "\" is not in the help");
  }

  QTextBrowser* text_;
  QLineEdit* find_;
  QLabel* status_;
};

QPointer<THelpDialog>& Window() {
  static QPointer<THelpDialog> window;
  return window;
}

THelpDialog* Shown(const std::string& Path) {
  // Help asked for from a modal dialog belongs to it: the dialog would block
  // any other window, and the window manager keeps it above the dialog.
  QWidget* owner = QApplication::activeModalWidget();
  if (owner && owner->window() == Window()) owner = Window()->parentWidget();
  if (!Window()) {
    Window() = new THelpDialog(owner);
  } else if (Window()->parentWidget() != owner) {
    const QRect place = Window()->geometry();
    Window()->setParent(owner, Window()->windowFlags());
    Window()->setGeometry(place);
  }
  Window()->Show(Path);
  Window()->show();
  Window()->raise();
  Window()->activateWindow();
  return Window();
}

// A shown Help button of Window itself (not of a dialog it owns).
bool IsHelpButton(const QAbstractButton* B, const QWidget* Window) {
  QString t = B->text();
  t.remove('&');
  if (t.trimmed() != "Help" || !B->isEnabled() || !B->isVisibleTo(Window)) return false;
  for (const QWidget* p = B->parentWidget(); p && p != Window; p = p->parentWidget())
    if (p->isWindow()) return false;
  return true;
}

// The window or MDI child F1 was pressed in, and its Help button if it has one.
QAbstractButton* HelpButtonFor(QWidget* Focus) {
  for (QWidget* w = Focus; w; w = w->parentWidget()) {
    if (!w->isWindow() && !qobject_cast<QMdiSubWindow*>(w)) continue;
    // The main window's buttons belong to its panels, not to the window.
    if (qobject_cast<QMainWindow*>(w)) return nullptr;
    for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
      if (IsHelpButton(b, w)) return b;
    return nullptr;
  }
  return nullptr;
}

// The window the user is in inside a main window: its active MDI child.
QWidget* ActiveChildOf(QWidget* Main) {
  auto* area = Main ? Main->findChild<QMdiArea*>() : nullptr;
  QMdiSubWindow* sub = area ? area->activeSubWindow() : nullptr;
  return sub ? sub->widget() : nullptr;
}

class THelpKeyFilter : public QObject {
public:
  explicit THelpKeyFilter(QObject* Owner) : QObject(Owner) {}

protected:
  bool eventFilter(QObject* Watched, QEvent* E) override {
    const bool override = E->type() == QEvent::ShortcutOverride;
    if (!override && E->type() != QEvent::KeyPress) return false;
    auto* k = static_cast<QKeyEvent*>(E);
    if (k->key() != Qt::Key_F1 || k->modifiers() != Qt::NoModifier) return false;
    QWidget* focus = qobject_cast<QWidget*>(Watched);
    if (!focus) return false;
    if (focus->window() == HelpWindow()) return false;
    int ctx = 0;
    QAbstractButton* help = nullptr;
    QWidget* asker = nullptr;
    // A box or dialog with no help of its own gives that of the window it
    // was raised from.
    for (QWidget* w = focus; w && ctx <= 0 && !help;) {
      ctx = HelpContextOf(w);
      if (ctx <= 0) help = HelpButtonFor(w);
      QWidget* window = w->window();
      asker = window;
      w = qobject_cast<QDialog*>(window) ? window->parentWidget() : nullptr;
    }
    // A box the main window raised: the help of the window the user is in
    // there, else the contents, as F1 in the main window itself gives.
    const bool fromMain = ctx <= 0 && !help && asker != focus->window() && qobject_cast<QMainWindow*>(asker);
    if (fromMain) ctx = HelpContextOf(ActiveChildOf(asker));
    if (ctx <= 0 && !help && !fromMain) return false;
    E->accept();
    // The key reaches the filter once per widget it is offered to: act on it once.
    if (override) return true;
    if (help && ctx <= 0)
      help->click();
    else
      ShowHelpTopic(std::max(ctx, 0));
    return true;
  }
};

}  // namespace

void ShowHelpTopic(int HelpCtx) { Shown(HelpTopicPath(HelpCtx)); }

void ShowHelpPage(const std::string& Path) { Shown(Path); }

void ShowHelpSearch() { Shown(HelpContentsPage)->FocusFind(); }

QWidget* HelpWindow() { return Window(); }

std::string HelpWindowPage() { return Window() ? Window()->Page() : std::string(); }

int HelpContextOf(QWidget* Focus) {
  for (QWidget* w = Focus; w; w = w->parentWidget()) {
    // An MDI child's frame holds the focus for the window inside it.
    auto* sub = qobject_cast<QMdiSubWindow*>(w);
    for (const QWidget* c : {w, sub ? sub->widget() : nullptr}) {
      const QVariant v = c ? c->property("HelpContext") : QVariant();
      if (v.isValid() && v.toInt() > 0) return v.toInt();
    }
    if (w->isWindow()) break;
  }
  return 0;
}

void InstallHelpKey(QObject* Owner) { qApp->installEventFilter(new THelpKeyFilter(Owner)); }
