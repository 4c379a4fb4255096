#pragma once

#include <limits>
#include <string>

namespace engine {

// The values a number may take: a lower and an upper bound, each inclusive or open.
struct FieldRange {
    double min = -std::numeric_limits<double>::infinity();
    double max = std::numeric_limits<double>::infinity();
    bool minOpen = false;
    bool maxOpen = false;

    // Whether a value lies within the bounds.
    bool Contains(double value) const {
        return (minOpen ? value > min : value >= min) && (maxOpen ? value < max : value <= max);
    }
    // The bounds as a reader would say them: "at least 0", "above 0", "from 0 to 1".
    std::string Describe() const;
};

}  // namespace engine
