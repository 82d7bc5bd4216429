// A small read-only map that keeps its rows in the order they were given.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace gloam::content {

template <typename Value>
class OrderedTable {
  public:
    using Row = std::pair<std::string, Value>;

    OrderedTable() = default;
    OrderedTable(std::initializer_list<Row> rows) : rows_(rows) {}
    explicit OrderedTable(std::vector<Row> rows) : rows_(std::move(rows)) {}

    bool contains(const std::string& key) const { return find(key) != nullptr; }

    // The value of the first row with that key, or null.
    const Value* find(const std::string& key) const {
        for (const auto& row : rows_)
            if (row.first == key) return &row.second;
        return nullptr;
    }

    auto begin() const { return rows_.begin(); }
    auto end() const { return rows_.end(); }
    std::size_t size() const { return rows_.size(); }
    const Row& operator[](std::size_t index) const { return rows_[index]; }

  private:
    std::vector<Row> rows_;
};

}  // namespace gloam::content
