/*
 * Carries a cell's text into a combo box editor and back, without looking up a list entry.
 */
#include "core/ui/grid_delegates.h"

#include <QComboBox>

void TComboTextDelegate::setEditorData(QWidget* Editor, const QModelIndex& Index) const {
  if (auto* c = qobject_cast<QComboBox*>(Editor))
    c->setEditText(Index.data().toString());
  else
    QStyledItemDelegate::setEditorData(Editor, Index);
}

void TComboTextDelegate::setModelData(QWidget* Editor, QAbstractItemModel* Model,
                                      const QModelIndex& Index) const {
  // In an editable list this is the line's text, so an entry missing from the list is stored too.
  if (auto* c = qobject_cast<QComboBox*>(Editor))
    Model->setData(Index, c->currentText());
  else
    QStyledItemDelegate::setModelData(Editor, Model, Index);
}
