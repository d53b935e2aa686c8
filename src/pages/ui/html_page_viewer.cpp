#include "pages/ui/html_page_viewer.h"

#include <QAction>
#include <QCloseEvent>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPixmap>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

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

  // The page's pictures for the page's text: the files the bounds kept,
  // each decoded once.
  void KeepPictures(const std::vector<std::string>& Files) {
    kept_ = std::set<std::string>(Files.begin(), Files.end());
    decoded_.clear();
  }
  int Decoded() const { return decodes_; }

  QVariant loadResource(int Type, const QUrl& Name) override {
    if (Type != QTextDocument::ImageResource) return QVariant(QString(""));
    const std::string file = PictureFile(Name);
    if (file.empty() || !kept_.count(file)) return RefusedPicture();
    // The same file under another address (a query, a fragment) is the
    // picture already decoded, not a new one.
    // Handed over as a pixmap, which the layout draws as it is: an image
    // would be made into a new pixmap for each address.
    if (auto d = decoded_.find(file); d != decoded_.end()) return d->second;
    QImage picture;
    QFile f(QString::fromStdString(file));
    if (f.open(QIODevice::ReadOnly)) {
      ++decodes_;
      picture.loadFromData(f.read(static_cast<qint64>(MaxPageImageBytes)));
    }
    if (picture.isNull()) picture = RefusedPicture();
    const QPixmap shown = QPixmap::fromImage(std::move(picture));
    decoded_.emplace(file, shown);
    return shown;
  }

  // The file a picture's address names in the project's folder; empty when
  // none may be read.
  static std::string PictureFile(const QUrl& Name) {
    if (!Name.isRelative()) return {};
    std::string project;
    SendToMainFormGetStr(WM_APP_GETPROJECTPATH, 0, project);
    if (project.empty()) return {};
    return PageImageFile(std::filesystem::path(project).parent_path().string(), Name.path().toStdString());
  }

private:
  std::set<std::string> kept_;
  std::map<std::string, QPixmap> decoded_;
  int decodes_ = 0;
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
  // Received pages are held to bounds the layout can take, their pictures'
  // decoded bytes read from the files' headers; the page says what was cut.
  const TBoundedHtml page = BoundReceivedHtml(S, {}, [](const std::string& Src) {
    TPictureCost cost;
    const std::string file = TPageBrowser::PictureFile(QUrl(QString::fromStdString(Src)));
    if (file.empty()) return cost;
    QImageReader reader(QString::fromStdString(file));
    const QSize size = reader.size();
    if (!size.isValid()) return cost;
    cost.File = file;
    cost.Bytes =
        4ull * static_cast<unsigned long long>(size.width()) * static_cast<unsigned long long>(size.height());
    return cost;
  });
  auto* browser = static_cast<TPageBrowser*>(HTMLViewer1);
  browser->KeepPictures(page.PictureFiles);
  HTMLViewer1->setHtml(QString::fromStdString(page.Text));
}

int THTMLPageViewer::PicturesDecoded() const {
  return static_cast<const TPageBrowser*>(HTMLViewer1)->Decoded();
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
