#ifndef INKLINE_HOST_DG_PLUGDATA_H
#define INKLINE_HOST_DG_PLUGDATA_H

#include "core/object.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace host {

class Attribute;

// The stored value of one attribute at one place in a node: a number, a string, or a data
// object; children for compounds; elements by logical index for arrays.
struct PlugData {
    double number = 0.0;
    std::string text;
    std::shared_ptr<Object> data;
    bool dirty = false;
    bool locked = false;
    bool hasText = false;  // a string value was set (typed string attributes)
    // The pull that last brought the value up to date, and whether that pull is still working
    // on it: a pull reaching a plug it is evaluating has gone round a cycle.
    unsigned long pull = 0;
    bool evaluating = false;

    std::vector<PlugData> children;
    std::map<unsigned int, PlugData> elements;
};

// Sets up the storage of an attribute with its default values; an array gets no elements.
void initializePlugData(PlugData& data, const Attribute& attribute, bool asElement = false);
// Marks the data, its children and its elements out of date.
void markSubtreeDirty(PlugData& data);

}  // namespace host

#endif
