/*
 * Provides a single kind of context, which always reports itself normal.
 */
#include <maya/MDGContext.h>

MDGContext MDGContext::fsNormal;

MDGContext::MDGContext() = default;

bool MDGContext::isNormal() const { return true; }
