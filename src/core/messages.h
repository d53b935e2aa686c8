#pragma once
// The numbered messages through which items, editors, output windows and the
// project manager reach the main window (and a few reach an editor or the
// project manager). Each number has one meaning program-wide; code names a
// message only by its constant. Private numbers lie in 2049..2370; numbers of
// that range not listed here are unused and give 0.
//
// Comments read (first parameter, second parameter) -> result, with the result
// for a missing or unsuitable item in brackets; no comment means (0, 0) -> 0.
//   id    item id              pos   0-based position in the item list
//   n     1-based index        win   window number (a window's Tag)
//   x     position along a beam in m from the left support, as a single's bits
//   real  a single's bits, read with SendToMainFormGetFloat
//   text  a text returned through MainFormStrBuffer, read with SendToMainFormGetStr
//   list  a string list (by reference) that the handler fills
//   code  command code, also the Tag of an output-window menu entry
//   tag   a caller's own number that the handler does not read
// "code only": used only as a command code inside WM_APP_ITEMCOMMAND.
// "editor" / "project manager": answered by that window, not the main window.
// "unanswered": no window answers it, so it gives 0.
// A returned object belongs to the model; the sender must not free it unless
// the comment says "new".

// Standard window messages that the program uses as its own commands.
constexpr unsigned WM_EXITSIZEMOVE = 562;
constexpr unsigned WM_DROPFILES = 563;  // (drop handle, 0)
constexpr unsigned WM_PRINT = 791;      // (0, win)

// 2049..2099
constexpr unsigned WM_APP_ADDENDPLATECONN = 2050;
constexpr unsigned WM_APP_ADDFINPLATECONN = 2051;
constexpr unsigned WM_APP_ADDOPENING = 2052;     // (id, 0)
constexpr unsigned WM_APP_DUPLICATEITEM = 2053;  // (pos, 0)
constexpr unsigned WM_APP_ADDANGLECLEATCONN = 2054;
constexpr unsigned WM_APP_BRINGTOFRONT = 2055;
constexpr unsigned WM_APP_EDITCONNCOLOURS = 2057;
constexpr unsigned WM_APP_GROWHEIGHT = 2058;      // (signed pixels to add, 0)
constexpr unsigned WM_APP_STOREFONT = 2059;       // (font kind 0..6, font object)
constexpr unsigned WM_APP_OLEMENUCHANGED = 2060;  // unanswered
constexpr unsigned WM_APP_CLOSECONNEDITOR = 2062;
constexpr unsigned WM_APP_CLOSEEPSPLICEEDITOR = 2063;
constexpr unsigned WM_APP_CLOSEFPSPLICEEDITOR = 2064;
constexpr unsigned WM_APP_CLOSEBEAMEDITOR = 2065;
constexpr unsigned WM_APP_CLOSEPROGRAM = 2066;
constexpr unsigned WM_APP_CLOSEPOSTEDITOR = 2067;
constexpr unsigned WM_APP_CLOSESTANCHEDITOR = 2068;
constexpr unsigned WM_APP_CLOSESTEELCHECK = 2069;
constexpr unsigned WM_APP_CLOSETEXTEDITOR = 2070;
constexpr unsigned WM_APP_SAVECONNDWGRECT = 2072;  // (tag, connection drawing form)
constexpr unsigned WM_APP_CONVERTTEXTPAGE = 2073;  // command or code: (code, win)
constexpr unsigned WM_APP_GETOPENINGLIST = 2074;   // (beam id, list)
constexpr unsigned WM_APP_COPYITEM = 2075;         // (pos, 0)
constexpr unsigned WM_APP_COPYPLAINTEXT = 2077;    // command or code: (code, win)
constexpr unsigned WM_APP_COPYASRTF = 2078;
constexpr unsigned WM_APP_COPYSOURCE = 2079;     // command (0, 0) or code (code, win)
constexpr unsigned WM_APP_CUTITEM = 2080;        // (pos, 0)
constexpr unsigned WM_APP_DELETEOPENING = 2081;  // (beam id, opening index)
constexpr unsigned WM_APP_CLOSEWINDOWS = 2082;   // (tag, win) -> always -1
constexpr unsigned WM_APP_DRAWCONN = 2083;       // command or code: (code, win)
constexpr unsigned WM_APP_EDITITEM = 2084;       // command (tag, 0 or 1972) or code (code, win)
constexpr unsigned WM_APP_EDITORCLOSED = 2085;
constexpr unsigned WM_APP_EXPANDACTIVE = 2087;      // (1 = expand, 0)
constexpr unsigned WM_APP_EXPORTSCRIPTPAGE = 2088;  // command or code: (code, win); no effect
constexpr unsigned WM_APP_TRUSTSCRIPTS =
    2089;  // command or code: (code, win); asks again whether scripts run
constexpr unsigned WM_APP_NEWPROJECT = 2090;
constexpr unsigned WM_APP_OPENRECENT = 2091;           // (0 or n in the recent-file list, 0)
constexpr unsigned WM_APP_GETSECTIONSBYTABLE = 2092;   // (family letter as a 16-bit character, list)
constexpr unsigned WM_APP_GETSECTIONSBYDEPTH = 2093;   // (family letter, list)
constexpr unsigned WM_APP_GETSECTIONSBYWEIGHT = 2094;  // (family letter, list)
constexpr unsigned WM_APP_FINDCONNEDITOR = 2095;       // -> the form (0)
constexpr unsigned WM_APP_FINDEPSPLICEEDITOR = 2096;   // -> the form (0)
constexpr unsigned WM_APP_FINDFPSPLICEEDITOR = 2097;   // -> the form (0)
constexpr unsigned WM_APP_FINDBEAMEDITOR = 2098;       // -> the form (0)
constexpr unsigned WM_APP_FINDPOSTEDITOR = 2099;       // -> the timber post editor form (0)

// 2100..2199
constexpr unsigned WM_APP_FINDPROJECTMANAGER = 2101;  // -> the form (0)
constexpr unsigned WM_APP_FINDSTANCHEDITOR = 2102;    // -> the form (0)
constexpr unsigned WM_APP_FINDSTEELCHECK = 2103;      // -> the section picker form (0)
constexpr unsigned WM_APP_FINDTEXTEDITOR = 2104;      // -> the form (0)
constexpr unsigned WM_APP_FINDITEMWINDOW = 2105;      // (0, win) -> the item window with that number (0)
constexpr unsigned WM_APP_FOCUSCONTROL = 2106;        // editor: (0, control to focus or 0)
constexpr unsigned WM_APP_FONTSMALLER = 2107;
constexpr unsigned WM_APP_FONTLARGER = 2108;
constexpr unsigned WM_APP_EDITGRIDCELL = 2109;           // editor: (column or 0 = keep, row or <= 0 = keep)
constexpr unsigned WM_APP_GETACTIVEWINNO = 2110;         // -> window number of the active child window (0)
constexpr unsigned WM_APP_GETAUTOOW = 2112;              // (beam id, 0) -> 1 / 0 (0)
constexpr unsigned WM_APP_LISTSUPPORTITEMS = 2113;       // (id, list)
constexpr unsigned WM_APP_GETBMSFPRINTWITHLOADS = 2114;  // (id, 0); unanswered
constexpr unsigned WM_APP_GETBMAT = 2115;                // (beam id, x) -> real (0)
constexpr unsigned WM_APP_GETBMAT610 = 2116;             // (beam id, x) -> real (0)
constexpr unsigned WM_APP_GETBMAT610A = 2117;            // (beam id, x) -> real (0)
constexpr unsigned WM_APP_GETBMAT610B = 2118;            // (beam id, x) -> real (0)
constexpr unsigned WM_APP_GETBEAMJPEG2 = 2119;           // (beam id, picture size) -> JPEG picture (0)
constexpr unsigned WM_APP_GETBEAMDATA = 2120;            // (beam id, 0) -> TBeamData (0)
constexpr unsigned WM_APP_LISTBEAMSBEFORE = 2121;        // (id, list)
constexpr unsigned WM_APP_GETLOADCOUNT = 2122;           // (beam id, 0) -> number of loads (0)
constexpr unsigned WM_APP_GETBEAMJPEG1 = 2123;           // (beam id, picture size) -> JPEG picture (0)
constexpr unsigned WM_APP_GETLOADLIST = 2124;            // (beam id, 0) -> TBeamLoadList (0)
constexpr unsigned WM_APP_GETLOADNOTES = 2125;           // (beam id, 0) -> the load notes string list (0)
constexpr unsigned WM_APP_GETCALCITEM = 2128;            // (id, 0) -> the item when a TCalcItem (0)
constexpr unsigned WM_APP_GETCANCLOSE = 2129;            // editor: -> 1 no unsaved changes, 0 changed
constexpr unsigned WM_APP_GETLHCANTLEN = 2131;           // (beam id, 0) -> real (-1)
constexpr unsigned WM_APP_GETRHCANTLEN = 2132;           // (beam id, 0) -> real (-1)
constexpr unsigned WM_APP_GETITEMCAPTION = 2133;         // (id, 0) -> 0, text (text "UNKNOWN")
constexpr unsigned WM_APP_GETCHARTBMAT = 2134;           // (beam id, x) -> real (0)
constexpr unsigned WM_APP_GETCHARTSFAT = 2135;           // (beam id, x) -> real (0)
constexpr unsigned WM_APP_GETCOLUMNDATA = 2136;          // (id, 0) -> the column's or post's data record (0)
constexpr unsigned WM_APP_GETCOLUMNLOADCOUNT = 2137;     // (id, 0) -> number of column loads (0)
constexpr unsigned WM_APP_GETCOLUMNJPEG = 2138;          // (id, picture size) -> JPEG picture (0)
constexpr unsigned WM_APP_GETCOLDATA = 2139;             // (id, 0) -> the column's or post's data record (0)
constexpr unsigned WM_APP_GETCOLUMNLOADS = 2140;         // (id, 0) -> the column's or post's load list (0)
constexpr unsigned WM_APP_GETCONNDATA = 2141;            // (id, 0) -> the connection's data record (0)
constexpr unsigned WM_APP_GETCONNJPEG = 2143;            // (id, picture size) -> JPEG picture (0)
constexpr unsigned WM_APP_GETSPANBMATMAXEQ = 2146;       // (beam id, x) -> real (0)
constexpr unsigned WM_APP_GETDESIGNSFAT = 2147;          // (beam id, x) -> real (0)
constexpr unsigned WM_APP_GETWORKCENTREX = 2148;         // -> screen x of the middle of the work area
constexpr unsigned WM_APP_GETWORKHEIGHT = 2149;          // -> pixels
constexpr unsigned WM_APP_GETWORKWIDTH = 2150;           // -> pixels
constexpr unsigned WM_APP_GETEPSPLICEDATA = 2151;        // (id, tag) -> the end-plate splice data record (0)
constexpr unsigned WM_APP_GETFPSPLICEDATA = 2152;        // (id, 0) -> the flange-plate splice data record (0)
constexpr unsigned WM_APP_GETSTEELFAILMSG = 2153;        // (beam id, 0) -> 0, text (nothing put)
// (id, 0) -> 0, why the item's own loads refuse it (nothing put: they do not)
constexpr unsigned WM_APP_GETREFUSEDLOADS = 2154;
// (n in the low byte among the families present, 0) -> 0, text (empty)
constexpr unsigned WM_APP_GETFAMILYNAME = 2155;
// (n in the low byte among the families present, 0) -> 0, text (empty)
constexpr unsigned WM_APP_GETFAMILYCODE = 2156;
constexpr unsigned WM_APP_GETOPENINGDIAGFLAG = 2157;    // (beam id, 0) -> 1 / 0 (0)
constexpr unsigned WM_APP_GETOPENINGINTRONOTES = 2158;  // (beam id, 0) -> 1 / 0 (0)
constexpr unsigned WM_APP_GETOPENINGCOUNT = 2159;       // (beam id, 0) -> number of web openings (0)
// (beam id, opening index) -> the opening's position record (0)
constexpr unsigned WM_APP_GETOPENINGDATA = 2160;
constexpr unsigned WM_APP_GETOPENINGFAILMSG = 2161;     // (beam id, opening index) -> 0, text (nothing put)
constexpr unsigned WM_APP_GETOPENINGS = 2162;           // (beam id, 0) -> the openings list (0)
constexpr unsigned WM_APP_GETOPENINGPRINTNOTES = 2163;  // (beam id, 0); unanswered
constexpr unsigned WM_APP_GETITEM = 2164;               // (id, 0) -> the item (0)
constexpr unsigned WM_APP_GETCLIPBOARDDESC = 2165;      // -> 0, text
constexpr unsigned WM_APP_LISTALLITEMS = 2167;          // (0, list)
constexpr unsigned WM_APP_GETACTIVEITEMID = 2168;       // -> id of the active window's item (0)
constexpr unsigned WM_APP_GETLOADDIAGPRINTWITHLOADS = 2169;  // (id, 0); unanswered
constexpr unsigned WM_APP_GETLOCATION = 2171;                // (beam id, 0) -> 0, text (-1, nothing put)
constexpr unsigned WM_APP_GETR1FACTMIN = 2172;               // (beam id, 0) -> real (NoValueResult)
constexpr unsigned WM_APP_GETR2FACTMIN = 2173;               // (beam id, 0) -> real (NoValueResult)
constexpr unsigned WM_APP_GETOLEJPEG = 2175;                 // (id, picture size) -> JPEG picture (0)
constexpr unsigned WM_APP_GETBEAMJPEG4 = 2177;               // (beam id, picture size) -> JPEG picture (0)
constexpr unsigned WM_APP_GETPLCOUNT = 2178;                 // (beam id, 0) -> number of point loads (0)
constexpr unsigned WM_APP_GETPLPERCENT = 2179;               // (beam id, 0) -> real (0)
constexpr unsigned WM_APP_GETPLPOSITION = 2180;              // (beam id, n of the point load) -> real (0)
constexpr unsigned WM_APP_GETPRINTBMSFDIAGRAM = 2181;        // (beam id, 0) -> 1 / 0 (0)
constexpr unsigned WM_APP_GETPRINTLOADDIAGRAM = 2182;        // (beam id, 0) -> 1 / 0 (0)
constexpr unsigned WM_APP_GETPRJFIELDVALUE = 2183;           // (n 1..4, 0) -> n, text (empty)
constexpr unsigned WM_APP_GETPRJFIELDNAME = 2184;            // (n 1..4, 0) -> 0, text (empty)
constexpr unsigned WM_APP_PROJECTINFO = 2185;
constexpr unsigned WM_APP_GETITEMLINE = 2186;         // (n in the item list, 0) -> 0, text (empty)
constexpr unsigned WM_APP_FILLPRJMGRLIST = 2187;      // (0, list)
constexpr unsigned WM_APP_GETPRODUCTTITLE = 2188;     // -> 0, text
constexpr unsigned WM_APP_GETVERSIONTEXT = 2189;      // -> 0, text
constexpr unsigned WM_APP_GETPROJECTFILENAME = 2190;  // -> 0, text
constexpr unsigned WM_APP_GETPROJECTPATH = 2191;      // -> 0, text
constexpr unsigned WM_APP_GETPRTPRJOPS = 2192;        // (id, 0) -> the item's print options (0)
constexpr unsigned WM_APP_GETRCBEAMDATA = 2193;       // (id, 0) -> the RC beam data record (0)
constexpr unsigned WM_APP_GETBEAMJPEG5 = 2194;        // (beam id, picture size) -> JPEG picture (0)
constexpr unsigned WM_APP_GETR1 = 2196;               // (id, 0) -> real (NoValueResult)
constexpr unsigned WM_APP_GETR1DEAD = 2197;           // (id, 0) -> real (NoValueResult)
constexpr unsigned WM_APP_GETR1LIVEDOWN = 2198;       // (id, 0) -> real (NoValueResult)
constexpr unsigned WM_APP_GETR1LIVE = 2199;           // (id, 0) -> real (NoValueResult)
constexpr unsigned WM_APP_GETR1LIVEUP = 2200;         // (id, 0) -> real (NoValueResult)

// 2200..2299
constexpr unsigned WM_APP_GETR2 = 2201;               // (id, 0) -> real (NoValueResult)
constexpr unsigned WM_APP_GETR2DEAD = 2202;           // (id, 0) -> real (NoValueResult)
constexpr unsigned WM_APP_GETR2LIVEDOWN = 2203;       // (id, 0) -> real (NoValueResult)
constexpr unsigned WM_APP_GETR2LIVE = 2204;           // (id, 0) -> real (NoValueResult)
constexpr unsigned WM_APP_GETR2LIVEUP = 2205;         // (id, 0) -> real (NoValueResult)
constexpr unsigned WM_APP_GETREACTIONS1 = 2206;       // (id, TDurValueArray to fill)
constexpr unsigned WM_APP_GETREACTIONS2 = 2207;       // (id, TDurValueArray to fill)
constexpr unsigned WM_APP_GETPRINTOPTIONTEXT = 2208;  // (print option n or 0 = heading, 0) -> 0, text
constexpr unsigned WM_APP_GETSFAT610 = 2210;          // (beam id, x) -> real (0)
constexpr unsigned WM_APP_GETSFAT610A = 2211;         // (beam id, x) -> real (0)
constexpr unsigned WM_APP_GETSFAT610B = 2212;         // (beam id, x) -> real (0)
constexpr unsigned WM_APP_GETSCRIPTVARNAMES = 2213;   // (id, list)
constexpr unsigned WM_APP_GETSPAN = 2214;             // (beam id, 0) -> real (0)
constexpr unsigned WM_APP_GETSPLICE = 2215;           // (id, 0) -> the splice object (0)
// (id, width in the low 16 bits and height in the high 16 bits) -> JPEG picture (0)
constexpr unsigned WM_APP_GETSPLICEJPEG = 2217;
constexpr unsigned WM_APP_GETSPLICETYPE = 2218;         // (id, 0) -> splice type ordinal (0)
constexpr unsigned WM_APP_GETSTANCHDATA = 2219;         // (id, 0) -> the stanchion's data record (-1)
constexpr unsigned WM_APP_LISTSTANCHSBEFORE = 2220;     // (id, list)
constexpr unsigned WM_APP_GETSTANCHSUMSTRESS = 2224;    // (id, 0) -> real (-1)
constexpr unsigned WM_APP_AUTOSELECTSTEEL = 2225;       // (id, 0) -> the steel design object (0)
constexpr unsigned WM_APP_LISTSTEELBEAMSBEFORE = 2226;  // (id, list)
constexpr unsigned WM_APP_GETBEARINGS = 2227;           // (id, 0) -> the steel beam's bearings object (0)
constexpr unsigned WM_APP_GETSTEELDATA = 2229;          // (id, 0) -> TBeamSteelData (0)
constexpr unsigned WM_APP_GETSTEELGRADE = 2230;         // (id, 0) -> steel grade ordinal (0)
constexpr unsigned WM_APP_GETRESTRAINT = 2231;          // (id, 0) -> restraint condition ordinal (0)
constexpr unsigned WM_APP_GETSTEELSECTION = 2232;       // (id, 0) -> TBaseStlSection (0)
constexpr unsigned WM_APP_GETSTEELSECCOUNT = 2233;      // (id, 0) -> sections side by side 1..3 (0)
// (n among the families present, 0) -> new string list, freed by the sender
constexpr unsigned WM_APP_GETSECTIONTABLEBYDEPTH = 2234;
// (n among the families present, 0) -> new string list, freed by the sender
constexpr unsigned WM_APP_GETSECTIONTABLEBYTABLE = 2235;
// (n among the families present, 0) -> new string list, freed by the sender
constexpr unsigned WM_APP_GETSECTIONTABLEBYWEIGHT = 2236;
constexpr unsigned WM_APP_GETSTEELDEPTH = 2237;     // (id, 0) -> real (0)
constexpr unsigned WM_APP_GETSTEELSECINDEX = 2238;  // (id, 0) -> catalogue index (-1)
constexpr unsigned WM_APP_GETSTEELSECNAME = 2239;   // (id, 0) -> 0, text (-1)
constexpr unsigned WM_APP_GETSTEELWIDTH = 2240;     // (id, 0) -> real (0)
// (n in the low byte among the offered families, 0) -> 0, text (empty)
constexpr unsigned WM_APP_GETOFFEREDFAMILYNAME = 2241;
// (n in the low byte among the offered families, 0) -> 0, text (empty)
constexpr unsigned WM_APP_GETOFFEREDFAMILYCODE = 2242;
constexpr unsigned WM_APP_GETLINKLINES = 2243;       // (id, 0) -> 1 / 0 (0)
constexpr unsigned WM_APP_GETTIMBERBEARINGS = 2244;  // (id, 0) -> the timber design's bearings object (0)
constexpr unsigned WM_APP_GETTIMBERDATA = 2245;      // (id, 0) -> the timber beam data record (0)
constexpr unsigned WM_APP_GETTIMBERFIELD = 2246;     // (id, 0) -> real: the timber depth D (0)
constexpr unsigned WM_APP_GETTIMBERGRADES = 2248;    // (0, list)
constexpr unsigned WM_APP_GETFC90D = 2249;           // (id, 0) -> real (0)
constexpr unsigned WM_APP_GETFC90DLINE = 2250;       // (id, 0) -> 0, text (empty)
constexpr unsigned WM_APP_GETTIMBERNAME = 2251;      // (id, 0) -> 0, text (nothing put)
constexpr unsigned WM_APP_GETTIMBERGRADE = 2252;     // (id, 0) -> the timber grade record (0)
constexpr unsigned WM_APP_GETTIMBERNETWIDTH = 2253;  // (id, 0) -> real (0)
constexpr unsigned WM_APP_GETTIMBEROAWIDTH = 2254;   // (id, 0) -> real (0)
constexpr unsigned WM_APP_GETKC90 = 2255;            // (id, bearing end 1 or 2) -> real (0)
constexpr unsigned WM_APP_GETKC90LINE = 2256;        // (id, bearing end 1 or 2) -> 0, text (empty)
// (id or 0 = the active window's item, 0) -> valid print options (1)
constexpr unsigned WM_APP_GETVALIDPRTOPS = 2257;
constexpr unsigned WM_APP_GETTEXTPAGELINES = 2258;    // (id, 0) -> the text page's lines (0)
constexpr unsigned WM_APP_GETITEMKIND = 2259;         // (id, 0) -> TItemTypes ordinal (0)
constexpr unsigned WM_APP_GETITEMWINNO = 2260;        // (id, 0) -> the item's window number (0)
constexpr unsigned WM_APP_SETGRIDCELL = 2261;         // editor: (column, row)
constexpr unsigned WM_APP_SAVEPAGEVIEWERRECT = 2262;  // (0, HTML page viewer form)
constexpr unsigned WM_APP_IMPORTSCRIPTPAGE = 2263;    // command or code: (code, win)
constexpr unsigned WM_APP_GETDISPLINES = 2264;        // (beam id, list to extend)
constexpr unsigned WM_APP_GETWINDOWSEXPANDED = 2266;  // unanswered
constexpr unsigned WM_APP_ITEMIDCHANGED = 2267;       // editor: (new item id, 0)
constexpr unsigned WM_APP_DATAFILEMISSING = 2268;     // unanswered
constexpr unsigned WM_APP_MAXIMIZE = 2270;
constexpr unsigned WM_APP_MOVEOPENINGUP = 2271;        // (beam id, opening index)
constexpr unsigned WM_APP_MOVEITEMDOWN = 2272;         // (pos, 0) -> 1 moved, 0 refused
constexpr unsigned WM_APP_MOVEITEMUP = 2273;           // (pos, 0) -> 1 moved, 0 refused
constexpr unsigned WM_APP_SHOWNEXTITEM = 2274;         // (non-zero next / 0 previous, ignored)
constexpr unsigned WM_APP_ITEMCHANGED = 2275;          // (id, ignored)
constexpr unsigned WM_APP_REBUILDSPLITTER = 2278;      // (0, ignored)
constexpr unsigned WM_APP_CATALOGUELINK = 2281;        // text in the buffer (SendToMainFormWithStr)
constexpr unsigned WM_APP_PASTEITEM = 2282;            // (ignored, 0)
constexpr unsigned WM_APP_PRINTBMDIAGRAM = 2284;       // (beam id, 0)
constexpr unsigned WM_APP_PRINTOPENINGDIAGRAM = 2287;  // (steel beam id, 0)
constexpr unsigned WM_APP_PRINTWINDOW = 2290;          // code only
constexpr unsigned WM_APP_ASSIGNITEMIDS = 2292;
constexpr unsigned WM_APP_PRJMGRCHANGEFONT = 2293;  // project manager
constexpr unsigned WM_APP_PRJMGRDBLCLICK = 2294;    // project manager
constexpr unsigned WM_APP_PRJMGRSELECTITEM = 2295;  // project manager: (row index in its list, 0)
constexpr unsigned WM_APP_PRJMGRUPDATE = 2296;      // project manager; the main window passes it on: (tag, 0)
constexpr unsigned WM_APP_PROJECTCHANGED = 2298;    // (tag, 0)
constexpr unsigned WM_APP_PROJECTSAVED = 2299;      // (tag, 0)

// 2300..2370
constexpr unsigned WM_APP_ITEMCOMMAND = 2300;  // (code, win; win is ignored)
constexpr unsigned WM_APP_REBUILDREOPENMENU = 2302;
constexpr unsigned WM_APP_REFRESHITEM = 2303;  // command or code: (code, win)
constexpr unsigned WM_APP_SHOWEQUATIONPANEL = 2305;
constexpr unsigned WM_APP_LISTALLITEMS2 = 2306;   // (0, list)
constexpr unsigned WM_APP_RELOADTEXTFILE = 2308;  // code only
constexpr unsigned WM_APP_SAVEWINDOWSETTINGS = 2309;
constexpr unsigned WM_APP_SAVEPROJECT = 2310;
constexpr unsigned WM_APP_SAVETEXTPAGE = 2311;      // command (id, 0) or code (code, win)
constexpr unsigned WM_APP_EDITSCRIPTDATA = 2312;    // command or code: (code, win)
constexpr unsigned WM_APP_EDITSCRIPT = 2313;        // command or code: (code, win)
constexpr unsigned WM_APP_EDITSCRIPTASTEXT = 2314;  // command or code: (code, win)
constexpr unsigned WM_APP_EDITSCRIPTVARS = 2315;    // code only
constexpr unsigned WM_APP_SETAUTOOW = 2318;         // (beam id, 0 or 1)
constexpr unsigned WM_APP_DARKFONTCOLOURS = 2320;
constexpr unsigned WM_APP_LIGHTFONTCOLOURS = 2321;
constexpr unsigned WM_APP_SETOPENINGDIAGFLAG = 2322;    // (beam id, 0 or 1)
constexpr unsigned WM_APP_SETOPENINGINTRONOTES = 2323;  // (beam id, 0 or 1)
constexpr unsigned WM_APP_SETOPENINGPRINTNOTES = 2324;  // (beam id, 0 or 1); unanswered
constexpr unsigned WM_APP_SETLOCATION = 2325;           // (beam id, 0), text in the buffer -> 0 (-1)
constexpr unsigned WM_APP_SETPRINTBMSFDIAGRAM = 2327;   // (beam id, 0 or 1)
constexpr unsigned WM_APP_SETPRINTLOADDIAGRAM = 2328;   // (beam id, 0 or 1)
// (id, new print options) -> the new options (-1 when unchanged or no item)
constexpr unsigned WM_APP_SETPRTPRJOPS = 2330;
constexpr unsigned WM_APP_SETSCRIPTERVARS = 2331;  // (id or 0 = the project's first beam, script engine)
constexpr unsigned WM_APP_SETSPAN = 2332;          // (beam id, span as a real) -> the second parameter (-1)
constexpr unsigned WM_APP_SETSPLICETYPE = 2333;  // (steel beam id, splice type 0..2) -> the splice object (0)
// (id, catalogue index of the section). The index itself travels, not a reference to
// a record holding it, so nothing is narrowed or dereferenced on the way.
constexpr unsigned WM_APP_SETSTEELSECTION = 2335;
constexpr unsigned WM_APP_SETSTEELSECCOUNT = 2336;   // (steel beam id, sections 1..3)
constexpr unsigned WM_APP_SETLINKLINES = 2337;       // (text page id, 1 = on)
constexpr unsigned WM_APP_SETITEMKIND = 2338;        // (id, TItemTypes ordinal) -> the new ordinal (0)
constexpr unsigned WM_APP_BMSFDIAGRAM = 2339;        // code only
constexpr unsigned WM_APP_SHOWCONNBEAM = 2340;       // command (0, 0) or code (code, win)
constexpr unsigned WM_APP_SHOWCONNSUPPORT = 2341;    // command (0, 0) or code (code, win)
constexpr unsigned WM_APP_SHOWOPENINGS = 2342;       // command (0, 0) or code (code, win)
constexpr unsigned WM_APP_SHOWITEM = 2343;           // (id, view 0..6)
constexpr unsigned WM_APP_ACTIVATEITEM = 2344;       // (pos, view 0..4)
constexpr unsigned WM_APP_LOADDIAGRAM = 2345;        // code only
constexpr unsigned WM_APP_SHOWLOADS = 2346;          // code only
constexpr unsigned WM_APP_PRJMGRKEY = 2347;          // no effect
constexpr unsigned WM_APP_SHOWRCANALYSIS = 2348;     // command or code: (code, win)
constexpr unsigned WM_APP_SHOWSPLICES = 2349;        // command or code: (code, win)
constexpr unsigned WM_APP_SHOWSTEEL = 2350;          // code only
constexpr unsigned WM_APP_SHOWSTLANALYSIS = 2351;    // command or code: (code, win)
constexpr unsigned WM_APP_TOGGLEDETAILS = 2353;      // command or code: (code, win)
constexpr unsigned WM_APP_SHOWTIMANALYSIS = 2354;    // command or code: (code, win)
constexpr unsigned WM_APP_SHOWTIMDETAILS = 2355;     // command or code: (code, win)
constexpr unsigned WM_APP_SHOWTIMSUMMARY = 2356;     // command or code: (code, win)
constexpr unsigned WM_APP_SHOWTIMBER = 2357;         // code only
constexpr unsigned WM_APP_FOCUSITEMWINDOW = 2358;    // (0, win) -> the output window brought to the front (0)
constexpr unsigned WM_APP_SAVESPLICEDWGRECT = 2359;  // (tag, splice drawing form)
constexpr unsigned WM_APP_REFRESHSECTION = 2360;     // editor
constexpr unsigned WM_APP_STEELCHECK = 2361;         // command or code: (code, win)
constexpr unsigned WM_APP_TILEALL = 2362;            // (tag, 0)
constexpr unsigned WM_APP_SHOWRCDRAWING = 2363;      // command or code: (code, win)
constexpr unsigned WM_APP_TOGGLEEXPANDWINDOWS = 2364;  // unanswered
constexpr unsigned WM_APP_RESTOREACTIVE = 2365;
constexpr unsigned WM_APP_PROGRESS = 2366;         // (position, maximum; <= 0 counts as 1)
constexpr unsigned WM_APP_STARTUPPOSTED = 2367;    // no effect
constexpr unsigned WM_APP_VIEWERACTIVATED = 2368;  // (0, ignored)
constexpr unsigned WM_APP_SAVEVIEWERRECT = 2369;   // (0, output window form)
constexpr unsigned WM_APP_CLEARPROJECTNAME = 2370;
