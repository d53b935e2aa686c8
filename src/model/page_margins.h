#pragma once
// The margins of printed and PDF sheets, in whole millimetres, kept in the
// configuration. The printer's own least margins still apply on paper.

class TNxaIniFile;

struct TPageMargins {
  int Left = 20;  // room to bind the sheets
  int Top = 12, Right = 12, Bottom = 12;
  friend bool operator==(const TPageMargins&, const TPageMargins&) = default;
};

// Each margin is at most this; the text keeps at least 90 mm of an A4 width.
constexpr int kMaxPageMargin = 60;

const TPageMargins& PageMargins();
// Sets the margins, each limited to 0 .. kMaxPageMargin.
void SetPageMargins(const TPageMargins& M);

void ReadPageMargins(TNxaIniFile& Ini);
void SavePageMargins(TNxaIniFile& Ini);
// Keeps the margins with the configuration's other settings.
void RegisterPageMarginSettings();
