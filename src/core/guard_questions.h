#pragma once
// Questions whose Yes reads, opens, runs or replaces something (a file
// outside the project's folder, a link's target, a read-only file saved
// over): asked as the trust question is, with No the default button, and
// Escape and the close box answering as No does, so that a slip of the hand
// never says Yes.

#include <string>

#include "platform/user_interaction.h"

// True only when the user chose Yes. MainIcon: a task dialog icon.
bool AskBeforeActing(const std::string& Title, const std::string& Text, const std::string& Footer = "",
                     int MainIcon = platform::tdiQuestion);
