#pragma once
// What the configuration's read and save groups share.

#include <string>

class TNxaIniFile;

namespace cfgdetail {

// Sections.
extern const char* const kProduct;   // "Lintora"
extern const char* const kQuillet;   // "Quillet 7"
extern const char* const kRafterly;  // "Rafterly 7"
extern const char* const kFamily;    // "Nxa"
extern const char* const kCopyAllocations;
extern const char* const kSvgHeadings;
extern const char* const kUsers;
std::string UserSection();  // "User_" + initials

inline std::string Num(int n) { return std::to_string(n); }

// Read chains through the sibling products' sections: each read takes the
// previous result as its default, so the product's own section wins.
std::string ReadQL(const TNxaIniFile& Ini, const std::string& Key, const std::string& Default);
std::string ReadQRL(const TNxaIniFile& Ini, const std::string& Key, const std::string& Default);
int ReadQRLInt(const TNxaIniFile& Ini, const std::string& Key, int Default);

// Runs one group; a failure is shown as Prefix + message and the caller goes on.
template <class F>
void Guarded(const char* Prefix, F&& Body);
void ReportGroupFailure(const char* Prefix, const std::exception& E);

// A flash notice; a time of 0 or less means FlashTimeMs.
void Flash(const std::string& Line1, const std::string& Line2, int TimeMs = -1);
// Runs the listeners of AddDefaultGradeListener.
void NotifyDefaultGradeListeners();
// Today in the short date format (dd/mm/yyyy).
std::string ShortDateText();

template <class F>
void Guarded(const char* Prefix, F&& Body) {
  try {
    Body();
  } catch (const std::exception& e) {
    ReportGroupFailure(Prefix, e);
  }
}

}  // namespace cfgdetail
