/*
 * Counts, searches and prints the findings by walking the list in the order they were added.
 */
#include "lint/report.hpp"

namespace gloam::lint {

int Report::errors() const {
    int n = 0;
    for (const auto& d : items_)
        n += d.severity == Severity::Error ? 1 : 0;
    return n;
}

int Report::warnings() const {
    // Anything that is not an error counts here, so a third severity would too.
    return static_cast<int>(items_.size()) - errors();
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
        out << ": " << (d.severity == Severity::Error ? "error" : "warning") << ": " << d.message
            << '\n';
    }
}

}  // namespace gloam::lint
