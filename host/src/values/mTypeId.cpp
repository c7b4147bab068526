/*
 * Holds a node type id as one unsigned number, which decides equality and is printed in
 * hexadecimal.
 */
#include <maya/MTypeId.h>

#include <ios>
#include <ostream>

MTypeId::MTypeId() : id_(0) {}

MTypeId::MTypeId(unsigned int id) : id_(id) {}

// The prefix fills the bits above the low byte: 0x12 and 0x345 give 0x1200 | 0x45 = 0x1245.
MTypeId::MTypeId(unsigned int prefix, unsigned int id) : id_((prefix << 8) | (id & 0xffu)) {}

MTypeId::MTypeId(const MTypeId& other) = default;

MTypeId::~MTypeId() = default;

MTypeId& MTypeId::operator=(const MTypeId& other) = default;

unsigned int MTypeId::id(MStatus* ReturnStatus) const {
    if (ReturnStatus) *ReturnStatus = MS::kSuccess;
    return id_;
}

bool MTypeId::operator==(const MTypeId& other) const { return id_ == other.id_; }

bool MTypeId::operator!=(const MTypeId& other) const { return id_ != other.id_; }

INKLINE_API_NAMESPACE_OPEN
std::ostream& operator<<(std::ostream& os, const MTypeId& typeId) {
    // std::hex is sticky; restoring the flags keeps later numbers in the caller's format.
    std::ios_base::fmtflags flags = os.flags();
    os << "0x" << std::hex << typeId.id();
    os.flags(flags);
    return os;
}
INKLINE_API_NAMESPACE_CLOSE
