#ifndef INKLINE_HOST_DG_BUILTINTYPES_H
#define INKLINE_HOST_DG_BUILTINTYPES_H

#include "dg/attribute.h"
#include "dg/nodeType.h"

#include <maya/MFn.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace host {

class Scene;

// Registers every node type the host itself provides, bases first.
void registerBuiltInTypes(Scene& scene);
// Creates the nodes every new scene has.
void createDefaultNodes(Scene& scene);

// Helpers for defining built-in types.
namespace builtin {

// Defines a type deriving from `baseName` (empty for none): it starts with the base's
// attributes and is registered in the scene.
std::shared_ptr<NodeType> defineType(Scene& scene, const std::string& name, MFn::Type apiType,
                                     const std::string& baseName, bool isAbstract = false);

std::shared_ptr<Attribute> number(const std::string& name, const std::string& shortName,
                                  NumericType type, double defaultValue = 0.0);
std::shared_ptr<Attribute> triple(const std::string& name, const std::string& shortName,
                                  NumericType type, double defaultValue,
                                  const std::vector<std::string>& longSuffixes,
                                  const std::vector<std::string>& shortSuffixes);
// A double3 whose children are the name with X, Y and Z (the short name with x, y, z).
std::shared_ptr<Attribute> xyz(const std::string& name, const std::string& shortName,
                               double defaultValue);
// A float3 colour whose children are the name with R, G and B (the short name with r, g, b).
std::shared_ptr<Attribute> rgb(const std::string& name, const std::string& shortName,
                               double defaultValue);
// A numeric compound whose children have names of their own (long, short), in order.
std::shared_ptr<Attribute> namedTriple(const std::string& name, const std::string& shortName,
                                       NumericType type,
                                       std::vector<std::pair<std::string, std::string>> names,
                                       double defaultValue = 0.0);
std::shared_ptr<Attribute> message(const std::string& name, const std::string& shortName);
std::shared_ptr<Attribute> typed(const std::string& name, const std::string& shortName,
                                 MFn::Type dataType);
std::shared_ptr<Attribute> enumeration(const std::string& name, const std::string& shortName,
                                       short defaultValue,
                                       std::vector<std::pair<std::string, short>> fields);
std::shared_ptr<Attribute> compound(const std::string& name, const std::string& shortName,
                                    std::vector<std::shared_ptr<Attribute>> children);
std::shared_ptr<Attribute> matrix(const std::string& name, const std::string& shortName);
// Marks an attribute as an array (multi) and returns it.
std::shared_ptr<Attribute> arrayOf(std::shared_ptr<Attribute> attribute);
// Marks an attribute as computed output: not writable, not stored.
std::shared_ptr<Attribute> output(std::shared_ptr<Attribute> attribute);

void add(NodeType& type, std::initializer_list<std::shared_ptr<Attribute>> attributes);

}  // namespace builtin

}  // namespace host

#endif
