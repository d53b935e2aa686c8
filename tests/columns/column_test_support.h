#pragma once
// Shared fixture of the column tests: the beam fixture's main-window stand-in
// with the column answers registered after the beam's, and a plain column
// item (loads only, no member check) registered for the stanchion's kind, so
// that projects of beams and columns can be built, saved and read.

#include <gtest/gtest.h>

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "beam/beam_test_support.h"
#include "columns/base_column.h"
#include "columns/column_queries.h"
#include "core/message_boxes.h"
#include "core/str_utils.h"
#include "model/item_list.h"

namespace coltest {

// A column with no member check: its sheet is the load table.
class TLoadsOnlyColumn : public TBaseColumn {
public:
  using TBaseColumn::TBaseColumn;

  void AutoSelect() override {
    ++autoSelects;
    Loads.MarkAllChanged();
    DispLines.Clear();
    PrintLines.Clear();
    platform::TStringList table;
    Loads.AddLoadLines(table);
    for (const std::string& l : table.Lines()) AddToBoth(l);
    fEdited = false;
  }
  std::unique_ptr<TBaseItem> CreateCopy() override {
    auto c = MakeItem<TLoadsOnlyColumn>(What(), 0, 0, woUnknown);
    c->CopyFrom(this);
    return c;
  }
  platform::TStringList* GetNotes() override { return &Notes; }
  void XMLSaveToNode(const TXmlNode& Node) override {
    Node.AttributeAdd("ItemType", "Column");
    Node.AttributeAdd("Location", Location());
    Node.AttributeAdd("Length", FloatToDotStrDP(3, false, Lengthm()));
    Node.AttributeAdd("LeMajor", DotSeparatedStr(EffLenXPMajor()));
    Node.AttributeAdd("LeMinor", DotSeparatedStr(EffLenXPMinor()));
    Loads.XMLSaveToNode(Node);
    SaveColumnNotes(Node, Notes);
  }
  void XMLReadFromNode(const TXmlNode& Node) override {
    try {
      Loads.SetLocation(Node.ReadAttributeString("Location"));
      Loads.SetLengthm(static_cast<float>(DotStrToFloat(Node.ReadAttributeString("Length", "0"))));
      ReadColumnEffLengths(Node, Loads, Data.UnreadInputs);
      Loads.XMLReadFileNode(Node);
      ReadColumnNotes(Node, Notes, Id());
    } catch (const std::exception& e) {
      ShowErrorBox("Error", "Error reading column data", e.what());
    }
    IsNew = false;
    SetEdited(true);
  }

  TBaseColData* ColumnData() override { return &Data; }

  int autoSelects = 0;
  platform::TStringList Notes;
  TColumnData Data;
};

inline std::unique_ptr<TBaseItem> MakeLoadsOnlyColumn(TItemTypes Kind, int xId, int wn, TWinOps wco) {
  return MakeItem<TLoadsOnlyColumn>(Kind, xId, wn, wco);
}

inline TColumnLoadRec ColRec(char At, TLoadDur Dur, const std::string& Name, const std::string& Load,
                             const std::string& Offset = "") {
  TColumnLoadRec r;
  r.ActsAt = At;
  r.Dur = Dur;
  r.LdName = Name;
  r.LoadXP = Load;
  r.OffsetXP = Offset;
  return r;
}

// Loads given as the editor's scatter gives them: records, then a mark.
inline void SetLoads(TColLoadList& L, std::initializer_list<TColumnLoadRec> Recs) {
  L.WriteBack(std::vector<TColumnLoadRec>(Recs));
}

class ColumnFixture : public beamtest::BeamFixture {
protected:
  void SetUp() override {
    beamtest::BeamFixture::SetUp();
    RegisterColumnQueries(main);
    RegisterItemClass(whStlCol, MakeLoadsOnlyColumn);
  }
  void TearDown() override {
    UnregisterItemClass(whStlCol);
    beamtest::BeamFixture::TearDown();
  }

  TLoadsOnlyColumn* AddColumn(float Lengthm, const std::string& Location,
                              std::initializer_list<TColumnLoadRec> Recs) {
    auto* c = dynamic_cast<TLoadsOnlyColumn*>(ItemListInstance().CreateItem(whStlCol));
    EXPECT_NE(c, nullptr);
    c->Loads.SetLocation(Location);
    c->Loads.SetLengthm(Lengthm);
    SetLoads(c->Loads, Recs);
    c->SetEdited(true);
    return c;
  }
};

}  // namespace coltest
