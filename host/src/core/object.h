#ifndef INKLINE_HOST_CORE_OBJECT_H
#define INKLINE_HOST_CORE_OBJECT_H

#include <maya/MFn.h>
#include <maya/MObject.h>

#include <memory>

namespace host {

// Base of everything an MObject can refer to: nodes, attributes, data blocks, components.
class Object : public std::enable_shared_from_this<Object> {
public:
    virtual ~Object() = default;

    // The most derived function-set type of the object.
    virtual MFn::Type apiType() const = 0;
    // Whether a function set of the given type may attach: the type itself or one of its bases.
    virtual bool hasFn(MFn::Type type) const;
    // False once the object has been removed from the scene (a deleted node).
    virtual bool isAlive() const { return true; }
};

// Wraps and unwraps MObject's host object.
struct ObjectAccess {
    static MObject wrap(std::shared_ptr<Object> object);
    static const std::shared_ptr<Object>& get(const MObject& object) { return object.object_; }

    // The host object as the given class, or null when it is something else or gone.
    template <class T>
    static std::shared_ptr<T> as(const MObject& object) {
        if (!object.object_ || !object.object_->isAlive()) return nullptr;
        return std::dynamic_pointer_cast<T>(object.object_);
    }
};

}  // namespace host

#endif
