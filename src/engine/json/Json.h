#pragma once
// A JSON document as the engine's readers see it: null, true/false, a number, a text, an array or an
// object whose fields keep the order of the file. Built by JsonParser (which enforces the reading
// limits); nothing of the JSON library shows through here.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Json {
public:
    enum class Type : std::uint8_t { Null, Bool, Number, String, Array, Object };
    using Member = std::pair<std::string, Json>;

    Json() = default;
    static Json Boolean(bool v);
    /// A number; `integral` when it was written without a fraction or exponent and fits 64 bits.
    static Json Number(double v, bool integral = false, std::int64_t whole = 0);
    /// A whole number, written without a fraction.
    static Json Integer(std::int64_t v) { return Number(static_cast<double>(v), true, v); }
    static Json String(std::string v);
    static Json Array();
    static Json Object();
    /// An object of the fields given, in their order (a field given twice keeps the last value).
    static Json Object(std::initializer_list<Member> fields);

    Type type() const { return type_; }
    bool is_null() const { return type_ == Type::Null; }
    bool is_boolean() const { return type_ == Type::Bool; }
    bool is_number() const { return type_ == Type::Number; }
    /// A number written as a whole number that fits 64 bits.
    bool is_number_integer() const { return type_ == Type::Number && integral_; }
    bool is_string() const { return type_ == Type::String; }
    bool is_array() const { return type_ == Type::Array; }
    bool is_object() const { return type_ == Type::Object; }

    bool AsBool() const { return boolean_; }
    double AsDouble() const { return number_; }
    /// The exact value of an integral number (is_number_integer), else the double rounded toward zero.
    std::int64_t AsInt64() const;
    const std::string& AsString() const { return text_; }

    /// Elements of an array, fields of an object (empty for other types).
    const std::vector<Json>& Items() const { return items_; }
    const std::vector<Member>& Members() const { return members_; }
    size_t size() const { return type_ == Type::Object ? members_.size() : items_.size(); }
    bool empty() const { return size() == 0; }
    const Json& operator[](size_t i) const { return items_[i]; }
    /// The field `key` of an object; null pointer when absent or not an object.
    const Json* Find(std::string_view key) const;
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }

    /// A short rendering for messages: at most `maxChars` characters ("..." when cut), nested
    /// arrays and objects shown as [...] and {...} below the first level, so it never recurses deep.
    std::string Brief(size_t maxChars = 60) const;
    /// The value as compact JSON text (documents are at most as deep as the parser allows).
    std::string Dump() const;
    /// "null", "true", "the text \"...\"", "an array", "an object" or the number: what a message says
    /// it got.
    std::string Describe() const;

    std::vector<Json>& MutableItems() { return items_; }
    std::vector<Member>& MutableMembers() { return members_; }
    /// Sets the field `key` of an object (added at the end, or its value replaced); returns the object.
    Json& Set(std::string key, Json value);

private:
    Type type_ = Type::Null;
    bool boolean_ = false;
    bool integral_ = false;
    double number_ = 0;
    std::int64_t whole_ = 0;
    std::string text_;
    std::vector<Json> items_;
    std::vector<Member> members_;
};

/// A number as messages show it: whole numbers without a fraction, others shortest round-trip.
std::string FormatJsonNumber(double v);

}  // namespace engine
