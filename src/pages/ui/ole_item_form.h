#pragma once
// TOleItemForm: the window of an OLE page. This system has no OLE, so in
// place of the object it shows the page's description and a placeholder that
// says so; the commands that need OLE itself (insert, paste, verbs, object
// properties) are there but disabled, with that reason as their tip. What does
// not need OLE works: description, size mode, print options, delete, next and
// previous item.

#include <QWidget>

class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QAction;
class TOLEItem;

class TOleItemForm : public QWidget {
  Q_OBJECT
  Q_PROPERTY(bool Expanded READ Expanded WRITE SetExpanded)

public:
  TOleItemForm(QMdiArea* Area, TOLEItem& Page);
  ~TOleItemForm() override;

  QMdiSubWindow* Frame() const;
  TOLEItem* OwnerObj() const { return owner_; }
  bool Expanded() const { return fExpanded; }
  void SetExpanded(bool Value);
  void UpdateMenu();
  void ForgetOwner() { owner_ = nullptr; }
  QMenu* ObjectMenu() const { return menu_; }
  QMenu* LocalMenu() const { return popup_; }
  QAction* Entry(const QString& Caption) const;
  void ChangeDescription();

  // The form of a page, or null.
  static TOleItemForm* Of(const TOLEItem& Page);

protected:
  void paintEvent(QPaintEvent* E) override;
  void contextMenuEvent(QContextMenuEvent* E) override;
  void closeEvent(QCloseEvent* E) override;

private:
  void DeleteObject();
  TOLEItem* owner_;
  QMenu* menu_ = nullptr;
  QMenu* popup_ = nullptr;
  bool fExpanded = false;
  QRect fUnexpRect;
};

// Installs the OLE page windows into PageWindows().
void InstallOLEWindows();
