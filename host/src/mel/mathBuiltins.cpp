// The language's math functions and its random numbers.
#include "mel/builtins.h"
#include "mel/interpreter.h"
#include "mel/runtime.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace host::mel {

namespace {

constexpr double pi = 3.14159265358979323846;

// A number argument: ints and floats, and strings that hold a number; no arrays or vectors.
bool number(const CommandArgs& args, std::size_t index, CommandContext& context, double& out) {
    const Value& value = args[index].value;
    // Arrays, vectors and matrices are refused by type, which leaves ints, floats and strings for
    // asFloat. A flag is refused whatever its value is. The index counts from zero and the message
    // from one, so index 0 is reported as argument 1.
    if (value.isArray() || value.type() == ValueType::Vector || value.type() == ValueType::Matrix ||
        args[index].isFlag) {
        context.error("argument " + std::to_string(index + 1) + " must be a number, not " +
                      (args[index].isFlag ? std::string("a flag") : Value::typeName(value.type())));
        return false;
    }
    out = value.asFloat();
    return true;
}

// Makes a command out of a plain function of one double. The function is a template argument, so
// each use becomes a separate function that registerCommand can take. The count is tested before
// number runs, because number reads args[index] without looking at the size itself.
template <double (*Function)(double)>
bool unary(const CommandArgs& args, CommandContext& context) {
    double x = 0.0;
    if (!counted(args, context, 1, 1) || !number(args, 0, context, x)) return false;
    context.setResult(Function(x));
    return true;
}

// The same pattern for two arguments, passed on in the order they were written, which matters for
// atan2, pow and fmod. They are checked left to right, so when both are bad the message is about
// the first.
template <double (*Function)(double, double)>
bool binary(const CommandArgs& args, CommandContext& context) {
    double a = 0.0, b = 0.0;
    if (!counted(args, context, 2, 2) || !number(args, 0, context, a) ||
        !number(args, 1, context, b))
        return false;
    context.setResult(Function(a, b));
    return true;
}

// These wrappers give each library function one exact signature. std::sin and the others are
// overloaded, so the templates above need a single plain function to name. No domain is checked:
// the square root of -1 comes back as NaN, not as an error.
double sine(double x) { return std::sin(x); }
double cosine(double x) { return std::cos(x); }
double tangent(double x) { return std::tan(x); }
double arcSine(double x) { return std::asin(x); }
double arcCosine(double x) { return std::acos(x); }
double arcTangent(double x) { return std::atan(x); }
double squareRoot(double x) { return std::sqrt(x); }
double exponential(double x) { return std::exp(x); }
double logarithm(double x) { return std::log(x); }
double logarithm10(double x) { return std::log10(x); }
double ceiling(double x) { return std::ceil(x); }
double truncated(double x) { return std::trunc(x); }
// Zero gives 0, and so does NaN, since both comparisons fail for it.
double sign(double x) { return x > 0.0 ? 1.0 : x < 0.0 ? -1.0 : 0.0; }
double degreesToRadians(double x) { return x * pi / 180.0; }
double radiansToDegrees(double x) { return x * 180.0 / pi; }
// The y coordinate comes first, as in the standard function: atan2(1, 0) is pi / 2.
double arcTangent2(double y, double x) { return std::atan2(y, x); }
double power(double a, double b) { return std::pow(a, b); }
double hypotenuse(double a, double b) { return std::hypot(a, b); }
// The result takes the sign of the first operand: fmod(-7, 3) is -1, not 2.
double remainder(double a, double b) { return std::fmod(a, b); }

// min and max keep ints as ints, as the language prints them either way.
template <bool Smaller>
bool extreme(const CommandArgs& args, CommandContext& context) {
    double a = 0.0, b = 0.0;
    if (!counted(args, context, 2, 2) || !number(args, 0, context, a) ||
        !number(args, 1, context, b))
        return false;
    const bool pickA = Smaller ? a <= b : a >= b;
    const Value& picked = args[pickA ? 0 : 1].value;
    // The comparison is done on doubles, but two ints give back the int itself: min(2, 3) is the
    // int 2, while min(2, 3.5) is the float 2.0. A string that holds a number also leads to a
    // float.
    const bool ints =
        args[0].value.type() == ValueType::Int && args[1].value.type() == ValueType::Int;
    context.setResult(ints ? Value(picked.asInt()) : Value(pickA ? a : b));
    return true;
}

// clamp(low, high, value).
bool clamp(const CommandArgs& args, CommandContext& context) {
    double low = 0.0, high = 0.0, value = 0.0;
    if (!counted(args, context, 3, 3) || !number(args, 0, context, low) ||
        !number(args, 1, context, high) || !number(args, 2, context, value))
        return false;
    // The upper limit is applied last, so it wins when the limits are crossed: clamp(5, 1, 3)
    // gives 1.
    context.setResult(std::min(std::max(value, low), high));
    return true;
}

// linstep(low, high, value) and smoothstep(low, high, value): 0 below low, 1 above high, a
// linear or smooth ramp between.
template <bool Smooth>
bool step(const CommandArgs& args, CommandContext& context) {
    double low = 0.0, high = 0.0, value = 0.0;
    if (!counted(args, context, 3, 3) || !number(args, 0, context, low) ||
        !number(args, 1, context, high) || !number(args, 2, context, value))
        return false;
    // When high is not above low there is no ramp to divide by, so the function becomes a jump at
    // low: 0 below it, 1 from it upwards.
    double t = high > low ? (value - low) / (high - low) : (value < low ? 0.0 : 1.0);
    t = std::min(std::max(t, 0.0), 1.0);
    // For low 0, high 10 and value 2.5, t is 0.25. The linear form returns that, and the smooth
    // one 0.25 * 0.25 * 2.5 = 0.15625. The curve relies on t having been limited to 0..1 just
    // before.
    context.setResult(Smooth ? t * t * (3.0 - 2.0 * t) : t);
    return true;
}

// rand(high), rand(low, high), with numbers or vectors: uniform in [low, high).
bool randomNumber(const CommandArgs& args, CommandContext& context) {
    if (!counted(args, context, 1, 2)) return false;
    // Taken by reference from the runtime, so successive calls move one sequence on and the seed
    // command can restart it. A copy would repeat the same numbers.
    std::mt19937& random = context.runtime().random;
    auto uniform = [&random](double low, double high) {
        return low + (high - low) * std::generate_canonical<double, 53>(random);
    };
    const bool vectors = args[0].value.type() == ValueType::Vector;
    if (vectors) {
        if (args.size() == 2 && args[1].value.type() != ValueType::Vector) {
            context.error("takes two vectors or two numbers");
            return false;
        }
        // With one vector, low stays at zero and the argument is the upper bound. With two, the
        // first turns out to be the lower bound and is moved over.
        Vector3 low{}, high = args[0].value.asVector();
        if (args.size() == 2) {
            low = high;
            high = args[1].value.asVector();
        }
        // Components are drawn in the order x, y, z. Changing that order would give different
        // vectors for the same seed.
        double x = uniform(low.x, high.x);
        double y = uniform(low.y, high.y);
        context.setResult(Vector3{x, y, uniform(low.z, high.z)});
        return true;
    }
    double low = 0.0, high = 0.0;
    // The first argument is read as the upper bound and becomes the lower one if a second follows:
    // rand(5) draws from 0 to 5, rand(5, 10) from 5 to 10. A vector in second place is refused by
    // number here.
    if (!number(args, 0, context, high)) return false;
    if (args.size() == 2) {
        low = high;
        if (!number(args, 1, context, high)) return false;
    }
    context.setResult(uniform(low, high));
    return true;
}

bool seed(const CommandArgs& args, CommandContext& context) {
    double value = 0.0;
    if (!counted(args, context, 1, 1) || !number(args, 0, context, value)) return false;
    // The number call above serves as the type check; the seed itself is the argument read as an
    // int. A negative int converts to the unsigned seed type by wrapping, so it is a valid seed
    // too.
    context.runtime().random.seed(static_cast<std::mt19937::result_type>(args[0].value.asInt()));
    return true;
}

}  // namespace

// Ties the script names to the functions above. A new function of one or two doubles needs a
// wrapper and a line here, with unary or binary doing the argument checks.
void registerMathBuiltins(Interpreter& interpreter) {
    interpreter.registerCommand("sin", unary<sine>);
    interpreter.registerCommand("cos", unary<cosine>);
    interpreter.registerCommand("tan", unary<tangent>);
    interpreter.registerCommand("asin", unary<arcSine>);
    interpreter.registerCommand("acos", unary<arcCosine>);
    interpreter.registerCommand("atan", unary<arcTangent>);
    interpreter.registerCommand("sqrt", unary<squareRoot>);
    interpreter.registerCommand("exp", unary<exponential>);
    interpreter.registerCommand("log", unary<logarithm>);
    interpreter.registerCommand("log10", unary<logarithm10>);
    interpreter.registerCommand("ceil", unary<ceiling>);
    interpreter.registerCommand("trunc", unary<truncated>);
    interpreter.registerCommand("sign", unary<sign>);
    interpreter.registerCommand("deg_to_rad", unary<degreesToRadians>);
    interpreter.registerCommand("rad_to_deg", unary<radiansToDegrees>);
    interpreter.registerCommand("atan2", binary<arcTangent2>);
    interpreter.registerCommand("pow", binary<power>);
    interpreter.registerCommand("hypot", binary<hypotenuse>);
    interpreter.registerCommand("fmod", binary<remainder>);
    interpreter.registerCommand("min", extreme<true>);
    interpreter.registerCommand("max", extreme<false>);
    interpreter.registerCommand("clamp", clamp);
    interpreter.registerCommand("linstep", step<false>);
    interpreter.registerCommand("smoothstep", step<true>);
    interpreter.registerCommand("rand", randomNumber);
    interpreter.registerCommand("seed", seed);
}

}  // namespace host::mel
