#include "model/ui/viewer.h"

#include <QAction>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>
#include <QWindowStateChangeEvent>
#include <cstdlib>
#include <limits>

#include "core/main_form_bus.h"
#include "core/message_boxes.h"
#include "core/messages.h"
#include "core/settings.h"
#include "model/item_base.h"
#include "platform/errors.h"
#include "platform/ui/plain_tip.h"

std::function<void(int)> TViewer::ShowHelp;
std::function<QIcon(int)> TViewer::ToolbarImage;
std::function<bool(TViewer&)> TViewer::PrintHook;
std::function<bool(TViewer&)> TViewer::PdfHook;

namespace {

QString Q(const std::string& S) { return QString::fromUtf8(S.data(), static_cast<qsizetype>(S.size())); }

constexpr const char* CreatedCaption = "Please wait ..";
constexpr const char* ShownCaption = "Please wait .";

}  // namespace

// ---------------------------------------------------------------- the frame

// The MDI child window around a viewer: it turns the platform's window events
// into the viewer's.
class TViewerFrame : public QMdiSubWindow {
public:
  explicit TViewerFrame(TViewer* V) : viewer(V) {
    setAttribute(Qt::WA_DeleteOnClose);
    connect(this, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates O, Qt::WindowStates N) {
      if (viewer) viewer->FrameStateChanged(O, N);
    });
  }
  ~TViewerFrame() override {
    // The base class still emits state changes while it is destroyed.
    disconnect(this, &QMdiSubWindow::windowStateChanged, this, nullptr);
    if (viewer) viewer->frame = nullptr;
    viewer = nullptr;
  }
  TViewer* viewer;

protected:
  void closeEvent(QCloseEvent* E) override {
    if (!viewer) {
      QMdiSubWindow::closeEvent(E);
      return;
    }
    viewer->FrameCloseQuery();
    if (viewer->Tag() >= 0) {
      QMdiSubWindow::closeEvent(E);
    } else {
      // A negative window number keeps the window: it is minimised instead.
      E->ignore();
      showMinimized();
    }
  }

  void changeEvent(QEvent* E) override {
    if (viewer && E->type() == QEvent::WindowStateChange) {
      auto* se = static_cast<QWindowStateChangeEvent*>(E);
      const Qt::WindowStates old = se->oldState();
      const Qt::WindowStates now = windowState();
      if (!se->isOverride() && !(old & Qt::WindowMaximized) && (now & Qt::WindowMaximized)) {
        // Never maximised by the platform: the viewer expands instead.
        overrideWindowState(old);
        viewer->FrameMaximiseRequested();
        return;
      }
      const bool restored = (old & (Qt::WindowMinimized | Qt::WindowMaximized)) &&
                            !(now & (Qt::WindowMinimized | Qt::WindowMaximized));
      QMdiSubWindow::changeEvent(E);
      // Laid out at the next paint, when the platform has given the window
      // its normal size back.
      if (restored) {
        viewer->SetContentChanged();
        viewer->update();
      }
      return;
    }
    QMdiSubWindow::changeEvent(E);
  }

  void mousePressEvent(QMouseEvent* E) override {
    pressGeometry = geometry();
    QMdiSubWindow::mousePressEvent(E);
  }

  void mouseReleaseEvent(QMouseEvent* E) override {
    QMdiSubWindow::mouseReleaseEvent(E);
    if (viewer && pressGeometry.isValid() && geometry() != pressGeometry) viewer->ExitSizeMove();
    pressGeometry = QRect();
  }

private:
  QRect pressGeometry;
};

// ---------------------------------------------------------------- creation

TViewer::TViewer(QMdiArea* Area, const std::string& Caption, const std::string& MenuName)
    : QWidget(nullptr), area(Area) {
  setObjectName("Viewer");
  frame = new TViewerFrame(this);
  frame->setWidget(this);
  if (Area) Area->addSubWindow(frame);
  FormCreate(MenuName);
  // A titled frame works its title's elided text out again at every step of
  // its placing and showing: a given title goes on once it stands.
  if (Caption.empty()) SetCaption(CreatedCaption);
  SetBounds(ViewerCreateBounds(NextViewerRect));
  fUnexpRect = Bounds();
  frame->show();
  if (!Caption.empty()) SetCaption(Caption);
}

void TViewer::FormCreate(const std::string& MenuName) {
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setProperty("IsViewer", true);
  SetTag(0);
  SetContent(vcUnknown);
  SetAssocObj(nullptr);

  // Named, so that the main window finds the menu to merge by name.
  Popup1 = new QMenu(this);
  Popup1->setObjectName("Popup1");
  // Named before it is shown: the main window takes the menu into its bar
  // as the window shows, and a title changed there lays the bar out again.
  if (!MenuName.empty()) menus.MenuName = MenuName;
  View1 = new QMenu(Q(menus.MenuName), this);
  View1->setObjectName("View1");
  View1->setEnabled(false);

  scrbVert = new QScrollBar(Qt::Vertical, this);
  scrbVert->setObjectName("scrbVert");
  scrbVert->setFocusPolicy(Qt::NoFocus);
  scrbVert->hide();
  pnscrbHorz = new QWidget(this);
  pnscrbHorz->setObjectName("pnscrbHorz");
  pnscrbHorz->hide();
  SpeedButton1 = new QToolButton(pnscrbHorz);
  SpeedButton1->setFocusPolicy(Qt::NoFocus);
  SpeedButton1->setAutoRaise(true);
  scrbHorz = new QScrollBar(Qt::Horizontal, pnscrbHorz);
  scrbHorz->setObjectName("scrbHorz");
  scrbHorz->setFocusPolicy(Qt::NoFocus);
  // The bars fill their own background, so that a bar shown, moved or
  // repainted never makes the sheet beneath it paint again.
  scrbVert->setAutoFillBackground(true);
  pnscrbHorz->setAutoFillBackground(true);
  // The wheel over a bar scrolls as it does over the page.
  scrbVert->installEventFilter(this);
  scrbHorz->installEventFilter(this);
  connect(scrbVert, &QScrollBar::valueChanged, this, &TViewer::VertChanged);
  connect(scrbHorz, &QScrollBar::valueChanged, this, &TViewer::HorzChanged);

  fColorNo = DefaultViewerColorNo;
  DefColor = ViewerColour(fColorNo);
  doc.ContentChanged = true;
  RebuildMenu();
}

TViewer::~TViewer() {
  destroying = true;
  fAssocObj = nullptr;
  doc.Lines.Clear();
  // The main window may hold the menu in its menu bar; it goes with us.
  delete View1;
  View1 = nullptr;
  // Freed on its own: the empty frame goes too.
  if (frame) {
    frame->viewer = nullptr;
    frame->deleteLater();
  }
}

// ---------------------------------------------------------------- the frame's side

QMdiSubWindow* TViewer::Frame() const { return frame; }

void TViewer::SetTag(int Value) {
  fTag = Value;
  setProperty("Tag", Value);
}

std::string TViewer::Caption() const { return windowTitle().toStdString(); }

void TViewer::SetCaption(const std::string& Value) {
  setWindowTitle(Q(Value));
  if (frame) frame->setWindowTitle(Q(Value));
}

void TViewer::SetHint(const std::string& Value) {
  fHint = Value;
  const std::size_t bar = Value.find('|');
  QString shortHint = Q(Value.substr(0, bar));
  shortHint.replace('\r', '\n');
  setToolTip(platform::PlainTip(shortHint));
  setStatusTip(bar == std::string::npos ? QString() : Q(Value.substr(bar + 1)));
}

TViewerRect TViewer::Bounds() const {
  if (!frame) return {};
  const QRect g = frame->geometry();
  return {g.x(), g.y(), g.width(), g.height()};
}

void TViewer::SetBounds(const TViewerRect& R) {
  // Where a normal window is put is where Expand brings it back to.
  if (!fExpanded) fUnexpRect = R;
  PlaceFrame(R);
}

void TViewer::PlaceFrame(const TViewerRect& R) {
  if (frame) frame->setGeometry(R.Left, R.Top, R.Width, R.Height);
}

bool TViewer::IsMinimised() const { return frame && frame->isMinimized(); }
bool TViewer::IsMaximised() const { return frame && frame->isMaximized(); }

void TViewer::ShowNormal() {
  if (frame && (IsMinimised() || IsMaximised())) frame->showNormal();
}

void TViewer::Release() {
  if (frame) frame->deleteLater();
}

void TViewer::SetContent(TViewerContent Value) {
  fContent = Value;
  setProperty("Content", static_cast<int>(Value));
}

void TViewer::SetAssocObj(TBaseItem* Item) {
  fAssocObj = Item;
  setProperty("AssocItem", QVariant::fromValue<quintptr>(reinterpret_cast<quintptr>(Item)));
}

bool TViewer::event(QEvent* E) {
  // The main window reaches viewers through their properties.
  if (E->type() == QEvent::DynamicPropertyChange) {
    const QByteArray name = static_cast<QDynamicPropertyChangeEvent*>(E)->propertyName();
    const QVariant v = property(name.constData());
    if (name == "Tag") {
      fTag = v.toInt();
    } else if (name == "Content") {
      fContent = static_cast<TViewerContent>(v.toInt());
    } else if (name == "AssocItem") {
      fAssocObj = reinterpret_cast<TBaseItem*>(v.value<quintptr>());
    } else if (name == "Expanded") {
      if (v.isValid() && v.toBool() != fExpanded) SetExpanded(v.toBool());
    } else if (name == "ContentChanged") {
      // Reset, so that the next mark is a change again.
      if (v.toBool()) {
        doc.ContentChanged = true;
        setProperty("ContentChanged", false);
      }
    }
  }
  return QWidget::event(E);
}

// ---------------------------------------------------------------- content

namespace {

bool SameLines(const platform::TStringList& A, const platform::TStringList& B) {
  if (A.Count() != B.Count()) return false;
  for (int i = 0; i < A.Count(); ++i)
    if (A[i] != B[i]) return false;
  return true;
}

}  // namespace

void TViewer::AddLines(const platform::TStringList* T, bool ClearFirst, bool RefreshNow) {
  // The text it holds given again changes nothing: the sheet keeps its layout
  // and the page it drew (an item shown again, a user's sheet worked out to
  // what it said).
  if (ClearFirst && T && SameLines(*T, doc.Lines)) return;
  doc.AddLines(T, ClearFirst);
  // Laid out once, when next painted: a sheet that is filled again before it
  // is seen, or never seen, costs no layout.
  doc.ContentChanged = true;
  if (RefreshNow) update();
}

void TViewer::AddLine(const std::string& q1) {
  doc.AddLine(q1);
  update();
}

void TViewer::InsertLine(const std::string& q1) {
  doc.InsertLine(q1);
  update();
}

void TViewer::Clear() {
  doc.Clear();
  update();
}

void TViewer::AppendFrom(const platform::TStringList& ts) {
  doc.AppendFrom(ts);
  update();
}

void TViewer::ReadFromFile(const std::string& fn) {
  if (doc.ReadFromFile(fn)) update();
}

platform::TStringList* TViewer::CopyOfViewerText() const { return doc.CopyOfViewerText(); }

std::string TViewer::TextAsString() const { return doc.TextAsString(); }

// ---------------------------------------------------------------- menus

void TViewer::SetMenuName(const std::string& Mname) {
  menus.MenuName = Mname;
  if (View1) View1->setTitle(Q(Mname));
}

QAction* TViewer::MakeAction(const TViewerMenuEntry& E, bool WithShortCut, const char* FailMsg) {
  if (E.IsSeparator()) {
    auto* a = new QAction(this);
    a->setSeparator(true);
    return a;
  }
  auto* a = new TViewerEntryAction(this);
  try {
    a->setText(Q(E.Caption));
    if (WithShortCut && !E.ShortCut.empty()) {
      const QKeySequence ks = QKeySequence::fromString(Q(E.ShortCut), QKeySequence::PortableText);
      if (ks.isEmpty() || ks[0].key() == Qt::Key_unknown) throw platform::Exception(FailMsg);
      a->setShortcut(ks);
      a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    }
    if (!E.Hint.empty()) {
      a->setStatusTip(Q(E.Hint));
      a->setToolTip(Q(E.Hint));
    }
    a->HelpContext = E.HelpContext;
    a->CommandCode = E.Tag;
    a->ImageIndex = E.ImageIndex;
    if (E.ImageIndex >= 0 && ToolbarImage) a->setIcon(ToolbarImage(E.ImageIndex));
    const TViewerMenuEntry copy = E;
    connect(a, &QAction::triggered, this, [this, copy] { EntryChosen(copy); });
  } catch (...) {
    delete a;
    throw;
  }
  return a;
}

void TViewer::RebuildMenu() {
  if (!menus.RebuildMenu()) return;
  // Qt side: keep the fixed actions when they are there, else make them.
  // An entry may be rebuilt away while its own click is being handled, so
  // dropped actions go once control returns to the event loop.
  auto drop = [this](QMenu* M, QAction* A) {
    removeAction(A);
    M->removeAction(A);
    A->deleteLater();
  };
  auto sync = [&](QMenu* M, const std::vector<TViewerMenuEntry>& Model, bool WithShortCut,
                  const char* FailMsg) {
    const QList<QAction*> acts = M->actions();
    const auto keep = static_cast<qsizetype>(Model.size());
    if (acts.size() >= keep) {
      for (qsizetype i = keep; i < acts.size(); ++i) drop(M, acts[i]);
      return;
    }
    for (QAction* a : acts) drop(M, a);
    for (const auto& e : Model) {
      QAction* a = MakeAction(e, WithShortCut, FailMsg);
      M->addAction(a);
      if (WithShortCut) addAction(a);
    }
  };
  sync(View1, menus.Main, true, "TViewer AddMenuLine error");
  sync(Popup1, menus.Popup, false, "TViewer AddPopupLine error");
  View1->setEnabled(true);
}

void TViewer::AddMenuLine(const std::string& Cap, const std::string& SC, const std::string& Hnt, int hc,
                          int TagNo, int ImgIdx) {
  if (Cap.empty()) return;
  try {
    TViewerMenus trial = menus;
    trial.AddMenuLine(Cap, SC, Hnt, hc, TagNo, ImgIdx);
    QAction* a = MakeAction(trial.Main.back(), true, "TViewer AddMenuLine error");
    View1->addAction(a);
    addAction(a);
    menus = std::move(trial);
  } catch (const std::exception&) {
    throw platform::Exception("TViewer AddMenuLine error");
  }
}

void TViewer::AddPopupLine(const std::string& Cap, int TagNo, int ImgIdx) {
  try {
    TViewerMenus trial = menus;
    trial.AddPopupLine(Cap, TagNo, ImgIdx);
    QAction* a = MakeAction(trial.Popup.back(), false, "TViewer AddPopupLine error");
    Popup1->addAction(a);
    menus = std::move(trial);
  } catch (const std::exception&) {
    throw platform::Exception("TViewer AddPopupLine error");
  }
}

void TViewer::EntryChosen(const TViewerMenuEntry& E) {
  switch (E.Action) {
    case TViewerAction::Close:
      Release();
      return;
    case TViewerAction::Expand:
      ShowNormal();
      SetExpanded(!fExpanded);
      return;
    case TViewerAction::Print:
      PrintDocument();
      return;
    case TViewerAction::SaveAsPdf:
      SaveAsPdf();
      return;
    default:
      break;
  }
  if (auto m = ViewerEntryMessage(E, fTag)) DeliverViewerMessage(*m);
}

// ---- Connection to the page engine -----------------------------------------
// Printing and PDF files are made by the calculation-sheet engine; it installs
// PrintHook and PdfHook. Until it does, Print goes to the main window as its
// print command (WM_PRINT) and Save as PDF does nothing.

void TViewer::PrintDocument() {
  if (PrintHook && PrintHook(*this)) return;
  TViewerMenuEntry print;
  print.Action = TViewerAction::Print;
  if (auto m = ViewerEntryMessage(print, fTag)) DeliverViewerMessage(*m);
}

void TViewer::SaveAsPdf() {
  if (PdfHook) PdfHook(*this);
}

// ---------------------------------------------------------------- look

void TViewer::SetColorNo(int Value) {
  if (!ViewerColorNoValid(Value)) return;
  fColorNo = Value;
  DefColor = ViewerColour(Value);
  update();
}

int TViewer::WorkWidth() const {
  const int w = static_cast<int>(SendToMainForm(WM_APP_GETWORKWIDTH));
  if (w > 0) return w;
  return area ? area->viewport()->width() : 0;
}

int TViewer::WorkHeight() const {
  const int h = static_cast<int>(SendToMainForm(WM_APP_GETWORKHEIGHT));
  if (h > 0) return h;
  return area ? area->viewport()->height() : 0;
}

void TViewer::SetExpanded(bool Value) {
  if (IsMaximised()) frame->showNormal();
  if (Value == fExpanded) return;
  if (Value) {
    const int w = WorkWidth(), h = WorkHeight();
    // Without a known work area the window stays where it is.
    if (w > 2 && h > 2) PlaceFrame(ExpandedBounds(w, h));
  } else if (fUnexpRect.Width > 0 && fUnexpRect.Height > 0) {
    PlaceFrame(fUnexpRect);
  }
  update();
  doc.ContentChanged = true;
  fExpanded = Value;
  setProperty("Expanded", Value);
}

void TViewer::FrameMaximiseRequested() {
  // Deferred: the platform is still inside its state change.
  QTimer::singleShot(0, this, [this] { SetExpanded(true); });
}

void TViewer::Shrink() {
  const TViewerRect before = Bounds();
  Layout();
  TShrinkInput in;
  in.Bounds = before;
  in.ClientWidth = width();
  in.ClientHeight = height();
  in.HorzMax = scroll.Horz.Max;
  in.VertMax = scroll.Vert.Max;
  in.XHeight = xHeight;
  in.MainClientHeight = area ? area->viewport()->height() : WorkHeight();
  in.Empty = doc.Lines.Empty();
  if (auto r = ShrinkBounds(in)) {
    r->Left = before.Left;
    r->Top = before.Top;
    SetBounds(*r);
    update();
  }
}

void TViewer::RegSizePos() {
  if (fAssocObj) SendToMainForm(WM_APP_SAVEVIEWERRECT, 0, RefToParam(this));
}

// ---------------------------------------------------------------- window events

void TViewer::showEvent(QShowEvent* E) {
  QWidget::showEvent(E);
  if (!shown) {
    shown = true;
    FormShow();
  }
}

void TViewer::FormShow() {
  try {
    if (frame) {
      const platform::TSize m = ViewerMinSize(frame->width() - width(), frame->height() - height());
      frame->setMinimumSize(m.cx, m.cy);
    }
    // The creator's own caption stays.
    if (Caption() == CreatedCaption) SetCaption(ShownCaption);
    // The text is laid out at the first paint, with the lines it has then.
    doc.ContentChanged = true;
    if (fAssocObj && IsNormal() && !fExpanded) RegSizePos();
  } catch (const std::exception& e) {
    ShowErrorBox("ViewerShow error", std::string("Error: ") + e.what());
  }
}

void TViewer::FrameStateChanged(Qt::WindowStates OldState, Qt::WindowStates NewState) {
  const bool was = OldState & Qt::WindowActive, is = NewState & Qt::WindowActive;
  if (!was && is)
    FormActivate();
  else if (was && !is)
    FormDeactivate();
}

void TViewer::FormActivate() {
  PostToMainForm(WM_APP_VIEWERACTIVATED, 0, std::abs(fTag));
  fActivated = true;
  if (!fExpanded) fUnexpRect = Bounds();
}

void TViewer::FormDeactivate() {
  if (fAssocObj && IsNormal()) RegSizePos();
  if (!fExpanded) fUnexpRect = Bounds();
  fActivated = false;
}

bool TViewer::FrameCloseQuery() {
  if (IsMaximised()) frame->showNormal();
  if (fAssocObj && IsNormal() && !fExpanded) RegSizePos();
  return true;
}

void TViewer::ExitSizeMove() {
  doc.ContentChanged = true;
  fExpanded = false;
  setProperty("Expanded", false);
  update();
  fUnexpRect = Bounds();
  if (fAssocObj && IsNormal()) RegSizePos();
}

void TViewer::resizeEvent(QResizeEvent* E) {
  QWidget::resizeEvent(E);
  // The bars follow the client area at once; the text is laid out again at the next paint.
  doc.ContentChanged = true;
  PlaceBars();
}

// ---------------------------------------------------------------- layout

TMarkupArea TViewer::Area() const {
  TMarkupArea A;
  A.Left = 0;
  A.Width = textWidth;
  A.LeftMargin = ViewerLeftMargin;
  A.HScroll = scroll.Horz.Position;
  return A;
}

int TViewer::StateCode() const { return IsMinimised() ? 1 : IsMaximised() ? 2 : 0; }

void TViewer::LayoutNow() { Layout(); }

void TViewer::EnsureLaidOut() {
  if (doc.ContentChanged || LastState != StateCode())
    Layout();
  else if (layout.InkFrom >= 0)
    FinishLayout();
}

long& ViewerLayoutCount() {
  static long count = 0;
  return count;
}

long& ViewerPageDrawCount() {
  static long count = 0;
  return count;
}

namespace {

bool& SheetLaidOut() {
  static bool laidOut = false;
  return laidOut;
}

}  // namespace

bool SheetLaidOutOnScreen() { return SheetLaidOut(); }

void TViewer::Layout(bool ForPaint) {
  if (IsMinimised()) return;
  ++ViewerLayoutCount();
  ++layouts;
  LastState = StateCode();
  painter.UseScreenSettings();
  painter.PageColour = DefColor;
  if (!painter.Measure(this))
    ShowErrorBox("Error reading font data", "The font data appears to be corrupted. Error: no font data",
                 "Font: !!!");
  SheetLaidOut() = true;
  const TMarkupMetrics& m = painter.Metrics();
  fLineSpacePix = m.LineSpacePix;
  fBlankLinePix = m.BlankLinePix;
  fCharWidPix = static_cast<float>(m.CharWidPix);
  fontHeight = m.FontHeight;
  aveCharWidth = m.AveCharWidth;
  xHeight = m.FontHeight;
  // The text area is the client area less the bars that the text needs, so
  // that no wrapped word or line end lies hidden under a bar. A narrower area
  // only ever needs more bars, so this settles within three passes.
  const TArrayTabs tabsBefore = painter.Tabs;
  tabsAtLayout = tabsBefore;
  // Only from the top: a position kept from before is held to the range the
  // whole text gives.
  const bool fromTop = ForPaint && scroll.Vert.Position == 0 && scroll.Horz.Position == 0;
  const int sbw = scrbVert->sizeHint().width(), sbh = scrbHorz->sizeHint().height();
  auto passes = [&](int InkDepth) {
    bool vv = false, hv = false;
    for (int pass = 0; pass < 3; ++pass) {
      textWidth = std::max(0, width() - (vv ? sbw : 0));
      const int textHeight = std::max(0, height() - (hv ? sbh : 0));
      // Lines with no paragraph to wrap lie as they did at the wider area: only
      // the bars are worked out again.
      if (pass == 0 || layout.Wrapped) {
        painter.Tabs = tabsBefore;
        try {
          // The line lengths do not depend on the width: measured in the first pass.
          layout = painter.Layout(doc.Lines, Area(), pass == 0, InkDepth);
        } catch (const std::exception& e) {
          ShowErrorBox("Error", std::string("Error calculating scroll bar range: ") + e.what());
          break;
        }
      }
      doc.LongestLine = layout.LongestLine;
      LayoutHorzBar(scroll.Horz, doc.LongestLine, fCharWidPix, textWidth, aveCharWidth);
      LayoutVertBar(scroll.Vert, layout.Bottom, fBlankLinePix, fLineSpacePix, textHeight, fontHeight);
      if (scroll.Vert.Visible == vv && scroll.Horz.Visible == hv) break;
      vv = scroll.Vert.Visible;
      hv = scroll.Horz.Visible;
    }
  };
  passes(fromTop ? height() + 3 * fLineSpacePix : std::numeric_limits<int>::max());
  // The lines measured are as long as the whole text's longest at most: only
  // a horizontal bar they already need stands for the whole text.
  if (layout.InkFrom >= 0 && !scroll.Horz.Visible) passes(std::numeric_limits<int>::max());
  fTabs = painter.Tabs;
  scroll.ClientHeight = std::max(0, height() - (scroll.Horz.Visible ? sbh : 0));
  scroll.LineSpacePix = fLineSpacePix;
  scroll.BlankLinePix = fBlankLinePix;
  ApplyBars();
  doc.ContentChanged = false;
  if (layout.InkFrom >= 0 && !finishPosted) {
    finishPosted = true;
    QTimer::singleShot(0, this, [this] {
      finishPosted = false;
      if (!doc.ContentChanged && LastState == StateCode()) FinishLayout();
    });
  }
}

void TViewer::FinishLayout() {
  if (layout.InkFrom < 0) return;
  const TMarkupLayout before = layout;
  const TViewerBar vertBefore = scroll.Vert, horzBefore = scroll.Horz;
  painter.Tabs = tabsAtLayout;
  try {
    layout = painter.Layout(doc.Lines, Area(), true);
  } catch (const std::exception& e) {
    ShowErrorBox("Error", std::string("Error calculating scroll bar range: ") + e.what());
    layout.InkFrom = -1;
    return;
  }
  fTabs = painter.Tabs;
  doc.LongestLine = layout.LongestLine;
  const int sbh = scrbHorz->sizeHint().height();
  const int textHeight = std::max(0, height() - (scroll.Horz.Visible ? sbh : 0));
  LayoutHorzBar(scroll.Horz, doc.LongestLine, fCharWidPix, textWidth, aveCharWidth);
  LayoutVertBar(scroll.Vert, layout.Bottom, fBlankLinePix, fLineSpacePix, textHeight, fontHeight);
  // The text only ever grows below and beside the lines measured, so the bars stand and
  // the lines above lie where they were drawn: should either not hold, the
  // text is laid out afresh.
  bool same = scroll.Vert.Visible == vertBefore.Visible && scroll.Horz.Visible == horzBefore.Visible &&
              scroll.Vert.Position == vertBefore.Position && scroll.Horz.Position == horzBefore.Position;
  for (int i = 0; same && i < before.InkFrom && i < layout.Count(); ++i)
    same = layout.Baselines[static_cast<std::size_t>(i)] == before.Baselines[static_cast<std::size_t>(i)];
  if (!same) {
    Layout();
    update();
    return;
  }
  ApplyBars();
}

int TViewer::Baseline(int i) const {
  if (i < 0 || i >= layout.Count()) return 0;
  return layout.Baselines[static_cast<std::size_t>(i)];
}

void TViewer::PlaceBars() {
  const int sbw = scrbVert->sizeHint().width();
  const int sbh = scrbHorz->sizeHint().height();
  const bool hv = scroll.Horz.Visible, vv = scroll.Vert.Visible;
  if (hv) {
    pnscrbHorz->setGeometry(0, height() - sbh, width(), sbh);
    SpeedButton1->setGeometry(width() - sbw, 0, sbw, sbh);
    scrbHorz->setGeometry(0, 0, width() - sbw, sbh);
  }
  if (vv) scrbVert->setGeometry(width() - sbw, 0, sbw, height() - (hv ? sbh : 0));
  pnscrbHorz->setVisible(hv);
  scrbVert->setVisible(vv);
  scroll.VertBarHeight = vv ? scrbVert->height() : 0;
}

void TViewer::ApplyBars() {
  settingBars = true;
  auto apply = [](QScrollBar* S, const TViewerBar& B) {
    S->setEnabled(B.Visible);
    S->setRange(0, B.Limit());
    S->setPageStep(std::max(1, B.PageSize));
    S->setSingleStep(std::max(1, B.SmallChange));
    S->setValue(B.Position);
  };
  apply(scrbVert, scroll.Vert);
  apply(scrbHorz, scroll.Horz);
  scrbVert->setToolTip(Q(VertBarHint(scroll.Vert)));
  settingBars = false;
  PlaceBars();
}

void TViewer::VertChanged(int Value) {
  if (settingBars) return;
  scroll.Vert.Position = Value;
  scrbVert->setToolTip(Q(VertBarHint(scroll.Vert)));
  repaint();
}

void TViewer::HorzChanged(int Value) {
  if (settingBars) return;
  scroll.Horz.Position = Value;
  repaint();
}

void TViewer::SetVertPosition(int P) {
  EnsureLaidOut();
  scroll.Vert.SetPosition(P);
  ApplyBars();
  update();
}

void TViewer::SetHorzPosition(int P) {
  EnsureLaidOut();
  scroll.Horz.SetPosition(P);
  ApplyBars();
  update();
}

QRect TViewer::PageRect() const {
  const int w = width() - (scroll.Vert.Visible ? scrbVert->width() : 0);
  const int h = height() - (scroll.Horz.Visible ? pnscrbHorz->height() : 0);
  return QRect(0, 0, std::max(0, w), std::max(0, h));
}

// ---------------------------------------------------------------- painting

void TViewer::paintEvent(QPaintEvent* E) {
  if (ChangingTheme) return;
  // A paint of the whole sheet answers every request made before it: a sheet
  // just shown has asked for its pixels through a posted event, which would
  // paint it again with nothing new.
  if (E->region().contains(rect())) QCoreApplication::removePostedEvents(this, QEvent::UpdateLater);
  // A sheet seen from its top is drawn as soon as the lines it shows are laid out.
  if (doc.ContentChanged || LastState != StateCode())
    Layout(true);
  else if (layout.InkFrom >= 0 && scroll.Vert.Position != 0)
    FinishLayout();
  // The colour setting is read again, so a changed colour shows now.
  DefColor = ViewerColour(fColorNo);
  painter.PageColour = DefColor;
  const QRect pageRect = PageRect();
  if (pageRect.isEmpty()) return;
  const TPageKey key{layouts,  pageRect.size(),    scroll.Vert.Position, scroll.Horz.Position,
                     DefColor, devicePixelRatioF()};
  // A traced paint draws, so that the trace holds what a paint draws.
  if (page.isNull() || !(key == pageKey) || painter.RunTrace) {
    page = QPixmap(pageRect.size() * key.Ratio);
    page.setDevicePixelRatio(key.Ratio);
    pageKey = key;
    ++ViewerPageDrawCount();
    QPainter pp(&page);
    pp.setClipRect(QRect(QPoint(0, 0), pageRect.size()));
    try {
      painter.BeginPaint();
      painter.PaintView(pp, doc.Lines, layout, Area(), scroll.Vert.Position, height());
    } catch (const std::exception& e) {
      // Drawn again next time, so that the error is not hidden by the page kept.
      pageKey = TPageKey{};
      ShowErrorBox("FormPaint error", std::string("Error: ") + e.what());
    }
  }
  QPainter p(this);
  p.drawPixmap(0, 0, page);
}

// ---------------------------------------------------------------- keys and mouse

void TViewer::keyPressEvent(QKeyEvent* E) {
  TViewerKey k = TViewerKey::Other;
  switch (E->key()) {
    case Qt::Key_PageUp:
      k = TViewerKey::PageUp;
      break;
    case Qt::Key_PageDown:
      k = TViewerKey::PageDown;
      break;
    case Qt::Key_End:
      k = TViewerKey::End;
      break;
    case Qt::Key_Home:
      k = TViewerKey::Home;
      break;
    case Qt::Key_Left:
      k = TViewerKey::Left;
      break;
    case Qt::Key_Right:
      k = TViewerKey::Right;
      break;
    case Qt::Key_Up:
      k = TViewerKey::Up;
      break;
    case Qt::Key_Down:
      k = TViewerKey::Down;
      break;
    case Qt::Key_F1:
      k = TViewerKey::F1;
      break;
    case Qt::Key_F8:
      k = TViewerKey::F8;
      break;
    default:
      break;
  }
  // Scrolling works on the text as it stands, laid out if it changed since the last paint.
  if (k != TViewerKey::Other) EnsureLaidOut();
  const TViewerKeyResult r = ViewerKey(scroll, k, E->modifiers() & Qt::ControlModifier);
  if (!r.Handled) {
    QWidget::keyPressEvent(E);
    return;
  }
  E->accept();
  if (r.Help) {
    if (ShowHelp) ShowHelp(HelpContext);
  } else if (r.ToggleExpanded) {
    SetExpanded(!fExpanded);
  } else {
    ApplyBars();
    update();
  }
}

void TViewer::wheelEvent(QWheelEvent* E) {
  E->accept();
  const Qt::KeyboardModifiers m = E->modifiers();
  const TWheelModifiers mods = m == Qt::NoModifier        ? TWheelModifiers::None
                               : m == Qt::ControlModifier ? TWheelModifiers::CtrlOnly
                                                          : TWheelModifiers::Other;
  EnsureLaidOut();
  // One step per notch; fine-grained wheels add up to notches.
  wheelRest += E->angleDelta().y();
  while (wheelRest >= 120 || wheelRest <= -120) {
    const bool up = wheelRest > 0;
    wheelRest += up ? -120 : 120;
    if (auto msg = ViewerWheel(scroll, up, mods)) DeliverViewerMessage(*msg);
  }
  ApplyBars();
  update();
}

bool TViewer::eventFilter(QObject* Watched, QEvent* E) {
  if (E->type() == QEvent::Wheel && (Watched == scrbVert || Watched == scrbHorz)) {
    wheelEvent(static_cast<QWheelEvent*>(E));
    return true;
  }
  return QWidget::eventFilter(Watched, E);
}

void TViewer::mouseDoubleClickEvent(QMouseEvent* E) {
  E->accept();
  if (!fActivated || dblClickBusy) return;
  dblClickBusy = true;
  SendToMainForm(WM_APP_EDITITEM, 1494, 0);
  dblClickBusy = false;
}

void TViewer::contextMenuEvent(QContextMenuEvent* E) {
  E->accept();
  if (Popup1 && !Popup1->isEmpty()) Popup1->popup(E->globalPos());
}

// ---------------------------------------------------------------- program-wide

void RegisterViewerHandlers(platform::MessageTarget& Target) {
  Target.On(WM_APP_SAVEVIEWERRECT,
            [](platform::WPARAM, platform::LPARAM L) -> std::optional<platform::LRESULT> {
              TViewer* v = ParamToRef<TViewer>(L);
              if (!v || v->Destroying() || !v->AssocObj()) return 0;
              const TViewerRect b = v->Bounds();
              v->AssocObj()->SetWinRect(platform::Bounds(b.Left, b.Top, b.Width, b.Height));
              return 0;
            });
}

TViewer* AsViewer(QWidget* Window) {
  if (!Window) return nullptr;
  if (auto* sub = qobject_cast<QMdiSubWindow*>(Window)) return qobject_cast<TViewer*>(sub->widget());
  return qobject_cast<TViewer*>(Window);
}
