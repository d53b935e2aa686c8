#pragma once
// The QA file: key results of every item, comma-separated, written beside the
// project once per project file and release (TItemList::MakeQAFile).

#include <string>

// The project file's full name + "." + the release text without its dots + ".kqqa".
std::string QAFileName(const std::string& ProjectFileName);
