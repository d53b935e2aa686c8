/*
 * Holds the one TPageWindows, created empty on first use and shared by reference.
 */
#include "pages/page_windows.h"

TPageWindows& PageWindows() {
  static TPageWindows windows;
  return windows;
}
