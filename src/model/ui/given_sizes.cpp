/*
 * Collects the names of the sizes the user has edited, so that ForgetIn can drop the texts kept
 * for just those sizes. The Watch overloads connect a field's signals to Give, which holds a name
 * once, and Given looks it up with SameText. Signals that also fire when code fills a field check
 * quiet_ first, so an editor must be quiet while it loads a record; signals that come from the
 * user alone skip the check.
 */
#include "model/ui/given_sizes.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <algorithm>

#include "core/str_utils.h"
#include "model/size_fields.h"

void TGivenSizes::Watch(QAbstractSpinBox* Box, std::string Name) {
  auto give = [this, Name] {
    if (!quiet_) Give(Name);
  };
  // valueChanged belongs to the two concrete spin box classes and not to their common base, hence
  // the casts; any other box is watched by its typed text alone.
  if (auto* d = qobject_cast<QDoubleSpinBox*>(Box)) connect(d, &QDoubleSpinBox::valueChanged, this, give);
  if (auto* i = qobject_cast<QSpinBox*>(Box)) connect(i, &QSpinBox::valueChanged, this, give);
  // Typing the value shown again gives it too, though the value stays.
  if (auto* line = Box->findChild<QLineEdit*>()) connect(line, &QLineEdit::textEdited, this, give);
}

void TGivenSizes::Watch(QLineEdit* Edit, std::string Name) {
  connect(Edit, &QLineEdit::textEdited, this, [this, Name] { Give(Name); });
}

void TGivenSizes::Watch(QComboBox* Box, std::string Name) {
  connect(Box, &QComboBox::activated, this, [this, Name] { Give(Name); });
  // Text typed into an editable box need not choose an entry, so its changes are watched as well.
  // This signal also fires when code sets the text.
  if (Box->isEditable())
    connect(Box, &QComboBox::editTextChanged, this, [this, Name] {
      if (!quiet_) Give(Name);
    });
}

void TGivenSizes::Watch(QAbstractButton* Button, std::string Name) {
  connect(Button, &QAbstractButton::clicked, this, [this, Name] { Give(Name); });
}

void TGivenSizes::Watch(QListWidget* List, std::string Name) {
  connect(List, &QListWidget::currentRowChanged, this, [this, Name] {
    if (!quiet_) Give(Name);
  });
  // The row shown clicked again is chosen too, though the row stays.
  connect(List, &QListWidget::itemClicked, this, [this, Name] { Give(Name); });
}

void TGivenSizes::Give(std::string_view Name) {
  // One edit can arrive through two signals, such as valueChanged and textEdited.
  if (!Given(Name)) given_.emplace_back(Name);
}

bool TGivenSizes::Given(std::string_view Name) const {
  return std::any_of(given_.begin(), given_.end(), [&](const std::string& g) { return SameText(g, Name); });
}

void TGivenSizes::ForgetIn(TUnreadSizes& Kept) const {
  for (const std::string& name : given_) Kept.Forget(name);
}
