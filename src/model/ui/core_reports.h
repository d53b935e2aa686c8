#pragma once
// What the core's configuration windows need of the project model: report
// windows as calculation output windows, the output font sets in the
// configuration report, and the output font dialog on its menu entry.

class TMainWin;

void ConnectCoreReports(TMainWin& Win);
void DisconnectCoreReports();
