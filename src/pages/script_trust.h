#pragma once
// Whether the scripts of a project from elsewhere may run. A project's pages
// run only once the user has said so; the answer is kept for that project by
// its path and a hash of its scripts, so a changed script asks again.

#include <string>
#include <vector>

class TScriptPage;

enum class TScriptTrust { Unknown, Trusted, Refused };

// A hash of every script page's files of the project, in item order.
std::string ProjectScriptHash();

// The SHA-256 of Text as the key of a remembered answer ("sha256:" and hex).
std::string TrustHash(const std::string& Text);

// The remembered answer for (Path, Hash): this session's first, then the
// user's trust file.
TScriptTrust RememberedTrust(const std::string& Path, const std::string& Hash);
void RememberTrust(const std::string& Path, const std::string& Hash, bool Trusted);

// Whether Page may run now: pages not read from a file always may; for the
// others the remembered answer, or the question (asked once for the whole
// project, listing the pages' descriptions).
bool ScriptPageMayRun(TScriptPage& Page);

// The page menu's second chance for a project whose scripts were refused:
// the remembered answer is forgotten and the question asked again. True when
// the scripts may now run (the project's pages are then refreshed).
bool AskScriptTrustAgain(TScriptPage& Page);

// Whether a script note's text may run: remembered by the project and the
// text, else asked (What names the note).
bool ScriptTextMayRun(const std::string& Source, const std::string& What);

// After a save: when every script page of the project is the user's own
// (none read from a file), the saved scripts are trusted at Path.
void TrustOwnScripts(const std::string& Path);

// The trust file, in the user's configuration folder.
std::string ScriptTrustFileName();
// Forgets this session's answers (tests).
void ResetScriptTrust();
