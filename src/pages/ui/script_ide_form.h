#pragma once
// What the script IDE keeps of a script project: its project file, its units
// and the form descriptions it designs, written back in the ".sfm" text that
// the engine reads. No windows here.

#include <string>
#include <vector>

#include "pages/script_sfm.h"

namespace scriptide {

// ---- The project file

struct TIdeProject {
  std::vector<std::string> Units;  // unit file names in project order
  std::string MainUnit;            // without extension
};
TIdeProject ReadProjectFile(const std::string& Text);
std::vector<std::string> ProjectFileLines(const std::vector<std::string>& Units, const std::string& MainUnit);

// "{$FORM TForm2, Unit2.sfm}": the form's class and file; empty when the unit
// has no form.
std::string FormFileOf(const std::string& Code);
std::string FormClassOf(const std::string& Code);

std::string NewUnitText(const std::string& UnitName);
std::string NewFormUnitText(const std::string& UnitName, const std::string& FormName);
script::SfmObject NewForm(const std::string& FormName);

// ---- Form descriptions

std::string WriteSfm(const script::SfmObject& Root);

script::SfmValue IntValue(long long V);
script::SfmValue StrValue(const std::string& V);
script::SfmValue IdentValue(const std::string& V);
// Replaces the property of that name (any letter case) or appends it.
void SetProp(script::SfmObject& O, const std::string& Name, const script::SfmValue& V);
void RemoveProp(script::SfmObject& O, const std::string& Name);
int IntProp(const script::SfmObject& O, const std::string& Name, int Default);
// The value as the inspector shows it, and back (False: not a valid value
// of that kind; the property keeps its value).
std::string ValueText(const script::SfmValue& V);
bool ParseValueText(const std::string& Text, script::SfmValue::Kind Kind, script::SfmValue& Out);

bool IsIdentifier(const std::string& S);
// The object of that name, the form itself included (any letter case).
script::SfmObject* FindObject(script::SfmObject& Root, const std::string& Name);
// The object that holds Child directly; nullptr for the form.
script::SfmObject* ParentOf(script::SfmObject& Root, const script::SfmObject* Child);
// Every object name in use, the form's included.
std::vector<std::string> ObjectNames(const script::SfmObject& Root);

// ---- The palette

struct TPaletteEntry {
  const char* ClassName;
  int Width, Height;
  const char* TextProp;  // "Caption", "Text" or nullptr
};
const std::vector<TPaletteEntry>& Palette();
const TPaletteEntry* PaletteEntry(const std::string& ClassName);
bool IsContainer(const std::string& ClassName);
// "Button1", "Edit3": the class without its T and the first free number.
std::string UniqueName(const script::SfmObject& Root, const std::string& ClassName);
script::SfmObject NewControl(const script::SfmObject& Root, const std::string& ClassName, int Left, int Top);

// ---- Events

// The events the run-time forms fire: the form's and a control's.
std::vector<std::string> EventsOf(const script::SfmObject& O, bool IsForm);
std::string EventHandler(const script::SfmObject& Root, const script::SfmObject& O, bool IsForm,
                         const std::string& Event);
// Binds (or, with an empty handler, unbinds) the event; one binding only.
void SetEventHandler(script::SfmObject& Root, script::SfmObject& O, bool IsForm, const std::string& Event,
                     const std::string& Handler);
// The unit with an empty handler of that name added before its main block,
// unless it has one already.
std::string AddHandlerToUnit(const std::string& Code, const std::string& Handler, const std::string& Event);

}  // namespace scriptide
