/*
 * Lets a form be drawn and edited by mouse, keyboard and property grid, all working on one tree of
 * SfmObject that the designer points to but does not create. The tree is the truth: after an edit
 * the preview widgets are thrown away and built again from it. An edit runs in a fixed order, with
 * Snapshot storing the form as text for Undo, then the change to the tree, then Changed to rebuild
 * and notify. The selection is held as names, because pointers into the tree do not survive
 * insertion, deletion or undo. The inspector reads the designer's current object and writes back
 * through the same steps.
 */
#include "pages/ui/script_ide_designer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cctype>

#include "pages/script_value.h"
#include "pages/ui/script_ide_form.h"

using script::SfmObject;
using script::SfmValue;
using namespace scriptide;

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Upper-cases for comparison, as Pascal names ignore case. The cast to unsigned char is needed
// because toupper is undefined for negative char values.
std::string Up(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// Reads a property held as a string or as an identifier, so it serves both Caption and Align. A
// missing property or one of another kind gives an empty text.
std::string Text(const SfmObject& o, const char* n) {
  const SfmValue* v = o.Prop(n);
  return v && (v->kind == SfmValue::Str || v->kind == SfmValue::Ident) ? v->s : "";
}

bool IsBottom(const SfmObject& o) { return Text(o, "Align") == "alBottom"; }

// The rectangle of o inside a parent of that size, as the run-time form lays it out.
QRect LocalRect(const SfmObject& o, QSize Parent) {
  const int h = IntProp(o, "Height", 24);
  int top = IntProp(o, "Top", 0), width = IntProp(o, "Width", 100);
  // A bottom-aligned control takes its place from the parent, not from its stored Top and Width:
  // with Height 24 in a parent of 320 by 240 it gets top 216 and width 320.
  if (IsBottom(o)) {
    top = Parent.height() - h;
    width = Parent.width();
  }
  return {IntProp(o, "Left", 0), top, width, h};
}

// The client size comes first, then the outer size, then 320 by 240.
QSize FormSize(const SfmObject& f) {
  return {IntProp(f, "ClientWidth", IntProp(f, "Width", 320)),
          IntProp(f, "ClientHeight", IntProp(f, "Height", 240))};
}

// Searches depth first, adding up the parents' corners, so Out is in form coordinates although
// each control stores its place relative to its parent. Out is left alone when nothing matches,
// and the form itself is not among the candidates.
bool FindRect(const SfmObject& o, const QPoint& Origin, QSize Size, const std::string& Name, QRect& Out) {
  for (const SfmObject& c : o.children) {
    const QRect r = LocalRect(c, Size).translated(Origin);
    if (Up(c.name) == Up(Name)) {
      Out = r;
      return true;
    }
    if (FindRect(c, r.topLeft(), r.size(), Name, Out)) return true;
  }
  return false;
}

// Goes through the children from last to first, because later ones lie on top. The innermost
// control under the point wins, and a child is looked at only where its parent contains the point.
// Empty means the bare form.
std::string Hit(const SfmObject& o, const QPoint& Origin, QSize Size, QPoint P) {
  for (auto it = o.children.rbegin(); it != o.children.rend(); ++it) {
    const QRect r = LocalRect(*it, Size).translated(Origin);
    if (!r.contains(P)) continue;
    const std::string inner = Hit(*it, r.topLeft(), r.size(), P);
    return inner.empty() ? it->name : inner;
  }
  return "";
}

// A control whose name is already taken in Form gets a new one made from its class; its children
// are then treated the same way.
void RenameClashes(SfmObject& o, SfmObject& Form) {
  if (FindObject(Form, o.name)) o.name = UniqueName(Form, o.className);
  for (SfmObject& c : o.children) RenameClashes(c, Form);
}

}  // namespace

// Draws the selection over the previews, which take no mouse input.
class TDesignOverlay : public QWidget {
public:
  explicit TDesignOverlay(TScriptFormDesigner* D) : QWidget(D), d_(D) {
    // The overlay covers the whole form, and without this attribute it would take the clicks meant
    // for the designer below it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    d_->PaintSelection(p);
  }

private:
  TScriptFormDesigner* d_;
};

TScriptFormDesigner::TScriptFormDesigner(QWidget* Parent) : QWidget(Parent) {
  // Without a focus policy the widget would not get the arrow and Delete keys.
  setFocusPolicy(Qt::StrongFocus);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(240, 240, 240));
  // The form as it will look at run time, whatever the IDE's own colours.
  for (QPalette::ColorRole r : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    pal.setColor(r, Qt::black);
  pal.setColor(QPalette::Base, Qt::white);
  setPalette(pal);
  overlay_ = new TDesignOverlay(this);
}

// Undo steps belong to one form, so they are dropped here, and a newly set form starts out
// selected itself. Null is allowed and leaves nothing selected.
void TScriptFormDesigner::SetForm(SfmObject* Form) {
  form_ = Form;
  undo_.clear();
  selection_.clear();
  if (form_) selection_.push_back(form_->name);
  Rebuild();
  if (OnSelectionChanged) OnSelectionChanged();
}

// Makes one real widget for each control and recurses into its children. The widgets are a picture
// only: they take neither mouse nor focus, so input reaches the designer.
void TScriptFormDesigner::BuildChildren(const SfmObject& O, QWidget* Parent) {
  for (const SfmObject& c : O.children) {
    const std::string k = Up(c.className);
    const QString caption = Q(Text(c, "Caption"));
    QWidget* w = nullptr;
    if (k == "TLABEL") {
      auto* l = new QLabel(caption, Parent);
      l->setTextFormat(Qt::PlainText);  // a caption of a received form, as its characters
      w = l;
    } else if (k == "TEDIT")
      w = new QLineEdit(Q(Text(c, "Text")), Parent);
    else if (k == "TMEMO")
      w = new QPlainTextEdit(Parent);
    else if (k == "TBUTTON" || k == "TBITBTN")
      w = new QPushButton(caption, Parent);
    else if (k == "TCHECKBOX")
      w = new QCheckBox(caption, Parent);
    else if (k == "TRADIOBUTTON")
      w = new QRadioButton(caption, Parent);
    else if (k == "TCOMBOBOX") {
      auto* cb = new QComboBox(Parent);
      cb->setEditable(true);
      cb->setEditText(Q(Text(c, "Text")));
      w = cb;
    } else if (k == "TLISTBOX")
      w = new QListWidget(Parent);
    else if (k == "TGROUPBOX")
      w = new QGroupBox(caption, Parent);
    else if (k == "TSTRINGGRID")
      w = new QTableWidget(IntProp(c, "RowCount", 5), IntProp(c, "ColCount", 5), Parent);
    else if (k == "TSPINEDIT") {
      auto* s = new QSpinBox(Parent);
      s->setRange(-1000000, 1000000);
      s->setValue(IntProp(c, "Value", 0));
      w = s;
    } else {
      auto* f = new QLabel(caption, Parent);  // panels and the rest
      f->setTextFormat(Qt::PlainText);
      f->setFrameStyle(QFrame::Panel | QFrame::Raised);
      f->setAlignment(Qt::AlignCenter);
      w = f;
    }
    w->setObjectName(Q(c.name));
    // This mark is how Rebuild tells the previews from the overlay, which is also a direct child
    // and has to survive.
    w->setProperty("designPreview", true);
    w->setAttribute(Qt::WA_TransparentForMouseEvents);
    w->setFocusPolicy(Qt::NoFocus);
    // The size has to be set before the recursion below, since bottom-aligned children are laid
    // out from their parent's size.
    w->setGeometry(LocalRect(c, Parent == this ? FormSize(*form_) : Parent->size()));
    // Qt does not show a child by itself when it is added to a parent that is already visible.
    w->show();
    BuildChildren(c, w);
  }
}

void TScriptFormDesigner::Rebuild() {
  // Deleting the top-level previews is enough, as Qt deletes their nested widgets with them.
  for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    if (w->property("designPreview").toBool()) delete w;
  if (!form_) {
    resize(0, 0);
    return;
  }
  const QSize s = FormSize(*form_);
  setFixedSize(s);
  BuildChildren(*form_, this);
  overlay_->setGeometry(0, 0, s.width(), s.height());
  // The new previews were created after the overlay and lie above it, so it is brought to the
  // front again.
  overlay_->raise();
  overlay_->update();
}

QWidget* TScriptFormDesigner::PreviewOf(const std::string& Name) const {
  return findChild<QWidget*>(Q(Name));
}

QRect TScriptFormDesigner::RectOf(const std::string& Name) const {
  QRect r;
  if (form_) FindRect(*form_, {0, 0}, FormSize(*form_), Name, r);
  return r;
}

std::string TScriptFormDesigner::HitTest(QPoint P) const {
  return form_ ? Hit(*form_, {0, 0}, FormSize(*form_), P) : "";
}

// The first selected control, or the form when the selection is empty or its name is no longer in
// the tree. Null comes back only without a form.
SfmObject* TScriptFormDesigner::Current() const {
  if (!form_) return nullptr;
  if (!selection_.empty())
    if (SfmObject* o = FindObject(*form_, selection_.front())) return o;
  return form_;
}

// Names not found in the form are dropped, and the rest are stored as the form spells them. If
// nothing remains the form itself is selected, so Select({}) is the way back to the form.
void TScriptFormDesigner::Select(const std::vector<std::string>& Names) {
  selection_.clear();
  for (const std::string& n : Names)
    if (form_ && FindObject(*form_, n) && (n == form_->name || Names.size() == 1 || Up(n) != Up(form_->name)))
      selection_.push_back(FindObject(*form_, n)->name);
  if (selection_.empty() && form_) selection_.push_back(form_->name);
  overlay_->update();
  if (OnSelectionChanged) OnSelectionChanged();
}

// Has to be called before the tree is changed. The entry is the whole form as text, so one Undo
// takes back everything done since.
void TScriptFormDesigner::Snapshot() {
  if (form_) undo_.push_back(WriteSfm(*form_));
}

void TScriptFormDesigner::Changed() {
  Rebuild();
  if (OnChanged) OnChanged();
}

// The new control goes into the container under the point, with its place converted to that
// container. A click at (50, 40) in a container whose corner is at (20, 30) passes 30 and 10 on.
std::string TScriptFormDesigner::PlaceAt(const std::string& ClassName, QPoint At) {
  if (!form_) return "";
  Snapshot();
  SfmObject* parent = form_;
  QPoint origin(0, 0);
  const std::string hit = HitTest(At);
  if (!hit.empty()) {
    SfmObject* h = FindObject(*form_, hit);
    if (h && IsContainer(h->className)) {
      parent = h;
      origin = RectOf(hit).topLeft();
    }
  }
  SfmObject c = NewControl(*form_, ClassName, At.x() - origin.x(), At.y() - origin.y());
  // The name is taken now because c is moved into the tree next.
  const std::string name = c.name;
  parent->children.push_back(std::move(c));
  // Placing is for one click; the next press selects again.
  placing_.clear();
  Changed();
  Select({name});
  return name;
}

// Changes the tree only. Snapshot and the rebuild are left to the caller, so that a drag can make
// many small moves under one undo step.
void TScriptFormDesigner::MoveSelection(int Dx, int Dy) {
  for (const std::string& n : selection_) {
    SfmObject* o = form_ ? FindObject(*form_, n) : nullptr;
    if (!o || o == form_) continue;
    SetProp(*o, "Left", IntValue(IntProp(*o, "Left", 0) + Dx));
    SetProp(*o, "Top", IntValue(IntProp(*o, "Top", 0) + Dy));
  }
}

void TScriptFormDesigner::ResizeSelection(int Dw, int Dh) {
  for (const std::string& n : selection_) {
    SfmObject* o = form_ ? FindObject(*form_, n) : nullptr;
    if (!o || o == form_) continue;
    // Four pixels is the least size, so a width of 10 shrunk by 8 becomes 4 and not 2.
    SetProp(*o, "Width", IntValue(std::max(4, IntProp(*o, "Width", 100) + Dw)));
    SetProp(*o, "Height", IntValue(std::max(4, IntProp(*o, "Height", 24) + Dh)));
  }
}

// The control selected first is the reference and stays where it is, which is why at least two are
// needed and the form cannot be the reference.
void TScriptFormDesigner::AlignSelection(TAlign How) {
  if (!form_ || selection_.size() < 2) return;
  SfmObject* ref = FindObject(*form_, selection_.front());
  if (!ref || ref == form_) return;
  Snapshot();
  const int l = IntProp(*ref, "Left", 0), t = IntProp(*ref, "Top", 0), w = IntProp(*ref, "Width", 100),
            h = IntProp(*ref, "Height", 24);
  for (std::size_t i = 1; i < selection_.size(); ++i) {
    SfmObject* o = FindObject(*form_, selection_[i]);
    if (!o || o == form_) continue;
    const int ow = IntProp(*o, "Width", 100), oh = IntProp(*o, "Height", 24);
    switch (How) {
      case alLefts:
        SetProp(*o, "Left", IntValue(l));
        break;
      case alRights:
        // With the reference at Left 10 and Width 100, a control 40 wide goes to 70, so both end
        // at 110. Centring the same pair below gives 10 + 60 / 2 = 40.
        SetProp(*o, "Left", IntValue(l + w - ow));
        break;
      case alTops:
        SetProp(*o, "Top", IntValue(t));
        break;
      case alBottoms:
        SetProp(*o, "Top", IntValue(t + h - oh));
        break;
      case alHCentres:
        SetProp(*o, "Left", IntValue(l + (w - ow) / 2));
        break;
      case alVCentres:
        SetProp(*o, "Top", IntValue(t + (h - oh) / 2));
        break;
    }
  }
  Changed();
}

// Copies the first control's size to the others: szWidth takes the width alone, szHeight the
// height alone, any other value both.
void TScriptFormDesigner::SizeSelection(TSize How) {
  if (!form_ || selection_.size() < 2) return;
  SfmObject* ref = FindObject(*form_, selection_.front());
  if (!ref || ref == form_) return;
  Snapshot();
  for (std::size_t i = 1; i < selection_.size(); ++i) {
    SfmObject* o = FindObject(*form_, selection_[i]);
    if (!o || o == form_) continue;
    if (How != szHeight) SetProp(*o, "Width", IntValue(IntProp(*ref, "Width", 100)));
    if (How != szWidth) SetProp(*o, "Height", IntValue(IntProp(*ref, "Height", 24)));
  }
  Changed();
}

void TScriptFormDesigner::DeleteSelection() {
  if (!form_) return;
  bool any = false;
  for (const std::string& n : selection_) {
    // Looked up afresh each round, because an erase moves the siblings in their vector and older
    // pointers no longer hold. A control that went with its deleted parent is not found and is
    // skipped.
    SfmObject* o = FindObject(*form_, n);
    if (!o || o == form_) continue;
    // Taken at the first control really deleted, so the whole deletion is one undo step and a
    // selection of just the form adds none.
    if (!any) Snapshot();
    any = true;
    SfmObject* p = ParentOf(*form_, o);
    p->children.erase(
        std::find_if(p->children.begin(), p->children.end(), [o](const SfmObject& c) { return &c == o; }));
  }
  if (!any) return;
  Changed();
  Select({});
}

std::string TScriptFormDesigner::CopySelection() const {
  std::string s;
  for (const std::string& n : selection_) {
    SfmObject* o = form_ ? FindObject(*form_, n) : nullptr;
    if (o && o != form_) s += WriteSfm(*o);
  }
  return s;
}

bool TScriptFormDesigner::Paste(const std::string& TextIn) {
  if (!form_ || TextIn.find("object") == std::string::npos) return false;
  SfmObject holder;
  try {
    // The copied text is a row of objects without a common parent. The holder gives it one, so the
    // parser sees a single form, and its children are then taken over. Text that does not parse is
    // refused before anything is changed.
    holder = script::ParseSfm("object Holder: TScriptForm\n" + TextIn + "end\n", "Clipboard");
  } catch (const std::exception&) {
    return false;
  }
  if (holder.children.empty()) return false;
  Snapshot();
  std::vector<std::string> names;
  for (SfmObject& c : holder.children) {
    RenameClashes(c, *form_);
    // Pasted controls are shifted by one step of the dotted grid, so they do not cover the
    // originals exactly.
    SetProp(c, "Left", IntValue(IntProp(c, "Left", 0) + 8));
    SetProp(c, "Top", IntValue(IntProp(c, "Top", 0) + 8));
    names.push_back(c.name);
    // Added before the next one is renamed, so that one is checked against this name too.
    form_->children.push_back(c);
  }
  Changed();
  Select(names);
  return true;
}

// The tab order is the order of the form's direct children, so the dialog's result is applied by
// sorting that vector. Cancelling or leaving the order as it was adds no undo step.
void TScriptFormDesigner::EditTabOrder() {
  if (!form_ || form_->children.empty()) return;
  std::vector<std::string> names;
  for (const SfmObject& c : form_->children) names.push_back(c.name);
  TTabOrderDialog d(names, window());
  if (d.exec() != QDialog::Accepted) return;
  const std::vector<std::string> order = d.Order();
  if (order == names) return;
  Snapshot();
  std::vector<SfmObject> sorted;
  for (const std::string& n : order)
    for (const SfmObject& c : form_->children)
      if (c.name == n) sorted.push_back(c);
  form_->children = std::move(sorted);
  Changed();
}

bool TScriptFormDesigner::Undo() {
  if (!form_ || undo_.empty()) return false;
  *form_ = script::ParseSfm(undo_.back(), form_->name + ".sfm");
  undo_.pop_back();
  Changed();
  Select({});
  return true;
}

void TScriptFormDesigner::mousePressEvent(QMouseEvent* E) {
  setFocus();
  if (!form_ || E->button() != Qt::LeftButton) return;
  const QPoint p = E->position().toPoint();
  if (!placing_.empty()) {
    PlaceAt(placing_, p);
    return;
  }
  drag_ = dragNone;
  if (selection_.size() == 1 && Up(selection_[0]) != Up(form_->name)) {
    const QRect r = RectOf(selection_[0]);
    // The grip is 9 by 9 pixels centred on the lower right corner: with right at 99 it covers 95
    // to 103. It is tested before the controls because part of it lies outside the selected one.
    if (QRect(r.right() - 4, r.bottom() - 4, 9, 9).contains(p)) drag_ = dragSize;
  }
  if (drag_ == dragNone) {
    const std::string hit = HitTest(p);
    if (E->modifiers() & Qt::ShiftModifier) {
      if (hit.empty()) return;
      std::vector<std::string> s;
      // Shift toggles the control under the mouse: it is removed if selected and appended if not.
      // The form is left out of the new list, as it cannot be moved along with controls.
      for (const std::string& n : selection_)
        if (Up(n) != Up(form_->name) && Up(n) != Up(hit)) s.push_back(n);
      if (std::none_of(selection_.begin(), selection_.end(),
                       [&](const std::string& n) { return Up(n) == Up(hit); }))
        s.push_back(hit);
      Select(s);
      return;
    }
    // Pressing on a control that is already selected keeps the selection, so a group can be
    // dragged by any of its members.
    if (std::none_of(selection_.begin(), selection_.end(),
                     [&](const std::string& n) { return Up(n) == Up(hit); }))
      Select({hit.empty() ? form_->name : hit});
    if (!hit.empty()) drag_ = dragMove;
  }
  dragStart_ = p;
  dragDone_ = {0, 0};
}

void TScriptFormDesigner::mouseMoveEvent(QMouseEvent* E) {
  if (drag_ == dragNone || !(E->buttons() & Qt::LeftButton)) return;
  const QPoint d = E->position().toPoint() - dragStart_;
  // d is the way from the start and step the part not yet applied. Moving from x 10 to 13 and then
  // to 15 gives steps of 3 and 2; applying d each time would move the control by 8.
  const QPoint step = d - dragDone_;
  if (step.isNull()) return;
  // The undo entry waits for real movement, so a plain click leaves none.
  if (dragDone_.isNull()) Snapshot();
  if (drag_ == dragMove)
    MoveSelection(step.x(), step.y());
  else
    ResizeSelection(step.x(), step.y());
  dragDone_ = d;
  // While dragging only the picture is renewed; OnChanged is held back until the button is
  // released.
  Rebuild();
}

void TScriptFormDesigner::mouseReleaseEvent(QMouseEvent*) {
  const bool moved = drag_ != dragNone && !dragDone_.isNull();
  drag_ = dragNone;
  if (moved) {
    Changed();
    if (OnSelectionChanged) OnSelectionChanged();
  }
}

// Arrow keys move the selection by one pixel, or resize it with Shift, and each key press is an
// undo step of its own. Keys not handled here go on to the base class.
void TScriptFormDesigner::keyPressEvent(QKeyEvent* E) {
  int dx = 0, dy = 0;
  switch (E->key()) {
    case Qt::Key_Delete:
      DeleteSelection();
      return;
    case Qt::Key_Left:
      dx = -1;
      break;
    case Qt::Key_Right:
      dx = 1;
      break;
    case Qt::Key_Up:
      dy = -1;
      break;
    case Qt::Key_Down:
      dy = 1;
      break;
    default:
      QWidget::keyPressEvent(E);
      return;
  }
  if (selection_.empty() || (form_ && Up(selection_[0]) == Up(form_->name))) return;
  Snapshot();
  if (E->modifiers() & Qt::ShiftModifier)
    ResizeSelection(dx, dy);
  else
    MoveSelection(dx, dy);
  Changed();
  if (OnSelectionChanged) OnSelectionChanged();
}

void TScriptFormDesigner::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), QColor(240, 240, 240));
  p.setPen(QColor(170, 170, 170));
  for (int x = 0; x < width(); x += 8)
    for (int y = 0; y < height(); y += 8) p.drawPoint(x, y);
}

void TScriptFormDesigner::PaintSelection(QPainter& P) {
  if (!form_) return;
  for (std::size_t i = 0; i < selection_.size(); ++i) {
    if (Up(selection_[i]) == Up(form_->name)) continue;
    const QRect r = RectOf(selection_[i]);
    P.setPen(QPen(QColor(0, 0, 160), 1, Qt::DashLine));
    P.setBrush(Qt::NoBrush);
    // The pen draws one pixel beyond the rectangle's width, so the frame lies just outside the
    // control: for columns 10 to 29 it runs through 9 and 30.
    P.drawRect(r.adjusted(-1, -1, 0, 0));
    P.setPen(Qt::NoPen);
    // The first selected control has blue handles, as it is the one the others are aligned and
    // sized to.
    P.setBrush(i == 0 ? QColor(0, 0, 160) : QColor(120, 120, 120));
    for (const QPoint c : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()})
      P.drawRect(c.x() - 3, c.y() - 3, 6, 6);
  }
}

// ---- Tab order

TTabOrderDialog::TTabOrderDialog(const std::vector<std::string>& Names, QWidget* Parent) : QDialog(Parent) {
  setWindowTitle("Tab Order");
  auto* lay = new QHBoxLayout(this);
  List = new QListWidget(this);
  for (const std::string& n : Names) List->addItem(Q(n));
  List->setCurrentRow(0);
  lay->addWidget(List);
  auto* col = new QVBoxLayout;
  auto* up = new QPushButton("Up", this);
  auto* down = new QPushButton("Down", this);
  auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Vertical, this);
  col->addWidget(up);
  col->addWidget(down);
  col->addStretch();
  col->addWidget(box);
  lay->addLayout(col);
  auto move = [this](int d) {
    const int r = List->currentRow(), t = r + d;
    if (r < 0 || t < 0 || t >= List->count()) return;
    // takeItem hands the item over without deleting it, and insertItem gives it back to the list.
    // The target row counts after the removal, so moving row 1 of three down inserts at 2, the
    // end.
    QListWidgetItem* it = List->takeItem(r);
    List->insertItem(t, it);
    // The selection follows the item, so repeated presses keep moving the same one.
    List->setCurrentRow(t);
  };
  connect(up, &QPushButton::clicked, this, [move] { move(-1); });
  connect(down, &QPushButton::clicked, this, [move] { move(1); });
  connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

std::vector<std::string> TTabOrderDialog::Order() const {
  std::vector<std::string> o;
  for (int i = 0; i < List->count(); ++i) o.push_back(List->item(i)->text().toStdString());
  return o;
}

// ---- The inspector

TScriptInspector::TScriptInspector(QWidget* Parent) : QWidget(Parent) {
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  cbComponents = new QComboBox(this);
  tabs = new QTabBar(this);
  tabs->addTab("Properties");
  tabs->addTab("Events");
  grid = new QTableWidget(0, 2, this);
  grid->horizontalHeader()->setVisible(false);
  grid->verticalHeader()->setVisible(false);
  grid->horizontalHeader()->setStretchLastSection(true);
  grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  lay->addWidget(cbComponents);
  lay->addWidget(tabs);
  lay->addWidget(grid, 1);
  connect(tabs, &QTabBar::currentChanged, this, [this] { Refresh(); });
  connect(grid, &QTableWidget::cellChanged, this, &TScriptInspector::CellEdited);
  // This signal comes from a choice by the user, not from setCurrentIndex, so filling the box in
  // Refresh does not select anything.
  connect(cbComponents, &QComboBox::activated, this, [this](int i) {
    if (designer_) designer_->Select({cbComponents->itemData(i).toString().toStdString()});
  });
}

void TScriptInspector::SetPage(int Page) { tabs->setCurrentIndex(Page == 0 ? 0 : 1); }

// Builds the component list and the rows of the open page anew from the form. Without a form both
// are left empty.
void TScriptInspector::Refresh() {
  if (editing_) return;
  // Setting items fires cellChanged, and this flag keeps CellEdited from taking the filling for
  // input.
  filling_ = true;
  cbComponents->clear();
  grid->setRowCount(0);
  SfmObject* form = designer_ ? designer_->Form() : nullptr;
  SfmObject* o = designer_ ? designer_->Current() : nullptr;
  if (!form || !o) {
    filling_ = false;
    return;
  }
  for (const std::string& n : ObjectNames(*form)) {
    const SfmObject* x = FindObject(*form, n);
    // The entry shows name and class, so the bare name goes along as data for finding and
    // selecting it.
    cbComponents->addItem(Q(n + ": " + x->className), Q(n));
  }
  cbComponents->setCurrentIndex(cbComponents->findData(Q(o->name)));
  const bool isForm = o == form;
  auto row = [this](const std::string& name, const std::string& value, bool editable) {
    const int r = grid->rowCount();
    grid->insertRow(r);
    auto* k = new QTableWidgetItem(Q(name));
    k->setFlags(Qt::ItemIsEnabled);
    auto* v = new QTableWidgetItem(Q(value));
    if (!editable) v->setFlags(Qt::ItemIsEnabled);
    grid->setItem(r, 0, k);
    grid->setItem(r, 1, v);
  };
  if (tabs->currentIndex() == 0) {
    row("Name", o->name, !isForm);
    std::vector<std::string> standard;
    if (isForm) {
      standard = {"Caption", "ClientWidth", "ClientHeight"};
    } else {
      const TPaletteEntry* e = PaletteEntry(o->className);
      if (e && e->TextProp) standard.push_back(e->TextProp);
      for (const char* g : {"Left", "Top", "Width", "Height"}) standard.push_back(g);
    }
    // These rows appear even when the form does not store the property, with an empty string or 0
    // in its place, so that it can be set here.
    for (const std::string& s : standard)
      row(s,
          o->Prop(s) ? ValueText(*o->Prop(s))
                     : ValueText(s == "Caption" || s == "Text" ? StrValue("") : IntValue(0)),
          true);
    for (const auto& [n, v] : o->props) {
      const std::string u = Up(n);
      if (std::any_of(standard.begin(), standard.end(), [&](const std::string& s) { return Up(s) == u; }))
        continue;
      // Handlers belong to the Events page, and the stored bindings are not meant for editing as a
      // property.
      if ((u.size() > 2 && u.compare(0, 2, "ON") == 0 && v.kind == SfmValue::Ident) ||
          u == "SAVEEVENTS.STRINGS")
        continue;
      // Lists are shown but cannot be edited in a single cell.
      row(n, ValueText(v), v.kind != SfmValue::List);
    }
  } else {
    for (const std::string& ev : EventsOf(*o, isForm)) row(ev, EventHandler(*form, *o, isForm, ev), true);
  }
  grid->resizeColumnToContents(0);
  filling_ = false;
}

std::string TScriptInspector::ValueOf(const std::string& Name) const {
  for (int r = 0; r < grid->rowCount(); ++r)
    if (Up(grid->item(r, 0)->text().toStdString()) == Up(Name)) return grid->item(r, 1)->text().toStdString();
  return "";
}

void TScriptInspector::CellEdited(int Row, int Col) {
  if (filling_ || Col != 1) return;
  const std::string name = grid->item(Row, 0)->text().toStdString();
  const std::string text = grid->item(Row, 1)->text().toStdString();
  // The table is still inside its edit: the grid is filled again later, with
  // the value taken or with what the form holds when it was not.
  editing_ = true;
  SetValue(name, text);
  editing_ = false;
  QMetaObject::invokeMethod(
      this, [this] { Refresh(); }, Qt::QueuedConnection);
}

// Takes a text for an event, the name or a property of the current object. False means it was
// refused and the form is as before.
bool TScriptInspector::SetValue(const std::string& Name, const std::string& TextIn) {
  SfmObject* form = designer_ ? designer_->Form() : nullptr;
  SfmObject* o = designer_ ? designer_->Current() : nullptr;
  if (!form || !o) return false;
  const bool isForm = o == form;
  const std::vector<std::string> events = EventsOf(*o, isForm);
  const auto isEvent =
      std::find_if(events.begin(), events.end(), [&](const std::string& e) { return Up(e) == Up(Name); });
  // Outer spaces are cut off, so "  12 " is read as "12", and a text of nothing but spaces becomes
  // empty.
  const std::string t = [&] {
    const std::size_t a = TextIn.find_first_not_of(' ');
    return a == std::string::npos ? std::string() : TextIn.substr(a, TextIn.find_last_not_of(' ') - a + 1);
  }();
  // The snapshot has to precede the change, and each refusal below takes it off again; otherwise
  // Undo would have a step that does nothing.
  designer_->Snapshot();
  if (isEvent != events.end()) {
    if (!t.empty() && !IsIdentifier(t)) {
      designer_->undo_.pop_back();
      return false;
    }
    SetEventHandler(*form, *o, isForm, *isEvent, t);
    designer_->Changed();
    if (!t.empty() && OnHandlerBound) OnHandlerBound(*isEvent, t);
  } else if (Up(Name) == "NAME") {
    SfmObject* other = FindObject(*form, t);
    // A name that finds the control itself is accepted, which allows a change of case alone.
    if (isForm || !IsIdentifier(t) || (other && other != o)) {
      designer_->undo_.pop_back();
      return false;
    }
    const std::string old = o->name;
    // Bindings kept by name follow the control.
    for (auto& [n, v] : form->props)
      if (Up(n) == "SAVEEVENTS.STRINGS" && v.kind == SfmValue::List)
        for (std::string& s : v.items)
          if (Up(s).rfind(Up(old) + ".", 0) == 0) s = t + s.substr(old.size());
    o->name = t;
    designer_->Changed();
    // The selection still holds the old name, and without this Current would fall back to the
    // form.
    designer_->Select({t});
  } else {
    const SfmValue* cur = o->Prop(Name);
    // A stored property keeps its kind. One not yet stored is a string for Caption and Text and a
    // whole number otherwise.
    const SfmValue::Kind kind =
        cur ? cur->kind : (Up(Name) == "CAPTION" || Up(Name) == "TEXT" ? SfmValue::Str : SfmValue::Int);
    SfmValue v;
    // Strings are taken with their outer spaces, other kinds from the trimmed text.
    if (!ParseValueText(kind == SfmValue::Str ? TextIn : t, kind, v)) {
      designer_->undo_.pop_back();
      return false;
    }
    SetProp(*o, Name, v);
    designer_->Changed();
  }
  Refresh();
  return true;
}
