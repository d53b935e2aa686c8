#include "core/ui/item_window_index.h"

#include <QDynamicPropertyChangeEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <cstdlib>
#include <limits>

#include "core/ui/main_win_parts.h"

namespace {

bool IsItemWindow(const QWidget* Form) {
  return IsViewer(Form) || IsConnDwgForm(Form) || IsOleForm(Form) || IsHtmlViewer(Form);
}

const std::vector<QWidget*> NoForms;

}  // namespace

QWidget* FormOfSubWindow(QMdiSubWindow* Sub) {
  if (!Sub) return nullptr;
  return Sub->widget() ? Sub->widget() : Sub;
}

TItemWindowIndex::TItemWindowIndex(QMdiArea* Area) : QObject(Area), area_(Area), viewport_(Area->viewport()) {
  // Sub-windows come and go as children of the area's viewport.
  viewport_->installEventFilter(this);
  // The area tells of its end before it frees its children, but is no longer
  // an area then: the index stops watching and holds nothing from there on.
  connect(Area, &QObject::destroyed, this, [this] { StopWatching(); });
}

void TItemWindowIndex::StopWatching() {
  if (area_ == nullptr) return;
  area_ = nullptr;
  if (viewport_) viewport_->removeEventFilter(this);
  for (QObject* o : std::as_const(watched_)) {
    o->removeEventFilter(this);
    disconnect(o, nullptr, this, nullptr);
  }
  watched_.clear();
  forms_.clear();
  itemWindows_.clear();
  stale_ = false;
}

bool TItemWindowIndex::eventFilter(QObject* Watched, QEvent* Event) {
  switch (Event->type()) {
    case QEvent::ChildAdded:
    case QEvent::ChildRemoved:
      // A sub-window came or went, or a sub-window took another form.
      if (Watched == viewport_.data() || (qobject_cast<QMdiSubWindow*>(Watched) != nullptr &&
                                          static_cast<QChildEvent*>(Event)->child()->isWidgetType()))
        stale_ = true;
      break;
    case QEvent::DynamicPropertyChange:
      if (static_cast<QDynamicPropertyChangeEvent*>(Event)->propertyName() == "Tag") stale_ = true;
      break;
    default:
      break;
  }
  return false;
}

void TItemWindowIndex::Watch(QObject* Object) {
  if (watched_.contains(Object)) return;
  watched_.insert(Object);
  Object->installEventFilter(this);
  connect(Object, &QObject::destroyed, this, [this](QObject* Gone) {
    watched_.remove(Gone);
    stale_ = true;
  });
}

void TItemWindowIndex::Build() {
  forms_.clear();
  itemWindows_.clear();
  stale_ = false;
  if (area_ == nullptr) return;
  for (QMdiSubWindow* s : area_->subWindowList(QMdiArea::CreationOrder)) {
    Watch(s);
    QWidget* form = FormOfSubWindow(s);
    if (form != s) Watch(form);
    const int number = KeyOf(FormTag(form));
    if (number == 0) continue;
    forms_[number].push_back(form);
    if (IsItemWindow(form)) itemWindows_[number] = form;
  }
  ++builds_;
}

int TItemWindowIndex::KeyOf(long long Number) {
  constexpr long long most = std::numeric_limits<int>::max();
  if (Number < -most || Number > most) return 0;
  return std::abs(static_cast<int>(Number));
}

const std::vector<QWidget*>& TItemWindowIndex::Forms(long long Number) {
  if (stale_) Build();
  const auto f = forms_.find(KeyOf(Number));
  return f == forms_.end() ? NoForms : f->second;
}

QWidget* TItemWindowIndex::ItemWindow(long long Number) {
  if (stale_) Build();
  const auto f = itemWindows_.find(KeyOf(Number));
  return f == itemWindows_.end() ? nullptr : f->second;
}

bool TItemWindowIndex::AnyItemWindow(int First, int Count) {
  if (stale_) Build();
  if (Count > 0 && itemWindows_.size() < static_cast<std::size_t>(Count)) {
    // Fewer windows than numbers asked (an item asks for twenty, and an open
    // asks for every item with none open): each window's number is placed.
    // A number's key is its absolute value, so a window answers for both signs.
    const long long first = First, end = first + Count;
    for (const auto& window : itemWindows_) {
      const long long key = window.first;
      if ((key >= first && key < end) || (-key >= first && -key < end)) return true;
    }
    return false;
  }
  for (int k = 0; k < Count; ++k)
    if (itemWindows_.count(KeyOf(static_cast<long long>(First) + k)) != 0) return true;
  return false;
}
