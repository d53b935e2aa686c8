#pragma once
// Walks over an element's whole depth without recursion: a kept element of a
// kind this build does not know may nest thousands deep, and a received file
// deeper still.

#include <pugixml.hpp>

// The element after At in document order that lies inside Top (At being Top
// or inside it); null at the end.
pugi::xml_node NextElementWithin(const pugi::xml_node& Top, pugi::xml_node At);
// Removes every child of Node, however deep. pugixml frees a removed element
// by calling itself once per level below it.
void RemoveChildren(const pugi::xml_node& Node);
