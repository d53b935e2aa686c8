/*
 * Ties text, script and OLE pages to the main window by filling in a part with callbacks for
 * creation, connection, startup data and closing. Creation installs the windows, dialogs and hooks
 * that other modules call; connection registers message handlers and menu commands. A handler
 * turns its first parameter into an item, checks the item's class and then calls the page, so an
 * unsuitable id does nothing or yields 0. Menu commands carry no id and start from the active
 * child window instead. Closing shuts the text editor and replaces several of the installed hooks
 * with empty ones.
 */
#include "pages/ui/main_win_pages.h"

#include "model/ui/main_win_items.h"

#include <QWidget>

#include "beam/ui/beam_editor_notes.h"
#include "core/main_form_bus.h"
#include "core/message_boxes.h"
#include "core/messages.h"
#include "core/ui/guarded_command.h"
#include "core/ui/main_win.h"
#include "core/ui/main_win_parts.h"
#include "core/ui/main_win_registry.h"
#include "core/viewer_content.h"
#include "model/item_list.h"
#include "pages/ole_item.h"
#include "pages/page_windows.h"
#include "pages/script_page.h"
#include "pages/script_trial.h"
#include "pages/script_trust.h"
#include "pages/std_notes.h"
#include "pages/text_page.h"
#include "pages/ui/confirm_dlg.h"
#include "pages/ui/note_edit_dlg.h"
#include "pages/ui/ole_item_form.h"
#include "pages/ui/prj_field_dlg.h"
#include "pages/ui/script_editor.h"
#include "pages/ui/script_forms.h"
#include "pages/ui/script_page_dialogs.h"
#include "pages/ui/text_editor.h"
#include "pages/ui/text_page_windows.h"
#include "platform/errors.h"

using platform::LPARAM;
using platform::LRESULT;
using platform::WPARAM;

namespace {

// The cast alone does not decide: the kind must also be UTP or PTP, so an item of another kind
// built on TTextPage gives null, as does an id whose item is no text page.
TTextPage* TextPage(WPARAM Id) {
  auto* p = dynamic_cast<TTextPage*>(ItemId(static_cast<int>(Id)));
  return p && (p->What() == UTP || p->What() == PTP) ? p : nullptr;
}

// The item of the active child window (output, HTML page or OLE page window).
TBaseItem* ActiveItem(TMainWin& Win) {
  // The window's tag is the item's window number. An empty project is caught before the item list
  // is asked.
  QWidget* c = Win.ActiveChild();
  if (!c || ProjectItemCount() == 0) return nullptr;
  return ItemListInstance().ItemWithWinNo(FormTag(c));
}

TTextPage* ActiveUserPage(TMainWin& Win) {
  auto* p = dynamic_cast<TTextPage*>(ActiveItem(Win));
  return p && p->IsUserPage() ? p : nullptr;
}

// A beam's script load notes: edited in the script editor and run on the
// program's engine, under the trust rule of every received script.
bool EditNoteScript(QWidget* Owner, const std::string& What, std::string& Text, int Kind, int Id) {
  platform::TStringList lines;
  std::size_t from = 0;
  // Text does not change inside the loop, so the condition only keeps an empty text from producing
  // a line; the break ends the loop. "a\nb\n" becomes "a", "b" and "", and joining them below
  // gives the same text again, including its final newline. When the editor is cancelled, Text
  // keeps its old value.
  while (!Text.empty()) {
    const std::size_t nl = Text.find('\n', from);
    lines.Add(Text.substr(from, nl == std::string::npos ? std::string::npos : nl - from));
    if (nl == std::string::npos) break;
    from = nl + 1;
  }
  if (!EditScriptModal(Owner, What, lines, static_cast<TItemTypes>(Kind), Id)) return false;
  Text.clear();
  for (int i = 0; i < lines.Count(); ++i) Text += (i ? "\n" : "") + lines[i];
  return true;
}

bool RunNoteScript(const std::string& Source, int Id, bool Own, std::vector<std::string>& Output,
                   std::string& Error) {
  Output.clear();
  Error.clear();
  // Own skips the question. For other scripts a refusal returns false with Output and Error both
  // empty, so a caller can tell it from a run that failed with a message.
  if (!Own && !ScriptTextMayRun(Source, "the load notes of item " + std::to_string(Id))) return false;
  TScriptTrial t = RunScriptTrial(Source, Id, "", "");
  Output = std::move(t.Output);
  Error = std::move(t.Error);
  return t.Ok;
}

void ConnectMessages(TMainWin& Win) {
  platform::MessageTarget& t = Win.Target();
  // Wraps a plain handler for a target that expects an optional result. The wrapper returns a
  // value even when that value is 0, so these handlers never answer with an empty optional.
  auto on = [&t](unsigned msg, std::function<LRESULT(WPARAM, LPARAM)> f) {
    t.On(msg, [f = std::move(f)](WPARAM w, LPARAM l) -> std::optional<LRESULT> { return f(w, l); });
  };
  TMainWin* win = &Win;
  on(WM_APP_GETTEXTPAGELINES, [](WPARAM w, LPARAM) -> LRESULT {
    TTextPage* p = TextPage(w);
    return p ? RefToParam(&p->CoreText) : 0;
  });
  on(WM_APP_GETOLEJPEG, [](WPARAM w, LPARAM l) -> LRESULT {
    auto* page = dynamic_cast<TOLEItem*>(ProjectItemCount() ? ItemId(static_cast<int>(w)) : nullptr);
    if (!page) return 0;
    // Width in the low 16 bits of the second parameter, height in the next 16.
    const auto u = static_cast<std::uint64_t>(l);
    const TBMPRect size{static_cast<std::uint16_t>(u & 0xFFFF),
                        static_cast<std::uint16_t>((u >> 16) & 0xFFFF)};
    // release() gives up ownership here, so whoever sent the message must free the object. A size
    // parameter of 0x00C80140 asks for a width of 320 (0x0140) and a height of 200 (0x00C8).
    return RefToParam(page->JPEG(1, size).release());
  });
  on(WM_APP_GETLINKLINES, [](WPARAM w, LPARAM) -> LRESULT {
    TTextPage* p = w ? TextPage(w) : nullptr;
    return p && p->LinkLines ? 1 : 0;
  });
  on(WM_APP_SETLINKLINES, [](WPARAM w, LPARAM l) -> LRESULT {
    if (TTextPage* p = TextPage(w)) p->LinkLines = l == 1;
    return 0;
  });
  on(WM_APP_SAVETEXTPAGE, [win](WPARAM w, LPARAM) -> LRESULT {
    if (TTextPage* p = TextPage(w); p && p->IsUserPage()) p->SaveText();
    win->Project().SetModified(true);
    return 0;
  });
  on(WM_APP_SETSCRIPTERVARS, [](WPARAM w, LPARAM l) -> LRESULT {
    SetScripterVarsOf(static_cast<int>(w), ParamToRef<TScripter>(l));
    return 0;
  });
  // The script pages' commands: from their window's menu for the active page,
  // or sent with the page's id (0: the active page).
  auto scriptPage = [win](WPARAM w) {
    return dynamic_cast<TScriptPage*>(w ? ItemId(static_cast<int>(w)) : ActiveItem(*win));
  };
  // Each entry is registered twice below: as a message, where a non-zero id picks the page and
  // makes Sent true, and as a menu command, which takes the active page with Sent false. A message
  // with id 0 therefore acts like the menu.
  const std::pair<unsigned, void (*)(TScriptPage&, bool)> scriptCommands[] = {
      {WM_APP_EDITSCRIPT, [](TScriptPage& p, bool) { p.EditScript(); }},
      // From the menu the edit procedure runs; sent for a page, its data are edited.
      {WM_APP_EDITSCRIPTDATA, [](TScriptPage& p, bool Sent) { Sent ? p.EditData() : p.CallUserEditProc(); }},
      {WM_APP_EDITSCRIPTASTEXT, [](TScriptPage& p, bool) { p.EditScriptAsText(); }},
      {WM_APP_EDITSCRIPTVARS, [](TScriptPage& p, bool) { p.EditProperties(); }},
      {WM_APP_IMPORTSCRIPTPAGE,
       [](TScriptPage& p, bool) {
         p.ImportPage("");
         p.Disp(false);
         PostToMainForm(WM_APP_PRJMGRUPDATE);
         PostToMainForm(WM_APP_PROJECTCHANGED);
       }},
      {WM_APP_EXPORTSCRIPTPAGE, [](TScriptPage& p, bool) { p.ExportPage(""); }},
      {WM_APP_TRUSTSCRIPTS, [](TScriptPage& p, bool) { AskScriptTrustAgain(p); }},
  };
  for (const auto& [msg, run] : scriptCommands) {
    // The init-capture copies the function pointer: before C++20 a structured binding cannot be
    // captured by its plain name, and the handler outlives this local table.
    on(msg, [scriptPage, run = run](WPARAM w, LPARAM) -> LRESULT {
      if (TScriptPage* p = scriptPage(w)) run(*p, w != 0);
      return 0;
    });
    RegisterItemCommand(msg, [scriptPage, run = run] {
      if (TScriptPage* p = scriptPage(0)) run(*p, false);
    });
  }
  on(WM_APP_GETSCRIPTVARNAMES, [](WPARAM w, LPARAM l) -> LRESULT {
    auto* p = dynamic_cast<TScriptPage*>(ItemId(static_cast<int>(w)));
    auto* list = ParamToRef<platform::TStringList>(l);
    if (p && list) p->GetScripterVarNames(*list);
    return 0;
  });
  // The commands of the text pages' menu entries.
  RegisterItemCommand(WM_APP_CONVERTTEXTPAGE, [win] {
    if (auto* p = dynamic_cast<TTextPage*>(ActiveItem(*win))) p->Convert();
  });
  RegisterItemCommand(WM_APP_SAVETEXTPAGE, [win] {
    if (TTextPage* p = ActiveUserPage(*win)) p->SaveTextAs();
  });
  RegisterItemCommand(WM_APP_RELOADTEXTFILE, [win] {
    if (TTextPage* p = ActiveUserPage(*win)) {
      // ReadUTP takes a non-const reference, so the empty name has to be a variable.
      std::string none;
      p->ReadUTP(none);
      p->Disp(true);
    }
  });
}

}  // namespace

void RegisterPagesWithMainWin() {
  TMainWinPart part;
  part.Name = "Pages";
  part.Create = [](TMainWin&) {
    RegisterPageItemClasses();
    InstallTextPageWindows();
    InstallOLEWindows();
    InstallConfirmDlg();
    InstallBeamEditorNotes({FillStdNoteTitles,
                            [](int Index, platform::TStringList& Lines) {
                              // GetStdNote also delivers the title, which this hook has no
                              // parameter for, so it is dropped.
                              std::string title;
                              GetStdNote(Index, title, Lines);
                            },
                            EditTextModal});
    InstallBeamEditorScripts({EditNoteScript, RunNoteScript});
    InstallScriptWindows();
    InstallScriptPageDialogs();
    RegisterScriptSettings();
    InstallNotesSetupHooks();
    InstallRunGuard(StopScriptRun);
  };
  part.Connect = [](TMainWin& Win) {
    ConnectMessages(Win);
    TMainWin* w = &Win;
    Win.OnAction("acConfigLibrary", [w] {
      GuardedCommand("Library edit error: ", [w] {
        // An editor that refuses to close cancels the command before the library is opened.
        if (!w->CloseAllEditors()) return;
        EditNotesLibrary();
        // The library dialog writes the load names and its own position into the settings, so they
        // are saved whichever way it ended; the field names below are saved only after mrOk.
        w->SaveWindowSettings();
      });
    });
    Win.OnAction("acConfigPrjFieldNames", [w] {
      GuardedCommand("Project fieldnames edit error: ", [w] {
        if (!w->CloseAllEditors()) return;
        if (EditProjectFieldNames() == platform::mrOk) w->SaveWindowSettings();
      });
    });
  };
  part.LoadStartupData = [](TMainWin&) { LoadNotesLibrary(); };
  part.Close = [](TMainWin& Win) {
    // The editor is told to close first, while the notes library and the hooks are still in place.
    // The empty values below replace callbacks set during creation.
    Win.Target().Send(WM_APP_CLOSETEXTEDITOR);
    FreeNotesLibrary();
    RemoveNotesSetupHooks();
    InstallBeamEditorNotes({});
    InstallBeamEditorScripts({});
    RemoveConfirmDlg();
    InstallRunGuard({});
  };
  RegisterMainWinPart(std::move(part));
}
