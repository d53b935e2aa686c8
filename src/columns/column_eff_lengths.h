#pragma once
// The effective lengths of a column as typed ("0.85L", "5.0 m", "5000"): what
// a new list's read, their values, and what keeps one from being used.

#include <string>

// What a new list's effective lengths read, and what an empty text stands
// for: the member length (EN 1993-1-1 6.3.1), as the file writes it.
inline constexpr const char* DefaultEffLenXP = "1.0L";
// The same in the local number format, as the list holds it.
std::string DefaultEffLenText();
// Effective length texts read by the expression reader since the start (a
// plain one, "1.0L" or "5.5 m", is worked out without it); the tests count them.
long& ColumnEffLenTextReads();
// The least effective length taken, as a share of the member length: below
// it a length other than 0 is refused.
constexpr float MinEffLenShare = 0.05f;
// What keeps an effective length of LeMm (mm) from being used for a member
// Lengthm (m) long: "is below 0", "is below 5 % of the member length", or "".
std::string EffLenValueProblem(double LeMm, float Lengthm);
// An effective length of a few millimetres is a slip (a length in metres
// typed as millimetres), never a member restrained that closely.
// Asked for every candidate of a selection: answered inline.
inline bool EffLenTooShort(double LeMm, float Lengthm) {
  return LeMm > 0 && Lengthm > 0 && LeMm < MinEffLenShare * Lengthm * 1000;
}

// What keeps an effective length text from being used for a member Lengthm
// long: "" when it reads as a length of 0 (restrained) or one it may have,
// otherwise "is not a length" or what EffLenValueProblem says.
std::string EffLenTextProblem(const std::string& Text, float Lengthm);
// The value (mm) of a length typed as the effective lengths are ("0.9L" of
// the member Lengthm long, "2.16 m", millimetres without a unit; blank is
// the member length); false when it does not read whole. Asks nothing.
bool EffLenTextValue(const std::string& Text, float Lengthm, double& Mm);
// The first of an editor's two effective length texts (a blank one stands for
// the member length) that cannot be used, as "Major axis effective length
// "-4" is below 0"; "" when both can.
std::string EffLenTextsProblem(const std::string& Major, const std::string& Minor, float Lengthm);
