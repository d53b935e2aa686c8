#include "pages/ui/html_page_viewer.h"

#include <QAction>
#include <QCloseEvent>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <filesystem>

#include "core/main_form_bus.h"
#include "core/messages.h"
#include "core/ui/main_win_parts.h"
#include "pages/page_links.h"
#include "pages/received_html.h"

namespace {

// Every resource the page asks for (pictures, style sheets) is answered
// here. Only the pictures that PageImageFile allows are read, from the
// project's folder; whatever is refused gets a placeholder, since an empty
// answer would let the document open the path itself.
QImage RefusedPicture() {
  QImage i(16, 16, QImage::Format_RGB32);
  i.fill(QColor(224, 224, 224));
  return i;
}

class TPageBrowser : public QTextBrowser {
public:
  using QTextBrowser::QTextBrowser;
  QVariant loadResource(int Type, const QUrl& Name) override {
    if (Type != QTextDocument::ImageResource) return QVariant(QString(""));
    const QByteArray picture = ProjectPicture(Name);
    if (picture.isEmpty()) return RefusedPicture();
    return picture;
  }

private:
  static QByteArray ProjectPicture(const QUrl& Name) {
    if (!Name.isRelative()) return {};
    std::string project;
    SendToMainFormGetStr(WM_APP_GETPROJECTPATH, 0, project);
    if (project.empty()) return {};
    const std::string file =
        PageImageFile(std::filesystem::path(project).parent_path().string(), Name.path().toStdString());
    if (file.empty()) return {};
    QFile f(QString::fromStdString(file));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.read(static_cast<qint64>(MaxPageImageBytes));
  }
};

}  // namespace

platform::TRect THTMLPageViewer::PageViewerRect = platform::TRect{50, 50, 500, 500};

THTMLPageViewer::THTMLPageViewer(QMdiArea* Area) {
  setAttribute(Qt::WA_DeleteOnClose);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  HTMLViewer1 = new TPageBrowser(this);
  HTMLViewer1->setObjectName("HTMLViewer1");
  // The page never follows a link by itself; the program decides.
  HTMLViewer1->setOpenLinks(false);
  HTMLViewer1->setOpenExternalLinks(false);
  HTMLViewer1->setContextMenuPolicy(Qt::CustomContextMenu);
  layout->addWidget(HTMLViewer1);
  connect(HTMLViewer1, &QTextBrowser::anchorClicked, this, &THTMLPageViewer::AnchorClicked);

  popup_ = new QMenu(this);
  popup_->addAction("Print");
  popup_->addAction("Save as HTML file");
  popup_->addAction("Select All", QKeySequence("Ctrl+A"), HTMLViewer1, &QTextBrowser::selectAll);
  popup_->addAction("Copy", QKeySequence("Ctrl+C"), this, &THTMLPageViewer::CopyAll);
  popup_->addAction("Expand", QKeySequence("F8"), this, &THTMLPageViewer::ToggleExpanded);
  connect(HTMLViewer1, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { popup_->popup(HTMLViewer1->mapToGlobal(p)); });
  menu_ = new QMenu("P&age", this);
  menu_->setObjectName("View1");
  menu_->addAction("Expand", QKeySequence("F8"), this, &THTMLPageViewer::ToggleExpanded);
  menu_->addAction("Copy", QKeySequence("Ctrl+C"), this, &THTMLPageViewer::CopyAll);

  auto* frame = new QMdiSubWindow;
  frame->setAttribute(Qt::WA_DeleteOnClose);
  frame->setWidget(this);
  if (Area) Area->addSubWindow(frame);
  const platform::TRect& r = PageViewerRect;
  frame->setGeometry(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
}

QMdiSubWindow* THTMLPageViewer::Frame() const { return qobject_cast<QMdiSubWindow*>(parentWidget()); }

int THTMLPageViewer::Tag() const { return FormTag(this); }
void THTMLPageViewer::SetTag(int Value) { SetFormTag(this, Value); }

void THTMLPageViewer::SetAssocObj(TBaseItem* Item) {
  fAssocObj = Item;
  setProperty("AssocItem", QVariant::fromValue<quintptr>(reinterpret_cast<quintptr>(Item)));
}

void THTMLPageViewer::LoadFromStr(const std::string& S) {
  fSrcText = S;
  QFont f = HTMLViewer1->document()->defaultFont();
  f.setPointSize(fontSize_);
  HTMLViewer1->document()->setDefaultFont(f);
  // Received pages are held to bounds the layout can take; the page says what was cut.
  HTMLViewer1->setHtml(QString::fromStdString(BoundReceivedHtml(S).Text));
}

void THTMLPageViewer::AddPopupLine(const std::string& Cap, int TagNo, int /*ImgIdx*/) {
  if (Cap == "-") {
    popup_->addSeparator();
    return;
  }
  QAction* a = popup_->addAction(QString::fromStdString(Cap));
  if (TagNo > 0)
    connect(a, &QAction::triggered, this,
            [this, TagNo] { PostToMainForm(WM_APP_ITEMCOMMAND, TagNo, Tag()); });
}

void THTMLPageViewer::ChangeDefFontSize(bool MakeLarger) {
  if (MakeLarger && fontSize_ < 18) ++fontSize_;
  if (!MakeLarger && fontSize_ > 8) --fontSize_;
  LoadFromStr(fSrcText);
}

void THTMLPageViewer::CopyAll() {
  HTMLViewer1->selectAll();
  HTMLViewer1->copy();
  QTextCursor c = HTMLViewer1->textCursor();
  c.clearSelection();
  c.setPosition(0);
  HTMLViewer1->setTextCursor(c);
}

void THTMLPageViewer::SetExpanded(bool Value) {
  QMdiSubWindow* f = Frame();
  if (!f) return;
  if (f->isMaximized()) f->showNormal();
  if (!fExpanded) {
    const QRect g = f->geometry();
    PageViewerRect = platform::TRect{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
  }
  fExpanded = Value;
  if (Value) {
    const int w = static_cast<int>(SendToMainForm(WM_APP_GETWORKWIDTH));
    const int h = static_cast<int>(SendToMainForm(WM_APP_GETWORKHEIGHT));
    f->setGeometry(0, 0, w > 100 ? w : 400, h > 100 ? h : 300);
  } else {
    const platform::TRect& r = PageViewerRect;
    f->setGeometry(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
  }
  update();
}

void THTMLPageViewer::AnchorClicked(const QUrl& Url) { FollowPageLink(Url.toString().toStdString()); }

void THTMLPageViewer::mouseDoubleClickEvent(QMouseEvent*) {
  SendToMainForm(WM_APP_ITEMCOMMAND, WM_APP_EDITITEM, 0);
}

void THTMLPageViewer::closeEvent(QCloseEvent* E) {
  QMdiSubWindow* f = Frame();
  if (f && f->isMaximized()) f->showNormal();
  if (fAssocObj && !fExpanded) SendToMainForm(WM_APP_SAVEPAGEVIEWERRECT, 0, RefToParam<QWidget>(this));
  if (f && !fExpanded) {
    const QRect g = f->geometry();
    PageViewerRect = platform::TRect{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
  }
  QWidget::closeEvent(E);
}
