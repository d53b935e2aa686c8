#pragma once
// Commands of menu entries that tell a failure with what they were doing.

#include <functional>
#include <string>

// Runs a command: a failure is shown in the error box after Prefix, which
// tells what was being done, and raised again to end the command.
void GuardedCommand(const std::string& Prefix, const std::function<void()>& Run);
