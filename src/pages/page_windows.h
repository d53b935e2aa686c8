#pragma once
// What the pages' logic asks of their windows. The windows live in
// pages/ui/, above the logic, so the ui side installs these at start-up;
// without them (tests of the logic, a program without windows) nothing is
// shown and nothing fails.

#include <functional>
#include <string>

class TTextPage;
class TOLEItem;
class TScriptPage;

struct TPageWindows {
  // A text page in its output window, or in its HTML page window.
  std::function<void(TTextPage& Page, bool BringToFront)> ShowText;
  std::function<void(TTextPage& Page, bool BringToFront)> ShowHTML;
  // The modeless text editor on a page's lines (FileName empty for a project text).
  std::function<void(const std::string& FileName, int ItemId)> EditTextPage;
  // An OLE page's window: shown, its caption renewed, force-closed.
  std::function<void(TOLEItem& Page, bool BringToFront)> ShowOLE;
  std::function<void(TOLEItem& Page)> UpdateOLECaption;
  std::function<void(TOLEItem& Page)> CloseOLE;
  // A script page's output window; the editor of its main unit (True on OK).
  std::function<void(TScriptPage& Page, bool BringToFront)> ShowScript;
  std::function<bool(TScriptPage& Page)> EditScript;
  // The plain text editor of all its files, and its properties dialog (True on OK).
  std::function<bool(TScriptPage& Page)> EditScriptText;
  std::function<bool(TScriptPage& Page)> EditScriptProperties;
};

TPageWindows& PageWindows();
