#include "model/qa_file.h"

#include <cmath>

#include "core/app_state.h"
#include "core/config.h"
#include "core/files.h"
#include "core/message_boxes.h"
#include "core/str_utils.h"
#include "model/item_list.h"
#include "model/kq_xml.h"
#include "platform/plain_file.h"

std::string QANumberDP(int Digits, double X) { return FloatToDotStrDP(Digits, false, X); }

std::string QANumber(double X) {
  if (X == 0) return "0.000";
  const double a = std::fabs(X);
  const int d = std::isnan(a) || a < 1 ? 4 : a < 10 ? 3 : a < 100 ? 2 : a < 1000 ? 1 : 0;
  return QANumberDP(d, X);
}

std::string QAField(const std::string& Text) {
  if (Text.find_first_of(",\"\r\n") == std::string::npos) return Text;
  std::string out = "\"";
  for (char c : Text) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

std::string QAFileName(const std::string& ProjectFileName) {
  return ProjectFileName + "." + RemoveChar('.', ProgramVersionText) + ".kqqa";
}

void TItemList::MakeQAFile(const std::string& fn) {
  try {
    const std::string qa = QAFileName(fn);
    Renumber();
    // A pipe, a device or a folder of its name is left alone, asked without
    // waiting on a pipe; a QA file of an earlier save is replaced below.
    const platform::TPlainFault there = platform::ProbePlainFile(qa);
    if (there == platform::TPlainFault::NotAFile) return;
    ShowFlashMessage("Creating QA file", qa);
    const std::size_t slash = fn.rfind('/');
    platform::TStringList lines;
    lines.Add("0001,Filename," + (slash == std::string::npos ? fn : fn.substr(slash + 1)));
    lines.Add("0001,Prog,Jx");
    lines.Add("0001,ProjectId," + ProjectInfo.GetProjectId());
    lines.Add("0001,Build," + std::string(ProgramVersionText));
    lines.Add("");
    for (const auto& item : items_) item->AddQALines(lines);
    std::string text;
    for (int i = 0; i < lines.Count(); ++i) text += lines[i] + "\r\n";
    if (there == platform::TPlainFault::None) {
      // The same results need no new file; others replace it, and the one
      // replaced goes to the trash as every replaced file does.
      std::string before;
      if (platform::ReadPlainFile(qa, before, text.size() + 1) && before == text) {
        KillFlashMessages();
        return;
      }
      if (!DeleteToRecycleBin(qa)) {
        KillFlashMessages();
        ShowErrorBox("QA file not replaced", "The QA file of an earlier save could not be moved to the trash",
                     "File: " + qa);
        return;
      }
    }
    const std::string temp = WriteTempBeside(qa, text);
    CommitTempFile(temp, qa);
    KillFlashMessages();
  } catch (const std::exception& e) {
    KillFlashMessages();
    ShowErrorBox("Error", std::string("Item manager MakeQAFile error: ") + e.what(), "File: " + fn);
  }
}
