#pragma once
// The script IDE's form designer and object inspector. The designer edits a
// form description in place: controls are placed from the palette, selected,
// moved, resized, aligned, sized, reordered, deleted, copied and pasted; the
// inspector shows and sets the properties and events of the selected one.

#include <QDialog>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "pages/script_sfm.h"

class QComboBox;
class QTabBar;
class QTableWidget;

class TScriptFormDesigner : public QWidget {
  Q_OBJECT
public:
  explicit TScriptFormDesigner(QWidget* Parent = nullptr);

  // The form shown and edited (not owned; nullptr shows nothing).
  void SetForm(script::SfmObject* Form);
  script::SfmObject* Form() const { return form_; }
  // Rebuilds the preview after a change made elsewhere (the inspector).
  void Rebuild();

  // The class the next click places; empty: select.
  void SetPlacing(const std::string& ClassName) { placing_ = ClassName; }
  const std::string& Placing() const { return placing_; }
  // Places a control of that class at the point (form coordinates), inside
  // the panel or group box there; selects it and returns its name.
  std::string PlaceAt(const std::string& ClassName, QPoint At);

  // Names of the selected objects; the form's own name when none is.
  std::vector<std::string> Selection() const { return selection_; }
  void Select(const std::vector<std::string>& Names);
  script::SfmObject* Current() const;

  enum TAlign { alLefts, alRights, alTops, alBottoms, alHCentres, alVCentres };
  enum TSize { szWidth, szHeight, szBoth };
  // To the first selected control.
  void AlignSelection(TAlign How);
  void SizeSelection(TSize How);
  void MoveSelection(int Dx, int Dy);
  void ResizeSelection(int Dw, int Dh);
  void DeleteSelection();
  // The selected controls as form-description text.
  std::string CopySelection() const;
  // Pastes controls from that text, renamed where a name is taken and moved
  // down and right a little; False when the text holds no controls.
  bool Paste(const std::string& Text);
  void EditTabOrder();
  // Takes back the last change of the form.
  bool Undo();

  // Called after every change of the form and of the selection.
  std::function<void()> OnChanged;
  std::function<void()> OnSelectionChanged;

  // The preview widget of an object (tests and screenshots look at it).
  QWidget* PreviewOf(const std::string& Name) const;
  // The rectangle of an object in form coordinates.
  QRect RectOf(const std::string& Name) const;

protected:
  void mousePressEvent(QMouseEvent* E) override;
  void mouseMoveEvent(QMouseEvent* E) override;
  void mouseReleaseEvent(QMouseEvent* E) override;
  void keyPressEvent(QKeyEvent* E) override;
  void paintEvent(QPaintEvent* E) override;

private:
  friend class TDesignOverlay;
  friend class TScriptInspector;
  void Snapshot();
  void Changed();
  void BuildChildren(const script::SfmObject& O, QWidget* Parent);
  std::string HitTest(QPoint P) const;
  void PaintSelection(QPainter& P);
  script::SfmObject* form_ = nullptr;
  std::vector<std::string> selection_;
  std::string placing_;
  std::vector<std::string> undo_;  // form descriptions before each change
  QWidget* overlay_ = nullptr;
  enum { dragNone, dragMove, dragSize } drag_ = dragNone;
  QPoint dragStart_, dragDone_;
};

// The tab order of a form's controls (the order of its description).
class TTabOrderDialog : public QDialog {
  Q_OBJECT
public:
  TTabOrderDialog(const std::vector<std::string>& Names, QWidget* Parent);
  std::vector<std::string> Order() const;
  class QListWidget* List = nullptr;
};

class TScriptInspector : public QWidget {
  Q_OBJECT
public:
  explicit TScriptInspector(QWidget* Parent = nullptr);
  void SetDesigner(TScriptFormDesigner* D) { designer_ = D; }
  // Shows the designer's current object.
  void Refresh();
  // 0 properties, 1 events.
  void SetPage(int Page);
  // Sets a property or an event of the current object as typed in its
  // row; False when the value was not taken.
  bool SetValue(const std::string& Name, const std::string& Text);
  std::string ValueOf(const std::string& Name) const;

  QComboBox* cbComponents = nullptr;
  QTabBar* tabs = nullptr;
  QTableWidget* grid = nullptr;
  // An event was bound to a handler (the window adds it to the unit).
  std::function<void(const std::string& Event, const std::string& Handler)> OnHandlerBound;

private:
  void CellEdited(int Row, int Col);
  TScriptFormDesigner* designer_ = nullptr;
  bool filling_ = false;
  bool editing_ = false;
};
