/*
 * Turns a parsed form description into live Qt widgets that a script can read, change and show,
 * and gives the script engine its user input, its stop requests and the script page's window.
 * CreateForm makes a FormObject, which builds the dialog, keeps a ControlObject for its controls
 * by upper-case name, and connects Qt signals to the script's handlers. A handler's error or Halt
 * stays pending in the engine while Qt's event loop runs, and ShowModal throws it again once the
 * dialog has ended. Property and method names are compared in upper case, so callers must pass
 * them that way. InstallScriptWindows connects all this to the engine and the page windows, and
 * needs the QApplication to exist first.
 */
#include "pages/ui/script_forms.h"

#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QFont>
#include <QGroupBox>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QWindow>
#include <cmath>
#include <cstdint>
#include <map>
#include <vector>

#include "core/main_form_bus.h"
#include "core/messages.h"
#include "core/ui/main_win.h"
#include "core/viewer_content.h"
#include "model/ui/viewer.h"
#include "pages/page_windows.h"
#include "pages/script_nodes.h"
#include "pages/script_page.h"
#include "pages/script_sfm.h"
#include "pages/ui/script_ide.h"

using script::Value;
using script::VT;

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// A value of another kind, such as an identifier or a string, counts as missing and gives def.
int IntProp(const script::SfmObject& o, const char* n, int def) {
  const script::SfmValue* v = o.Prop(n);
  return v && v->kind == script::SfmValue::Int ? static_cast<int>(v->i) : def;
}

// Identifiers are accepted beside strings, so that Align = alTop and Kind = bkOK can be read the
// same way as a quoted caption. Anything else gives an empty string.
std::string StrProp(const script::SfmObject& o, const char* n) {
  const script::SfmValue* v = o.Prop(n);
  return v && (v->kind == script::SfmValue::Str || v->kind == script::SfmValue::Ident) ? v->s : "";
}

// A colour of a form description: a name (clRed, clWindowText, ...) or a
// number whose low byte is red; invalid for a name we do not know.
QColor SfmColour(const script::SfmValue& V) {
  if (V.kind == script::SfmValue::Int) {
    // Unsigned, so that a negative number shows its top byte to the next test: -1 becomes
    // 0xFFFFFFFF and is left as a system colour.
    const auto c = static_cast<std::uint32_t>(V.i);
    if (c & 0xFF000000u) return {};  // a system colour by number: leave the default
    // For example 16711680 is 0xFF0000: red 0, green 0, blue 255, which is plain blue.
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
  }
  // The keys are in upper case because the lookup converts the name first. CLGREEN is the dark
  // green of 128, while Qt::green, the full 255, belongs to CLLIME.
  static const std::map<std::string, QColor> names = {{"CLBLACK", Qt::black},
                                                      {"CLWINDOWTEXT", Qt::black},
                                                      {"CLMAROON", QColor(128, 0, 0)},
                                                      {"CLGREEN", QColor(0, 128, 0)},
                                                      {"CLOLIVE", QColor(128, 128, 0)},
                                                      {"CLNAVY", QColor(0, 0, 128)},
                                                      {"CLPURPLE", QColor(128, 0, 128)},
                                                      {"CLTEAL", QColor(0, 128, 128)},
                                                      {"CLGRAY", QColor(128, 128, 128)},
                                                      {"CLSILVER", QColor(192, 192, 192)},
                                                      {"CLRED", Qt::red},
                                                      {"CLLIME", Qt::green},
                                                      {"CLYELLOW", Qt::yellow},
                                                      {"CLBLUE", Qt::blue},
                                                      {"CLFUCHSIA", Qt::magenta},
                                                      {"CLAQUA", Qt::cyan},
                                                      {"CLWHITE", Qt::white}};
  const auto f = names.find(script::Upper(V.s));
  return f == names.end() ? QColor() : f->second;
}

// The Font.* properties of an object on its widget. Without them (or with
// ParentFont = True) the widget keeps its parent's font, as the form designer
// meant.
void ApplySfmFont(const script::SfmObject& o, QWidget* w) {
  const script::SfmValue* parent = o.Prop("ParentFont");
  if (parent && parent->kind == script::SfmValue::Ident && script::Upper(parent->s) == "TRUE") return;
  // Starts from the font the widget has now, so a description that gives just a style keeps the
  // family and the size.
  QFont f = w->font();
  bool any = false;
  if (const script::SfmValue* v = o.Prop("Font.Name"); v && v->kind == script::SfmValue::Str) {
    f.setFamily(Q(v->s));
    any = true;
  }
  // A negative height is the character height in pixels of a 96 dpi screen;
  // a size is in points.
  if (const script::SfmValue* v = o.Prop("Font.Size"); v && v->kind == script::SfmValue::Int && v->i > 0) {
    // A positive size wins over a height; a size of zero or less falls through to Font.Height.
    f.setPointSize(static_cast<int>(v->i));
    any = true;
  } else if (const script::SfmValue* h = o.Prop("Font.Height");
             h && h->kind == script::SfmValue::Int && h->i != 0) {
    // The sign is dropped, so -16 and 16 both give 16 * 72 / 96 = 12 points, and -11 gives 8.25.
    f.setPointSizeF(std::abs(static_cast<double>(h->i)) * 72.0 / 96.0);
    any = true;
  }
  if (const script::SfmValue* v = o.Prop("Font.Style"); v && v->kind == script::SfmValue::Set) {
    auto has = [&](const char* s) {
      for (const std::string& i : v->items)
        if (script::Upper(i) == s) return true;
      return false;
    };
    // The set is the whole style: an attribute missing from it is switched off, and an empty set
    // clears all four.
    f.setBold(has("FSBOLD"));
    f.setItalic(has("FSITALIC"));
    f.setUnderline(has("FSUNDERLINE"));
    f.setStrikeOut(has("FSSTRIKEOUT"));
    any = true;
  }
  if (any) w->setFont(f);
  if (const script::SfmValue* v = o.Prop("Font.Color")) {
    const QColor c = SfmColour(*v);
    if (c.isValid()) {
      QPalette p = w->palette();
      // Labels draw with WindowText, edit fields with Text and buttons with ButtonText, so one
      // colour has to go into all three roles to work for each kind of widget.
      for (QPalette::ColorRole r : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(r, c);
      w->setPalette(p);
    }
  }
}

// Aligned controls as the form designer lays them out: top ones stacked from
// the top, bottom ones from the bottom, then left and right ones in the
// height that is left, and a client one filling the rest; again whenever the
// holder is resized.
class AlignedChildren : public QObject {
public:
  enum Side { Top, Bottom, Left, Right, Client };
  // The holder is also the QObject parent, so this object is deleted together with the widget it
  // watches.
  AlignedChildren(QWidget* Holder) : QObject(Holder), holder_(Holder) { Holder->installEventFilter(this); }
  void Add(QWidget* W, Side S, int Width, int Height) { kids_.push_back({W, S, Width, Height}); }
  void Lay() {
    // The area still free; each pass cuts its strip off it. In a holder of 300 x 200 with a top
    // child 30 high and a left child 50 wide, the left one gets 50 x 170 below the top one, and a
    // client child gets 250 x 170 at (50, 30).
    QRect r = holder_->rect();
    for (Side pass : {Top, Bottom, Left, Right, Client})
      for (const Kid& k : kids_) {
        // Children of one side are placed in the order they were added; one that has since been
        // deleted reads as null and takes no room.
        if (k.side != pass || !k.w) continue;
        switch (pass) {
          case Top:
            k.w->setGeometry(r.left(), r.top(), r.width(), k.height);
            r.setTop(r.top() + k.height);
            break;
          case Bottom:
            // QRect::bottom() is the last row inside the rectangle, hence the + 1. With 200 rows
            // bottom() is 199, so a strip 40 high starts at 160 and the free area then ends at row
            // 159.
            k.w->setGeometry(r.left(), r.bottom() + 1 - k.height, r.width(), k.height);
            r.setBottom(r.bottom() - k.height);
            break;
          case Left:
            k.w->setGeometry(r.left(), r.top(), k.width, r.height());
            r.setLeft(r.left() + k.width);
            break;
          case Right:
            k.w->setGeometry(r.right() + 1 - k.width, r.top(), k.width, r.height());
            r.setRight(r.right() - k.width);
            break;
          case Client:
            // The free area is not reduced here, so several client children would lie on top of
            // each other.
            k.w->setGeometry(r);
            break;
        }
      }
  }
  bool eventFilter(QObject* o, QEvent* e) override {
    if (o == holder_ && e->type() == QEvent::Resize) Lay();
    // The event is only watched; returning false lets the holder handle its own resize as well.
    return false;
  }

private:
  struct Kid {
    QPointer<QWidget> w;
    Side side;
    int width, height;
  };
  QWidget* holder_;
  std::vector<Kid> kids_;
};

class FormObject;

// One control of a script form.
class ControlObject : public script::ScriptObject {
public:
  ControlObject(std::string Cls, QWidget* W) : cls_(std::move(Cls)), w_(W) {}
  std::string ClassName() const override { return cls_; }
  bool Get(script::Engine&, const std::string& N, Value& Out) override {
    // The widget may have gone with its dialog while the script still holds this object; its
    // properties then answer as unknown.
    if (!w_) return false;
    if (N == "TEXT" || N == "CAPTION") {
      Out = Value::Str(TextOf().toStdString());
      return true;
    }
    if (N == "CHECKED") {
      auto* b = qobject_cast<QAbstractButton*>(w_);
      // A control that is not a button reads as False here, whereas setting Checked on it is
      // refused.
      Out = Value::Bool(b && b->isChecked());
      return true;
    }
    // Qt's own index is passed on: counted from 0, and -1 when nothing is chosen.
    if (N == "ITEMINDEX") {
      if (auto* c = qobject_cast<QComboBox*>(w_))
        Out = Value::Int(c->currentIndex());
      else if (auto* l = qobject_cast<QListWidget*>(w_))
        Out = Value::Int(l->currentRow());
      else
        return false;
      return true;
    }
    if (N == "VALUE") {
      auto* s = qobject_cast<QSpinBox*>(w_);
      if (!s) return false;
      Out = Value::Int(s->value());
      return true;
    }
    if (N == "ENABLED") {
      Out = Value::Bool(w_->isEnabled());
      return true;
    }
    if (N == "VISIBLE") {
      // Asks whether the control would show once its parent does. Plain isVisible() would be false
      // for every control until the form is on the screen, for instance while OnShow runs.
      Out = Value::Bool(w_->isVisibleTo(w_->parentWidget()));
      return true;
    }
    if (N == "TAG") {
      Out = Value::Int(w_->property("scriptTag").toInt());
      return true;
    }
    return false;
  }
  bool Set(script::Engine&, const std::string& N, const Value& V) override {
    if (!w_) return false;
    const QString s = Q(script::ToStr(V));
    if (N == "TEXT" || N == "CAPTION") {
      // QLineEdit::setText does not emit textEdited, so a script that assigns Text from its own
      // OnChange does not call itself again. A combo box here is not editable, so it changes only
      // if the text matches one of its items.
      if (auto* e = qobject_cast<QLineEdit*>(w_))
        e->setText(s);
      else if (auto* m = qobject_cast<QPlainTextEdit*>(w_))
        m->setPlainText(s);
      else if (auto* c = qobject_cast<QComboBox*>(w_))
        c->setCurrentText(s);
      else if (auto* l = qobject_cast<QLabel*>(w_))
        l->setText(s);
      else if (auto* b = qobject_cast<QAbstractButton*>(w_))
        b->setText(s);
      else if (auto* g = qobject_cast<QGroupBox*>(w_))
        g->setTitle(s);
      else
        return false;
      return true;
    }
    if (N == "CHECKED") {
      auto* b = qobject_cast<QAbstractButton*>(w_);
      if (!b) return false;
      // Only a Boolean True checks the button; any other type, even the number 1, unchecks it.
      // Enabled and Visible follow the same rule.
      b->setChecked(V.t == VT::Bool && V.i);
      return true;
    }
    if (N == "ITEMINDEX") {
      // A changed index of a combo box emits currentIndexChanged and so runs the control's
      // OnChange, just as a choice by the user does.
      if (auto* c = qobject_cast<QComboBox*>(w_))
        c->setCurrentIndex(static_cast<int>(V.i));
      else if (auto* l = qobject_cast<QListWidget*>(w_))
        l->setCurrentRow(static_cast<int>(V.i));
      else
        return false;
      return true;
    }
    if (N == "VALUE") {
      auto* sp = qobject_cast<QSpinBox*>(w_);
      if (!sp) return false;
      // The spin box limits the number to the range that Build gave it: 150 with a MaxValue of 100
      // is stored as 100.
      sp->setValue(static_cast<int>(V.i));
      return true;
    }
    if (N == "ENABLED") {
      w_->setEnabled(V.t == VT::Bool && V.i);
      return true;
    }
    if (N == "VISIBLE") {
      w_->setVisible(V.t == VT::Bool && V.i);
      return true;
    }
    if (N == "TAG") {
      w_->setProperty("scriptTag", static_cast<int>(V.i));
      return true;
    }
    return false;
  }
  bool Call(script::Engine& E, const std::string& N, std::vector<Value>& A, Value& Out) override {
    if (N == "SETFOCUS") {
      if (w_) w_->setFocus();
      return true;
    }
    if (N == "ADDITEM" && !A.empty()) {
      // The first item added to an empty combo box becomes the current one, which moves the index
      // from -1 to 0 and runs OnChange if the form is already wired.
      if (auto* c = qobject_cast<QComboBox*>(w_)) c->addItem(Q(script::ToStr(A[0])));
      if (auto* l = qobject_cast<QListWidget*>(w_)) l->addItem(Q(script::ToStr(A[0])));
      return true;
    }
    if (N == "CLEAR") {
      if (auto* c = qobject_cast<QComboBox*>(w_)) c->clear();
      if (auto* l = qobject_cast<QListWidget*>(w_)) l->clear();
      if (auto* e = qobject_cast<QLineEdit*>(w_)) e->clear();
      if (auto* m = qobject_cast<QPlainTextEdit*>(w_)) m->clear();
      return true;
    }
    // A name that is no method is tried as a property, so a property reached through a call still
    // gives its value.
    return Get(E, N, Out);
  }
  bool GetIndexed(script::Engine&, const std::string& N, const std::vector<Value>& I, Value& Out) override {
    auto* t = qobject_cast<QTableWidget*>(w_);
    if (N != "CELLS" || !t || I.size() != 2) return false;
    // The script writes Cells[column, row] while Qt takes the row first, hence the swap: Cells[2,
    // 0] is item(0, 2), the third cell of the first row.
    QTableWidgetItem* it = t->item(static_cast<int>(I[1].i), static_cast<int>(I[0].i));
    // A cell that has not been filled has no item and reads as empty text.
    Out = Value::Str(it ? it->text().toStdString() : "");
    return true;
  }
  bool SetIndexed(script::Engine&, const std::string& N, const std::vector<Value>& I,
                  const Value& V) override {
    auto* t = qobject_cast<QTableWidget*>(w_);
    if (N != "CELLS" || !t || I.size() != 2) return false;
    // The table takes ownership of the new item and deletes the one it replaces.
    t->setItem(static_cast<int>(I[1].i), static_cast<int>(I[0].i), new QTableWidgetItem(Q(script::ToStr(V))));
    return true;
  }
  QWidget* Widget() const { return w_; }

private:
  // The widget's class decides where its text is kept. A kind without a text here, such as a grid
  // or a plain holder, gives an empty string, so reading Caption from it is no error.
  QString TextOf() const {
    if (auto* e = qobject_cast<QLineEdit*>(w_)) return e->text();
    if (auto* m = qobject_cast<QPlainTextEdit*>(w_)) return m->toPlainText();
    if (auto* c = qobject_cast<QComboBox*>(w_)) return c->currentText();
    if (auto* l = qobject_cast<QLabel*>(w_)) return l->text();
    if (auto* b = qobject_cast<QAbstractButton*>(w_)) return b->text();
    if (auto* g = qobject_cast<QGroupBox*>(w_)) return g->title();
    return {};
  }
  std::string cls_;
  // Qt owns the widget through its parent; this pointer turns null when the widget is deleted.
  QPointer<QWidget> w_;
};

// A script's form: a dialog, its controls by name, and the handlers bound to their events. It must
// be held by a shared_ptr, because handlers receive it through shared_from_this(); for the same
// reason no handler may run from the constructor.
class FormObject : public script::ScriptObject {
public:
  FormObject(script::Engine& E, script::Unit& U, const script::SfmObject& Root) : e_(E), u_(U) {
    cls_ = script::Upper(U.form ? U.form->className : "TFORM");
    dlg_ = new QDialog(MainWin());
    dlg_->setObjectName(Q(Root.name));
    dlg_->setWindowTitle(Q(StrProp(Root, "Caption")));
    // The client size is preferred to the outer one, and 320 x 240 serves when neither is given.
    dlg_->resize(IntProp(Root, "ClientWidth", IntProp(Root, "Width", 320)),
                 IntProp(Root, "ClientHeight", IntProp(Root, "Height", 240)));
    ApplySfmFont(Root, dlg_);
    Build(Root, dlg_);
    // Handlers are filed under object and event, as in "BUTTON1.ONCLICK"; the form's own events
    // are looked up under "SELF".
    for (const script::SfmEvent& ev : script::SfmEvents(Root))
      events_[script::Upper(ev.object) + "." + script::Upper(ev.event)] = ev.handler;
    // Wired after Build, so that filling the combo boxes from the description, which changes their
    // index, runs no OnChange.
    Wire();
  }
  ~FormObject() override {
    // Deferred to the event loop, so a dialog that is still inside one of its own signals is not
    // destroyed under it.
    if (dlg_) dlg_->deleteLater();
  }
  std::string ClassName() const override { return cls_; }
  bool InheritsFrom(const std::string& U) const override {
    return U == cls_ || U == "TFORM" || U == "TSCRIPTFORM" || U == "TOBJECT";
  }
  bool Get(script::Engine&, const std::string& N, Value& Out) override {
    // Controls come first, so a control named like one of the form's properties hides that
    // property. Nested controls are found here too, without naming their holder.
    if (auto f = controls_.find(N); f != controls_.end()) {
      Out = Value::Obj(f->second);
      return true;
    }
    if (N == "MODALRESULT")
      Out = Value::Int(modalResult_);
    else if (N == "CAPTION")
      Out = Value::Str(dlg_ ? dlg_->windowTitle().toStdString() : "");
    else if (N == "WIDTH")
      Out = Value::Int(dlg_ ? dlg_->width() : 0);
    else if (N == "HEIGHT")
      Out = Value::Int(dlg_ ? dlg_->height() : 0);
    else
      return false;
    return true;
  }
  bool Set(script::Engine&, const std::string& N, const Value& V) override {
    if (N == "MODALRESULT") {
      modalResult_ = static_cast<int>(V.i);
      // Assigning a non-zero result closes the form, as a button with a ModalResult would; zero is
      // merely stored.
      if (modalResult_ != 0) CloseWith(modalResult_);
      return true;
    }
    if (N == "CAPTION" && dlg_) {
      dlg_->setWindowTitle(Q(script::ToStr(V)));
      return true;
    }
    return false;
  }
  bool Call(script::Engine& E, const std::string& N, std::vector<Value>& A, Value& Out) override {
    if (N == "SHOWMODAL") {
      if (!dlg_) E.Raise(script::Node(), "Exception", "The form has been released");
      // Clears the result of an earlier showing, which would otherwise be returned again.
      modalResult_ = 0;
      Fire("SELF.ONSHOW", {});
      // If OnShow failed or called Halt, the modal loop is not entered and the pending stop is
      // thrown on below.
      if (!Stopped()) {
        const script::Engine::UserWait wait(E);
        dlg_->exec();
      }
      // Exceptions must not travel through Qt's event loop, so a handler's failure waits in the
      // engine and is thrown here, in the script code that called ShowModal. It is copied first
      // because reset() destroys the stored one.
      if (E.PendingError) {
        script::ScriptError err = *E.PendingError;
        E.PendingError.reset();
        throw err;
      }
      if (E.PendingHalt) {
        E.PendingHalt = false;
        throw script::HaltSignal{};
      }
      // The script gets its own result code rather than Qt's, so values other than 1 and 2
      // survive. A form that ended without a result counts as cancelled, 2.
      Out = Value::Int(modalResult_ ? modalResult_ : 2);
      return true;
    }
    if (N == "SHOW") {
      if (dlg_) dlg_->show();
      return true;
    }
    if (N == "CLOSE") {
      CloseWith(2);
      return true;
    }
    if (N == "RELEASE" || N == "FREE") {
      if (dlg_) dlg_->deleteLater();
      // Cleared at once although the dialog is deleted later, so the form counts as released from
      // here on: another ShowModal raises an error, and Show and Close do nothing.
      dlg_ = nullptr;
      return true;
    }
    (void)A;
    return Get(E, N, Out);
  }
  QDialog* Dialog() const { return dlg_; }

private:
  // Creates the child widgets of one object, then calls itself for each child with that child's
  // widget as the parent. Positions are therefore relative to the direct holder.
  void Build(const script::SfmObject& o, QWidget* parent) {
    AlignedChildren* aligned = nullptr;
    for (const script::SfmObject& c : o.children) {
      const std::string k = script::Upper(c.className);
      QWidget* w = nullptr;
      if (k == "TLABEL") {
        auto* l = new QLabel(Q(StrProp(c, "Caption")), parent);
        l->setTextFormat(Qt::PlainText);  // a caption of a received form, as its characters
        w = l;
      } else if (k == "TEDIT")
        w = new QLineEdit(Q(StrProp(c, "Text")), parent);
      else if (k == "TMEMO")
        w = new QPlainTextEdit(parent);
      else if (k == "TBUTTON" || k == "TBITBTN")
        w = new QPushButton(Q(StrProp(c, "Caption")), parent);
      else if (k == "TCHECKBOX")
        w = new QCheckBox(Q(StrProp(c, "Caption")), parent);
      else if (k == "TRADIOBUTTON")
        w = new QRadioButton(Q(StrProp(c, "Caption")), parent);
      else if (k == "TCOMBOBOX")
        w = new QComboBox(parent);
      else if (k == "TLISTBOX")
        w = new QListWidget(parent);
      else if (k == "TGROUPBOX")
        w = new QGroupBox(Q(StrProp(c, "Caption")), parent);
      else if (k == "TSTRINGGRID")
        w = new QTableWidget(IntProp(c, "RowCount", 5), IntProp(c, "ColCount", 5), parent);
      else if (k == "TSPINEDIT") {
        auto* s = new QSpinBox(parent);
        s->setRange(IntProp(c, "MinValue", -1000000), IntProp(c, "MaxValue", 1000000));
        // The range has to be set first: a new spin box allows 0 to 99, so a Value of 500 set
        // earlier would be cut to 99.
        s->setValue(IntProp(c, "Value", 0));
        w = s;
      } else
        w = new QWidget(parent);  // panels and anything else: a plain holder
      if (const script::SfmValue* items = c.Prop("Items.Strings");
          items && items->kind == script::SfmValue::List) {
        for (const std::string& s : items->items) {
          if (auto* cb = qobject_cast<QComboBox*>(w)) cb->addItem(Q(s));
          if (auto* lw = qobject_cast<QListWidget*>(w)) lw->addItem(Q(s));
        }
      }
      if (const script::SfmValue* ch = c.Prop("Checked"); ch && ch->kind == script::SfmValue::Ident)
        if (auto* b = qobject_cast<QAbstractButton*>(w)) b->setChecked(script::Upper(ch->s) == "TRUE");
      w->setObjectName(Q(c.name));
      ApplySfmFont(c, w);
      const int height = IntProp(c, "Height", 24);
      const int width = IntProp(c, "Width", 100);
      // For an aligned child this is only a start; Lay replaces it below.
      w->setGeometry(IntProp(c, "Left", 0), IntProp(c, "Top", 0), width, height);
      static const std::map<std::string, AlignedChildren::Side> sides = {
          {"ALTOP", AlignedChildren::Top},
          {"ALBOTTOM", AlignedChildren::Bottom},
          {"ALLEFT", AlignedChildren::Left},
          {"ALRIGHT", AlignedChildren::Right},
          {"ALCLIENT", AlignedChildren::Client}};
      // Without an Align, or with a value not in the table, the control keeps the fixed position
      // it was just given.
      if (auto side = sides.find(script::Upper(StrProp(c, "Align"))); side != sides.end()) {
        if (!aligned) aligned = new AlignedChildren(parent);
        aligned->Add(w, side->second, width, height);
        aligned->Lay();  // placed now, so that its own children see its size
      }
      int mr = IntProp(c, "ModalResult", 0);
      const std::string kind = StrProp(c, "Kind");
      // A Kind of bkOK or bkCancel overrides the ModalResult property. Both names are compared
      // exactly, upper and lower case included.
      if (kind == "bkOK") mr = 1;
      if (kind == "bkCancel") mr = 2;
      // Kept on the widget for the click handler in Wire; a button without the property reads as 0
      // there and closes nothing.
      if (mr) w->setProperty("scriptModalResult", mr);
      auto obj = std::make_shared<ControlObject>(k, w);
      // The controls of all nesting levels share this map, so a name must be unique in the whole
      // form: a later control replaces an earlier one of the same name.
      controls_[script::Upper(c.name)] = obj;
      Build(c, w);
    }
  }
  void Wire() {
    for (auto& [name, obj] : controls_) {
      QWidget* w = obj->Widget();
      // A copy of the key for the lambdas to capture, since they run long after this loop has
      // ended.
      const std::string up = name;
      if (auto* b = qobject_cast<QAbstractButton*>(w))
        QObject::connect(b, &QAbstractButton::clicked, dlg_, [this, up, b] {
          // The button's handler runs before the form closes, so it can still read the controls
          // and set values for the caller.
          Fire(up + ".ONCLICK", {Value::Obj(controls_[up])});
          const int mr = b->property("scriptModalResult").toInt();
          if (mr) CloseWith(mr);
        });
      if (auto* e = qobject_cast<QLineEdit*>(w))
        QObject::connect(e, &QLineEdit::textEdited, dlg_,
                         [this, up] { Fire(up + ".ONCHANGE", {Value::Obj(controls_[up])}); });
      if (auto* c = qobject_cast<QComboBox*>(w))
        QObject::connect(c, &QComboBox::currentIndexChanged, dlg_,
                         [this, up] { Fire(up + ".ONCHANGE", {Value::Obj(controls_[up])}); });
    }
    // Escape and the title bar end up here with the dialog already finishing, hence done = false.
    // done() itself also emits rejected for a cancelling result; closing_ marks that case and
    // keeps OnClose from running twice.
    QObject::connect(dlg_, &QDialog::rejected, dlg_, [this] {
      if (!closing_) CloseWith(2, false);
    });
  }
  // Runs the handler bound to Key, if any, for this form.
  void Fire(const std::string& Key, std::vector<Value> Args) {
    auto f = events_.find(Key);
    if (f == events_.end()) return;
    // Events of the form itself are fired without arguments and get the form as their sender.
    if (Args.empty()) Args.push_back(Value::Obj(shared_from_this()));
    // Pointers, so that a handler can change its var parameters. They are taken after the last
    // push_back, which could have moved the values.
    std::vector<Value*> refs;
    for (Value& v : Args) refs.push_back(&v);
    e_.CallHandler(u_, f->second, shared_from_this(), refs);
    // Nothing can be thrown through Qt from here, so a failed run closes the form instead, and
    // ShowModal reports the failure.
    if (Stopped()) EndAfterStop();
  }
  // A handler failed or called Halt: the run is over.
  bool Stopped() const { return e_.PendingError || e_.PendingHalt; }
  // The form closes at once, running no more of the script (not even OnClose).
  void EndAfterStop() {
    if (closing_ || !dlg_) return;
    // done() emits rejected, whose slot would call CloseWith; the flag stops that.
    closing_ = true;
    dlg_->done(QDialog::Rejected);
    closing_ = false;
  }
  // Closes the form with result mr after asking OnClose. Pass done = false when the dialog is
  // already finishing by itself. A call made from inside OnClose, or after a release, does
  // nothing.
  void CloseWith(int mr, bool done = true) {
    if (closing_ || !dlg_) return;
    if (Stopped()) {
      EndAfterStop();
      return;
    }
    closing_ = true;
    modalResult_ = mr;
    // OnClose gets the action through a pointer and may overwrite it: 0 refuses the close, and any
    // other value, such as the 2 set here, lets it go on.
    Value sender = Value::Obj(shared_from_this()), action = Value::Int(2);
    auto f = events_.find("SELF.ONCLOSE");
    if (f != events_.end()) e_.CallHandler(u_, f->second, shared_from_this(), {&sender, &action});
    closing_ = false;
    // A handler that failed cannot keep the form open, even if it had set the action to 0 before.
    if (action.i == 0 && !Stopped()) return;  // caNone: stays open
    closing_ = true;
    // Only 1 is Accepted for Qt; a result of 6, say, is Rejected here, yet ShowModal still returns
    // 6 from modalResult_.
    if (done) dlg_->done(mr == 1 ? QDialog::Accepted : QDialog::Rejected);
    closing_ = false;
  }
  // Held by reference: the engine and the unit must outlive the form.
  script::Engine& e_;
  script::Unit& u_;
  std::string cls_;
  QPointer<QDialog> dlg_;
  std::map<std::string, std::shared_ptr<ControlObject>> controls_;
  std::map<std::string, std::string> events_;
  int modalResult_ = 0;
  bool closing_ = false;
};

}  // namespace

// Escape pressed anywhere while a script runs asks it to stop. While the
// engine polls, every other input of the user is dropped: a click or a key
// let through could start a second run, close the project or change the
// items under the running one. What the program does itself goes on (the
// splash screen and the flash notices closing themselves).
class TQtScriptHost::EscapeFilter : public QObject {
public:
  // Stays set until StopRequested takes it, so an Escape pressed between two polls is not lost.
  bool pressed = false;
  bool polling = false;
  bool eventFilter(QObject* o, QEvent* e) override {
    const bool escape = e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape;
    // With a modal dialog open, Escape belongs to that dialog and is not a request to stop, unless
    // the engine is polling at that moment.
    if (escape && !QApplication::activeModalWidget()) pressed = true;
    if (polling && IsUserInput(o, *e)) {
      if (escape) pressed = true;
      // Returning true ends the event here, before its receiver sees it.
      return true;
    }
    return QObject::eventFilter(o, e);
  }
  static bool IsUserInput(QObject* o, const QEvent& e) {
    // Covers keys, mouse and wheel; the switch adds other acts of the user, such as shortcuts,
    // drops and closing a window.
    if (e.isInputEvent()) return true;
    switch (e.type()) {
      case QEvent::Close:
        return e.spontaneous() && UserCanClose(o);
      case QEvent::Shortcut:
      case QEvent::ShortcutOverride:
      case QEvent::ContextMenu:
      case QEvent::InputMethod:
      case QEvent::Drop:
      case QEvent::DragEnter:
      case QEvent::DragMove:
      case QEvent::FileOpen:
        return true;
      default:
        return false;
    }
  }
  // Whether the user can close O: a window with a frame (its title bar, the
  // window manager's keys). A window's own close arrives from the window
  // system as the user's does, so the splash screen and the flash notices,
  // which have no frame and close themselves, are told apart by that.
  static bool UserCanClose(QObject* o) {
    // A close from the window system can reach both the native window and its widget, so both
    // kinds of object are checked.
    if (auto* w = qobject_cast<QWidget*>(o))
      return w->isWindow() && Framed(w->windowType(), w->windowFlags());
    if (auto* win = qobject_cast<QWindow*>(o)) return Framed(win->type(), win->flags());
    return false;
  }
  static bool Framed(Qt::WindowType Type, Qt::WindowFlags Flags) {
    return !(Flags & Qt::FramelessWindowHint) && Type != Qt::SplashScreen && Type != Qt::ToolTip &&
           Type != Qt::Popup;
  }
};

// Without an application object no filter is installed, and Escape then goes unnoticed.
TQtScriptHost::TQtScriptHost() : filter_(new EscapeFilter) {
  if (qApp) qApp->installEventFilter(filter_);
}

TQtScriptHost::~TQtScriptHost() {
  // A host with static lifetime may be destroyed after the application object, when qApp is null.
  if (qApp) qApp->removeEventFilter(filter_);
  delete filter_;
}

bool TQtScriptHost::InputQuery(const std::string& Caption, const std::string& Prompt, std::string& Value) {
  bool ok = false;
  const QString v = QInputDialog::getText(QApplication::activeWindow(), Q(Caption), Q(Prompt),
                                          QLineEdit::Normal, Q(Value), &ok);
  // After a cancel the caller's text is left as it was.
  if (ok) Value = v.toStdString();
  return ok;
}

bool TQtScriptHost::StopRequested() {
  // Paints and timers go on so the program stays drawn; input other than
  // Escape is dropped (see EscapeFilter).
  const bool outer = filter_->polling;
  filter_->polling = true;
  // Handles waiting events for about a millisecond at most. Socket notifications stay queued, so
  // arriving network data is not processed in the middle of a script.
  QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers, 1);
  // Puts back the earlier value instead of false, so a poll nested in another does not let input
  // through for the outer one.
  filter_->polling = outer;
  const bool p = filter_->pressed;
  // Reading the request also clears it, so one Escape does not stop the next run as well.
  filter_->pressed = false;
  return p;
}

std::shared_ptr<script::ScriptObject> TQtScriptHost::CreateForm(script::Engine& E, script::Unit& FormUnit,
                                                                const script::SfmObject& Root) {
  // The shared_ptr is required, since FormObject hands itself to handlers through
  // shared_from_this().
  return std::make_shared<FormObject>(E, FormUnit, Root);
}

// Gives null for a value that is no form and for a form already released.
QDialog* TQtScriptHost::DialogOf(const Value& Form) {
  auto* f = Form.t == VT::Object ? dynamic_cast<FormObject*>(Form.o.get()) : nullptr;
  return f ? f->Dialog() : nullptr;
}

// ---- The script page window

namespace {

// The main form answers with the window's pointer packed into the message result; null means the
// page has no window yet.
QWidget* FindItemWindow(int WinNo) {
  return ParamToRef<QWidget>(SendToMainForm(WM_APP_FINDITEMWINDOW, 0, WinNo));
}

// The page's menu; "Edit data" only while the code has the edit procedure,
// and the picture on the entry that Edit runs.
void BuildScriptPageMenu(TViewer& V, TScriptPage& Page) {
  V.SetMenuName("&Script Page");
  V.RebuildMenu();
  // True when Edit means the data. Then "Edit data" gets Alt+E and picture 15 while "Edit script"
  // gets no key and -1; otherwise the two are the other way round.
  const bool content = Page.ScrEditOp == seoContent;
  V.AddMenuLine("-", "", "", 0, 0, -1);
  V.AddPopupLine("-", 0, -1);
  V.AddMenuLine("Refresh", "F5", "", 0, WM_APP_REFRESHITEM, -1);
  V.AddPopupLine("Refresh", WM_APP_REFRESHITEM, -1);
  // Alt+E goes to the entry that Edit runs: two entries with one key would
  // leave the key doing nothing.
  V.AddMenuLine("Edit script ...", content ? "" : "Alt+E", "", 0, WM_APP_EDITSCRIPT, content ? -1 : 15);
  V.AddPopupLine("Edit script", WM_APP_EDITSCRIPT, content ? -1 : 15);
  // The code is searched for the declaration itself, so the entry depends on the script's present
  // text as well as on the stored procedure name.
  if (!Page.ScriptEditProc.empty() && Page.ScriptContains("Procedure " + Page.ScriptEditProc)) {
    V.AddMenuLine("Edit data ...", content ? "Alt+E" : "", "", 0, WM_APP_EDITSCRIPTDATA, content ? 15 : -1);
    V.AddPopupLine("Edit data", WM_APP_EDITSCRIPTDATA, content ? 15 : -1);
  }
  V.AddMenuLine("Edit script as text ...", "", "", 0, WM_APP_EDITSCRIPTASTEXT, -1);
  V.AddPopupLine("Edit script as text", WM_APP_EDITSCRIPTASTEXT, -1);
  V.AddMenuLine("-", "", "", 0, 0, -1);
  V.AddMenuLine("Properties ...", "", "", 0, WM_APP_EDITSCRIPTVARS, -1);
  V.AddPopupLine("Properties ...", WM_APP_EDITSCRIPTVARS, -1);
  V.AddMenuLine("&Print ...", "Ctrl+Shift+P", "", 0, WM_APP_PRINTWINDOW, 17);
  V.AddMenuLine("-", "", "", 0, 0, -1);
  V.AddMenuLine("Import ...", "", "", 0, WM_APP_IMPORTSCRIPTPAGE, -1);
  V.AddMenuLine("Export ...", "", "", 0, WM_APP_EXPORTSCRIPTPAGE, -1);
  // A project from elsewhere: a refusal is not for ever.
  if (Page.FromFile) {
    V.AddMenuLine("-", "", "", 0, 0, -1);
    V.AddMenuLine("Run the scripts of this project ...", "", "", 0, WM_APP_TRUSTSCRIPTS, -1);
  }
}

void ShowScriptPage(TScriptPage& Page, bool BringToFront) {
  TViewer* v = AsViewer(FindItemWindow(Page.WinNo()));
  if (!v) {
    // Runs for a new window only and before WinRect is read below; a window already open is
    // reused.
    Page.SetViewerPos();
    TMainWin* m = MainWin();
    v = new TViewer(m ? m->MdiArea() : nullptr);
  }
  BuildScriptPageMenu(*v, Page);
  if (BringToFront && v->IsMinimised()) v->ShowNormal();
  const platform::TRect& r = Page.WinRect();
  // An empty rectangle is not applied, so the viewer keeps the size it has.
  if (r.Width() > 0 && r.Height() > 0) v->SetBounds(TViewerRect{r.Left, r.Top, r.Width(), r.Height()});
  v->HelpContext = 100078;
  v->SetCaption(Page.GetCaption());
  v->SetContent(vcScriptPage);
  v->SetAssocObj(&Page);
  v->SetTag(Page.WinNo());
  // The list belongs to this function and is deleted at its end; the viewer is just lent the
  // pointer.
  std::unique_ptr<platform::TStringList> lines(Page.ViewText());
  v->AddLines(lines.get(), true, true);
  v->SetColorNo(31);
  // The frame may be null, for example when there is no main window to hold the viewer.
  if (BringToFront && v->Frame()) {
    v->Frame()->raise();
    if (QMdiArea* a = v->Frame()->mdiArea()) a->setActiveSubWindow(v->Frame());
  }
}

bool EditScriptPage(TScriptPage& Page) {
  // The editor is given the page's own CodeBuffer, and the answer is true only when the user
  // accepted.
  return EditScriptPageInIDE(MainWin(), "Item " + std::to_string(Page.Id()), Page.CodeBuffer, Page.Id()) ==
         QDialog::Accepted;
}

}  // namespace

void InstallScriptWindows() {
  // Static because the engine keeps the pointer after this function returns; a second call would
  // use the same host again.
  static TQtScriptHost host;
  script::ProgramEngine().SetHost(&host);
  PageWindows().ShowScript = ShowScriptPage;
  PageWindows().EditScript = EditScriptPage;
}
