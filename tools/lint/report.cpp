/*
 * Counts, searches and prints the findings of a Report in the order they were added. The counts
 * are worked out from the list on each call, so they always match what print shows.
 */
#include "lint/report.hpp"

namespace gloam::lint {

namespace {

int count(const std::vector<Diagnostic>& items, Severity severity) {
    int n = 0;
    for (const auto& d : items)
        n += d.severity == severity ? 1 : 0;
    return n;
}

const char* label(Severity severity) {
    switch (severity) {
        case Severity::Error:
            return "error";
        case Severity::Warning:
            return "warning";
        case Severity::Note:
            return "note";
    }
    // Reached only by a value outside the enumeration.
    return "";
}

}  // namespace

int Report::errors() const {
    return count(items_, Severity::Error);
}

int Report::warnings() const {
    return count(items_, Severity::Warning);
}

int Report::notes() const {
    return count(items_, Severity::Note);
}

bool Report::mentions(const std::string& fragment) const {
    for (const auto& d : items_)
        if (d.message.find(fragment) != std::string::npos) return true;
    return false;
}

void Report::print(std::ostream& out) const {
    for (const auto& d : items_) {
        out << d.file;
        if (d.line > 0) out << ':' << d.line;
        out << ": " << label(d.severity) << ": " << d.message << '\n';
    }
}

}  // namespace gloam::lint
