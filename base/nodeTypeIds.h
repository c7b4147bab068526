#ifndef INKLINE_BASE_NODETYPEIDS_H
#define INKLINE_BASE_NODETYPEIDS_H

// The type ids of the plug-in's node types, which scene files store: one place for the node
// classes that register them and for the stages that recognise their nodes.
constexpr unsigned int inklineRenderGlobalsTypeId = 0x81018;
constexpr unsigned int inklineShaderTypeId = 0x81019;
constexpr unsigned int indicatorTypeId = 0x81022;

#endif
