#ifndef INKLINE_HOST_MEL_VALUE_H
#define INKLINE_HOST_MEL_VALUE_H

#include <cstddef>
#include <string>
#include <variant>
#include <vector>

namespace host::mel {

// The value types of the script language.
enum class ValueType {
    String,
    Int,
    Float,
    Vector,
    StringArray,
    IntArray,
    FloatArray,
    VectorArray,
    Matrix,
};

struct Vector3 {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    bool operator==(const Vector3& other) const {
        return x == other.x && y == other.y && z == other.z;
    }
};

// A matrix of floats of a fixed shape, row by row.
struct Matrix {
    std::size_t rows = 0;
    std::size_t columns = 0;
    std::vector<double> cells;

    Matrix() = default;
    Matrix(std::size_t rowCount, std::size_t columnCount)
        : rows(rowCount), columns(columnCount), cells(rowCount * columnCount, 0.0) {}
    double& at(std::size_t row, std::size_t column) { return cells[row * columns + column]; }
    double at(std::size_t row, std::size_t column) const { return cells[row * columns + column]; }
    bool operator==(const Matrix& other) const {
        return rows == other.rows && columns == other.columns && cells == other.cells;
    }
};

// One script value: a string, an int (32-bit), a float (double precision), a vector, an array
// of one of those, or a matrix. Default-constructed, it is the empty string.
class Value {
public:
    using StringArray = std::vector<std::string>;
    using IntArray = std::vector<int>;
    using FloatArray = std::vector<double>;
    using VectorArray = std::vector<Vector3>;

    Value() = default;
    Value(std::string text) : data_(std::move(text)) {}
    Value(const char* text) : data_(std::string(text)) {}
    Value(int number) : data_(number) {}
    Value(double number) : data_(number) {}
    Value(Vector3 vector) : data_(vector) {}
    Value(StringArray array) : data_(std::move(array)) {}
    Value(IntArray array) : data_(std::move(array)) {}
    Value(FloatArray array) : data_(std::move(array)) {}
    Value(VectorArray array) : data_(std::move(array)) {}
    Value(Matrix matrix) : data_(std::move(matrix)) {}

    // The default value of a type: "", 0, 0.0, <<0, 0, 0>>, an empty array or a 0 x 0 matrix.
    static Value defaultOf(ValueType type);

    ValueType type() const { return static_cast<ValueType>(data_.index()); }
    bool isArray() const { return isArrayType(type()); }
    bool isString() const { return type() == ValueType::String; }
    // Int or float.
    bool isNumber() const { return type() == ValueType::Int || type() == ValueType::Float; }

    // Direct access; the value must be of that type.
    const std::string& string() const { return std::get<std::string>(data_); }
    const StringArray& stringArray() const { return std::get<StringArray>(data_); }
    const IntArray& intArray() const { return std::get<IntArray>(data_); }
    const FloatArray& floatArray() const { return std::get<FloatArray>(data_); }
    const VectorArray& vectorArray() const { return std::get<VectorArray>(data_); }
    StringArray& stringArray() { return std::get<StringArray>(data_); }
    IntArray& intArray() { return std::get<IntArray>(data_); }
    FloatArray& floatArray() { return std::get<FloatArray>(data_); }
    VectorArray& vectorArray() { return std::get<VectorArray>(data_); }
    const Matrix& matrix() const { return std::get<Matrix>(data_); }
    Matrix& matrix() { return std::get<Matrix>(data_); }

    // Scalar conversions as the language makes them: numbers print with up to 10 significant
    // digits and no trailing zeros ("2", "0.5"), a vector prints as "x y z"; a string gives the
    // number it starts with (0 if none); a vector gives its length as a number; a number n gives
    // <<n, n, n>>. An array gives its first element converted (or the default when empty), for
    // lenient reading.
    std::string asString() const;
    int asInt() const;
    double asFloat() const;
    Vector3 asVector() const;
    // Numbers: non-zero; strings: "true", "yes", "on" or a non-zero number; vectors: non-zero.
    bool asBool() const;

    // Number of elements of an array, or 1 for a scalar or a matrix.
    std::size_t size() const;
    // Roughly the memory the value holds, in bytes, for the interpreter's memory budget.
    std::size_t footprint() const;
    // What an element of this array type takes in footprint(), besides its text for strings.
    static std::size_t elementFootprint(ValueType array);
    // Element i of an array as a scalar value (the default value when past the end).
    Value element(std::size_t index) const;

    // Converts to another type as assignment does. Scalars convert to scalars; arrays convert
    // element by element to arrays. Gives false (and leaves `out` alone) for scalar to array or
    // array to scalar. A matrix converts only to a matrix; a vector converts to a 1 x 3 matrix
    // when `type` is Matrix.
    bool convertTo(ValueType type, Value& out) const;

    bool operator==(const Value& other) const { return data_ == other.data_; }
    bool operator!=(const Value& other) const { return !(data_ == other.data_); }

    static bool isArrayType(ValueType type) {
        return type >= ValueType::StringArray && type <= ValueType::VectorArray;
    }
    // The array type of a scalar type and back.
    static ValueType arrayOf(ValueType scalar);
    static ValueType elementOf(ValueType array);
    // "string", "int", "float", "vector", "string[]", ..., "matrix"
    static const char* typeName(ValueType type);

private:
    std::variant<std::string, int, double, Vector3, StringArray, IntArray, FloatArray, VectorArray,
                 Matrix>
        data_;
};

// Number formatting used for every number-to-text conversion.
std::string formatFloat(double number);
std::string formatVector(const Vector3& vector);
// "<<1, 2; 3, 4>>": the rows separated by ';', as a matrix is written in scripts.
std::string formatMatrix(const Matrix& matrix);

// Parses a whole word as a number: an int when it is a decimal or hexadecimal integer that fits
// in 32 bits, else a float when it is a valid floating-point number. Gives false for any other
// text (then `out` is unchanged).
bool parseNumber(const char* begin, const char* end, Value& out);

}  // namespace host::mel

#endif
