/*
 * Puts a numeric range into words, picking the phrase by which bounds are finite and which are
 * open.
 */
#include "engine/data/FieldRange.h"

#include <cmath>
#include <sstream>

namespace engine {

namespace {
std::string Number(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}
}  // namespace

std::string FieldRange::Describe() const {
    const bool hasMin = std::isfinite(min);
    const bool hasMax = std::isfinite(max);
    // One open end rules this form out: 0 to 1 with `minOpen` set reads "above 0 and at most 1".
    if (hasMin && hasMax && !minOpen && !maxOpen) {
        return "from " + Number(min) + " to " + Number(max);
    }
    std::string lower = hasMin ? (minOpen ? "above " : "at least ") + Number(min) : "";
    std::string upper = hasMax ? (maxOpen ? "below " : "at most ") + Number(max) : "";
    if (lower.empty() || upper.empty()) {
        return lower + upper;
    }
    return lower + " and " + upper;
}

}  // namespace engine
