#pragma once
// Sizes of a design element as a project file gives them (a bar or bolt
// diameter, a spacing, a plate's dimension, a masonry strength). A text that
// is no such number ("nan", "inf", "1e9" for a whole number, digits past an
// int), or one outside what can be built, is never read as nought, a default
// or the nearest bound: it is kept as given, written back as given, and the
// design that holds it is refused with the reason until the user gives a size.

#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/kq_xml.h"

class TUnreadSizes {
public:
  // The value of attribute Name of Node: Default when it is missing, the
  // whole number when it is one from Min to Max; otherwise (blank included)
  // Default, with the text kept and What ("link diameter") named in the
  // reason.
  int Read(const TXmlNode& Node, std::string_view Name, int Default, std::string_view What,
           int Min = std::numeric_limits<int>::min(), int Max = std::numeric_limits<int>::max());
  // The same of a value a reader has found already (null when missing).
  int ReadValue(std::string_view Name, const char* Value, int Default, std::string_view What,
                int Min = std::numeric_limits<int>::min(), int Max = std::numeric_limits<int>::max());
  // A number as the file writes it, "." for the decimals, from Min to Max.
  double ReadNumber(std::string_view Name, const char* Value, double Default, std::string_view What,
                    double Min, double Max);
  // A size read already that the design cannot take: kept as Text, with Why.
  void Refuse(std::string_view Name, std::string_view What, const std::string& Text, const std::string& Why);
  // A text that goes back as given with what is refused, and refuses nothing
  // itself (the name of a section a refused item number stood beside).
  void Carry(std::string_view Name, const std::string& Text);
  bool Carries(std::string_view Name) const;
  bool Holds(std::string_view Name) const;
  // The text kept for Name as the file gave it; "" when none is.
  std::string Kept(std::string_view Name) const;

  // Writes Name with the text kept for it, else with Value.
  void Write(const TXmlNode& Node, const std::string& Name, int Value) const;
  // The same for a number, written as Written when no text is kept.
  void Write(const TXmlNode& Node, const std::string& Name, const std::string& Written) const;

  // Nothing refused (a text carried refuses nothing).
  bool Empty() const { return kept_.empty(); }
  // Nothing refused and nothing carried: no name has a text kept.
  bool KeepsNoText() const { return kept_.empty() && carried_.empty(); }
  // One reason for each size kept: "link diameter "nan" is not a whole number".
  std::vector<std::string> Reasons() const;
  // Given by the user: nothing is kept any more.
  void Clear() {
    kept_.clear();
    carried_.clear();
  }
  // The size Name given by the user: its text is no longer kept.
  void Forget(std::string_view Name);

  friend bool operator==(const TUnreadSizes&, const TUnreadSizes&) = default;

private:
  struct TKept {
    std::string Name;  // the attribute's name
    std::string What;  // what it sizes
    std::string Text;  // as the file gives it
    std::string Why;   // why it is not taken
    friend bool operator==(const TKept&, const TKept&) = default;
  };
  std::vector<TKept> kept_;
  std::vector<std::pair<std::string, std::string>> carried_;
};

// How a reason shows a text that is no whole number: cut to 40 characters,
// its control characters as blanks.
std::string UnreadSizeShown(std::string_view Text);
