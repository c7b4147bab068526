#ifndef INKLINE_TESTS_NODES_FAILINGALLOCATION_H
#define INKLINE_TESTS_NODES_FAILINGALLOCATION_H

// While one lives, the next `count` non-throwing array allocations of the process fail (give
// null), the loaded plug-in's included: the test executable replaces that operator for every
// module. Other allocations are untouched.
class FailingArrayAllocations {
public:
    explicit FailingArrayAllocations(int count);
    ~FailingArrayAllocations();
    FailingArrayAllocations(const FailingArrayAllocations&) = delete;
    FailingArrayAllocations& operator=(const FailingArrayAllocations&) = delete;

    // How many of the failures have not been used yet.
    int remaining() const;
};

#endif
