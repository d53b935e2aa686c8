#include "model/kq_xml.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "model/xml_walk.h"
#include "model_test_support.h"
#include "support/small_stack.h"

using namespace modeltest;

namespace {

class KqXml : public ModelTest {};

TKqXML SmallDocument() {
  TKqXML doc("LINTORA");
  doc.AddComment(" c ");
  const TXmlNode root = doc.Root();
  const TXmlNode file = root.NodeNew("FILE");
  file.AttributeAdd("a", 1);
  file.AttributeAdd("b", "x y");
  root.NodeNew("EMPTY");
  const TXmlNode item = root.NodeNew("ITEM_1");
  item.AttributeAdd("a", "1");
  item.NodeNew("NOTES").AttributeAdd("Line_1", "n");
  return doc;
}

TEST_F(KqXml, OneAttributePerLineAsTheFileIsLaidOut) {
  const std::string expected =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
      "<!-- c -->\r\n"
      "<LINTORA>\r\n"
      " <FILE\r\n"
      "  a=\"1\"\r\n"
      "  b=\"x y\"></FILE>\r\n"
      " <EMPTY></EMPTY>\r\n"
      " <ITEM_1\r\n"
      "  a=\"1\">\r\n"
      "  <NOTES\r\n"
      "   Line_1=\"n\"></NOTES>\r\n"
      " </ITEM_1>\r\n"
      "</LINTORA>\r\n";
  EXPECT_EQ(SmallDocument().LaidOutText(), expected);
}

TEST_F(KqXml, LaidOutTextReadsBackToTheSameContent) {
  TKqXML doc = SmallDocument();
  // Values that could upset a line-based layout.
  const TXmlNode odd = doc.Root().NodeNew("ODD");
  odd.AttributeAdd("gt", "a > b >< c");
  odd.AttributeAdd("quote", "say \"hi\" & 'bye' <x>");
  odd.AttributeAdd("lines", "one\r\ntwo");
  odd.AttributeAdd("text", "\xC2\xA3 25 \xC2\xB2 caf\xC3\xA9 \xE2\x82\xAC");
  odd.AttributeAdd("empty", "");
  TKqXML back;
  std::string error;
  ASSERT_TRUE(back.LoadFromString(doc.LaidOutText(), &error)) << error;
  std::string diff;
  EXPECT_TRUE(SameXmlContent(doc.Root(), back.Root(), {}, &diff)) << diff;
  EXPECT_EQ(back.Root().NodeByName("ODD").ReadAttributeString("lines"), "one\r\ntwo");
  // The compact form reads back the same too.
  TKqXML compact;
  ASSERT_TRUE(compact.LoadFromString(doc.WriteToString()));
  EXPECT_TRUE(SameXmlContent(doc.Root(), compact.Root(), {}, &diff)) << diff;
}

TEST_F(KqXml, SavingAgainKeepsEveryValueAndText) {
  // Values and texts the project holds as typed: signs, quotes, blanks, lines.
  const std::string samples[] = {"a>b",
                                 "a >  b",
                                 "say \"hi\"",
                                 "\"",
                                 ">",
                                 "<x> & <y/>",
                                 "  padded  ",
                                 "it's 'single'",
                                 "one\ntwo",
                                 "one\r\ntwo",
                                 "cr\ronly\r",
                                 "tab\there",
                                 "a=\"b\" c>d",
                                 "></X><Y a=\"1\">",
                                 "",
                                 "/>",
                                 "\xC2\xA3 5 \xE2\x82\xAC"};
  for (const std::string& v : samples) {
    SCOPED_TRACE(v);
    TKqXML doc("LINTORA");
    const TXmlNode e = doc.Root().NodeNew("E");
    e.AttributeAdd("v", v);
    e.AttributeAdd("w", "after");
    e.Raw().append_child(pugi::node_pcdata).set_value(v.c_str());
    doc.Root().NodeNew("NEXT").AttributeAdd("n", "1");
    const std::string saved = doc.LaidOutText();
    TKqXML back;
    std::string error;
    ASSERT_TRUE(back.LoadFromString(saved, &error)) << error << "\n" << saved;
    const TXmlNode b = back.Root().NodeByName("E");
    EXPECT_EQ(b.ReadAttributeString("v"), v);
    EXPECT_EQ(b.ReadAttributeString("w"), "after");
    EXPECT_EQ(std::string(b.Raw().text().get()), v);
    EXPECT_EQ(back.Root().NodeByName("NEXT").ReadAttributeString("n"), "1");
    EXPECT_EQ(back.LaidOutText(), saved);
  }
}

// A document far larger than pugixml's write buffer, with line breaks and
// carriage returns in its text: the laid-out text is pugixml's indented output
// with each LF made CR LF and each CR escaped, character by character.
TEST_F(KqXml, LaidOutTextOfALargeDocumentMatchesCharacterByCharacter) {
  TKqXML doc("LINTORA");
  for (int i = 0; i < 3000; ++i) {
    const TXmlNode e = doc.Root().NodeNew("ITEM_" + std::to_string(i + 1));
    e.AttributeAdd("Location", "Beam " + std::to_string(i) + (i % 7 == 0 ? "\r\nnext" : ""));
    e.AttributeAdd("Span", std::to_string(i * 0.25));
    if (i % 5 == 0)
      e.Raw().append_child(pugi::node_pcdata).set_value(("a\rb\nc" + std::to_string(i)).c_str());
  }
  std::ostringstream plain;
  doc.Document().save(plain, " ", pugi::format_indent_attributes | pugi::format_no_empty_element_tags,
                      pugi::encoding_utf8);
  std::string expected;
  for (char c : plain.str()) {
    if (c == '\r')
      expected += "&#13;";
    else if (c == '\n')
      expected += "\r\n";
    else
      expected += c;
  }
  ASSERT_GT(expected.size(), 200000u);
  EXPECT_EQ(doc.LaidOutText(), expected);
  // The file gets the same text, written block by block as it is made.
  const std::string fn = Path("large.xml");
  ASSERT_TRUE(doc.SaveToFile(fn));
  EXPECT_EQ(ReadFile(fn), expected);
}

// A file's text is UTF-8 or it is refused as it is read: bytes that are no
// character (an overlong form, a stray byte, a surrogate, a character split
// by a blank) would reach a reader as whatever its neighbours make of them.
TEST_F(KqXml, TextThatIsNotUtf8IsRefusedAsItIsRead) {
  const std::string bad[] = {"\xF0\x8E\x80\x84", "\xEE \x80\x84",    "\xFF",    "\xC0\xAE",
                             "\xED\xA0\x80",     "\xF4\x90\x80\x80", "\xE2\x82"};
  for (const std::string& b : bad) {
    SCOPED_TRACE(::testing::PrintToString(b));
    const std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><LINTORA><I Span=\"6" + b + "\"/></LINTORA>";
    TKqXML doc;
    std::string error;
    EXPECT_FALSE(doc.LoadFromString(text, &error));
    EXPECT_NE(error.find("not UTF-8"), std::string::npos) << error;
    EXPECT_NE(error.find("offset " + std::to_string(text.find(b[0]))), std::string::npos) << error;
    std::string inPlace = text;
    EXPECT_FALSE(doc.LoadInPlace(inPlace.data(), inPlace.size(), &error));
    EXPECT_FALSE(doc.Root());
  }
  // Characters of every length read, and an 8-bit file is converted first.
  TKqXML doc;
  EXPECT_TRUE(doc.LoadFromString("<R a=\"\xC2\xA3 \xE2\x82\xAC \xF0\x9F\x98\x80\"/>"));
  EXPECT_TRUE(doc.LoadFromString(
      XmlBytesToUtf8("<?xml version=\"1.0\" encoding=\"windows-1252\"?><R a=\"\xA3\x80\"/>")));
  EXPECT_EQ(doc.Root().ReadAttributeString("a"), "\xC2\xA3\xE2\x82\xAC");
}

TEST_F(KqXml, NamesAreMatchedWithoutRegardToCase) {
  TKqXML doc;
  ASSERT_TRUE(doc.LoadFromString(
      "<?xml version=\"1.0\"?><lintora><Project itemTYPE=\"Beam\" count=\"3\" Bad=\"x\" Big=\"99999999999\"/>"
      "</lintora>"));
  const TXmlNode p = doc.Root().NodeByName("PROJECT");
  ASSERT_TRUE(p);
  EXPECT_EQ(doc.Root().NodeFindOrCreate("project").Raw(), p.Raw());
  EXPECT_EQ(p.ReadAttributeString("ItemType"), "Beam");
  EXPECT_EQ(p.ReadAttributeInteger("COUNT", 0), 3);
  EXPECT_EQ(p.ReadAttributeInteger("bad", -1), -1);
  EXPECT_EQ(p.ReadAttributeInteger("big", -1), -1);
  EXPECT_EQ(p.ReadAttributeString("missing", "dflt"), "dflt");
  EXPECT_FALSE(doc.Root().NodeByName("ITEM_1"));
  // A missing element reads as empty.
  EXPECT_EQ(doc.Root().NodeByName("ITEM_1").ReadAttributeString("ItemType", ""), "");
  // Of two names that differ only in case, the one written as asked for.
  TKqXML two;
  ASSERT_TRUE(two.LoadFromString("<?xml version=\"1.0\"?><lintora><E span=\"1\" Span=\"2\"/></lintora>"));
  const TXmlNode e = two.Root().NodeByName("E");
  EXPECT_EQ(e.ReadAttributeString("Span"), "2");
  EXPECT_EQ(e.ReadAttributeString("span"), "1");
  EXPECT_EQ(e.ReadAttributeString("SPAN"), "1");
  p.SetAttribute("COUNT", "4");
  EXPECT_EQ(p.AttributeName(1), "count");
  EXPECT_EQ(p.ReadAttributeInteger("count"), 4);
}

// Reading through an index finds what the element's own search finds: the
// name as written first, else the first in another letter case; names that
// share length, first and last letters are still told apart; past the
// attributes the index holds in place; and an attribute added later is found.
// A child is found by name among text, comments and elements made in memory:
// the first element of that name in any letter case, never a text or a
// comment, nor a name that only starts or ends the same.
TEST_F(KqXml, AChildIsTheFirstElementOfItsNameAmongOtherKindsOfNode) {
  TKqXML doc;
  ASSERT_TRUE(
      doc.LoadFromString("<?xml version=\"1.0\"?><r>text<!--STEEL--><STEELS n=\"0\"/><STEE n=\"1\"/>"
                         "<steel n=\"2\"/><STEEL n=\"3\"/>tail</r>"));
  const TXmlNode r = doc.Root();
  EXPECT_EQ(r.NodeByName("STEEL").ReadAttributeString("n"), "2");
  EXPECT_EQ(r.NodeByName("Steels").ReadAttributeString("n"), "0");
  EXPECT_FALSE(r.NodeByName("STE"));
  EXPECT_FALSE(r.NodeByName("text"));
  EXPECT_FALSE(r.NodeByName(""));
  EXPECT_FALSE(TXmlNode().NodeByName("STEEL"));
  r.NodeNew("Timber").AttributeAdd("n", 4);
  r.Raw().append_child(pugi::node_pcdata).set_value("TIMBER");
  r.NodeNew("TIMBER").AttributeAdd("n", 5);
  EXPECT_EQ(r.NodeByName("TIMBER").ReadAttributeString("n"), "4");
  EXPECT_EQ(r.NodeByName("STEEL").NodeByName("anything").IsNull(), true);
}

TEST_F(KqXml, AnIndexedElementReadsAsThePlainOne) {
  std::string text =
      "<?xml version=\"1.0\"?><lintora><E span=\"1\" Span=\"2\" LoadXPw1=\"a\" LoadXPw2=\"b\" "
      "LoadYPw1=\"c\" loadxpw1=\"d\" x=\"e\" ";
  for (int i = 0; i < 30; ++i) text += "N" + std::to_string(i) + "=\"" + std::to_string(100 + i) + "\" ";
  text += "Last=\"z\" LAST=\"Z\"/></lintora>";
  TKqXML doc;
  ASSERT_TRUE(doc.LoadFromString(text));
  const TXmlNode plain = doc.Root().NodeByName("E");
  const TXmlAttributeIndex index(plain);
  const TXmlNode e = plain.Indexed(index);
  const struct {
    const char* Name;
    const char* Value;
  } cases[] = {
      {"Span", "2"},     {"span", "1"},     {"SPAN", "1"},     {"LoadXPw1", "a"}, {"LOADXPW1", "a"},
      {"loadxpw1", "d"}, {"LoadXPw2", "b"}, {"LoadYPw1", "c"}, {"LoadZPw1", "-"}, {"x", "e"},
      {"X", "e"},        {"N0", "100"},     {"n29", "129"},    {"N30", "-"},      {"LAST", "Z"},
      {"last", "z"},     {"", "-"},         {"Spa", "-"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(e.ReadAttributeString(c.Name, "-"), c.Value) << c.Name;
    EXPECT_EQ(plain.ReadAttributeString(c.Name, "-"), c.Value) << c.Name;
  }
  EXPECT_EQ(e.ReadAttributeInteger("n17", 0), 117);
  EXPECT_TRUE(e.HasAttribute("LAST"));
  e.AttributeAdd("Added", "y");
  EXPECT_EQ(e.ReadAttributeString("added", "-"), "y");
  // An index made from another element is not used for this one.
  const TXmlNode root = doc.Root().Indexed(index);
  EXPECT_EQ(root.ReadAttributeString("Span", "-"), "-");
}

// An element whose names all differ but for letter case, as the program
// writes them, read through its index in any order: in the order written,
// backwards, skipping about, again, with names missing between, in another
// letter case, and past the attributes the index holds in place.
TEST_F(KqXml, AnIndexedElementOfDistinctNamesReadsInAnyOrder) {
  std::string text = "<?xml version=\"1.0\"?><lintora><E ";
  constexpr int Held = 60;
  for (int i = 0; i < Held; ++i) text += "A" + std::to_string(i) + "z=\"" + std::to_string(i) + "\" ";
  text += "Last=\"z\"/></lintora>";
  TKqXML doc;
  ASSERT_TRUE(doc.LoadFromString(text));
  const TXmlNode plain = doc.Root().NodeByName("E");
  const TXmlAttributeIndex index(plain);
  const TXmlNode e = plain.Indexed(index);
  std::vector<int> order;
  for (int i = 0; i < Held; ++i) order.push_back(i);
  for (int i = Held - 1; i >= 0; --i) order.push_back(i);
  for (int i = 0; i < Held; ++i) order.push_back(i * 7 % Held);
  for (int i = 0; i < Held; ++i) order.push_back(i);
  for (const int i : order) {
    const std::string name = "A" + std::to_string(i) + "z";
    EXPECT_EQ(e.ReadAttributeString(name, "-"), std::to_string(i)) << name;
    EXPECT_EQ(e.ReadAttributeString("a" + std::to_string(i) + "Z", "-"), std::to_string(i)) << name;
    EXPECT_EQ(e.ReadAttributeString("A" + std::to_string(i + Held) + "z", "-"), "-") << name;
    EXPECT_EQ(e.ReadAttributeString("A" + std::to_string(i) + "y", "-"), "-") << name;
  }
  EXPECT_EQ(e.ReadAttributeString("LAST", "-"), "z");
  EXPECT_EQ(e.ReadAttributeString("A0z", "-"), "0");
}

// Values found in one pass read as the element's own search reads them: the
// name as written first, else the first in another letter case, in whatever
// order the attributes stand; a name the element lacks gives the default;
// whole numbers as ReadAttributeInteger takes them.
TEST_F(KqXml, ValuesFoundInOnePassReadAsTheElementsOwnSearch) {
  static constexpr auto T = XmlAttributeTable("Span", "LoadXPw1", "LoadXPw2", "x", "Last", "Missing", "Int",
                                              "Blank", "Wide", "Word", "Spaced");
  const char* const texts[] = {
      // written order, the table's order, names in other cases before and after
      "<E span=\"1\" Span=\"2\" LoadXPw1=\"a\" loadxpw1=\"d\" LoadXPw2=\"b\" X=\"e\" x=\"f\" LAST=\"Z\" "
      "last=\"y\" Int=\" -42 \" Blank=\"  \" Wide=\"3000000000\" Word=\"12a\" Spaced=\"7\"/>",
      "<E Spaced=\"7\" Word=\"12a\" Wide=\"3000000000\" Blank=\"  \" Int=\" -42 \" last=\"y\" LAST=\"Z\" "
      "x=\"f\" X=\"e\" LoadXPw2=\"b\" loadxpw1=\"d\" LoadXPw1=\"a\" Span=\"2\" span=\"1\"/>",
  };
  for (const char* text : texts) {
    TKqXML doc;
    ASSERT_TRUE(doc.LoadFromString(std::string("<?xml version=\"1.0\"?><lintora>") + text + "</lintora>"));
    const TXmlNode e = doc.Root().NodeByName("E");
    const TXmlAttributeValues v(e, T);
    for (const std::size_t at : {T["Span"], T["LoadXPw1"], T["LoadXPw2"], T["x"], T["Last"], T["Missing"]}) {
      const std::string name(T.Names[at]);
      EXPECT_EQ(v.String(at, "-"), e.ReadAttributeString(name, "-")) << name << " in " << text;
      EXPECT_EQ(v.Has(at), e.HasAttribute(name)) << name;
    }
    EXPECT_EQ(v.String(T["Span"]), "2");
    EXPECT_EQ(v.String(T["x"]), "f");
    EXPECT_EQ(v.String(T["Missing"], "none"), "none");
    EXPECT_EQ(v.First(T["Missing"]), '\0');
    EXPECT_EQ(v.First(T["LoadXPw2"]), 'b');
    for (const std::size_t at : {T["Int"], T["Blank"], T["Wide"], T["Word"], T["Spaced"], T["Missing"]}) {
      const std::string name(T.Names[at]);
      EXPECT_EQ(v.Integer(at, 5), e.ReadAttributeInteger(name, 5)) << name;
    }
    EXPECT_EQ(v.Integer(T["Int"], 5), -42);
    EXPECT_EQ(v.Integer(T["Blank"], 5), 5);
    EXPECT_EQ(v.Integer(T["Wide"], 5), 5);
    EXPECT_EQ(v.Integer(T["Word"], 5), 5);
  }
  // A long text of digits is read as a whole, not cut short.
  EXPECT_EQ(XmlIntegerValue(("  " + std::string(40, '0') + "17 ").c_str(), 5), 17);
  EXPECT_EQ(XmlIntegerValue((std::string(40, '0') + "1x").c_str(), 5), 5);
}

// Attributes made, renamed, put before others, left without a value or
// removed in memory (not parsed from a text) read as they now stand, by the
// element's own search, through its index and in one pass; so does an
// element with no attributes.
TEST_F(KqXml, AttributesChangedInMemoryReadAsTheyNowStand) {
  static constexpr auto T = XmlAttributeTable("First", "Bare", "Renamed", "Gone", "Last", "Missing");
  TKqXML doc("LINTORA");
  const TXmlNode e = doc.Root().NodeNew("E");
  e.AttributeAdd("Gone", "g");
  e.AttributeAdd("Old", "r");
  e.AttributeAdd("Last", 7);
  pugi::xml_node raw = e.Raw();
  raw.append_attribute("Bare");  // no value set
  raw.attribute("Old").set_name("Renamed");
  raw.remove_attribute("Gone");
  raw.prepend_attribute("First").set_value("f");
  raw.insert_attribute_before("last", raw.attribute("Last")).set_value("lower");
  const struct {
    const char* Name;
    const char* Value;  // "-" for none
  } cases[] = {{"First", "f"}, {"Bare", ""},      {"Renamed", "r"},  {"Old", "-"},    {"Gone", "-"},
               {"Last", "7"},  {"LAST", "lower"}, {"last", "lower"}, {"Missing", "-"}};
  const TXmlAttributeIndex index(e);
  const TXmlNode indexed = e.Indexed(index);
  for (const auto& c : cases) {
    EXPECT_EQ(e.ReadAttributeString(c.Name, "-"), c.Value) << c.Name;
    EXPECT_EQ(indexed.ReadAttributeString(c.Name, "-"), c.Value) << c.Name;
  }
  const TXmlAttributeValues v(e, T);
  EXPECT_EQ(v.String(T["First"], "-"), "f");
  EXPECT_TRUE(v.Has(T["Bare"]));
  EXPECT_EQ(v.String(T["Bare"], "-"), "");
  EXPECT_EQ(v.String(T["Renamed"], "-"), "r");
  EXPECT_FALSE(v.Has(T["Gone"]));
  EXPECT_EQ(v.Integer(T["Last"], 0), 7);
  EXPECT_FALSE(v.Has(T["Missing"]));
  EXPECT_EQ(e.AttributeCount(), 5);

  const TXmlNode none = doc.Root().NodeNew("NONE");
  const TXmlAttributeValues nothing(none, T);
  for (std::size_t at = 0; at < T.Names.size(); ++at) EXPECT_FALSE(nothing.Has(at)) << T.Names[at];
  // No element at all (a missing child) has no attributes either.
  const TXmlAttributeValues ofNone(TXmlNode(), T);
  for (std::size_t at = 0; at < T.Names.size(); ++at) EXPECT_FALSE(ofNone.Has(at)) << T.Names[at];
  const TXmlAttributeIndex emptyIndex(none);
  EXPECT_EQ(none.Indexed(emptyIndex).ReadAttributeString("First", "-"), "-");
  EXPECT_FALSE(none.HasAttribute(""));
}

// A whole number is read from plain digits quickly, and every other text as
// before: blanks trimmed, a sign taken, anything else or beyond an int gives
// the default.
TEST_F(KqXml, WholeNumbersFromAttributeTexts) {
  const struct {
    const char* Text;
    int Expected;  // with 5 as the default
  } cases[] = {
      {"0", 0},
      {"7", 7},
      {"42", 42},
      {"123456789", 123456789},
      {"-42", -42},
      {"-0", 0},
      {"+42", 42},
      {"007", 7},
      {"-007", -7},
      {" 42", 42},
      {"42 ", 42},
      {"\t-3\n", -3},
      {"", 5},
      {"   ", 5},
      {"-", 5},
      {"+", 5},
      {"4 2", 5},
      {"1e3", 5},
      {"nan", 5},
      {"inf", 5},
      {"0x10", 5},
      {"3.0", 5},
      {"12a", 5},
      {"--1", 5},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"2147483648", 5},
      {"-2147483649", 5},
      {"9999999999", 5},
      {"1234567890", 1234567890},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(XmlIntegerValue(c.Text, 5), c.Expected) << '"' << c.Text << '"';
    // No whole number in the table is 5: it is the answer for a text that is none.
    int x = -1;
    const bool whole = XmlIntegerOf(c.Text, x);
    EXPECT_EQ(whole, c.Expected != 5) << '"' << c.Text << '"';
    if (whole) {
      EXPECT_EQ(x, c.Expected) << '"' << c.Text << '"';
    }
  }
}

// The numbered children and one other element found in the same pass: the
// first of each number and the first of that name in any letter case, as
// NodeByName finds it; text, comments and instructions are not elements.
TEST_F(KqXml, NumberedChildrenAndAnotherFoundInOnePass) {
  TKqXML doc;
  ASSERT_TRUE(doc.LoadFromString(
      "<?xml version=\"1.0\"?><lintora><L>text<?NOTES x?><!--NOTES--><LOAD_2 a=\"1\"/><notes n=\"1\"/>"
      "<load_1 a=\"2\"/><LOAD_2 a=\"3\"/><NOTES n=\"2\"/><LOAD_4/><LOAD_0/><LOAD_01/><LOAD_x/></L>"
      "<M><LOAD_1/></M></lintora>"));
  const TXmlNode l = doc.Root().NodeByName("L");
  TXmlNode notes;
  const std::vector<TXmlNode> byNumber = NumberedChildren(l, "LOAD_", 3, "NOTES", &notes);
  ASSERT_EQ(byNumber.size(), 5u);
  EXPECT_TRUE(byNumber[0].IsNull());
  EXPECT_EQ(byNumber[1].ReadAttributeString("a"), "2");
  EXPECT_EQ(byNumber[2].ReadAttributeString("a"), "1");
  EXPECT_TRUE(byNumber[3].IsNull());
  EXPECT_EQ(byNumber[4].Name(), "LOAD_4");  // one more than read, to tell there are more
  EXPECT_EQ(notes.ReadAttributeString("n"), "1");
  EXPECT_EQ(notes.Raw(), l.NodeByName("NOTES").Raw());
  // None there: null, and so for a missing element.
  TXmlNode none = l;
  NumberedChildren(doc.Root().NodeByName("M"), "LOAD_", 3, "NOTES", &none);
  EXPECT_TRUE(none.IsNull());
  none = l;
  EXPECT_TRUE(NumberedChildren(TXmlNode(), "LOAD_", 3, "NOTES", &none)[1].IsNull());
  EXPECT_TRUE(none.IsNull());
}

// The highest number held among the numbered children, so that a reader
// need look no further: 0 when none; one past Max tells there are more; a
// number beyond that, text and other names are not counted.
TEST_F(KqXml, NumberedChildrenTellTheHighestNumberHeld) {
  const struct {
    const char* children;
    int last;
  } cases[] = {
      {"", 0},
      {"text<!--LOAD_2--><LOAD_x/><LOAD_0/><LOAD_01/>", 0},
      {"<LOAD_2/><LOAD_1/>", 2},
      {"<LOAD_1/><load_3/><LOAD_2/>", 3},
      {"<LOAD_4/><LOAD_1/>", 4},  // Max + 1
      {"<LOAD_9/><LOAD_2/>", 2},  // beyond Max + 1: not taken
      {"<LOAD_2/><LOAD_2/>", 2},
      {"<LOADS_3/><LOAD_1/>", 1},
  };
  for (const auto& c : cases) {
    TKqXML doc;
    ASSERT_TRUE(doc.LoadFromString(std::string("<?xml version=\"1.0\"?><L>") + c.children + "</L>"));
    int last = -1;
    TXmlNode notes;
    NumberedChildren(doc.Root(), "LOAD_", 3, "NOTES", &notes, &last);
    EXPECT_EQ(last, c.last) << c.children;
  }
  int last = -1;
  NumberedChildren(TXmlNode(), "LOAD_", 3, {}, nullptr, &last);
  EXPECT_EQ(last, 0);
}

// Each attribute visited in the order written, names and values as the
// library gives them (one added without a value reads as empty), until the
// visit answers false.
TEST_F(KqXml, EachAttributeIsVisitedInTheOrderWrittenUntilTheVisitStops) {
  TKqXML doc;
  ASSERT_TRUE(doc.LoadFromString("<?xml version=\"1.0\"?><e a=\"1\" B=\"\" c=\"x y\"/>"));
  const TXmlNode e = doc.Root();
  e.Raw().append_attribute("d");
  for (const int stopAfter : {0, 1, 2, 4, 9}) {
    std::vector<std::string> seen;
    auto visit = [&](const char* name, const char* value) {
      seen.push_back(std::string(name) + "=" + value);
      return static_cast<int>(seen.size()) < stopAfter;
    };
    ForEachXmlAttribute(e, visit);
    const std::vector<std::string> all = {"a=1", "B=", "c=x y", "d="};
    const std::size_t n = std::min<std::size_t>(std::max(stopAfter, 1), all.size());
    EXPECT_EQ(seen, std::vector<std::string>(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(n)))
        << stopAfter;
  }
  int none = 0;
  auto count = [&](const char*, const char*) { return ++none > 0; };
  ForEachXmlAttribute(TXmlNode(), count);
  EXPECT_EQ(none, 0);
}

TEST_F(KqXml, AFileThatDeclaresWindows1252IsReadAsSuch) {
  EXPECT_EQ(Windows1252ToUtf8("\x80 \xA3\xE9\x96\x81"), "\xE2\x82\xAC \xC2\xA3\xC3\xA9\xE2\x80\x93\xC2\x81");
  const std::string legacy =
      "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n<LINTORA T=\"caf\xE9 \x80\"/>";
  WriteFile(Path("legacy.xml"), legacy);
  TKqXML doc;
  ASSERT_TRUE(doc.LoadFromFile(Path("legacy.xml")));
  EXPECT_EQ(doc.Root().ReadAttributeString("T"), "caf\xC3\xA9 \xE2\x82\xAC");
  // UTF-8 files, with or without a mark, are read as UTF-8.
  WriteFile(Path("utf8.xml"), "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?><R T=\"caf\xC3\xA9\"/>");
  ASSERT_TRUE(doc.LoadFromFile(Path("utf8.xml")));
  EXPECT_EQ(doc.Root().ReadAttributeString("T"), "caf\xC3\xA9");
}

TEST_F(KqXml, RootNameOfAFile) {
  EXPECT_EQ(XMLRootName(Path("missing.zvb")), "");
  WriteFile(Path("text.txt"), "plain text");
  EXPECT_EQ(XMLRootName(Path("text.txt")), "");
  WriteFile(Path("good.zvb"), "\xEF\xBB\xBF<?xml version=\"1.0\"?><LINTORA/>");
  EXPECT_EQ(XMLRootName(Path("good.zvb")), "LINTORA");
  EXPECT_TRUE(ui.boxes.empty());
  WriteFile(Path("bad.zvb"), "<?xml version=\"1.0\"?><LINTORA><FILE></LINTORA>");
  EXPECT_EQ(XMLRootName(Path("bad.zvb")), "");
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].Title, "XML Read Error");
  EXPECT_EQ(ui.boxes[0].Text.rfind("Error: ", 0), 0u);
}

TEST_F(KqXml, SaveToFileReplacesTheFileOnlyWhenCompletelyWritten) {
  const std::string fn = Path("doc.xml");
  TKqXML doc = SmallDocument();
  ASSERT_TRUE(doc.SaveToFile(fn));
  EXPECT_EQ(ReadFile(fn), doc.LaidOutText());

  WriteFile(fn, "previous");
  SetFileWriteFaultForTests([](std::size_t written) { return written == 0; });  // fails after the first block
  EXPECT_FALSE(doc.SaveToFile(fn));
  EXPECT_EQ(ReadFile(fn), "previous");
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].Title, "File error");
  EXPECT_EQ(ui.boxes[0].Text.rfind("An error occurred when trying to create the file shown below.", 0), 0u)
      << ui.boxes[0].Text;
  EXPECT_EQ(ui.boxes[0].Footer, "File: " + fn);
  // No temporary file is left behind.
  int files = 0;
  for (const auto& e : fs::directory_iterator(dir)) files += e.is_regular_file();
  EXPECT_EQ(files, 1);
}

TEST_F(KqXml, CopyingAnElementIsDeep) {
  TKqXML a = SmallDocument();
  TKqXML b("COPY");
  b.Root().CopyFrom(a.Root());
  EXPECT_EQ(b.Root().Name(), "COPY");
  std::string diff;
  EXPECT_FALSE(SameXmlContent(a.Root(), b.Root(), {}, &diff));  // names differ
  EXPECT_EQ(b.Root().NodeCount(), 3);
  EXPECT_EQ(b.Root().Nodes(2).NodeByName("NOTES").ReadAttributeString("Line_1"), "n");
  a.Root().Nodes(2).SetAttribute("a", "changed");
  EXPECT_EQ(b.Root().Nodes(2).ReadAttributeString("a"), "1");
}

// pugixml's indented output with each LF made CR LF and each CR escaped: what
// the file held before the layout was written directly.
std::string PugixmlLaidOut(const TKqXML& Doc) {
  std::ostringstream plain;
  const_cast<TKqXML&>(Doc).Document().save(
      plain, " ", pugi::format_indent_attributes | pugi::format_no_empty_element_tags, pugi::encoding_utf8);
  std::string out;
  for (char c : plain.str()) {
    if (c == '\r')
      out += "&#13;";
    else if (c == '\n')
      out += "\r\n";
    else
      out += c;
  }
  return out;
}

// Every character XML carries of one byte, and one of each longer length, in
// every place text can stand (attribute values, text, comments, names, the
// declaration), text between elements, elements empty and not, a document
// with no declaration or with it after the root, and the kinds of node left
// to pugixml (CDATA, an instruction, a doctype): the laid out text is
// pugixml's, byte for byte.
TEST_F(KqXml, LaidOutTextIsPugixmlsLayoutForEveryByteAndKindOfNode) {
  std::string every = "\t\n\r";
  for (int c = 0x20; c < 0x80; ++c) every += static_cast<char>(c);
  every += "\xC2\x80\xC2\xA3\xE2\x82\xAC\xEF\xBF\xBD\xF0\x9F\x98\x80";
  const std::vector<std::function<void(TKqXML&)>> makers = {
      [&](TKqXML& d) {
        const TXmlNode e = d.Root().NodeNew("E");
        e.AttributeAdd("all", every);
        e.AttributeAdd("empty", "");
        e.Raw().append_child(pugi::node_pcdata).set_value(every.c_str());
        e.NodeNew("IN").AttributeAdd("a", "1");
        e.Raw().append_child(pugi::node_pcdata).set_value("after\r\n");
        d.Root().NodeNew("F").NodeNew("G").NodeNew("H");
        d.AddComment(every);
      },
      [&](TKqXML& d) {
        d.Document().first_child().append_attribute("odd") = every.c_str();
        d.Root().Raw().append_child(pugi::node_pcdata).set_value("only text");
        pugi::xml_node anon = d.Root().Raw().append_child(pugi::node_element);
        anon.append_attribute("") = "no name";
        d.Root().Raw().append_child(pugi::node_comment).set_value("inner\ncomment\r");
        d.Root().NodeNew("Name\xC3\xA9").AttributeAdd("\xC3\xA9t\xC3\xA9", "\xE2\x82\xAC");
      },
      [&](TKqXML& d) {
        // No declaration before the root: pugixml writes its own.
        d.Document().remove_child(d.Document().first_child());
        d.Root().NodeNew("A").AttributeAdd("b", "c");
        d.Document().append_child(pugi::node_declaration).set_name("xml");
      },
      [&](TKqXML& d) { d.Document().reset(); },
      [&](TKqXML& d) { d.Root().NodeNew("A").Raw().append_child(pugi::node_cdata).set_value("x]]>y\n"); },
      [&](TKqXML& d) {
        pugi::xml_node pi = d.Root().Raw().append_child(pugi::node_pi);
        pi.set_name("pi");
        pi.set_value("v\n");
        d.Root().NodeNew("A");
      },
      [&](TKqXML& d) {
        d.Document().insert_child_before(pugi::node_doctype, d.Root().Raw()).set_value("LINTORA");
      },
  };
  for (std::size_t i = 0; i < makers.size(); ++i) {
    SCOPED_TRACE(i);
    TKqXML doc("LINTORA");
    makers[i](doc);
    const std::string expected = PugixmlLaidOut(doc);
    EXPECT_EQ(doc.LaidOutText(), expected);
    const std::string fn = Path("every" + std::to_string(i) + ".xml");
    ASSERT_TRUE(doc.SaveToFile(fn));
    EXPECT_EQ(ReadFile(fn), expected);
  }
  // Down to the depth where the layout turns compact, and one past it.
  for (int depth : {TKqXML::MaxLaidOutDepth - 1, TKqXML::MaxLaidOutDepth}) {
    SCOPED_TRACE(depth);
    TKqXML doc("LINTORA");
    TXmlNode n = doc.Root();
    for (int d = 1; d < depth; ++d) {
      n = n.NodeNew("N");
      n.AttributeAdd("d", d);
      n.Raw().append_child(pugi::node_pcdata).set_value("t\n");
    }
    n.NodeNew("LAST").AttributeAdd("a", "\r\n");
    if (depth < TKqXML::MaxLaidOutDepth) {
      EXPECT_EQ(doc.LaidOutText(), PugixmlLaidOut(doc));
    }
    TKqXML back;
    std::string error;
    ASSERT_TRUE(back.LoadFromString(doc.LaidOutText(), &error)) << error;
    EXPECT_TRUE(SameXmlContent(doc.Root(), back.Root()));
  }
}

// A text XML 1.0 cannot carry that reached the document (a control
// character, U+FFFE or U+FFFF, bytes that are no character, such as those of
// a surrogate) is written as U+FFFD, in whatever place and by whichever way
// the text is laid out: the direct writer, pugixml's for the nodes left to it
// and past the compact depth, the compact form, and a streamed document.
// Written as pugixml writes it ("&#1;", or the bytes as they stand), the file
// did not read back. A tab and a line end stay as they are.
TEST_F(KqXml, WhatXmlCannotCarryIsWrittenAsU_FFFDAndTheFileReadsBack) {
  const std::string fffd = "\xEF\xBF\xBD";
  const std::string given =
      std::string("B1 \x01|\x1F|\xED\xA0\x80|\xEF\xBF\xBE|\xEF\xBF\xBF|\xF4\x90\x80\x80|") +
      "\xFF|\x80|\t\n|\xC2\xA3";
  const std::string read = "B1 " + fffd + "|" + fffd + "|" + fffd + fffd + fffd + "|" + fffd + "|" + fffd +
                           "|" + fffd + fffd + fffd + fffd + "|" + fffd + "|" + fffd + "|\t\n|\xC2\xA3";
  // The element the texts stand in, and one more node that sends the whole
  // document another way.
  auto fill = [&](const TXmlNode& e) {
    e.AttributeAdd("v", given);
    e.AttributeAdd("w", "after");
    e.Raw().append_child(pugi::node_pcdata).set_value(given.c_str());
    e.NodeNew("IN").AttributeAdd("x", "1");
  };
  const std::vector<std::function<void(TKqXML&)>> ways = {
      [](TKqXML&) {},
      [](TKqXML& d) { d.Root().NodeNew("C").Raw().append_child(pugi::node_cdata).set_value("cdata"); },
      [](TKqXML& d) {
        TXmlNode n = d.Root().NodeNew("DEEP");
        for (int k = 0; k < TKqXML::MaxLaidOutDepth + 3; ++k) n = n.NodeNew("N");
      },
  };
  for (std::size_t way = 0; way < ways.size(); ++way) {
    SCOPED_TRACE(way);
    TKqXML doc("LINTORA");
    doc.AddComment(" c " + given + " ");
    fill(doc.Root().NodeNew("E"));
    ways[way](doc);
    std::string streamed;
    {
      TKqXML s("LINTORA");
      TLaidOutStream out(s, [&](const char* Data, std::size_t Size) { streamed.append(Data, Size); });
      const TXmlNode e = s.Root().NodeNew("E");
      fill(e);
      out.WriteAndRemoveChild(e);
      out.Finish();
    }
    for (const std::string& text : {doc.LaidOutText(), doc.WriteToString(), streamed}) {
      TKqXML back;
      std::string error;
      ASSERT_TRUE(back.LoadFromString(text, &error)) << error;
      const TXmlNode e = back.Root().NodeByName("E");
      EXPECT_EQ(e.ReadAttributeString("v"), read);
      EXPECT_EQ(e.ReadAttributeString("w"), "after");
      EXPECT_EQ(std::string(e.Raw().text().get()), read);
      EXPECT_EQ(e.NodeByName("IN").ReadAttributeString("x"), "1");
    }
  }
}

// A character XML 1.0 excludes, as it stands or as a reference the parser
// would decode ("&#xD800;" into bytes that are no UTF-8), is refused as text
// that is not UTF-8 is, naming it and where it stands; one kept as written
// (in a comment) is no fault.
TEST_F(KqXml, ACharacterXmlExcludesIsRefusedAsItIsRead) {
  const std::string bad[] = {"&#xD800;", "&#x110000;", "&#1;", "&#0;", "&#xFFFE;", "\x01", "\xEF\xBF\xBF"};
  for (const std::string& b : bad) {
    SCOPED_TRACE(b);
    for (const std::string& before :
         {std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><LINTORA><I Loc=\"B1 "),
          std::string("<LINTORA><I>B1 ")}) {
      const std::string text = before + b + "\"/></LINTORA>";
      TKqXML doc;
      std::string error;
      EXPECT_FALSE(doc.LoadFromString(text, &error));
      EXPECT_NE(error.find("a character XML 1.0 excludes"), std::string::npos) << error;
      EXPECT_NE(error.find("at offset " + std::to_string(before.size())), std::string::npos) << error;
      std::string inPlace = text;
      EXPECT_FALSE(doc.LoadInPlace(inPlace.data(), inPlace.size(), &error));
      EXPECT_FALSE(doc.Root());
    }
  }
  TKqXML doc;
  EXPECT_TRUE(doc.LoadFromString("<R a=\"&#9;&#x10FFFF;\"><!-- &#1; --></R>"));
  EXPECT_EQ(doc.Root().ReadAttributeString("a"), "\t\xF4\x8F\xBF\xBF");
}

// A document streamed child by child, each child removed once written, gives
// the bytes LaidOutText gives for the whole document: plain children, text in
// them, a CDATA section and a child nested past the compact depth (both left
// to pugixml), and a root with attributes and no child at all.
TEST_F(KqXml, AStreamedDocumentIsLaidOutAsTheWholeDocumentIs) {
  const std::vector<std::function<void(const TXmlNode&, int)>> children = {
      [](const TXmlNode& c, int i) {
        c.AttributeAdd("n", i);
        c.AttributeAdd("odd", "a\r\nb\t\"c\" <d> & e");
        c.NodeNew("IN").AttributeAdd("x", "1");
      },
      [](const TXmlNode& c, int) { c.Raw().append_child(pugi::node_pcdata).set_value("text\r\nmore"); },
      [](const TXmlNode& c, int) {
        c.NodeNew("A").Raw().append_child(pugi::node_cdata).set_value("x]]>y\n");
      },
      [](const TXmlNode& c, int) {
        TXmlNode n = c;
        for (int d = 0; d < TKqXML::MaxLaidOutDepth + 5; ++d) {
          n = n.NodeNew("N");
          n.AttributeAdd("d", d);
        }
        n.Raw().append_child(pugi::node_pcdata).set_value("bottom\n");
      },
  };
  for (int count : {0, 1, 7}) {
    SCOPED_TRACE(count);
    auto make = [&](TKqXML& d, const std::function<void(const TXmlNode&)>& Done) {
      d.AddComment(" c ");
      d.Root().AttributeAdd("Version", "2");
      for (int i = 0; i < count; ++i) {
        const TXmlNode c = d.Root().NodeNew("ITEM_" + std::to_string(i + 1));
        children[static_cast<std::size_t>(i) % children.size()](c, i);
        Done(c);
      }
    };
    TKqXML whole("LINTORA");
    make(whole, [](const TXmlNode&) {});
    std::string streamed;
    TKqXML doc("LINTORA");
    TLaidOutStream out(doc, [&](const char* Data, std::size_t Size) { streamed.append(Data, Size); });
    make(doc, [&](const TXmlNode& c) { out.WriteAndRemoveChild(c); });
    out.Finish();
    EXPECT_EQ(doc.Root().NodeCount(), 0);
    EXPECT_EQ(streamed, whole.LaidOutText());
  }
}

// An element nested 10,000 deep (as a kept item of an unknown kind may be):
// the laid-out text grows with the depth, not with its square, and reads
// back to the same content. Indenting every level one blank more would take
// 2 x (1 + 2 + ... + 10,000) = 100,010,000 bytes of blanks alone.
TEST_F(KqXml, AnElementNestedThousandsDeepIsLaidOutInLinearSpace) {
  constexpr int depth = 10000;
  TKqXML doc("LINTORA");
  pugi::xml_node n = doc.Root().NodeNew("ITEM_1").Raw();
  n.append_attribute("ItemType") = "Later kind";
  for (int d = 0; d < depth; ++d) {
    n = n.append_child("N");
    n.append_attribute("d") = d;
    if (d % 1000 == 0) n.append_child(pugi::node_pcdata).set_value("text\r\nwith a break & <marks>");
  }
  const std::string laid = doc.LaidOutText();
  // "<N d=\"9999\"></N>" is 17 bytes at most; the upper 32 levels are laid out.
  EXPECT_LT(laid.size(), static_cast<std::size_t>(depth) * 17 + 100000);
  TKqXML back;
  std::string error;
  ASSERT_TRUE(back.LoadFromString(laid, &error)) << error;
  std::string diff;
  EXPECT_TRUE(SameXmlContent(doc.Root(), back.Root(), {}, &diff)) << diff;
  // Laid out again, the same text.
  EXPECT_EQ(back.LaidOutText(), laid);
  // Down to the limit the layout is the usual one.
  EXPECT_NE(laid.find("\r\n" + std::string(TKqXML::MaxLaidOutDepth - 1, ' ') + "<N\r\n"), std::string::npos);
  EXPECT_EQ(laid.find("\r\n" + std::string(TKqXML::MaxLaidOutDepth + 1, ' ') + "<N"), std::string::npos);
}

// An element nested 200,000 deep, handled on a 512 KB stack: reading, laying
// out, comparing, copying over an element that already holds a deep one and
// removing it all walk in loops. pugixml frees a removed element by calling
// itself once per level, and a comparison that called itself would take
// hundreds of bytes a level: either overflows this stack long before the
// bottom.
TEST_F(KqXml, AnElementNestedFarDeeperThanAStackAllowsIsHandledWithoutRecursion) {
  constexpr int depth = 200000;
  std::string text = "<?xml version=\"1.0\"?><LINTORA><ITEM_1 ItemType=\"Later kind\">";
  for (int d = 0; d < depth; ++d) text += "<N d=\"" + std::to_string(d) + "\">";
  text += "bottom";
  for (int d = 0; d < depth; ++d) text += "</N>";
  text += "</ITEM_1><ITEM_2/></LINTORA>";
  testenv::OnSmallStack(512 * 1024, [&] {
    TKqXML doc;
    std::string error;
    ASSERT_TRUE(doc.LoadFromString(text, &error)) << error;
    const std::string laid = doc.LaidOutText();
    TKqXML back;
    ASSERT_TRUE(back.LoadFromString(laid, &error)) << error;
    std::string diff;
    EXPECT_TRUE(SameXmlContent(doc.Root(), back.Root(), {}, &diff)) << diff;

    // The walk reaches the bottom and what follows it.
    pugi::xml_node bottom = back.Root().NodeByName("ITEM_1").Raw();
    while (bottom.child("N")) bottom = bottom.child("N");
    EXPECT_STREQ(bottom.attribute("d").value(), "199999");
    bottom.attribute("d").set_value("x");
    EXPECT_FALSE(SameXmlContent(doc.Root(), back.Root(), {}, &diff));
    EXPECT_EQ(diff, "N: d=\"199999\" against d=\"x\"");
    bottom.attribute("d").set_value("199999");
    back.Root().NodeByName("ITEM_2").NodeNew("EXTRA");
    EXPECT_FALSE(SameXmlContent(doc.Root(), back.Root(), {}, &diff));
    EXPECT_EQ(diff, "ITEM_2: child count differs");

    // Copied over an element that already holds the deep one, then emptied.
    const TXmlNode target = back.Root().NodeByName("ITEM_1");
    target.CopyFrom(doc.Root().NodeByName("ITEM_1"));
    target.CopyFrom(doc.Root().NodeByName("ITEM_1"));
    EXPECT_TRUE(SameXmlContent(doc.Root().NodeByName("ITEM_1"), target, {}, &diff)) << diff;
    RemoveChildren(target.Raw());
    EXPECT_FALSE(target.Raw().first_child());
    EXPECT_STREQ(target.Raw().attribute("ItemType").value(), "Later kind");
    RemoveChildren(doc.Root().Raw());
    EXPECT_FALSE(doc.Root().Raw().first_child());
  });
}

}  // namespace
