/*
 * Defines the program-wide loading flag, initially false, and fixed program texts.
 */
#include "core/app_state.h"

bool ProjectLoading = false;
const char* const ProgramName = "Lintora";
const char* const ProgramVersionText = "3.21";
