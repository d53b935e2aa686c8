#pragma once
// An item whose class this build does not have: a kind whose subsystem is not
// built yet, or an ItemType no version of the program wrote. It keeps its
// project-file element and writes it back unchanged, so that opening and
// saving a project never loses an item or shifts the numbers others refer to.

#include <memory>
#include <string>

#include "model/item_base.h"

class TKeptItem : public TBaseItem {
public:
  // Unknown: the element's ItemType matched no kind text.
  TKeptItem(TItemTypes Wht, int xId, int wn, TWinOps wco, bool Unknown = false);

  bool Unknown() const { return unknown_; }
  // The ItemType text of the kept element.
  std::string ItemTypeText() const;
  TXmlNode Element() const { return TXmlNode(kept_.document_element()); }

  std::unique_ptr<TBaseItem> CreateCopy() override;
  std::string ItemName() override;
  std::string PrjMgrLine() override;
  void XMLSaveToNode(const TXmlNode& Node) override;
  void XMLReadFromNode(const TXmlNode& Node) override;

private:
  bool unknown_;
  pugi::xml_document kept_;
};
