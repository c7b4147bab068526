#ifndef INKLINE_HOST_MAYA_MTYPEID_H
#define INKLINE_HOST_MAYA_MTYPEID_H

#include <maya/MStatus.h>
#include <maya/MTypes.h>

#include <iosfwd>

INKLINE_API_NAMESPACE_OPEN

// The number that identifies a node or data type in scene files.
class OPENMAYA_EXPORT MTypeId {
public:
    // Id 0, the id of no type.
    MTypeId();
    MTypeId(unsigned int id);
    // The id (prefix << 8) | (id & 0xff): a 24-bit prefix and an 8-bit id within it.
    MTypeId(unsigned int prefix, unsigned int id);
    MTypeId(const MTypeId& other);
    ~MTypeId();

    MTypeId& operator=(const MTypeId& other);

    unsigned int id(MStatus* ReturnStatus = nullptr) const;

    bool operator==(const MTypeId& other) const;
    bool operator!=(const MTypeId& other) const;

private:
    unsigned int id_;
};

// Writes the id in hexadecimal, as "0x81019".
OPENMAYA_EXPORT std::ostream& operator<<(std::ostream& os, const MTypeId& typeId);

INKLINE_API_NAMESPACE_CLOSE

#endif
