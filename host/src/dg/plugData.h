#ifndef INKLINE_HOST_DG_PLUGDATA_H
#define INKLINE_HOST_DG_PLUGDATA_H

#include "core/object.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace host {

class Attribute;
struct PlugData;

// The elements of an array plug by logical index: a map, made only when the first element is,
// so that the many plugs that hold none (every plug of a node that is not an array, and most
// arrays) take a pointer's room instead of an empty map's.
class ElementMap {
public:
    using Map = std::map<unsigned int, PlugData>;
    using iterator = Map::iterator;
    using const_iterator = Map::const_iterator;
    using reverse_iterator = Map::reverse_iterator;
    using const_reverse_iterator = Map::const_reverse_iterator;

    ElementMap() = default;
    ElementMap(const ElementMap& other);
    ElementMap& operator=(const ElementMap& other);
    ElementMap(ElementMap&&) noexcept;
    ElementMap& operator=(ElementMap&&) noexcept;
    ~ElementMap();

    bool empty() const;
    size_t size() const;
    iterator begin();
    iterator end();
    const_iterator begin() const;
    const_iterator end() const;
    reverse_iterator rbegin();
    reverse_iterator rend();
    const_reverse_iterator rbegin() const;
    const_reverse_iterator rend() const;
    iterator find(unsigned int index);
    const_iterator find(unsigned int index) const;
    size_t count(unsigned int index) const;
    iterator lower_bound(unsigned int index);
    const_iterator lower_bound(unsigned int index) const;

    template <class... Args>
    std::pair<iterator, bool> emplace(Args&&... args);
    // A hint taken while there was no map yet is no place in the new one.
    template <class... Args>
    iterator emplace_hint(const_iterator hint, Args&&... args);
    template <class Value>
    std::pair<iterator, bool> insert(Value&& value);
    PlugData& operator[](unsigned int index);
    iterator erase(const_iterator at);
    size_t erase(unsigned int index);
    void clear();

private:
    // No map yet reads as the shared empty one, which nothing writes to.
    Map& map();
    const Map& map() const;
    Map& made();
    static Map& none();

    std::unique_ptr<Map> map_;
};

// The stored value of one attribute at one place in a node: a number, a string, or a data
// object; children for compounds; elements by logical index for arrays. Thousands of nodes of
// dozens of plugs each are held at once, so the fields are packed.
struct PlugData {
    double number = 0.0;
    std::string text;
    std::shared_ptr<Object> data;
    // The pull that last brought the value up to date (see `evaluating`).
    unsigned long pull = 0;

    std::vector<PlugData> children;
    ElementMap elements;

    bool dirty = false;
    bool locked = false;
    bool hasText = false;  // a string value was set (typed string attributes)
    // Whether the pull that last brought the value up to date is still working on it: a pull
    // reaching a plug it is evaluating has gone round a cycle.
    bool evaluating = false;
};

inline bool ElementMap::empty() const { return !map_ || map_->empty(); }
inline size_t ElementMap::size() const { return map_ ? map_->size() : 0; }
inline ElementMap::Map& ElementMap::map() { return map_ ? *map_ : none(); }
inline const ElementMap::Map& ElementMap::map() const { return map_ ? *map_ : none(); }
inline ElementMap::iterator ElementMap::begin() { return map().begin(); }
inline ElementMap::iterator ElementMap::end() { return map().end(); }
inline ElementMap::const_iterator ElementMap::begin() const { return map().begin(); }
inline ElementMap::const_iterator ElementMap::end() const { return map().end(); }
inline ElementMap::reverse_iterator ElementMap::rbegin() { return map().rbegin(); }
inline ElementMap::reverse_iterator ElementMap::rend() { return map().rend(); }
inline ElementMap::const_reverse_iterator ElementMap::rbegin() const { return map().rbegin(); }
inline ElementMap::const_reverse_iterator ElementMap::rend() const { return map().rend(); }
inline ElementMap::iterator ElementMap::find(unsigned int index) { return map().find(index); }
inline ElementMap::const_iterator ElementMap::find(unsigned int index) const {
    return map().find(index);
}
inline size_t ElementMap::count(unsigned int index) const {
    return map_ ? map_->count(index) : 0;
}
inline ElementMap::iterator ElementMap::lower_bound(unsigned int index) {
    return map().lower_bound(index);
}
inline ElementMap::const_iterator ElementMap::lower_bound(unsigned int index) const {
    return map().lower_bound(index);
}
template <class... Args>
std::pair<ElementMap::iterator, bool> ElementMap::emplace(Args&&... args) {
    return made().emplace(std::forward<Args>(args)...);
}
template <class... Args>
ElementMap::iterator ElementMap::emplace_hint(const_iterator hint, Args&&... args) {
    if (!map_) return made().emplace(std::forward<Args>(args)...).first;
    return map_->emplace_hint(hint, std::forward<Args>(args)...);
}
template <class Value>
std::pair<ElementMap::iterator, bool> ElementMap::insert(Value&& value) {
    return made().insert(std::forward<Value>(value));
}
inline ElementMap::iterator ElementMap::erase(const_iterator at) { return map_->erase(at); }
inline size_t ElementMap::erase(unsigned int index) { return map_ ? map_->erase(index) : 0; }
inline void ElementMap::clear() { map_.reset(); }

// Sets up the storage of an attribute with its default values; an array gets no elements.
void initializePlugData(PlugData& data, const Attribute& attribute, bool asElement = false);
// Marks the data, its children and its elements out of date.
void markSubtreeDirty(PlugData& data);

}  // namespace host

#endif
