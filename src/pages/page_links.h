#pragma once
// What a click on a link of an HTML page does. A page may come in a project
// from someone else, so only web addresses go straight to the desktop; a
// mail address (which can name files for the mail program to send), a file,
// a program or any other scheme is opened only after the user has seen the
// full target and agreed. Nothing is ever run through a shell: the target
// goes whole to the desktop's opener.

#include <cstddef>
#include <string>
#include <vector>

// Text from elsewhere as one short line for a question: line breaks, tabs
// and other control characters become blanks, runs of blanks one, and past
// MaxChars characters it is cut and ends in "...". Questions show such text
// only in their footer, which is plain text: a link in it is never live.
// The bidirectional controls that turn text about (U+202A to U+202E, U+2066
// to U+2069, and the marks U+061C, U+200E, U+200F) are shown as "<U+202E>".
std::string ShortLine(const std::string& Text, std::size_t MaxChars = 80);
// Text with its bidirectional controls shown as "<U+202E>", so that it reads
// as it is and not as it would be drawn.
std::string ShownControls(const std::string& Text);

enum class TLinkAction {
  Ignore,       // empty, or a jump within the page
  OpenDirect,   // http, https
  AskThenOpen,  // anything else, mailto too: it can name files to send
};

TLinkAction ClassifyPageLink(const std::string& Link);

// Follows a clicked link: asks when it must, then hands it to the desktop.
// Reports a target that could not be opened. True when it was opened. A
// target that must be asked about is never opened when it is longer than
// MaxAskedLinkChars bytes or holds control characters, since the question
// could not show it whole.
inline constexpr std::size_t MaxAskedLinkChars = 300;
bool FollowPageLink(const std::string& Link);

// A mailto link without the fields that would have the mail program attach a
// file (attach, attachment and the like, or any value naming a local file);
// those left out are added to Dropped as they were written.
std::string MailLinkWithoutFiles(const std::string& Link, std::vector<std::string>* Dropped = nullptr);

// Pictures of an HTML page (<img src>): the file Src names when it is a plain
// relative path to a regular file of a picture's kind and size inside
// ProjectFolder; empty otherwise (nothing is loaded). A page from elsewhere
// must not make the program read a device, a huge file or a file outside
// the project's folder.
inline constexpr unsigned long long MaxPageImageBytes = 8ull << 20;
std::string PageImageFile(const std::string& ProjectFolder, const std::string& Src);

// The file of a user text page as a project names it: a relative name is
// taken from ProjectFolder (never from the working folder), an absolute one
// as it stands. Inside tells whether it lies in the project's folder once
// links and ".." are resolved. Empty when a relative name has no folder to
// be taken from.
std::string PageTextFile(const std::string& ProjectFolder, const std::string& Src, bool& Inside);
// The name a project saved in ProjectFolder gives the page's File: relative
// to the folder when File lies in it as written, so that the project moved
// with its folder still finds it; File itself otherwise.
std::string PageTextFileName(const std::string& ProjectFolder, const std::string& File);
