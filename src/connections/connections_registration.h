#pragma once
// Connection items: what the connections subsystem adds to the program without its windows (item
// classes, the beam parts it makes, its queries), so that the file readers and
// the fuzz harnesses know its items as the program does.

void RegisterConnectionItems();
