// Compiler-style findings of the story lint.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace gloam::lint {

enum class Severity { Error, Warning, Note };

struct Diagnostic {
    std::string file;
    int line = 0;  // 0 when the finding concerns the whole file
    Severity severity = Severity::Error;
    std::string message;
};

class Report {
  public:
    void error(const std::string& file, int line, std::string message) {
        items_.push_back({file, line, Severity::Error, std::move(message)});
    }
    void warning(const std::string& file, int line, std::string message) {
        items_.push_back({file, line, Severity::Warning, std::move(message)});
    }
    // Something worth knowing that is no fault.
    void note(const std::string& file, int line, std::string message) {
        items_.push_back({file, line, Severity::Note, std::move(message)});
    }
    const std::vector<Diagnostic>& items() const { return items_; }
    int errors() const;
    int warnings() const;
    int notes() const;
    // True when some finding's message contains the fragment.
    bool mentions(const std::string& fragment) const;
    void print(std::ostream& out) const;

  private:
    std::vector<Diagnostic> items_;
};

}  // namespace gloam::lint
