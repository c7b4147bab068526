#ifndef INKLINE_TESTS_NODES_FAILINGALLOCATIONS_H
#define INKLINE_TESTS_NODES_FAILINGALLOCATIONS_H

// While one lives, the next `count` non-throwing allocations of the process (new with
// std::nothrow, of one object or of an array) fail and give null, the loaded plug-in's
// included: the test executable replaces those operators for every module. Other allocations
// are untouched.
class FailingAllocations {
public:
    explicit FailingAllocations(int count);
    ~FailingAllocations();
    FailingAllocations(const FailingAllocations&) = delete;
    FailingAllocations& operator=(const FailingAllocations&) = delete;

    // How many of the failures have not been used yet.
    int remaining() const;
};

#endif
