#pragma once
// The composition root: each subsystem above the core registers its part of
// the main window (item kinds register themselves with the item list).

// Registers every subsystem's part, lowest layer first. Call once, before the
// main window is made.
void RegisterSubsystems();
