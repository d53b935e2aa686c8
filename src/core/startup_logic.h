#pragma once
// The small dialogs that open and close a session (the "Start here" choices,
// the hint on adding items, the exit confirmation and the save-changes
// question) and the arithmetic of the splash screen. The dialogs go through
// the user-interaction seam, so the main window's start and close paths run
// under scripted answers.

#include <string>

#include "platform/graphics.h"

// True while the splash screen is on screen.
extern bool SplashShowing;
// The splash screen's top edge once it was activated; 0 before. Flash notices
// and the steel data reader sit just above it.
extern int SplashTop;

// Results of the "Start here" command buttons.
constexpr int srOpenProject = 100, srNewProject = 101, srReloadProject = 102, srCloseDialog = 103;

// "Start here": open a saved project, start a new one, reload FileName (a name
// without folder; offered only when not empty) or close. Posts the chosen
// command to the main window and stores cfgShowStartupDialog. Returns the
// pressed button's result (mrNone when the dialog could not be shown).
int StartHereDialog(const std::string& FileName);
// The hint shown after a new project was started; stores cfgShowAddItemsHint.
void AddItemsHintDialog();
// "Exit?" with "Don't ask me again": the modal result (mrYes, mrNo, or
// mrCancel from the close box). Only a Yes answer changes Ask.
int AskExit(const std::string& Caption, bool& Ask);
// "Do you want to save your changes?": mrYes, mrNo or mrCancel (also from
// Escape, the close box, and when the dialog could not be shown).
int AskSaveChanges(const std::string& FileName);

// ---------------------------------------------------------------- splash screen

// The splash screen's timer ticks every 100 ms and it closes itself at this tick.
constexpr int SplashTickMs = 100;
constexpr int SplashLastTick = 40;
// Colour of the release label at tick n: it brightens from RGB 16, 94, 133 to 250, 250, 250.
platform::TColor SplashReleaseColour(int Tick);
// The splash screen's outer place: the picture with a 5-pixel border, its top
// at 9/20 of the main window's height, centred on the work area's centre.
platform::TRect SplashBounds(int PictureWidth, int PictureHeight, int MainHeight, int WorkCentreX);
