#pragma once
// An item delegate whose cell editors may be editable lists: a list editor
// shows the cell's text in its line and gives back what was typed or chosen;
// any other editor is the standard one's.

#include <QStyledItemDelegate>

class TComboTextDelegate : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void setEditorData(QWidget* Editor, const QModelIndex& Index) const override;
  void setModelData(QWidget* Editor, QAbstractItemModel* Model, const QModelIndex& Index) const override;
};
