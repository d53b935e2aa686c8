#pragma once
// Tabs drawn in the tab colours of the settings instead of by the style.

#include <QRect>
#include <QString>
#include <functional>

class QPainter;
class QTabBar;

// Draws one tab in the colour of its index (0 to 7); platform::ERangeError
// for any other index.
void DrawColouredTab(QPainter& Painter, int TabIndex, const QRect& Rect, const QString& Caption, bool Active);

// Every tab of the bar is drawn with DrawColouredTab from now on, in the
// colour ColourOf gives for its index (by default the index itself), so
// that a bar whose tabs change keeps each tab's colour with what it stands for.
void UseColouredTabs(QTabBar* TabBar, std::function<int(int Tab)> ColourOf = {});
// The colour a tab is drawn in; -1 when the bar is not coloured.
int ColouredTabColour(const QTabBar* TabBar, int Tab);
// Back to the style's drawing.
void ResetTabDrawing(QTabBar* TabBar);
// True while the bar's tabs are drawn with DrawColouredTab.
bool TabsColoured(const QTabBar* TabBar);
