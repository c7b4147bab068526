/*
 * Turns the words of a typed scene-file value into the data object a geometry attribute holds.
 * parseTypedData picks a reader by type name, and the readers take their words through one shared
 * WordReader, which keeps the position and the first failure. A reader that fails records a reason
 * and returns null, so no half-filled object reaches the caller. On success the final position
 * tells the caller how many words the value took, and further values may follow it.
 */
#include "shapes/typedDataParsers.h"

#include "geometry/primitiveSettings.h"
#include "geometry/sceneTokens.h"
#include "shapes/shapeData.h"

#include <algorithm>

namespace host {

namespace {

// Walks the words, with the reason of the first failure.
class WordReader {
public:
    // The words are held by reference, so the vector must outlive the reader.
    WordReader(const std::string& dataType, const std::vector<std::string>& words)
        : type_(dataType), words_(words) {}

    bool atEnd() const { return pos_ >= words_.size(); }
    size_t position() const { return pos_; }
    // Valid only while atEnd() is false, as the index is not checked.
    const std::string& peek() const { return words_[pos_]; }

    bool word(std::string& value, const char* what) {
        if (atEnd()) return fail(std::string("missing ") + what);
        value = words_[pos_++];
        return true;
    }
    // The position moves on only after a successful parse, so a rejected word stays the current
    // one.
    bool integer(int& value, const char* what) {
        if (atEnd()) return fail(std::string("missing ") + what);
        if (!geometry::parseInt(words_[pos_], value))
            return fail(std::string("expected ") + what + ", not '" + words_[pos_] + "'");
        ++pos_;
        return true;
    }
    bool count(int& value, const char* what) {
        if (!integer(value, what)) return false;
        if (value < 0) return fail(std::string(what) + " is negative");
        return true;
    }
    // A count of items of `wordsEach` words each, which the words left must hold: storage
    // for them is made before they are read.
    bool itemCount(int& value, const char* what, size_t wordsEach) {
        if (!count(value, what)) return false;
        // Dividing the words left, rather than multiplying the count, keeps a huge count from
        // overflowing. With 10 words left and 4 per item, 10 / 4 allows 2 items and a count of 3
        // is refused.
        const size_t left = words_.size() - pos_;
        if (static_cast<size_t>(value) > left / wordsEach)
            return fail(std::string(what) + " " + std::to_string(value) + " is more than the " +
                        std::to_string(left) + " values that follow");
        return true;
    }
    bool number(double& value, const char* what) {
        if (atEnd()) return fail(std::string("missing ") + what);
        if (!geometry::parseDouble(words_[pos_], value))
            return fail(std::string("expected ") + what + ", not '" + words_[pos_] + "'");
        ++pos_;
        return true;
    }
    bool flag(bool& value, const char* what) {
        std::string text;
        if (!word(text, what)) return false;
        if (text == "yes" || text == "on" || text == "true" || text == "1") {
            value = true;
        } else if (text == "no" || text == "off" || text == "false" || text == "0") {
            value = false;
        } else {
            // word() has already moved past the text, so this steps back to leave the rejected
            // word current, as integer() and number() do.
            --pos_;
            return fail(std::string("expected ") + what + " (yes or no), not '" + text + "'");
        }
        return true;
    }
    // Returns false so that a caller can fail and return in one statement. The first reason is
    // kept, being the one closest to the cause.
    bool fail(const std::string& reason) {
        if (error_.empty()) error_ = type_ + " data: " + reason;
        return false;
    }
    const std::string& error() const { return error_; }

private:
    std::string type_;
    const std::vector<std::string>& words_;
    size_t pos_ = 0;
    std::string error_;
};

// Removes one enclosing pair of quotes. The size test keeps a lone quote character, which is both
// first and last, from being taken for a pair.
std::string unquoted(const std::string& text) {
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        return text.substr(1, text.size() - 2);
    return text;
}

// Reads a single face and stops at the next "f" or at the end of the words, so a run of faces
// takes one call each. For example, "f 4 0 1 2 -4 mu 0 4 0 1 2 3" gives faceCounts {4}, edgeRefs
// {0, 1, 2, -4} and uvIds {0, 1, 2, 3}.
std::shared_ptr<Object> readPolyFaces(WordReader& in) {
    auto data = std::make_shared<PolyFacesData>();
    std::string tag;
    if (!in.word(tag, "face tag 'f'")) return nullptr;
    if (tag != "f") {
        in.fail("expected 'f', not '" + tag + "'");
        return nullptr;
    }
    int count = 0;
    if (!in.count(count, "face edge count")) return nullptr;
    if (count == 0) {
        in.fail("a face has no edges");
        return nullptr;
    }
    data->faceCounts.push_back(count);
    // The count is not compared with the words left, so the references are appended one at a time;
    // a count that is too large ends in a missing edge reference.
    for (int i = 0; i < count; ++i) {
        int ref = 0;
        if (!in.integer(ref, "edge reference")) return nullptr;
        data->edgeRefs.push_back(ref);
    }
    // Uv and colour lines belong to the face before them; the first uv set's ids are kept, the
    // rest read past.
    while (!in.atEnd() && in.peek() != "f") {
        const std::string line = in.peek();
        int skip = 0;
        // These two tags carry a set index before their id count, unlike "fc" and "mf" below.
        if (line == "mu" || line == "mc") {
            in.word(tag, "tag");
            int set = 0;
            if (!in.integer(set, "set index") || !in.count(skip, "id count")) return nullptr;
            if (line == "mu" && set == 0) {
                // uvIds must stay parallel to edgeRefs, so it gets the face's corner count
                // whatever the line says. Corners without an id stay -1 and surplus ids are read
                // but dropped: a face of 4 edges with "mu 0 3 5 6 7" gives {5, 6, 7, -1}.
                data->uvIds.assign(static_cast<size_t>(count), -1);
                for (int i = 0; i < skip; ++i) {
                    int id = 0;
                    if (!in.integer(id, "uv id")) return nullptr;
                    if (i < count) data->uvIds[static_cast<size_t>(i)] = id;
                }
                // The ids of this line are already consumed; falling through to the skipping loop
                // would eat the words after them.
                continue;
            }
        } else if (line == "fc" || line == "mf") {
            in.word(tag, "tag");
            if (!in.count(skip, "id count")) return nullptr;
        } else if (line == "h") {
            in.fail("holed faces are not supported");
            return nullptr;
        } else {
            in.fail("unexpected '" + line + "'");
            return nullptr;
        }
        // Ids that are not kept must still be integers, so a damaged line is reported instead of
        // shifting the words that follow.
        for (int i = 0; i < skip; ++i) {
            int id = 0;
            if (!in.integer(id, "id")) return nullptr;
        }
    }
    return data;
}

// A range "a", "a:b" or "*" inside brackets; false for anything else.
bool parseRange(const std::string& text, int& first, int& last, bool& all) {
    // For "*" first and last are left as they were, so the caller must test all before using them.
    all = text == "*";
    if (all) return true;
    const size_t colon = text.find(':');
    if (colon == std::string::npos) {
        if (!geometry::parseInt(text, first)) return false;
        last = first;
    } else if (!geometry::parseInt(std::string_view(text).substr(0, colon), first) ||
               !geometry::parseInt(std::string_view(text).substr(colon + 1), last)) {
        return false;
    }
    // Negative and reversed ranges are refused, which gives addRange the first <= last it
    // requires. "3" becomes 3..3, and "5:2" fails.
    return first >= 0 && last >= first;
}

std::shared_ptr<Component> parseComponent(const std::string& name, WordReader& in) {
    const size_t open = name.find('[');
    // The last character is looked at only after a bracket was found, so an empty name never gets
    // that far. "f[0:5]" splits into the kind "f" and the inside "0:5".
    if (open == std::string::npos || open == 0 || name.back() != ']') {
        in.fail("'" + name + "' is not a component name");
        return nullptr;
    }
    const std::string kind = name.substr(0, open);
    const std::string inside = name.substr(open + 1, name.size() - open - 2);
    MFn::Type type = MFn::kComponent;
    if (kind == "f")
        type = MFn::kMeshPolygonComponent;
    else if (kind == "vtx")
        type = MFn::kMeshVertComponent;
    else if (kind == "e")
        type = MFn::kMeshEdgeComponent;
    else if (kind == "map")
        type = MFn::kSingleIndexedComponent;
    auto component = std::make_shared<Component>(type);
    // Other kinds (vertex-faces, surface CVs...) are kept as they are named, without elements.
    if (type == MFn::kComponent) return component;
    int first = 0, last = 0;
    bool all = false;
    // A second bracket means a name with two indices, such as "f[0][1]", which these
    // single-indexed kinds cannot hold.
    if (inside.find('[') != std::string::npos || !parseRange(inside, first, last, all)) {
        in.fail("'" + name + "' has no valid index range");
        return nullptr;
    }
    if (all) {
        // The size of the shape is unknown here, so "*" is stored as a flag and no runs are added.
        component->complete = true;
        return component;
    }
    // No mesh has more elements than it has face corners.
    if (double(last) - first + 1 > geometry::maxMeshFaceCorners) {
        // The size is worked out in double because 0:2147483647 has one element more than an int
        // can count.
        in.fail("'" + name + "' names more elements than a mesh may have");
        return nullptr;
    }
    component->addRange(first, last);
    return component;
}

// Components keep the order in which their kind first appears. The words 3 "f[0:2]" "f[5]"
// "vtx[*]" give two components: four faces, and all vertices.
std::shared_ptr<Object> readComponentList(WordReader& in) {
    int count = 0;
    if (!in.count(count, "component count")) return nullptr;
    auto data = std::make_shared<ComponentListData>();
    for (int i = 0; i < count; ++i) {
        std::string name;
        if (!in.word(name, "component name")) return nullptr;
        auto component = parseComponent(unquoted(name), in);
        if (!component) return nullptr;
        // Components of one kind merge into one, as the host keeps them.
        auto same =
            std::find_if(data->components.begin(), data->components.end(), [&](const auto& c) {
                // Components of the generic kind stay separate, since that one type covers names
                // of different kinds.
                return c->type == component->type && c->type != MFn::kComponent;
            });
        if (same == data->components.end()) {
            data->components.push_back(component);
        } else {
            (*same)->complete = (*same)->complete || component->complete;
            (*same)->add(*component);
        }
    }
    return data;
}

bool readKnots(WordReader& in, std::vector<double>& knots) {
    int count = 0;
    if (!in.itemCount(count, "knot count", 1)) return false;
    // The count has already been checked against the words left, which bounds the storage made
    // here.
    knots.resize(static_cast<size_t>(count));
    for (double& knot : knots)
        if (!in.number(knot, "knot")) return false;
    return true;
}

// Checks the value word by word, which also finds where it ends, and then passes the same words to
// the geometry core as text.
std::shared_ptr<Object> readNurbsSurface(WordReader& in, const std::vector<std::string>& words) {
    const size_t start = in.position();
    int header[4] = {0, 0, 0, 0};
    bool rational = false;
    if (!in.integer(header[0], "degree in u") || !in.integer(header[1], "degree in v") ||
        !in.integer(header[2], "form in u") || !in.integer(header[3], "form in v") ||
        !in.flag(rational, "rational flag"))
        return nullptr;
    std::vector<double> knots;
    // Both knot vectors go through the same scratch list, the v knots replacing the u knots. Only
    // the checks and the position matter here, as the surface is built from the words themselves.
    if (!readKnots(in, knots) || !readKnots(in, knots)) return nullptr;
    int cvCount = 0;
    if (!in.itemCount(cvCount, "CV count", rational ? 4 : 3)) return nullptr;
    const int coordinates = cvCount * (rational ? 4 : 3);
    for (int i = 0; i < coordinates; ++i) {
        double value = 0.0;
        if (!in.number(value, "CV coordinate")) return nullptr;
    }
    // The geometry core reads the checked words as scene-file text.
    std::string text;
    // The word at start + 4 is the rational flag, after two degrees and two forms. It may have
    // been written as "on" or "1", so it is passed on uniformly as yes or no.
    for (size_t i = start; i < in.position(); ++i)
        text += (i == start + 4 ? std::string(rational ? "yes" : "no") : words[i]) + " ";
    std::string reason;
    auto surface = geometry::NurbsSurface::fromSceneData(text, reason);
    if (!surface) {
        in.fail(reason);
        return nullptr;
    }
    auto data = std::make_shared<NurbsSurfaceData>();
    data->surface = std::make_shared<const geometry::NurbsSurface>(std::move(*surface));
    return data;
}

std::shared_ptr<Object> readNurbsCurve(WordReader& in) {
    int degree = 0, spans = 0, form = 0, dimension = 0;
    bool rational = false;
    if (!in.integer(degree, "degree") || !in.count(spans, "span count") ||
        !in.integer(form, "form") || !in.flag(rational, "rational flag") ||
        !in.integer(dimension, "dimension"))
        return nullptr;
    // Checked before the number is cast to NurbsForm below.
    if (form < 0 || form > 2) {
        in.fail("form " + std::to_string(form) + " is not 0, 1 or 2");
        return nullptr;
    }
    // The dimension bounds the index into the three coordinates below and sets how many words a CV
    // takes, so it must be settled before either use.
    if (dimension != 2 && dimension != 3) {
        in.fail("dimension " + std::to_string(dimension) + " is not 2 or 3");
        return nullptr;
    }
    std::vector<double> knots;
    if (!readKnots(in, knots)) return nullptr;
    int cvCount = 0;
    // A rational CV has its weight as an extra word: a 2D rational curve takes 3 words per CV.
    if (!in.itemCount(cvCount, "CV count", static_cast<size_t>(dimension) + (rational ? 1 : 0)))
        return nullptr;
    std::vector<geometry::Vec3> cvs(static_cast<size_t>(cvCount));
    // The weights stay empty for a curve that is not rational.
    std::vector<double> weights(rational ? cvs.size() : 0);
    for (size_t i = 0; i < cvs.size(); ++i) {
        // Starting from zeros places the CVs of a 2D curve at z = 0.
        double xyz[3] = {0, 0, 0};
        for (int c = 0; c < dimension; ++c)
            if (!in.number(xyz[c], "CV coordinate")) return nullptr;
        cvs[i] = {xyz[0], xyz[1], xyz[2]};
        if (rational && !in.number(weights[i], "CV weight")) return nullptr;
    }
    std::string reason;
    auto curve = NurbsCurve::create(degree, static_cast<geometry::NurbsForm>(form),
                                    std::move(knots), std::move(cvs), std::move(weights), reason);
    if (!curve) {
        in.fail(reason);
        return nullptr;
    }
    auto data = std::make_shared<NurbsCurveData>();
    data->curve = std::make_shared<const NurbsCurve>(std::move(*curve));
    return data;
}

}  // namespace

// Must name the same types as the chain in parseTypedData; a type added to one needs adding to the
// other.
bool isParsedDataType(const std::string& dataType) {
    return dataType == "polyFaces" || dataType == "componentList" || dataType == "nurbsSurface" ||
           dataType == "nurbsCurve";
}

std::shared_ptr<Object> parseTypedData(const std::string& dataType,
                                       const std::vector<std::string>& words, size_t& consumed,
                                       std::string* error) {
    WordReader in(dataType, words);
    std::shared_ptr<Object> result;
    if (dataType == "polyFaces")
        result = readPolyFaces(in);
    else if (dataType == "componentList")
        result = readComponentList(in);
    else if (dataType == "nurbsSurface")
        result = readNurbsSurface(in, words);
    else if (dataType == "nurbsCurve")
        result = readNurbsCurve(in);
    else
        in.fail("this data type is not read by the host");
    // On failure consumed is 0 however far the reader got. The error text is written only on
    // failure, and the caller may pass null for it.
    consumed = result ? in.position() : 0;
    if (!result && error) *error = in.error();
    return result;
}

}  // namespace host
