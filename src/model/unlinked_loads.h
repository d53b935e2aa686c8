#pragma once
// Loads brought forward from an item that is about to go (one an import left
// behind): each kind that brings loads forward makes them plain loads of the
// values their source gives now, named as no longer linked, so that the item
// keeps what it carried once the source has gone.

#include <functional>
#include <string>
#include <vector>

class TBaseItem;

// One load brought forward from the item about to go, as its item kept it.
struct TUnlinkedLoad {
  std::string Name;       // the load's name
  std::string Reference;  // what it brought forward, "#4R1"
  std::string Values;     // "G 20.40 kN, QW -6.00 kN"; "" when none was kept
  std::string Refused;    // why the source gives no value to keep
};

// The name of a load that keeps the value an item brought forward and no
// longer follows it; the mark stays within a load name's 250 characters.
std::string UnlinkedLoadName(std::string Name);

// What a kind does for an item of its own (nothing for any other item).
using TValueKeeper = std::function<std::vector<TUnlinkedLoad>(TBaseItem& Item, int Source)>;
// Registered under Key by each subsystem whose items bring loads forward; an
// empty Keeper takes Key's away.
void RegisterValueKeeper(const std::string& Key, TValueKeeper Keeper);

// Each load of Item brought forward from item Source becomes plain loads in
// its place, one for each part of the reaction Source gives it now; a load
// whose source gives no value (refused, or none) is left as it is, with the
// reason. One entry a load.
std::vector<TUnlinkedLoad> KeepValuesFrom(TBaseItem& Item, int Source);
