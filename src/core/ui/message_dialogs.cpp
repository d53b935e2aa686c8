#include "core/ui/message_dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCommandLinkButton>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMainWindow>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <map>
#include <utility>

#include "core/colours_fonts.h"
#include "core/config.h"
#include "core/dates_forms.h"
#include "core/main_form_bus.h"
#include "core/settings.h"
#include "core/startup_logic.h"
#include "core/str_utils.h"
#include "core/ui/exit_dialog.h"
#include "core/ui/form_helpers.h"
#include "platform/system.h"

using namespace platform;

// ---------------------------------------------------------------- helpers

namespace boxui {

QColor ToQColor(TColor Colour) {
  const TColor rgb = ColorToRGB(Colour);
  return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

QString ShownFace(const std::string& Face) { return QString::fromStdString(FaceOrNearest(Face)); }

std::string SettingFace(const QFont& Shown, const std::string& Setting) {
  const std::string shown = Shown.family().toStdString();
  return !Setting.empty() && FaceOrNearest(Setting) == shown ? Setting : shown;
}

QFont ToQFont(const TFont& Font) {
  QFont f(ShownFace(Font.Name));
  f.setPointSize(Font.Size > 0 ? Font.Size : 8);
  f.setBold(Font.Bold);
  f.setItalic(Font.Italic);
  f.setUnderline(Font.Underline);
  return f;
}

void StoreQFontSetting(int Setting, const QFont& Font) {
  TFont f;
  ApplyFontSetting(Setting, &f);
  f.Name = SettingFace(Font, f.Name);
  if (Font.pointSize() > 0) f.Size = Font.pointSize();
  f.Bold = Font.bold();
  f.Italic = Font.italic();
  StoreFontSetting(Setting, f);
}

QFont DialogFont() {
  TFont font = DefaultUIFont();
  ApplyFontSetting(cfgDialogFont, &font);
  return ToQFont(font);
}

QFont NoticeFont() {
  // The program's own stand-in for Tahoma, as the sheets take: a face that
  // is not installed would send the desktop sorting every font for one.
  QFont f(ShownFace("Tahoma"));
  f.setPixelSize(11);
  f.setBold(true);
  return f;
}

QWidget* FindMainWindow() {
  QWidget* fallback = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->objectName() == "TLintora") return w;
    if (!fallback && qobject_cast<QMainWindow*>(w)) fallback = w;
  }
  return fallback;
}

namespace {
// Splash screens and notices come and go by themselves: never centre on them.
bool CanOwnBoxes(const QWidget* W) {
  return W && W->isVisible() && W->windowType() != Qt::SplashScreen && W->windowType() != Qt::Tool;
}

QPointer<QWidget>& LastActiveWindow() {
  static QPointer<QWidget> last;
  return last;
}
}  // namespace

QWidget* ActiveOrMainWindow() {
  if (QWidget* active = QApplication::activeWindow(); CanOwnBoxes(active)) return active;
  // Between two windows (one closing, the next not yet active) the window
  // manager has no active window: the last one the user was in still counts.
  if (QWidget* last = LastActiveWindow(); CanOwnBoxes(last)) return last;
  return FindMainWindow();
}

// A box belongs to the window it was raised from: owned by the main window, a
// box raised from an editor brought the main window up over the editor when it closed.
QWidget* BoxOwner() {
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  return ActiveOrMainWindow();
}

int RunOwnedBox(QDialog& Box) {
  const QPointer<QWidget> owner = Box.parentWidget() ? Box.parentWidget()->window() : nullptr;
  const int result = Box.exec();
  if (owner && owner->isVisible()) {
    owner->raise();
    owner->activateWindow();
  }
  return result;
}

QString TaskTextToHtml(const std::string& Text) {
  const QString text = QString::fromStdString(Text);
  QString html;
  int i = 0;
  // Only well-formed <a href="...">...</a> becomes a link; everything else shows as typed.
  while (i < text.size()) {
    if (text.mid(i, 9).compare(QStringLiteral("<a href=\""), Qt::CaseInsensitive) == 0) {
      const int hrefEnd = text.indexOf(QLatin1Char('"'), i + 9);
      const int tagEnd = hrefEnd < 0 ? -1 : text.indexOf(QLatin1Char('>'), hrefEnd);
      const int close = tagEnd < 0 ? -1 : text.indexOf(QStringLiteral("</a>"), tagEnd, Qt::CaseInsensitive);
      if (close >= 0 && text.mid(hrefEnd + 1, tagEnd - hrefEnd - 1).trimmed().isEmpty()) {
        const QString href = text.mid(i + 9, hrefEnd - i - 9);
        const QString label = text.mid(tagEnd + 1, close - tagEnd - 1);
        html += QStringLiteral("<a href=\"%1\">%2</a>").arg(href.toHtmlEscaped(), label.toHtmlEscaped());
        i = close + 4;
        continue;
      }
    }
    const QChar c = text.at(i);
    if (c == QLatin1Char('\n'))
      html += QStringLiteral("<br>");
    else if (c != QLatin1Char('\r'))
      html += QString(c).toHtmlEscaped();
    ++i;
  }
  return html;
}

QString CorrectionMessageToHtml(const std::string& Message, std::size_t MarkAt) {
  const auto plain = [](const std::string& part) {
    QString html;
    for (const QChar c : QString::fromStdString(part))
      html += c == QLatin1Char('\n') ? QStringLiteral("<br>") : QString(c).toHtmlEscaped();
    return html;
  };
  static const std::string open = "<B>", close = "</B>";
  QString html;
  const std::size_t end = MarkAt < Message.size() && Message.compare(MarkAt, open.size(), open) == 0
                              ? Message.find(close, MarkAt + open.size())
                              : std::string::npos;
  if (end == std::string::npos) {
    html = plain(Message);
  } else {
    html = plain(Message.substr(0, MarkAt)) + QStringLiteral("<b>") +
           plain(Message.substr(MarkAt + open.size(), end - MarkAt - open.size())) + QStringLiteral("</b>") +
           plain(Message.substr(end + close.size()));
  }
  // Blanks in a wrong expression matter to the user: keep every one of them.
  return QStringLiteral("<span style=\"white-space:pre-wrap\">") + html + QStringLiteral("</span>");
}

QStringList FileDialogFilters(const std::string& Filter) {
  QStringList result;
  const QStringList parts = QString::fromStdString(Filter).split(QLatin1Char(','));
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString name = parts[i].trimmed();
    QStringList masks;
    for (const QString& m : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
      const QString mask = m.trimmed();
      // "*.*" means every file, also those without an extension.
      masks << (mask == QStringLiteral("*.*") ? QStringLiteral("*") : mask);
    }
    if (masks.isEmpty()) continue;
    // A name that already shows its masks in brackets would show them twice.
    if (name.endsWith(QLatin1Char(')')) && name.contains(QLatin1Char('(')))
      name = name.left(name.lastIndexOf(QLatin1Char('('))).trimmed();
    result << QStringLiteral("%1 (%2)").arg(name, masks.join(QLatin1Char(' ')));
  }
  return result;
}

}  // namespace boxui

using namespace boxui;

namespace {

// The program's own question icon: a white question mark on a blue disc.
QIcon QuestionBlueIcon() {
  QPixmap pm(64, 64);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  QRadialGradient g(QPointF(24, 20), 44);
  g.setColorAt(0, QColor(90, 160, 255));
  g.setColorAt(1, QColor(10, 60, 170));
  p.setBrush(g);
  p.setPen(QPen(QColor(5, 40, 120), 2));
  p.drawEllipse(QRectF(3, 3, 58, 58));
  QFont f(QStringLiteral("Arial"));
  f.setPixelSize(44);
  f.setBold(true);
  p.setFont(f);
  p.setPen(Qt::white);
  p.drawText(QRectF(3, 3, 58, 58), Qt::AlignCenter, QStringLiteral("?"));
  return QIcon(pm);
}

QIcon BoxIcon(int icon, QWidget* w) {
  QStyle* style = w->style();
  switch (icon) {
    case tdiQuestion:
      return QuestionBlueIcon();
    case tdiWarning:
      return style->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, w);
    case tdiError:
      return style->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, w);
    case tdiInformation:
      return style->standardIcon(QStyle::SP_MessageBoxInformation, nullptr, w);
    default:
      return {};
  }
}

// The task dialog's common buttons in the order they are shown.
struct CommonButton {
  TMsgDlgBtn Button;
  int Result;
  const char* Caption;
};
constexpr CommonButton kTaskButtons[] = {{mbOK, mrOk, "OK"},           {mbYes, mrYes, "&Yes"},
                                         {mbNo, mrNo, "&No"},          {mbCancel, mrCancel, "Cancel"},
                                         {mbRetry, mrRetry, "&Retry"}, {mbClose, mrClose, "&Close"}};

// The message dialog's buttons, in their order.
constexpr const char* kMessageCaptions[] = {"&Yes",       "&No",         "OK",      "Cancel",
                                            "&Abort",     "&Retry",      "&Ignore", "&All",
                                            "N&o to All", "Yes to &All", "&Help",   "&Close"};

QString Q(const std::string& s) { return QString::fromStdString(s); }

bool HaveGui() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }

std::function<bool(const QUrl&)>& ShellOpener() {
  static std::function<bool(const QUrl&)> opener;
  return opener;
}

QPointer<TFlashMessage>& FlashWindow() {
  static QPointer<TFlashMessage> flash;
  return flash;
}

// A notice killed is put away hidden, not freed: the next one, often a moment
// later (an open reads its file, then tiles), shows it again rather than
// making and laying out a new window.
QPointer<TFlashMessage>& SpareFlashWindow() {
  static QPointer<TFlashMessage> spare;
  return spare;
}

}  // namespace

// ---------------------------------------------------------------- task box

TTaskBox::Layout TTaskBox::FromBox(const BoxRequest& Request) {
  Layout s;
  s.HelpCtx = Request.HelpCtx;
  const bool task =
      Request.Kind == BoxKind::Error || Request.Kind == BoxKind::Info || Request.Kind == BoxKind::Question;
  if (task) {
    TaskDialogRequest t;
    t.Caption = ProgramTitle;
    t.Title = Request.Title;
    t.Text = Request.Text;
    t.Footer = Request.Footer;
    t.MainIcon = Request.Kind == BoxKind::Error  ? tdiWarning
                 : Request.Kind == BoxKind::Info ? tdiInformation
                                                 : tdiQuestion;
    // A Help bit means nothing to a task box: F1 opens its topic.
    t.CommonButtons = Request.ButtonSet & ~Buttons(mbHelp);
    t.HelpCtx = Request.HelpCtx;
    t.ExpandedText = Request.ExpandedText;
    t.CountdownSec = Request.CountdownSec;
    return FromTask(t);
  }

  switch (Request.Kind) {
    case BoxKind::Warning:
      s.Caption = QStringLiteral("Warning");
      s.Icon = tdiWarning;
      break;
    case BoxKind::Confirm:
      s.Caption = QStringLiteral("Confirm");
      s.Icon = tdiQuestion;
      break;
    case BoxKind::Information:
      s.Caption = QStringLiteral("Information");
      s.Icon = tdiInformation;
      break;
    case BoxKind::MessageError:
      s.Caption = QStringLiteral("Error");
      s.Icon = tdiError;
      break;
    default:
      s.Caption = QApplication::applicationName().isEmpty() ? QStringLiteral("Lintora")
                                                            : QApplication::applicationName();
      s.Icon = tdiNone;
      break;
  }
  s.Text = Q(Request.Text);
  TMsgDlgButtons set = Request.ButtonSet;
  if (Request.HelpCtx == 0) set &= ~Buttons(mbHelp);
  if ((set & ~Buttons(mbHelp)) == 0) set |= Buttons(mbOK);  // a box must have a way out
  for (int b = mbYes; b <= mbClose; ++b) {
    const auto button = static_cast<TMsgDlgBtn>(b);
    if (HasButton(set, button))
      s.Buttons.push_back({ModalResultOfButton(button), kMessageCaptions[b], {}, false});
  }
  const TMsgDlgBtn def = MessageDefaultButton(set);
  s.DefaultResult = HasButton(set, def) ? ModalResultOfButton(def) : s.Buttons.front().ModalResult;
  const TMsgDlgBtn cancel = MessageCancelButton(set);
  s.CancelResult = HasButton(set, cancel) ? ModalResultOfButton(cancel) : mrCancel;
  s.CentreOnMainWindow = true;
  return s;
}

TTaskBox::Layout TTaskBox::FromTask(const TaskDialogRequest& Request) {
  Layout s;
  s.Caption = Q(Request.Caption);
  s.Icon = Request.MainIcon;
  s.Title = Q(Request.Title);
  s.Text = Q(Request.Text);
  s.Footer = Q(Request.Footer);
  s.Expanded = Q(Request.ExpandedText);
  s.TextLinks = Request.TextLinks;
  s.ExpandCaption = Q(Request.ExpandButtonCaption);
  s.Verification = Q(Request.VerificationText);
  s.VerificationChecked = Request.VerificationChecked;
  for (const TaskButton& b : Request.CustomButtons)
    s.Buttons.push_back({b.ModalResult, Q(b.Caption), Q(b.Hint), Request.CommandLinks});
  for (const CommonButton& c : kTaskButtons)
    if (HasButton(Request.CommonButtons, c.Button)) s.Buttons.push_back({c.Result, c.Caption, {}, false});
  if (s.Buttons.empty()) s.Buttons.push_back({mrOk, QStringLiteral("OK"), {}, false});
  s.DefaultResult = TaskDialogDefaultResult(Request);
  if (HasButton(Request.CommonButtons, mbCancel) || Request.AllowCancel) s.CancelResult = mrCancel;
  s.HelpCtx = Request.HelpCtx;
  s.CountdownSec = Request.CountdownSec;
  return s;
}

TTaskBox::TTaskBox(const Layout& Box, QWidget* Parent) : QDialog(Parent), layout_(Box) {
  setObjectName(QStringLiteral("TNxaTaskDialog"));
  setWindowTitle(layout_.Caption);
  setFont(DialogFont());
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setWindowFlag(Qt::WindowCloseButtonHint, layout_.CancelResult.has_value());
  // F1 gives the box's own topic before that of the window that asked.
  if (layout_.HelpCtx > 0) setProperty("HelpContext", layout_.HelpCtx);
  // The splash screen stays on top during start-up: a box must not hide behind it.
  if (SplashShowing) setWindowFlag(Qt::WindowStaysOnTopHint);

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);

  // Content: icon beside the title, text, command links, collapsed text, countdown.
  auto* content = new QFrame(this);
  content->setObjectName(QStringLiteral("pnContent"));
  content->setAutoFillBackground(true);
  QPalette cp = content->palette();
  cp.setColor(QPalette::Window, cp.color(QPalette::Base));
  content->setPalette(cp);
  auto* row = new QHBoxLayout(content);
  row->setContentsMargins(12, 12, 16, 12);
  row->setSpacing(12);
  const QIcon icon = BoxIcon(layout_.Icon, this);
  if (!icon.isNull()) {
    auto* lIcon = new QLabel(content);
    lIcon->setObjectName(QStringLiteral("lIcon"));
    lIcon->setPixmap(icon.pixmap(32, 32));
    lIcon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    row->addWidget(lIcon, 0, Qt::AlignTop);
  }
  auto* body = new QVBoxLayout;
  body->setSpacing(8);
  row->addLayout(body, 1);
  if (!layout_.Title.isEmpty()) {
    auto* lTitle = new QLabel(layout_.Title, content);
    lTitle->setObjectName(QStringLiteral("lTitle"));
    lTitle->setTextFormat(Qt::PlainText);
    lTitle->setWordWrap(true);
    QFont tf = font();
    tf.setPointSizeF(tf.pointSizeF() * 1.4);
    tf.setBold(true);
    lTitle->setFont(tf);
    QPalette tp = lTitle->palette();
    tp.setColor(QPalette::WindowText, QColor(0, 51, 153));
    lTitle->setPalette(tp);
    body->addWidget(lTitle);
  }
  // Plain text unless the program asked for its links: a name, a file or a
  // message from a project must show as its characters, never as markup.
  auto makeText = [&](const QString& text, const char* name) {
    auto* l = new QLabel(content);
    l->setObjectName(QLatin1String(name));
    l->setWordWrap(true);
    l->setMinimumWidth(360);
    if (layout_.TextLinks) {
      l->setTextFormat(Qt::RichText);
      l->setText(TaskTextToHtml(text.toStdString()));
      l->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse);
      connect(l, &QLabel::linkActivated, this, &TTaskBox::LinkClicked);
    } else {
      l->setTextFormat(Qt::PlainText);
      l->setText(QString(text).remove(QLatin1Char('\r')));
      l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
    return l;
  };
  if (!layout_.Text.isEmpty()) body->addWidget(makeText(layout_.Text, "lText"));

  QAbstractButton* defaultButton = nullptr;
  auto addButton = [&](const Button& b, QPushButton* pb) {
    pb->setAutoDefault(true);
    if (!b.Hint.isEmpty()) pb->setToolTip(b.Hint);
    if (b.ModalResult == mrNone) {
      connect(pb, &QPushButton::clicked, this, [this] { ShowHelpContext(layout_.HelpCtx); });
    } else {
      const int result = b.ModalResult;
      connect(pb, &QPushButton::clicked, this, [this, result] { done(result); });
      if (!defaultButton && result == layout_.DefaultResult) {
        pb->setDefault(true);
        defaultButton = pb;
      }
    }
    buttons_.push_back({b.ModalResult, pb});
  };
  for (const Button& b : layout_.Buttons) {
    if (!b.CommandLink) continue;
    auto* link = new QCommandLinkButton(b.Caption, content);
    link->setObjectName(QStringLiteral("btCommand%1").arg(b.ModalResult));
    addButton(b, link);
    body->addWidget(link);
  }
  if (!layout_.Expanded.isEmpty()) {
    expanded_ = makeText(layout_.Expanded, "lExpanded");
    expanded_->hide();
    body->addWidget(expanded_);
  }
  if (layout_.CountdownSec > 0) {
    countdown_ = std::make_unique<TTaskCountdown>(layout_.CountdownSec);
    progress_ = new QProgressBar(content);
    progress_->setObjectName(QStringLiteral("ProgressBar"));
    progress_->setRange(0, countdown_->Max);
    progress_->setValue(0);
    progress_->setTextVisible(false);
    progress_->setFixedHeight(12);
    body->addWidget(progress_);
    timer_.setInterval(TTaskCountdown::TickMs);
    connect(&timer_, &QTimer::timeout, this, &TTaskBox::TimerTick);
  }
  outer->addWidget(content, 1);

  // Button area: the "More" toggle and the verification box left, buttons right.
  auto* bar = new QWidget(this);
  bar->setObjectName(QStringLiteral("pnButtons"));
  auto* barRow = new QHBoxLayout(bar);
  barRow->setContentsMargins(12, 10, 12, 10);
  barRow->setSpacing(8);
  if (expanded_) {
    auto* more = new QToolButton(bar);
    more->setObjectName(QStringLiteral("btExpand"));
    more->setText(layout_.ExpandCaption);
    more->setCheckable(true);
    more->setAutoRaise(true);
    more->setArrowType(Qt::DownArrow);
    more->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    connect(more, &QToolButton::toggled, this, [this, more](bool open) {
      expanded_->setVisible(open);
      more->setArrowType(open ? Qt::UpArrow : Qt::DownArrow);
      adjustSize();
    });
    barRow->addWidget(more);
  }
  if (!layout_.Verification.isEmpty()) {
    verify_ = new QCheckBox(layout_.Verification, bar);
    verify_->setObjectName(QStringLiteral("cbVerification"));
    verify_->setChecked(layout_.VerificationChecked);
    barRow->addWidget(verify_);
  }
  barRow->addStretch(1);
  bool anyButton = false;
  for (const Button& b : layout_.Buttons) {
    if (b.CommandLink) continue;
    auto* pb = new QPushButton(b.Caption, bar);
    pb->setObjectName(QStringLiteral("bt%1").arg(b.ModalResult));
    pb->setMinimumWidth(80);
    addButton(b, pb);
    barRow->addWidget(pb);
    anyButton = true;
  }
  if (anyButton || expanded_ || verify_) outer->addWidget(bar);

  if (!layout_.Footer.isEmpty()) {
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    outer->addWidget(line);
    auto* lFooter = new QLabel(layout_.Footer, this);
    lFooter->setObjectName(QStringLiteral("lFooter"));
    lFooter->setTextFormat(Qt::PlainText);
    lFooter->setWordWrap(true);
    lFooter->setContentsMargins(12, 8, 12, 10);
    lFooter->setTextInteractionFlags(Qt::TextSelectableByMouse);
    outer->addWidget(lFooter);
  }
  outer->setSizeConstraint(QLayout::SetFixedSize);
  if (defaultButton) defaultButton->setFocus();
}

TTaskBox::~TTaskBox() = default;

int TTaskBox::Run() { return RunOwnedBox(*this); }

bool TTaskBox::VerificationChecked() const {
  return verify_ ? verify_->isChecked() : layout_.VerificationChecked;
}

QAbstractButton* TTaskBox::ButtonFor(int Result) const {
  for (const auto& [result, button] : buttons_)
    if (result == Result) return button;
  return nullptr;
}

void TTaskBox::reject() {
  // Without a Cancel button neither Escape nor the close box dismisses the box.
  if (layout_.CancelResult) done(*layout_.CancelResult);
}

void TTaskBox::keyPressEvent(QKeyEvent* Event) {
  if (Event->key() == Qt::Key_F1 && layout_.HelpCtx != 0) {
    ShowHelpContext(layout_.HelpCtx);
    return;
  }
  QDialog::keyPressEvent(Event);
}

void TTaskBox::showEvent(QShowEvent* Event) {
  QDialog::showEvent(Event);
  if (!placed_) {
    placed_ = true;
    adjustSize();
    QWidget* target = layout_.CentreOnMainWindow ? FindMainWindow() : ActiveOrMainWindow();
    if (target && target != this) {
      const QRect r = target->frameGeometry();
      const TPoint p = CentredOn(Bounds(r.x(), r.y(), r.width(), r.height()), frameGeometry().width(),
                                 frameGeometry().height());
      move(p.X, p.Y);
      CheckPos(this);
    }
  }
  if (countdown_) timer_.start();
}

void TTaskBox::TimerTick() {
  if (!countdown_) return;
  const bool due = countdown_->Tick();
  progress_->setValue(countdown_->Position());
  if (due) {
    timer_.stop();
    // As if Enter were pressed: the default button, or the focused one.
    QCoreApplication::postEvent(this, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
  }
}

void TTaskBox::LinkClicked(const QString& Link) {
  try {
    OpenURL(Link.toStdString());
  } catch (const std::exception&) {
    // OpenURL has told the user already; the box stays open.
  }
}

// ---------------------------------------------------------------- flash notice

TFlashMessage::TFlashMessage(QWidget* Owner)
    : QWidget(Owner,
              Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus) {
  setObjectName(QStringLiteral("TFlashMessage"));
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFont(NoticeFont());
  // Its colours are its own and the lines' ink is set with each notice: a
  // palette held whole is not resolved again when the theme changes the
  // desktop's, which would only paint it again.
  QPalette own = palette();
  own.setResolveMask(~QPalette::ResolveMask(0));
  setPalette(own);
  line1_ = new QLabel(this);
  line1_->setObjectName(QStringLiteral("Line1"));
  line2_ = new QLabel(this);
  line2_->setObjectName(QStringLiteral("Line2"));
  for (QLabel* l : {line1_, line2_}) {
    l->setAlignment(Qt::AlignCenter);
    l->setTextFormat(Qt::PlainText);
    l->setAttribute(Qt::WA_TranslucentBackground);
  }
  timer_.setInterval(100);
  connect(&timer_, &QTimer::timeout, this, &TFlashMessage::TimerTick);
}

TFlashMessage* TFlashMessage::Current() { return FlashWindow(); }

void TFlashMessage::SetLines(const QString& Line1, const QString& Line2) {
  line1_->setText(Line1.trimmed());
  line2_->setText(Line2.trimmed());
}

void TFlashMessage::Arrange() {
  const QFontMetrics fm(font());
  const int h1 = fm.height();
  const bool hasLine2 = !line2_->text().isEmpty();
  const int h2 = hasLine2 ? h1 : 1;
  int centre = MainFormWorkCentreX();
  if (centre == 0) {
    // Without an answering main window, the owner's middle.
    QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    centre = owner ? owner->frameGeometry().center().x()
                   : QGuiApplication::primaryScreen()->availableGeometry().center().x();
  }
  const TFlashLayout l = ArrangeFlashLayout(fm.horizontalAdvance(QLatin1Char('X')), line1_->text().size(),
                                            line2_->text().size(), h1, h2, hasLine2, centre);
  setFixedSize(l.Width, l.ClientHeight);
  const int inner = l.Width - 2 * TFlashLayout::SideMargin;
  const int top1 = TFlashLayout::TopBarHeight + TFlashLayout::PanelPaddingTop + TFlashLayout::Line1MarginTop;
  line1_->setGeometry(TFlashLayout::SideMargin, top1, inner, h1);
  line2_->setGeometry(TFlashLayout::SideMargin,
                      top1 + h1 + TFlashLayout::Line1MarginBottom + TFlashLayout::Line2MarginTop, inner, h2);
  move(l.Left, y());
  update();
}

void TFlashMessage::showEvent(QShowEvent* Event) {
  QWidget::showEvent(Event);
  Arrange();
  QWidget* main = FindMainWindow();
  move(x(), FlashTop(SplashTop, main ? main->frameGeometry().height() : 0, height()));
  topBar_ = ToQColor(StyleColor(scButtonHot));
  bottomBar_ = ToQColor(ColorAverage(StyleColor(scButtonHot), StyleColor(scButtonNormal)));
  flashStart_ = TimeOfDayCs();
}

void TFlashMessage::Flash(int TimeMs) {
  const TColor from = GetSettingColor(cfgFlashColour), to = GetSettingColor(cfgFlashColourTo);
  from_ = ToQColor(from);
  to_ = ToQColor(to);
  const QColor text = ToQColor(ContrastTextColor(from, to));
  for (QLabel* l : {line1_, line2_}) {
    // The ink is set in every group at once and by nothing else: a line
    // holding it already is not given its palette again.
    if (l->testAttribute(Qt::WA_SetPalette) && l->palette().color(QPalette::WindowText) == text) continue;
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, text);
    l->setPalette(p);
  }
  Arrange();
  ttlSec10_ = FlashTicks(TimeMs);
  timer_.start();  // a running timer starts again from now
  if (!isVisible()) show();
  repaint();
}

void TFlashMessage::TimerTick() {
  --ttlSec10_;
  if (ttlSec10_ > 0) return;
  // However short its time, a notice stays up for a second.
  if (FlashElapsedCs(flashStart_, TimeOfDayCs()) < FlashMinimumCs) return;
  timer_.stop();
  hide();  // kept for the next notice
  FlashShowing = false;
}

void TFlashMessage::KillNow() {
  timer_.stop();
  if (FlashWindow() == this) FlashWindow() = nullptr;
  hide();
  // Put away for the next notice; a spare already there is freed once control
  // is back in the event loop (the caller may be inside its Flash).
  if (SpareFlashWindow() && SpareFlashWindow() != this) SpareFlashWindow()->deleteLater();
  SpareFlashWindow() = this;
}

void TFlashMessage::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const int w = width(), h = height();
  QLinearGradient g(0, TFlashLayout::TopBarHeight, 0, h - TFlashLayout::BottomBarHeight);
  g.setColorAt(0, from_);
  g.setColorAt(1, to_);
  p.fillRect(0, TFlashLayout::TopBarHeight, w, h - TFlashLayout::TopBarHeight - TFlashLayout::BottomBarHeight,
             g);
  p.fillRect(0, 0, w, TFlashLayout::TopBarHeight, topBar_);
  p.fillRect(0, h - TFlashLayout::BottomBarHeight, w, TFlashLayout::BottomBarHeight, bottomBar_);
}

int& FlashExposeWaitMs() {
  static int ms = 500;
  return ms;
}

void ShowFlashMessageOn(QWidget* Owner, const std::string& Line1, const std::string& Line2, int TimeMs) {
  if (FlashTimeMs > 5000) FlashTimeMs = 5000;
  if (FlashTimeMs <= 0 || !Owner) return;
  TFlashMessage* flash = FlashWindow();
  if (!flash) {
    flash = std::exchange(SpareFlashWindow(), nullptr);
    if (flash && flash->parentWidget() == Owner) {
      // Its face as a new notice's would be: the desktop's faces may have
      // been told since.
      flash->setFont(NoticeFont());
    } else {
      if (flash) flash->deleteLater();
      flash = new TFlashMessage(Owner);
    }
    FlashWindow() = flash;
  }
  flash->SetLines(Q(Line1), Q(Line2));
  FlashShowing = true;
  flash->Flash(TimeMs);
  // Let it paint now: the caller goes on working without a loop for a while.
  // No timer runs in the middle of the caller's work: the clock's tick (and
  // the status bar it repaints) or a notice's own time waits for the loop.
  const QEventLoop::ProcessEventsFlags flags =
      QEventLoop::ExcludeUserInputEvents | QEventLoop::X11ExcludeTimers;
  QCoreApplication::processEvents(flags);
  // A window just shown paints only once the window system has put it on the
  // screen, after the window manager has placed it: without waiting for that,
  // the work began under an unpainted notice, which the next one painted over.
  // The events processed may close the notice: it is asked after through a
  // guarded pointer.
  const QPointer<TFlashMessage> shown = flash;
  auto offScreen = [&shown] {
    const QWindow* window = shown ? shown->windowHandle() : nullptr;
    return window && !window->isExposed() && shown->isVisible();
  };
  const QWindow* ownerWindow = Owner->window()->windowHandle();
  if (offScreen() && ownerWindow && ownerWindow->isExposed()) {
    // A while at most: a window manager may keep it off the screen.
    const QDeadlineTimer deadline(FlashExposeWaitMs());
    while (offScreen() && !deadline.hasExpired()) {
      QThread::msleep(1);
      QCoreApplication::processEvents(flags);
    }
  }
}

// ---------------------------------------------------------------- expression correction

TEvalErrDlg::TEvalErrDlg(const ExpressionCorrectionRequest& Request, QWidget* Parent)
    : QDialog(Parent), helpCtx_(Request.HelpCtx) {
  setObjectName(QStringLiteral("TEvalErrDlg"));
  setWindowTitle(Q(Request.Caption));
  setFont(DialogFont());
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  auto* layout = new QVBoxLayout(this);
  lErrInfo = new QLabel(this);
  lErrInfo->setObjectName(QStringLiteral("lErrInfo"));
  lErrInfo->setTextFormat(Qt::RichText);
  lErrInfo->setText(CorrectionMessageToHtml(Request.Message, Request.MarkAt));
  lErrInfo->setWordWrap(true);
  layout->addWidget(lErrInfo);
  ExprLine = new QLineEdit(this);
  ExprLine->setObjectName(QStringLiteral("ExprLine"));
  if (Request.MaxLen > 0) ExprLine->setMaxLength(Request.MaxLen);
  ExprLine->setText(Q(Request.Text));
  ExprLine->setMinimumWidth(320);
  layout->addWidget(ExprLine);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  btHelp = new QPushButton(QStringLiteral("&Help"), this);
  btHelp->setObjectName(QStringLiteral("btHelp"));
  btHelp->setAutoDefault(false);
  btHelp->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
  btOK = new QPushButton(QStringLiteral("&OK"), this);
  btOK->setObjectName(QStringLiteral("btOK"));
  btOK->setDefault(true);
  btOK->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
  buttons->addWidget(btHelp);
  buttons->addWidget(btOK);
  layout->addLayout(buttons);
  connect(btHelp, &QPushButton::clicked, this, [this] { ShowHelpContext(helpCtx_); });
  connect(btOK, &QPushButton::clicked, this, &QDialog::accept);
  ExprLine->setFocus();
}

// ---------------------------------------------------------------- the seam

int QtInteraction::ShowBox(const BoxRequest& Request) {
  if (!HaveGui()) return mrNone;
  TTaskBox box(TTaskBox::FromBox(Request), BoxOwner());
  return box.Run();
}

namespace {
std::map<std::string, TTaskDialogForm>& TaskDialogForms() {
  static std::map<std::string, TTaskDialogForm> forms;
  return forms;
}
}  // namespace

void SetTaskDialogForm(const std::string& Form, TTaskDialogForm Run) {
  if (Run)
    TaskDialogForms()[Form] = std::move(Run);
  else
    TaskDialogForms().erase(Form);
}

TaskDialogAnswer QtInteraction::RunTaskDialog(const TaskDialogRequest& Request) {
  if (!HaveGui()) return {};
  if (auto f = TaskDialogForms().find(Request.Form); f != TaskDialogForms().end()) return f->second(Request);
  if (Request.Form == "ExitYNDialog") return RunExitYNDialog(Request);
  if (Request.Form == "QuerySaveDlg") return RunQuerySaveDlg(Request);
  TTaskBox::Layout layout = TTaskBox::FromTask(Request);
  layout.CentreOnMainWindow = Request.Form == "ConfirmDlg";
  TTaskBox box(layout, BoxOwner());
  const int result = box.Run();
  return {result, box.VerificationChecked()};
}

void QtInteraction::ShowFlash(const std::string& Line1, const std::string& Line2, int TimeMs) {
  QWidget* owner = HaveGui() ? FindMainWindow() : nullptr;
  if (!owner && HaveGui()) owner = QApplication::activeWindow();
  if (!owner) {
    FlashShowing = false;  // nothing to show it over
    return;
  }
  ShowFlashMessageOn(owner, Line1, Line2, TimeMs);
}

void QtInteraction::KillFlashes() {
  if (TFlashMessage* flash = FlashWindow()) flash->KillNow();
}

int QtInteraction::FlashWindowCount() { return FlashWindow() ? 1 : 0; }

void QtInteraction::WaitFlashes() {
  while (FlashShowing) {
    TFlashMessage* flash = FlashWindow();
    if (!flash || !flash->isVisible()) break;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(10);
  }
  FlashShowing = false;
}

namespace {

// The file list's columns each as wide as what they show, the dates whole in
// the user's own format, and the dialog wide enough for all of them: Qt
// sizes the date column for a short American date and cuts a longer one.
void FitFileDialogColumns(QFileDialog& Dlg) {
  auto* tree = Dlg.findChild<QTreeView*>(QStringLiteral("treeView"));
  if (!tree || !tree->header()) return;
  QHeaderView* head = tree->header();
  const QFontMetrics fm(tree->font());
  const int margin = 2 * (tree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tree) + 1) +
                     fm.averageCharWidth();
  // The widest date: two-digit day and month, a late hour.
  const QString date =
      QLocale::system().toString(QDateTime(QDate(2000, 12, 28), QTime(23, 58, 58)), QLocale::ShortFormat);
  const QAbstractItemModel* model = tree->model();
  for (int c = 1; model && c < head->count(); ++c) {
    const QString title = model->headerData(c, Qt::Horizontal).toString();
    int wide = std::max(fm.horizontalAdvance(title) + 2 * margin, head->sectionSize(c));
    if (c == head->count() - 1) wide = std::max(wide, fm.horizontalAdvance(date) + margin);
    head->resizeSection(c, wide);
  }
  // Once shown and laid out, the list's shortfall is added to the dialog's
  // width, as far as the screen allows.
  QPointer<QFileDialog> dlg(&Dlg);
  QTimer::singleShot(0, &Dlg, [dlg, tree, head] {
    if (!dlg || !tree->isVisible()) return;
    int columns = 0;
    for (int c = 0; c < head->count(); ++c)
      if (!head->isSectionHidden(c)) columns += head->sectionSize(c);
    const int scroll = tree->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, tree);
    const int shortfall = columns + scroll - tree->viewport()->width();
    if (shortfall <= 0) return;
    const QScreen* screen = dlg->screen() ? dlg->screen() : QGuiApplication::primaryScreen();
    const int room = screen ? screen->availableGeometry().width() - 40 : dlg->width() + shortfall;
    dlg->resize(std::min(dlg->width() + shortfall, std::max(room, dlg->width())), dlg->height());
  });
}

}  // namespace

std::vector<std::string> QtInteraction::FileDialog(const FileDialogRequest& Request) {
  if (!HaveGui()) return {};
  QFileDialog dlg(BoxOwner(), Q(Request.Title), Q(Request.Folder));
  dlg.setObjectName(QStringLiteral("TFileDialog"));
  const QStringList filters = FileDialogFilters(Request.Filter);
  if (!filters.isEmpty()) dlg.setNameFilters(filters);
  if (Request.Save) {
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setFileMode(QFileDialog::AnyFile);
  } else {
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    dlg.setFileMode(Request.MultiSelect ? QFileDialog::ExistingFiles
                    : Request.MustExist ? QFileDialog::ExistingFile
                                        : QFileDialog::AnyFile);
  }
  if (!Request.DefaultExt.empty()) dlg.setDefaultSuffix(Q(TrimLeftChar('.', Request.DefaultExt)));
  if (!Request.FileName.empty()) dlg.selectFile(Q(Request.FileName));
  FitFileDialogColumns(dlg);
  if (RunOwnedBox(dlg) != QDialog::Accepted) return {};
  std::vector<std::string> paths;
  for (const QString& f : dlg.selectedFiles()) paths.push_back(f.toStdString());
  return paths;
}

ExpressionCorrectionAnswer QtInteraction::CorrectExpression(const ExpressionCorrectionRequest& Request) {
  if (!HaveGui()) return {};
  TEvalErrDlg dlg(Request, BoxOwner());
  if (RunOwnedBox(dlg) != QDialog::Accepted) return {};
  return {true, dlg.ExprLine->text().toStdString()};
}

int QtInteraction::ShellOpen(const std::string& Target) {
  const QString target = Q(Target).trimmed();
  if (target.isEmpty()) return 2;
  QUrl url;
  static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
  if (scheme.match(target).hasMatch()) {
    url = QUrl(target);
    if (url.isLocalFile() && !QFileInfo::exists(url.toLocalFile())) return 2;
  } else if (target.startsWith(QLatin1String("www."), Qt::CaseInsensitive)) {
    url = QUrl(QStringLiteral("https://") + target);
  } else {
    // A document: only one that exists can be opened.
    if (!QFileInfo::exists(target)) return 2;
    url = QUrl::fromLocalFile(QFileInfo(target).absoluteFilePath());
  }
  if (!url.isValid()) return 2;
  const bool opened = ShellOpener() ? ShellOpener()(url) : QDesktopServices::openUrl(url);
  return opened ? 42 : 31;
}

namespace {

QtInteraction*& Installed() {
  static QtInteraction* installed = nullptr;
  return installed;
}

}  // namespace

void InstallQtInteraction() {
  if (!Installed()) {
    Installed() = new QtInteraction;
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
      QObject::connect(app, &QGuiApplication::focusWindowChanged, app, [](QWindow* W) {
        if (!W) return;
        for (QWidget* w : QApplication::topLevelWidgets())
          if (w->windowHandle() == W && CanOwnBoxes(w)) LastActiveWindow() = w;
      });
  }
  InstallInteraction(Installed());
}

void RemoveQtInteraction() {
  if (!Installed()) return;
  if (&Interaction() == Installed()) InstallInteraction(nullptr);
  if (TFlashMessage* flash = FlashWindow()) delete flash;
  FlashShowing = false;
  delete Installed();
  Installed() = nullptr;
}

void SetShellOpener(std::function<bool(const QUrl&)> Opener) { ShellOpener() = std::move(Opener); }
