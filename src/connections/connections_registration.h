#pragma once
// Connection items: what the connections subsystem adds to the program without its windows (item
// classes, the beam parts it makes, its queries), so that the file readers and
// the fuzz harnesses know its items as the program does.

namespace platform {
class MessageTarget;
}

void RegisterConnectionItems();
void UnregisterConnectionItems();
// The main window's answers about connections: a connection's data record
// (WM_APP_GETCONNDATA) and its drawing as a picture (WM_APP_GETCONNJPEG).
void RegisterConnectionQueries(platform::MessageTarget& Target);
