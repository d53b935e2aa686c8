/*
 * Defines the report hook, which starts empty; calling it then throws std::bad_function_call.
 */
#include "core/ui/report_window.h"

std::function<void(const TReportWindow& Report)> ShowReportWindow;
