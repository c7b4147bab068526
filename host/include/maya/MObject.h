#ifndef INKLINE_HOST_MAYA_MOBJECT_H
#define INKLINE_HOST_MAYA_MOBJECT_H

#include <maya/MFn.h>
#include <maya/MTypes.h>

#include <memory>

namespace host {
class Object;
struct ObjectAccess;
}  // namespace host

INKLINE_API_NAMESPACE_OPEN

// A handle to something the host owns: a node, an attribute, a data block or a component.
// Copies share the same host object; equality is identity.
class OPENMAYA_EXPORT MObject {
public:
    MObject();
    MObject(const MObject& other);
    MObject& operator=(const MObject& other);
    ~MObject();

    bool hasFn(MFn::Type type) const;
    bool isNull() const;
    MFn::Type apiType() const;
    const char* apiTypeStr() const;

    bool operator==(const MObject& other) const;
    bool operator!=(const MObject& other) const;

    // Not const: the API binds it as the default of non-const MObject& parameters, which
    // callers must never write through.
    static MObject kNullObj;

private:
    std::shared_ptr<host::Object> object_;
    friend struct host::ObjectAccess;
};

INKLINE_API_NAMESPACE_CLOSE

#endif
