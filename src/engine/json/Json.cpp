/*
 * Builds JSON values, looks fields up in them and turns them back into text. One class holds each
 * kind of value: a type tag says which of its fields count, and the rest keep their defaults. Two
 * writers walk the tree and append to one shared string: the full dump escapes and recurses to the
 * bottom, while the brief one works against a size limit and opens only the first level. Both hand
 * null, booleans and numbers to the same helper first, so these read alike in files and in
 * messages.
 */
#include "engine/json/Json.h"

#include <charconv>
#include <cmath>

namespace engine {

Json Json::Boolean(bool v) {
    Json j;
    j.type_ = Type::Bool;
    j.boolean_ = v;
    return j;
}

Json Json::Number(double v, bool integral, std::int64_t whole) {
    Json j;
    j.type_ = Type::Number;
    j.number_ = v;
    j.integral_ = integral;
    // `whole` counts only beside `integral`; otherwise AsInt64 works from the double.
    j.whole_ = integral ? whole : 0;
    return j;
}

Json Json::String(std::string v) {
    Json j;
    j.type_ = Type::String;
    j.text_ = std::move(v);
    return j;
}

Json Json::Array() {
    Json j;
    j.type_ = Type::Array;
    return j;
}

Json Json::Object() {
    Json j;
    j.type_ = Type::Object;
    return j;
}

Json Json::Object(std::initializer_list<Member> fields) {
    Json j = Object();
    for (const Member& m : fields) j.Set(m.first, m.second);
    return j;
}

// Replacing keeps the field's first position, so setting a, b, then a again leaves the order a, b.
// The type tag is not touched: Find and the writers see the field only if this value is already an
// object.
Json& Json::Set(std::string key, Json value) {
    for (Member& m : members_)
        if (m.first == key) {
            m.second = std::move(value);
            return *this;
        }
    members_.emplace_back(std::move(key), std::move(value));
    return *this;
}

// The limits are plus and minus 2^63. Casting a double outside the int64 range is undefined, so
// such values are clamped first, and NaN and the infinities give 0. 2.9 becomes 2 and -2.9 becomes
// -2.
std::int64_t Json::AsInt64() const {
    if (integral_) return whole_;
    if (!std::isfinite(number_)) return 0;
    if (number_ >= 9.2233720368547758e18) return INT64_MAX;
    if (number_ <= -9.2233720368547758e18) return INT64_MIN;
    return static_cast<std::int64_t>(number_);
}

// The pointer leads into this object's own field list, so adding a field later may invalidate it.
const Json* Json::Find(std::string_view key) const {
    if (type_ != Type::Object) return nullptr;
    for (const Member& m : members_)
        if (m.first == key) return &m.second;
    return nullptr;
}

std::string FormatJsonNumber(double v) {
    if (!std::isfinite(v)) return std::isnan(v) ? "nan" : (v > 0 ? "inf" : "-inf");
    char buf[64];
    // 3.0 prints as "3" here, while 1e15 fails the size test and prints as "1e+15" below. The size
    // test also keeps the cast within range.
    if (std::floor(v) == v && std::fabs(v) < 1e15) {
        auto r = std::to_chars(buf, buf + sizeof buf, static_cast<long long>(v));
        return std::string(buf, r.ptr);
    }
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

namespace {

void Escape(const std::string& s, std::string& out) {
    static const char* hex = "0123456789abcdef";
    out += '"';
    for (unsigned char c : s) {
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
                if (c < 0x20) {
                    out += "\\u00";
                    out += hex[c >> 4];
                    out += hex[c & 15];
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
}

// null, true/false and numbers read the same in a full dump and in a brief one.
bool ScalarInto(const Json& j, std::string& out) {
    switch (j.type()) {
        case Json::Type::Null:
            out += "null";
            return true;
        case Json::Type::Bool:
            out += j.AsBool() ? "true" : "false";
            return true;
        case Json::Type::Number:
            // Integral values skip the double, which is exact only up to 2^53: 9007199254740993
            // would otherwise end in 2.
            out += j.is_number_integer() ? std::to_string(j.AsInt64()) : FormatJsonNumber(j.AsDouble());
            return true;
        default:
            return false;
    }
}

void DumpInto(const Json& j, std::string& out) {
    // A value made in code may hold what JSON cannot write; a parsed one never does.
    if (j.is_number() && !std::isfinite(j.AsDouble())) {
        out += "null";
        return;
    }
    if (ScalarInto(j, out)) return;
    switch (j.type()) {
        case Json::Type::String:
            Escape(j.AsString(), out);
            break;
        case Json::Type::Array:
            out += '[';
            for (size_t i = 0; i < j.Items().size(); ++i) {
                if (i) out += ',';
                DumpInto(j.Items()[i], out);
            }
            out += ']';
            break;
        case Json::Type::Object:
            out += '{';
            for (size_t i = 0; i < j.Members().size(); ++i) {
                if (i) out += ',';
                Escape(j.Members()[i].first, out);
                out += ':';
                DumpInto(j.Members()[i].second, out);
            }
            out += '}';
            break;
        default:  // scalars are written above
            break;
    }
}

// `room` limits the whole of `out`, not this text alone, and the closing quote is added even after
// a stop. Control characters become spaces, which keeps a message on one line.
void Quote(const std::string& s, std::string& out, size_t room) {
    out += '"';
    for (unsigned char c : s) {
        if (out.size() >= room) break;
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            out += ' ';
        } else {
            out += static_cast<char>(c);
        }
    }
    out += '"';
}

void BriefInto(const Json& j, std::string& out, size_t room, bool top) {
    if (ScalarInto(j, out)) return;
    switch (j.type()) {
        case Json::Type::String:
            Quote(j.AsString(), out, room);
            break;
        case Json::Type::Array:
            if (!top) {
                out += j.Items().empty() ? "[]" : "[...]";
                break;
            }
            out += '[';
            // Room is tested before each element, so a huge array costs no more than what fits in
            // the message.
            for (size_t i = 0; i < j.Items().size() && out.size() < room; ++i) {
                if (i) out += ", ";
                BriefInto(j.Items()[i], out, room, false);
            }
            out += ']';
            break;
        case Json::Type::Object:
            if (!top) {
                out += j.Members().empty() ? "{}" : "{...}";
                break;
            }
            out += '{';
            for (size_t i = 0; i < j.Members().size() && out.size() < room; ++i) {
                if (i) out += ", ";
                Quote(j.Members()[i].first, out, room);
                out += ": ";
                BriefInto(j.Members()[i].second, out, room, false);
            }
            out += '}';
            break;
        default:  // scalars are written above
            break;
    }
}

}  // namespace

std::string Json::Dump() const {
    std::string out;
    DumpInto(*this, out);
    return out;
}

std::string Json::Brief(size_t maxChars) const {
    std::string out;
    BriefInto(*this, out, maxChars, true);
    // A writer that stops for lack of room still adds its closing quote or bracket, so shortened
    // output is longer than `maxChars` and gets the dots. With 60, it keeps 57 bytes and adds 3.
    if (out.size() > maxChars) {
        out.resize(maxChars > 3 ? maxChars - 3 : 0);
        out += "...";
    }
    return out;
}

std::string Json::Describe() const {
    switch (type_) {
        case Type::Null:
            return "null";
        case Type::Bool:
            return boolean_ ? "true" : "false";
        case Type::String:
            return "the text " + Brief();
        case Type::Array:
            return "an array";
        case Type::Object:
            return "an object";
        default:
            return Brief();
    }
}

}  // namespace engine
