#pragma once
// The project file catalogue: an HTML page listing the project files that
// match one or more masks, with each project's fields and dates. Every text
// read from a file is escaped, since the files may come from anyone.

#include <string>
#include <vector>

// The search text, kept for the rest of the run (empty: every file).
extern std::string CatalogueSearchText;

// Text made safe for HTML content and attribute values.
std::string HtmlEscape(const std::string& Text);

// The page head (doctype, title, style rules) up to the opening BODY.
std::vector<std::string> CataloguePageHead(const std::string& Title);
// The whole page for Mask (masks with folders separated by ";" or ",") and
// the search text: the head, then the files found. Today is the date shown.
std::vector<std::string> BuildCataloguePage(const std::string& Mask, const std::string& SearchText,
                                            const std::string& Today);

// The project path of a file link's target ("file://" and the path).
std::string CatalogueLinkPath(const std::string& Target);

enum TCatalogueSave { csSaved, csRefused, csFailed };
// Writes the page to FileName after ConfirmOverwrite and BackupFile agree.
TCatalogueSave SaveCatalogue(const std::string& FileName, const std::string& Html);
