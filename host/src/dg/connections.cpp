/*
 * Makes, removes and looks up the connections between node plugs. Each connection is stored twice
 * under one serial number: in the destination node's incoming map, keyed by the destination plug,
 * and in the source node's outgoing map, keyed by source plug and serial. Connecting runs every
 * check first, then drops the connections it replaces, writes both records, tells both nodes and
 * marks the destination out of date. Removal finds the pair through the incoming record and erases
 * both sides. The lookups rely on the maps' key order, which puts a plug just before the plugs
 * below it.
 */
#include "dg/connections.h"

#include "dg/attribute.h"
#include "dg/evaluation.h"
#include "dg/plugAccess.h"

#include <maya/MPlug.h>
#include <maya/MPxNode.h>

#include <algorithm>
#include <limits>

namespace host {

namespace {

// Starts at 1, so that 0 sorts before every real serial; destinationsOf searches from 0 for this
// reason.
unsigned long nextSerial = 1;

std::string plugName(const PlugRef& plug) { return PlugAccess::wrap(plug).name().asChar(); }

// Whether values of the two attributes can flow from one to the other.
bool kindsCompatible(const Attribute& source, const Attribute& destination) {
    // Comes first, so a generic attribute on either side accepts anything, even a message.
    if (source.generic || destination.generic) return true;
    const bool sourceMessage = source.kind == AttributeKind::Message;
    const bool destinationMessage = destination.kind == AttributeKind::Message;
    if (sourceMessage || destinationMessage) return sourceMessage && destinationMessage;
    // Single numbers and enums convert freely into each other. Numeric attributes with children
    // are left out here and compared child by child below, so a lone number never matches one of
    // them.
    const bool sourceNumber =
        (source.kind == AttributeKind::Numeric || source.kind == AttributeKind::Enum) &&
        !source.isCompoundLike();
    const bool destinationNumber =
        (destination.kind == AttributeKind::Numeric || destination.kind == AttributeKind::Enum) &&
        !destination.isCompoundLike();
    if (sourceNumber || destinationNumber) return sourceNumber && destinationNumber;
    if (source.isCompoundLike() || destination.isCompoundLike()) {
        // Children are paired by position and their names are ignored: three doubles match three
        // floats, but not two.
        if (source.children.size() != destination.children.size()) return false;
        for (size_t i = 0; i < source.children.size(); ++i)
            if (!kindsCompatible(*source.children[i], *destination.children[i])) return false;
        return true;
    }
    // A data type of kInvalid on either side stands for any type.
    if (source.kind == AttributeKind::Typed && destination.kind == AttributeKind::Typed)
        return source.dataType == MFn::kInvalid || destination.dataType == MFn::kInvalid ||
               source.dataType == destination.dataType;
    return source.kind == destination.kind;
}

// Asks the plug's own node about the connection. Its answer counts only when the call returns
// kSuccess; with any other status, or with no behaviour on the node, the host's own rules decide.
bool vetoed(const PlugRef& plug, const PlugRef& other, bool asSrc) {
    if (!plug.node->behaviour) return false;
    bool isLegal = true;
    const MStatus status = plug.node->behaviour->legalConnection(
        PlugAccess::wrap(plug), PlugAccess::wrap(other), asSrc, isLegal);
    return status == MS::kSuccess && !isLegal;
}

// A key lists (attribute, index) pairs from the top-level attribute down. A negative index in the
// prefix matches any index, but not the other way round: a[-1] is a prefix of a[3].x, while a[3]
// is not a prefix of a[-1].x. A key is a prefix of itself.
bool isPrefixOf(const PlugKey& prefix, const PlugKey& key) {
    if (prefix.size() > key.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (prefix[i].first != key[i].first) return false;
        if (prefix[i].second >= 0 && prefix[i].second != key[i].second) return false;
    }
    return true;
}

// Visits, in order, the connections into a node whose destination contains `key` or lies
// inside it (other than `key` itself): only the keys beginning with the same top-level
// attribute at the same index, or at none, can, so a node fed by thousands of elements of one
// array looks at a few of them.
template <class Visit>
void forEachOverlappingInput(const std::map<PlugKey, Node::Connection>& incoming,
                             const PlugKey& key, Visit&& visit) {
    // The key must not be empty. The visitor must not change the map, as the loop holds an
    // iterator into it; connectPlugs therefore only collects here and disconnects later.
    const Attribute* const top = key.front().first;
    const int index = key.front().second;
    // A key holding just the top pair sorts before every longer key with that pair, so lower_bound
    // lands on the first candidate, and the loop stops once the first pair passes the highest
    // index.
    auto visitStartingWith = [&](int lowest, int highest) {
        for (auto it = incoming.lower_bound(PlugKey{{top, lowest}});
             it != incoming.end() && it->first.front() <= std::make_pair(top, highest); ++it)
            if (it->first != key && (isPrefixOf(it->first, key) || isPrefixOf(key, it->first)))
                visit(it->second);
    };
    if (index < 0) {
        visitStartingWith(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    } else {
        // For a[3], the candidates are keys at a[-1], the whole array, and at a[3]; a[2] and a[4]
        // are skipped. The two ranges do not meet, so no connection is visited twice.
        visitStartingWith(-1, -1);
        visitStartingWith(index, index);
    }
}

}  // namespace

bool connectPlugs(const PlugRef& source, const PlugRef& destination, bool force,
                  std::string* error) {
    auto fail = [&](const std::string& text) {
        if (error) *error = text;
        return false;
    };
    if (source.isNull() || destination.isNull()) return fail("No such plug");
    if (!source.node->alive || !destination.node->alive) return fail("The node no longer exists");
    if (!source.node->hasAttribute(*source.attribute) ||
        !destination.node->hasAttribute(*destination.attribute))
        return fail("The attribute does not belong to the node");
    // Beyond the levels above it, an array attribute needs an index of its own: an element can be
    // connected, the whole array cannot.
    if (!source.isFullySpecified() || !destination.isFullySpecified() ||
        (destination.attribute->array && destination.indices.back() < 0) ||
        (source.attribute->array && source.indices.back() < 0))
        return fail("The plug " + plugName(destination.attribute->array ? destination : source) +
                    " needs an array index");
    if (source.node == destination.node && source.key() == destination.key())
        return fail("Cannot connect a plug to itself");
    if (!source.attribute->readable)
        return fail("The source " + plugName(source) + " is not readable");
    if (!destination.attribute->writable)
        return fail("The destination " + plugName(destination) + " is not writable");
    if (!source.attribute->connectable || !destination.attribute->connectable)
        return fail("The attribute is not connectable");
    if (!kindsCompatible(*source.attribute, *destination.attribute))
        return fail("The attribute types of " + plugName(source) + " and " + plugName(destination) +
                    " do not match");

    const PlugKey destinationKey = destination.key();
    auto existing = destination.node->incoming.find(destinationKey);
    if (existing != destination.node->incoming.end()) {
        // Tested before `force`, so repeating a connection that already exists is refused even
        // when forced.
        if (existing->second.other == source)
            return fail(plugName(source) + " is already connected to " + plugName(destination));
        if (!force)
            return fail("The destination " + plugName(destination) +
                        " already has an incoming connection from " +
                        plugName(existing->second.other));
    }
    // A connection into a plug that contains the destination, or into a part of it, already
    // gives the destination (part of) its value.
    std::vector<std::pair<PlugRef, PlugRef>> overlapping;  // (source, destination)
    forEachOverlappingInput(destination.node->incoming, destinationKey,
                            [&](const Node::Connection& connection) {
                                overlapping.emplace_back(connection.other, connection.plug);
                            });
    if (!overlapping.empty() && !force)
        return fail("The destination " + plugName(destination) +
                    " already gets a value through the connection from " +
                    plugName(overlapping.front().first) + " to " +
                    plugName(overlapping.front().second));
    // Both nodes are asked, each about its own plug, before anything is disconnected, so a refused
    // connection leaves the replaced ones in place even with `force`.
    if (vetoed(source, destination, true) || vetoed(destination, source, false))
        return fail("The connection from " + plugName(source) + " to " + plugName(destination) +
                    " is not allowed by its node");
    // Copies: disconnecting frees the connection records these refer to.
    if (existing != destination.node->incoming.end())
        overlapping.emplace_back(existing->second.other, existing->second.plug);
    // Forcing a connection into a parent plug whose x and y children are fed removes both of those
    // connections, not just one on the same plug.
    for (const auto& [oldSource, oldDestination] : overlapping)
        disconnectPlugs(oldSource, oldDestination);

    // Connected elements exist, as the host lists them among an array's indices.
    source.node->plugData(source, true);
    destination.node->plugData(destination, true);
    const unsigned long serial = nextSerial++;
    // In both records `plug` is the owning node's side and `other` the far side, so the two mirror
    // each other. Removal depends on the shared serial to find the outgoing one.
    destination.node->incoming[destinationKey] = Node::Connection{destination, source, serial};
    destination.node->noteInput(destinationKey);
    source.node->outgoing.emplace(std::make_pair(source.key(), serial),
                                  Node::Connection{source, destination, serial});
    // Both records are in place by now, so a node that looks up its connections from this callback
    // finds the new one.
    if (source.node->behaviour)
        source.node->behaviour->connectionMade(PlugAccess::wrap(source),
                                               PlugAccess::wrap(destination), true);
    if (destination.node->behaviour)
        destination.node->behaviour->connectionMade(PlugAccess::wrap(destination),
                                                    PlugAccess::wrap(source), false);
    // Only the new destination's value changes; the source's other destinations keep theirs,
    // so a source feeding thousands of plugs connects in constant time.
    propagateDirty(destination);
    return true;
}

namespace {

// disconnectPlugs, marking what the destination feeds out of date when `dirty` is set.
bool removeConnection(const PlugRef& source, const PlugRef& destination, bool keepValue,
                      bool dirty) {
    if (source.isNull() || destination.isNull()) return false;
    auto incoming = destination.node->incoming.find(destination.key());
    // The recorded source must be the one given; a pair that is out of date changes nothing and
    // returns false.
    if (incoming == destination.node->incoming.end() || !(incoming->second.other == source))
        return false;
    const unsigned long serial = incoming->second.serial;
    // The destination keeps the last value it received, read through the connection before
    // it goes.
    PlugData* value = keepValue ? evaluatePlug(destination) : nullptr;
    const PlugData kept = value ? *value : PlugData();
    // Must precede the erase, which destroys the key passed here.
    destination.node->forgetInput(incoming->first);
    destination.node->incoming.erase(incoming);
    // Written only if evaluation gave a value; otherwise the storage is left as it was.
    if (PlugData* storage = value ? destination.node->plugData(destination, true) : nullptr)
        copyPlugData(kept, *storage);
    source.node->outgoing.erase(std::make_pair(source.key(), serial));
    if (source.node->behaviour)
        source.node->behaviour->connectionBroken(PlugAccess::wrap(source),
                                                 PlugAccess::wrap(destination), true);
    if (destination.node->behaviour)
        destination.node->behaviour->connectionBroken(PlugAccess::wrap(destination),
                                                      PlugAccess::wrap(source), false);
    if (dirty) propagateDirty(destination);
    return true;
}

}  // namespace

bool disconnectPlugs(const PlugRef& source, const PlugRef& destination, bool keepValue) {
    return removeConnection(source, destination, keepValue, true);
}

void disconnectAll(Node& node) {
    // The node's own inputs need not keep their values, as the node goes: evaluating them
    // would pull a whole chain for each node of it that is deleted.
    std::vector<std::pair<PlugRef, PlugRef>> inputs;
    // Collected first, because removing a connection erases from the map being walked.
    for (const auto& [key, connection] : node.incoming)
        inputs.emplace_back(connection.other, connection.plug);
    std::vector<std::pair<PlugRef, PlugRef>> outputs;
    // Here the node is the source, so `plug` and `other` swap places to keep the pairs as (source,
    // destination).
    for (const auto& [key, connection] : node.outgoing)
        outputs.emplace_back(connection.plug, connection.other);
    // A node that feeds nothing and has no children keeps what its inputs change to itself.
    const bool inputsSeen = !node.outgoing.empty() || !node.children.empty();
    for (const auto& [source, destination] : inputs)
        removeConnection(source, destination, false, inputsSeen);
    // The plugs fed by this node stay, so they do keep their values. A connection from the node to
    // itself is in both lists; it went with the inputs, and this second attempt just returns
    // false.
    for (const auto& [source, destination] : outputs) disconnectPlugs(source, destination);
}

bool hasInputBelow(const PlugRef& plug) {
    if (plug.isNull()) return false;
    const PlugKey key = plug.key();
    // Keys below the plug directly follow its own, so one lookup is enough. With an open index
    // this would fail: for p[-1].c the next key might be p[0].b, hiding a match at p[1].c.
    auto first = plug.node->incoming.lower_bound(key);
    return first != plug.node->incoming.end() && isPrefixOf(key, first->first);
}

PlugRef sourceOf(const PlugRef& destination) {
    if (destination.isNull()) return PlugRef();
    // Finds only a connection into exactly this plug; one into its parent or a child is not
    // reported.
    auto found = destination.node->incoming.find(destination.key());
    return found == destination.node->incoming.end() ? PlugRef() : found->second.other;
}

std::vector<PlugRef> destinationsOf(const PlugRef& source) {
    std::vector<PlugRef> result;
    if (source.isNull()) return result;
    // A plug's connections lie together, in the order they were made.
    const PlugKey key = source.key();
    auto& outgoing = source.node->outgoing;
    for (auto it = outgoing.lower_bound(std::make_pair(key, 0UL));
         it != outgoing.end() && it->first.first == key; ++it)
        result.push_back(it->second.other);
    return result;
}

std::vector<std::pair<PlugRef, PlugRef>> connectionsBelow(const PlugRef& plug, bool asDst,
                                                          bool asSrc) {
    std::vector<const Node::Connection*> found;
    // The plug must not be null, unlike in the lookups above. Its array indices may be left open,
    // which scatters the matches through the map, so every connection of the node is tested.
    const PlugKey prefix = plug.key();
    if (asDst)
        for (const auto& [key, connection] : plug.node->incoming)
            if (isPrefixOf(prefix, key)) found.push_back(&connection);
    if (asSrc)
        for (const auto& [key, connection] : plug.node->outgoing)
            if (isPrefixOf(prefix, key.first)) found.push_back(&connection);
    // Puts the connections in the order they were made, across both directions. One that joins two
    // matching plugs of this node appears twice when both directions are asked for, once from each
    // end.
    std::sort(found.begin(), found.end(),
              [](const auto* a, const auto* b) { return a->serial < b->serial; });
    std::vector<std::pair<PlugRef, PlugRef>> result;
    for (const auto* connection : found) result.emplace_back(connection->plug, connection->other);
    return result;
}

}  // namespace host
