#pragma once
// The work area's child windows by window number (the forms' "Tag"), so that
// finding an item's windows costs no walk over every child and no property
// read per child. The index is made again only after a sub-window came or
// went, a form was destroyed or a form took another number, and then at the
// next question; asking again and again in between reads nothing.

#include <QObject>
#include <QPointer>
#include <QSet>
#include <unordered_map>
#include <vector>

class QMdiArea;
class QMdiSubWindow;
class QWidget;

// The form a sub-window holds; the sub-window itself when it holds none
// (a form class of its own, or one whose form has gone).
QWidget* FormOfSubWindow(QMdiSubWindow* Sub);

class TItemWindowIndex : public QObject {
public:
  explicit TItemWindowIndex(QMdiArea* Area);

  // The forms whose number has the absolute value of Number's, in the area's
  // creation order; empty for 0, which is no window's number, and for a
  // number no window can carry.
  const std::vector<QWidget*>& Forms(long long Number);
  // The last of those that is an item window (output viewer, connection
  // drawing, OLE page or HTML page); null when none.
  QWidget* ItemWindow(long long Number);
  // True when an item window numbered First to First + Count - 1 is open.
  bool AnyItemWindow(int First, int Count);
  // How often the index was made (the tests count it).
  long Builds() const { return builds_; }

protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
  void Build();
  // The key of Number: its absolute value, or 0 beyond a window's numbers.
  static int KeyOf(long long Number);
  void Watch(QObject* Object);
  void StopWatching();

  QMdiArea* area_;  // null once the area has begun to go
  QPointer<QWidget> viewport_;
  bool stale_ = true;
  long builds_ = 0;
  std::unordered_map<int, std::vector<QWidget*>> forms_;
  std::unordered_map<int, QWidget*> itemWindows_;
  QSet<QObject*> watched_;
};
