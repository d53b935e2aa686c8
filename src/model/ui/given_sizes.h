#pragma once
// An editor of sizes a file may give as a text that cannot be taken
// (TUnreadSizes). Such a text is kept until the user edits its own field:
// the field can only show a stand-in (0, 1.0 ...), which is never the
// user's value, so storing the editor after other edits keeps the text.

#include <string>
#include <string_view>
#include <vector>

#include <QObject>

class QAbstractButton;
class QAbstractSpinBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class TUnreadSizes;

class TGivenSizes : public QObject {
public:
  explicit TGivenSizes(QObject* Parent) : QObject(Parent) {}

  // An edit of the field by the user gives the size Name: a new value, or
  // the value shown typed again.
  void Watch(QAbstractSpinBox* Box, std::string Name);
  void Watch(QLineEdit* Edit, std::string Name);
  // A choice made in the list, the one shown included.
  void Watch(QComboBox* Box, std::string Name);
  void Watch(QAbstractButton* Button, std::string Name);
  // A row chosen in the list by mouse or key, the one shown included.
  void Watch(QListWidget* List, std::string Name);
  void Give(std::string_view Name);
  bool Given(std::string_view Name) const;
  // The fields now show the record: nothing is given yet. While Quiet, an
  // editor's own filling of its fields gives nothing.
  void Reset() { given_.clear(); }
  void SetQuiet(bool Quiet) { quiet_ = Quiet; }
  // Drops from Kept the texts of the sizes given since Reset.
  void ForgetIn(TUnreadSizes& Kept) const;

private:
  std::vector<std::string> given_;
  bool quiet_ = false;
};
