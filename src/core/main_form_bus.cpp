#include "core/main_form_bus.h"

#include <string>
#include <utility>

#include "core/messages.h"

namespace {

platform::MessageTarget* g_mainForm = nullptr;
std::string g_strBuffer;

}  // namespace

void SetMainForm(platform::MessageTarget* form) { g_mainForm = form; }

platform::MessageTarget* MainForm() { return g_mainForm; }

platform::LRESULT SendToMainForm(unsigned Msg, platform::WPARAM WParam, platform::LPARAM LParam) {
  if (!g_mainForm) return 0;
  return g_mainForm->Send(Msg, WParam, LParam);
}

void PostToMainForm(unsigned Msg, platform::WPARAM WParam, platform::LPARAM LParam) {
  if (!g_mainForm) return;
  g_mainForm->Post(Msg, WParam, LParam);
}

float SendToMainFormGetFloat(unsigned Msg, platform::WPARAM WParam, platform::LPARAM LParam) {
  if (!g_mainForm) return 0.0f;
  return platform::ParamToSingle(g_mainForm->Send(Msg, WParam, LParam));
}

platform::LRESULT SendToMainFormWithStr(unsigned Msg, platform::WPARAM WParam, const std::string& Text) {
  if (!g_mainForm) return -1;
  PutMainFormStr(Text);
  platform::LRESULT result = g_mainForm->Send(Msg, WParam, 0);
  // An unanswered number, or a handler that declines before taking, would
  // otherwise leave the text to be read as some later query's answer.
  g_strBuffer.clear();
  return result;
}

platform::LRESULT SendToMainFormGetStr(unsigned Msg, platform::WPARAM WParam, std::string& S,
                                       platform::LPARAM LParam) {
  if (!g_mainForm) return -1;
  // A handler that puts nothing must give an empty text, not a stale one.
  g_strBuffer.clear();
  platform::LRESULT result = g_mainForm->Send(Msg, WParam, LParam);
  S = TakeMainFormStr();
  return result;
}

void PutMainFormStr(const std::string& Text) { g_strBuffer = Text; }

std::string TakeMainFormStr() {
  std::string text = std::move(g_strBuffer);
  g_strBuffer.clear();  // a moved-from string is only "valid", not necessarily empty
  return text;
}

const std::string& MainFormStrBuffer() { return g_strBuffer; }

void ClearMainFormStrBuffer() {
  g_strBuffer.clear();
  g_strBuffer.shrink_to_fit();
}

int MainFormWorkCentreX() { return static_cast<int>(SendToMainForm(WM_APP_GETWORKCENTREX, 0, 0)); }
