#pragma once
// The steel stanchion's part of the main window: its editor, its queries and
// the Steel Check command on a column.

void RegisterStanchionWithMainWin();
