#pragma once
// Report windows of the core (the configuration report and the views of the
// ini and data files) are calculation output windows, which live in the
// project model above the core. The model installs ShowReportWindow when it
// registers with the main window; without it the core shows nothing.

#include <functional>
#include <string>
#include <vector>

struct TReportWindow {
  int WinNo = 0;
  std::string Caption;
  std::string MenuName;
  bool CopyPlainText = false;  // "Copy to Clipboard" copies plain text, else the source
  int HelpContext = 0;
  int ColourNo = 32;
  int Left = 20, Top = 20, Width = 400, Height = 300;
  std::vector<std::string> Lines;       // output mark-up
  std::vector<std::string> PlainLines;  // appended as plain text
  bool ShrinkToText = false;
};

extern std::function<void(const TReportWindow& Report)> ShowReportWindow;
