#pragma once
// The help window: the program's help pages (built into the program from
// docs/help/) in a browser with contents, back, forward and a search across
// the pages. F1 anywhere opens it at the topic of the window it is pressed in.

#include <string>

class QObject;
class QWidget;

// Shows the help at the topic of a help context; the contents for 0 or an
// unknown context.
void ShowHelpTopic(int HelpCtx);
// Shows a help page by its path ("page.html" or "page.html#anchor").
void ShowHelpPage(const std::string& Path);
// The contents with the cursor in the search field.
void ShowHelpSearch();

// The help window when it is open; nullptr otherwise.
QWidget* HelpWindow();
// What the help window shows: "page.html#anchor" (no anchor: "page.html");
// empty when it is not open.
std::string HelpWindowPage();

// The help context of the window Focus is in: a "HelpContext" property on the
// widget or a parent (for an MDI child's frame, on the window inside it),
// else 0. A window without one may still have a Help button.
int HelpContextOf(QWidget* Focus);

// Makes F1 open the help of the window it is pressed in: the window's
// "HelpContext" property, else what its Help button opens; a box or dialog
// with neither, the help of the window it belongs to. Windows with neither
// keep F1 (the main window's F1 shows the contents). The filter lives as long
// as Owner.
void InstallHelpKey(QObject* Owner);
