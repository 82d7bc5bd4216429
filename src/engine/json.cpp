#include "engine/json.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/numbers.hpp"

namespace gloam::engine {
namespace {

const Json& nullJson() {
    static const Json n;
    return n;
}

void writeString(std::string& out, const std::string& s) {
    out += '"';
    for (const char c : s) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(c));
                    out += buf;
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

void writeNumber(std::string& out, double v) {
    if (!std::isfinite(v)) {
        out += "null";
        return;
    }
    if (v == std::floor(v) && std::fabs(v) < 1e15) {
        out += std::to_string(static_cast<long long>(v));
        return;
    }
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7g", v);
    out += buf;
}

class Parser {
  public:
    explicit Parser(std::string_view t) : t_(t) {}

    std::optional<Json> document() {
        auto v = value();
        skip();
        if (!v || i_ != t_.size()) return std::nullopt;
        return v;
    }

  private:
    void skip() {
        while (i_ < t_.size() &&
               (t_[i_] == ' ' || t_[i_] == '\n' || t_[i_] == '\r' || t_[i_] == '\t'))
            ++i_;
    }
    bool eat(char c) {
        skip();
        if (i_ < t_.size() && t_[i_] == c) {
            ++i_;
            return true;
        }
        return false;
    }
    bool word(std::string_view w) {
        if (t_.substr(i_, w.size()) != w) return false;
        i_ += w.size();
        return true;
    }
    std::optional<std::string> string() {
        if (!eat('"')) return std::nullopt;
        std::string s;
        while (i_ < t_.size() && t_[i_] != '"') {
            char c = t_[i_++];
            if (c == '\\') {
                if (i_ >= t_.size()) return std::nullopt;
                const char e = t_[i_++];
                switch (e) {
                    case 'n':
                        s += '\n';
                        break;
                    case 'r':
                        s += '\r';
                        break;
                    case 't':
                        s += '\t';
                        break;
                    case 'b':
                        s += '\b';
                        break;
                    case 'f':
                        s += '\f';
                        break;
                    case 'u': {
                        if (i_ + 4 > t_.size()) return std::nullopt;
                        unsigned code = 0;
                        std::from_chars(t_.data() + i_, t_.data() + i_ + 4, code, 16);
                        i_ += 4;
                        if (code < 0x80) {
                            s += static_cast<char>(code);
                        } else if (code < 0x800) {
                            s += static_cast<char>(0xC0 | (code >> 6));
                            s += static_cast<char>(0x80 | (code & 0x3F));
                        } else {
                            s += static_cast<char>(0xE0 | (code >> 12));
                            s += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
                            s += static_cast<char>(0x80 | (code & 0x3F));
                        }
                        break;
                    }
                    default:
                        s += e;
                }
            } else {
                s += c;
            }
        }
        if (i_ >= t_.size()) return std::nullopt;
        ++i_;
        return s;
    }
    std::optional<Json> value() {
        skip();
        if (i_ >= t_.size()) return std::nullopt;
        const char c = t_[i_];
        if (c == '{') {
            ++i_;
            Json o = Json::object();
            if (eat('}')) return o;
            do {
                skip();
                auto key = string();
                if (!key || !eat(':')) return std::nullopt;
                auto v = value();
                if (!v) return std::nullopt;
                o.set(*key, std::move(*v));
            } while (eat(','));
            if (!eat('}')) return std::nullopt;
            return o;
        }
        if (c == '[') {
            ++i_;
            Json a = Json::array();
            if (eat(']')) return a;
            do {
                auto v = value();
                if (!v) return std::nullopt;
                a.push(std::move(*v));
            } while (eat(','));
            if (!eat(']')) return std::nullopt;
            return a;
        }
        if (c == '"') {
            auto s = string();
            if (!s) return std::nullopt;
            return Json(std::move(*s));
        }
        if (word("true")) return Json(true);
        if (word("false")) return Json(false);
        if (word("null")) return Json();
        std::size_t end = i_;
        while (end < t_.size() &&
               std::string_view("+-0123456789.eE").find(t_[end]) != std::string_view::npos)
            ++end;
        if (end == i_) return std::nullopt;
        double v = 0;
        const auto [ptr, ec] = fromChars(t_.data() + i_, t_.data() + end, v);
        if (ec != std::errc() || ptr != t_.data() + end) return std::nullopt;
        i_ = end;
        return Json(v);
    }

    std::string_view t_;
    std::size_t i_ = 0;
};

}  // namespace

const std::string& Json::asString() const {
    static const std::string empty;
    return isString() ? std::get<std::string>(value_) : empty;
}

const Json::Array& Json::asArray() const {
    static const Array empty;
    return isArray() ? std::get<Array>(value_) : empty;
}

Json::Array& Json::asArray() {
    if (!isArray()) value_ = Array{};
    return std::get<Array>(value_);
}

const Json::Object& Json::asObject() const {
    static const Object empty;
    return isObject() ? std::get<Object>(value_) : empty;
}

Json& Json::set(std::string key, Json value) {
    if (!isObject()) value_ = Object{};
    auto& members = std::get<Object>(value_);
    for (auto& [k, v] : members) {
        if (k == key) {
            v = std::move(value);
            return v;
        }
    }
    members.emplace_back(std::move(key), std::move(value));
    return members.back().second;
}

const Json& Json::get(std::string_view key) const {
    for (const auto& [k, v] : asObject())
        if (k == key) return v;
    return nullJson();
}

bool Json::has(std::string_view key) const {
    for (const auto& [k, v] : asObject())
        if (k == key) return true;
    return false;
}

Json& Json::push(Json value) {
    auto& items = asArray();
    items.push_back(std::move(value));
    return items.back();
}

std::size_t Json::size() const {
    if (isArray()) return asArray().size();
    if (isObject()) return asObject().size();
    return 0;
}

std::string Json::dump(int indent) const {
    std::string out;
    write(out, indent, 0);
    return out;
}

void Json::write(std::string& out, int indent, int depth) const {
    auto newline = [&](int d) {
        if (indent < 0) return;
        out += '\n';
        out.append(static_cast<std::size_t>(indent * d), ' ');
    };
    if (isNull()) {
        out += "null";
    } else if (isBool()) {
        out += asBool() ? "true" : "false";
    } else if (isNumber()) {
        writeNumber(out, asNumber());
    } else if (isString()) {
        writeString(out, asString());
    } else if (isArray()) {
        const auto& items = asArray();
        out += '[';
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (i) out += ',';
            newline(depth + 1);
            items[i].write(out, indent, depth + 1);
        }
        if (!items.empty()) newline(depth);
        out += ']';
    } else {
        const auto& members = asObject();
        out += '{';
        for (std::size_t i = 0; i < members.size(); ++i) {
            if (i) out += ',';
            newline(depth + 1);
            writeString(out, members[i].first);
            out += indent < 0 ? ":" : ": ";
            members[i].second.write(out, indent, depth + 1);
        }
        if (!members.empty()) newline(depth);
        out += '}';
    }
}

std::optional<Json> Json::parse(std::string_view text) {
    return Parser(text).document();
}

}  // namespace gloam::engine
