#pragma once
// The program-wide settings table: every user preference, indexed by a numeric
// id whose range gives its type. Everything reads and writes it through the
// accessors below and names a setting by its constant, never by its number.
//
// The setters store what they are given: limits and fallbacks are applied by
// the ini reader and by the dialogs that edit a setting.

#include <array>
#include <string>

#include "platform/graphics.h"

using platform::TColor;

// Id ranges, one per value type.
constexpr int cfgFirstBool = 4000, cfgLastBool = 4023;
constexpr int cfgFirstColor = 4024, cfgLastColor = 4078;
constexpr int cfgFirstFont = 4079, cfgLastFont = 4094;
constexpr int cfgFirstInt = 4095, cfgLastInt = 4184;
constexpr int cfgFirstStr = 4185, cfgLastStr = 4293;

// Booleans (4000-4023; 4000-4003, 4005 and 4021 are reserved).
constexpr int cfgStartupDone = 4004;
constexpr int cfgExitPrompt = 4006;
constexpr int cfgInvertBMDiagram = 4007;
constexpr int cfgExpandItemWindows = 4008;
constexpr int cfgReloadLastProject = 4009;
constexpr int cfgAltEuronormNames = 4010;
constexpr int cfgFullPathInTitle = 4011;
constexpr int cfgShowAddItemsHint = 4012;
constexpr int cfgShowPrjMgrButtons = 4013;
constexpr int cfgShowS235 = 4014;
constexpr int cfgShowStartupDialog = 4015;
constexpr int cfgShowToolbarCaptions = 4016;
constexpr int cfgShowUpdateOption = 4017;
constexpr int cfgMainMaximized = 4018;
constexpr int cfgSummaryNotes = 4019;
constexpr int cfgTabsUseTheme = 4020;
constexpr int cfgAdvanceDesignations = 4022;
constexpr int cfgWebSiteAccess = 4023;

// Colours (4024-4078; 4024-4035 are reserved). The window colours carry the
// window colour numbers 21 to 39 (number - 21 = offset from 4036).
constexpr int cfgWinColourBeamLoads = 4036;
constexpr int cfgWinColourSteelBeams = 4037;
constexpr int cfgWinColourSteelAnalysis = 4038;
constexpr int cfgWinColourTimberBeam = 4039;
constexpr int cfgWinColourTimberAnalysis = 4040;
constexpr int cfgWinColourBeamSplices = 4041;
constexpr int cfgWinColourWebOpenings = 4042;
constexpr int cfgWinColourSteelColumns = 4043;
constexpr int cfgWinColourTimberPosts = 4044;
constexpr int cfgWinColourConnections = 4045;
constexpr int cfgWinColourTextPages = 4046;
constexpr int cfgWinColourOther = 4047;
constexpr int cfgWinColourFlashFrom = 4048;
constexpr int cfgWinColourFlashTo = 4049;
constexpr int cfgWinColour35 = 4050;
constexpr int cfgWinColour36 = 4051;
constexpr int cfgHintColourFrom = 4052;
constexpr int cfgHintColourTo = 4053;
constexpr int cfgWinColourRCBeams = 4054;
constexpr int cfgFirstWinColour = cfgWinColourBeamLoads, cfgLastWinColour = cfgWinColourRCBeams;
constexpr int cfgFirstWinColourNumber = 21;

// Drawing colours of connection, splice and web-opening drawings; ini key
// "ConnColour " + (id - 4054).
constexpr int cfgDwgColourSupportSection = 4055;
constexpr int cfgDwgColourSupportEdge = 4056;
constexpr int cfgDwgColourSupportFace = 4057;
constexpr int cfgDwgColourBeamSection = 4058;
constexpr int cfgDwgColourBeamFlangeEdge = 4059;
constexpr int cfgDwgColourBeamFace = 4060;
constexpr int cfgDwgColourConnectorEdge = 4061;
constexpr int cfgDwgColourConnectorFace = 4062;
constexpr int cfgDwgColourWeld = 4063;
constexpr int cfgDwgColourBoltSection = 4064;
constexpr int cfgDwgColourBoltEnd = 4065;
constexpr int cfgDwgColourNutFace = 4066;
constexpr int cfgDwgColourNutFacet1 = 4067;
constexpr int cfgDwgColourNutFacet2 = 4068;

constexpr int cfgFlashColour = 4069;
constexpr int cfgFlashColourTo = 4070;
constexpr int cfgTabColour0 = 4071;
constexpr int cfgTabColour1 = 4072;
constexpr int cfgTabColour2 = 4073;
constexpr int cfgTabColour3 = 4074;
constexpr int cfgTabColour4 = 4075;
constexpr int cfgTabColour5 = 4076;
constexpr int cfgTabColour6 = 4077;
constexpr int cfgTabColour7 = 4078;

// Font specifications (4079-4094; 4079-4083 are reserved).
constexpr int cfgConnDwgFont = 4084;
constexpr int cfgDialogFont = 4085;
constexpr int cfgEditorFont = 4086;
constexpr int cfgEmphasisFont = 4087;
constexpr int cfgNormalFont = 4088;
constexpr int cfgNoteFont = 4089;
constexpr int cfgPrjMgrFont = 4090;
constexpr int cfgECRefFont = 4091;
constexpr int cfgSectionFont = 4092;
constexpr int cfgSubheadFont = 4093;
constexpr int cfgToolbarFont = 4094;

// Integers (4095-4184; 4104-4113, 4125-4130, 4148, 4149 and 4156 are reserved).
constexpr int cfgAutoSaveMinutes = 4095;
constexpr int cfgBMSFDiagHeight = 4096;
constexpr int cfgBMSFDiagLeft = 4097;
constexpr int cfgBMSFDiagTop = 4098;
constexpr int cfgBMSFDiagWidth = 4099;
constexpr int cfgBeamEditHeight = 4100;
constexpr int cfgBeamEditLeft = 4101;
constexpr int cfgBeamEditTop = 4102;
constexpr int cfgBeamEditSplit = 4103;
constexpr int cfgColourPickerStyle = 4114;
constexpr int cfgConnDwgBorder = 4115;
constexpr int cfgConnEditHeight = 4116;
constexpr int cfgConnEditLeft = 4117;
constexpr int cfgConnEditTop = 4118;
constexpr int cfgEPSpliceEditHeight = 4119;
constexpr int cfgEditorHeight = 4120;
constexpr int cfgEditorLeft = 4121;
constexpr int cfgEditorTop = 4122;
constexpr int cfgEditorWidth = 4123;
constexpr int cfgFPSpliceEditHeight = 4124;
constexpr int cfgHistoryCount = 4131;
constexpr int cfgLibraryHeight = 4132;
constexpr int cfgLibraryLeft = 4133;
constexpr int cfgLibraryTop = 4134;
constexpr int cfgLoadDiagHeight = 4135;
constexpr int cfgLoadDiagLeft = 4136;
constexpr int cfgLoadDiagTop = 4137;
constexpr int cfgLoadDiagWidth = 4138;
constexpr int cfgMainHeight = 4139;
constexpr int cfgMainLeft = 4140;
constexpr int cfgMainTop = 4141;
constexpr int cfgMainWidth = 4142;
constexpr int cfgPdfBlankLinePercent = 4143;
constexpr int cfgPdfLineSpacingPercent = 4144;
constexpr int cfgPostEditHeight = 4145;
constexpr int cfgPostEditLeft = 4146;
constexpr int cfgPostEditTop = 4147;
constexpr int cfgPrjMgrDockWidth = 4150;
constexpr int cfgPrjInfLeft = 4151;
constexpr int cfgPrjInfTop = 4152;
constexpr int cfgPrinterBlankLinePercent = 4153;
constexpr int cfgPrinterLineSpacingPercent = 4154;
constexpr int cfgBlankLinePercent = 4155;
constexpr int cfgLineSpacingPercent = 4157;
constexpr int cfgScriptEditorHeight = 4158;
constexpr int cfgScriptEditorLeft = 4159;
constexpr int cfgScriptEditorOutputHeight = 4160;
constexpr int cfgScriptEditorLeftPanelWidth = 4161;
constexpr int cfgScriptEditorTop = 4162;
constexpr int cfgScriptEditorWidth = 4163;
constexpr int cfgScriptPageEditorHeight = 4164;
constexpr int cfgScriptPageEditorLeft = 4165;
constexpr int cfgScriptPageEditorLeftPanelWidth = 4166;
constexpr int cfgScriptPageEditorOutputHeight = 4167;
constexpr int cfgScriptPageEditorRightPanelWidth = 4168;
constexpr int cfgScriptPageEditorTop = 4169;
constexpr int cfgScriptPageEditorWidth = 4170;
constexpr int cfgSpliceEditLeft = 4171;
constexpr int cfgSpliceEditTop = 4172;
constexpr int cfgStanchionEditHeight = 4173;
constexpr int cfgStanchionEditLeft = 4174;
constexpr int cfgStanchionEditTop = 4175;
constexpr int cfgStlChkHeight = 4176;
constexpr int cfgStlChkLeft = 4177;
constexpr int cfgStlChkTop = 4178;
constexpr int cfgStlDataViewerHeight = 4179;
constexpr int cfgStlDataViewerLeft = 4180;
constexpr int cfgStlDataViewerTop = 4181;
constexpr int cfgStlDataViewerWidth = 4182;
constexpr int cfgTileCount = 4183;
constexpr int cfgUserStatus = 4184;

// Strings (4185-4293; 4185, 4195-4226, 4270, 4277, 4278, 4280, 4281, 4289
// and 4291 are reserved).
constexpr int cfgDefaultLiveLoadDur = 4186;
constexpr int cfgCopyAllocation1 = 4187;
constexpr int cfgCopyAllocation2 = 4188;
constexpr int cfgCopyAllocation3 = 4189;
constexpr int cfgCopyAllocation4 = 4190;
constexpr int cfgCopyAllocation5 = 4191;
constexpr int cfgCopyAllocation6 = 4192;
constexpr int cfgCopyAllocation7 = 4193;
constexpr int cfgCopyAllocation8 = 4194;
constexpr int cfgDefMasonry = 4227;
constexpr int cfgLoadDesc0 = 4228;  // cfgLoadDesc0 + n for n = 0..39
constexpr int cfgLoadDesc39 = 4267;
constexpr int cfgMultSectDesc = 4268;
constexpr int cfgPdfFolder = 4269;
constexpr int cfgProjectFolder = 4271;
constexpr int cfgProjectExtensions = 4272;
constexpr int cfgProjectFieldName1 = 4273;
constexpr int cfgProjectFieldName2 = 4274;
constexpr int cfgProjectFieldName3 = 4275;
constexpr int cfgProjectFieldName4 = 4276;
constexpr int cfgSetupLog = 4279;
constexpr int cfgTimberDepths = 4282;
constexpr int cfgTimberWidths = 4283;
constexpr int cfgTimberPostDepths = 4284;
constexpr int cfgTimberPostWidths = 4285;
constexpr int cfgSteelDataFile = 4286;
constexpr int cfgSteelSectionTypes = 4287;
constexpr int cfgTextFolder = 4288;
constexpr int cfgTimberDataFile = 4290;
constexpr int cfgWebSiteCaption = 4292;
constexpr int cfgWebSiteAddress = 4293;

// The product's page on the maker's web site (default of cfgWebSiteAddress).
extern const char* const ProductWebSiteAddress;

// Each accessor checks the id against its own type's range first and raises
// platform::ERangeError for any other id, before the table is touched.
bool GetSettingBool(int Id);
TColor GetSettingColor(int Id);
std::string GetSettingFontSpec(int Id);
int GetSettingInt(int Id);
std::string GetSettingStr(int Id);
void SetSettingBool(int Id, bool Value);
void SetSettingColor(int Id, TColor Value);
void SetSettingInt(int Id, int Value);
// For cfgMultSectDesc the member-count prefixes are rebuilt first.
void SetSettingStr(int Id, const std::string& Value);

// Font settings are stored from a font object only (or by the start-up
// defaults). ApplyFontSetting does nothing for no font; an empty
// specification leaves the font as it was.
void ApplyFontSetting(int Id, platform::TFont* Font);
void StoreFontSetting(int Id, const platform::TFont& Font);

// Put in front of a section name by member count - 1: "", "2" + word + " ",
// "3" + word + " ", the word being cfgMultSectDesc.
extern std::array<std::string, 3> MultSectPrefix;

// The primary screen's size in pixels (cx width, cy height), from which the
// start-up defaults are worked out.
platform::TSize PrimaryScreenSize();

// Start-up default layers, each applied before the ini files are read:
// the table's own defaults, then the other units' defaults (tab, flash and
// drawing colours, and the few window positions those units own).
void ApplyTableDefaults(const platform::TSize& Screen);
void ApplyUnitDefaults(const platform::TSize& Screen);
// The output viewer's window colour defaults (ids 4036-4054).
void ApplyWindowColourDefaults();
// The standard output fonts, the editor, toolbar, project manager and dialog fonts.
void ApplyStdFontDefaults();

// Every value to its type's initial value, then the table and unit layers for
// the primary screen as the monitors provider knows it now. The table does this
// by itself when first used; the program calls it again once the desktop's
// providers are installed, tests between cases.
void ResetSettings();

// The default drawing colours of the connection drawings (also the colour
// dialog's "Colour defaults"), in id order 4055-4068.
std::array<TColor, 14> DefaultDrawingColours();

// The dialog font in the style's window-text colour, 1 point smaller; rebuilt on each call.
platform::TFont& SmallDialogFont();
// A copy of the last SmallDialogFont, 1 point smaller above 8 points, bold, navy
// on a light button face and yellow on a dark one. Call SmallDialogFont first.
platform::TFont& SmallBoldDialogFont();
