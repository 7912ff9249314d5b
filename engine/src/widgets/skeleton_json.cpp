// Recursive-descent JSON parser (RFC 8259 grammar, UTF-8 output for \u escapes).
#include "skeleton_json.h"

#include <charconv>

namespace engine::detail {
namespace {

// Turns a JSON text into a tree of JsonValue nodes. One cursor moves forward through the text:
// parseDocument starts it, parseValue picks a reader by the next character, and the object and
// array readers call parseValue again for their contents. A reader that fails records a message
// and returns false, which each caller passes straight up, so the cursor still marks where reading
// stopped when the error is built. Lookups on the finished tree are separate and need no parser.
constexpr int kMaxDepth = 64;

// Good for one document, since the cursor is never rewound. It holds only a view, so the text must
// outlive the parser; strings in the result are copies.
class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  std::optional<JsonValue> parseDocument(std::string* error) {
    JsonValue value;
    skipSpace();
    if (!parseValue(value, 0)) return fail(error);
    skipSpace();
    // A value may end before the text does, as in "1 2" or "truex"; the rest is caught here.
    if (pos_ != text_.size()) {
      problem_ = "trailing characters";
      return fail(error);
    }
    return value;
  }

 private:
  // The offset counts from zero and can lie just past the offending character, because several
  // readers advance before they check.
  std::optional<JsonValue> fail(std::string* error) const {
    if (error != nullptr) *error = problem_ + " at byte " + std::to_string(pos_);
    return std::nullopt;
  }

  // Returns false so that a reader can record the problem and fail in one statement.
  bool setProblem(const char* what) {
    problem_ = what;
    return false;
  }

  void skipSpace() {
    while (pos_ < text_.size() &&
           (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\n' || text_[pos_] == '\r')) {
      ++pos_;
    }
  }

  bool consume(char c) {
    if (pos_ < text_.size() && text_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }

  bool consumeWord(std::string_view word) {
    if (text_.substr(pos_, word.size()) != word) return false;
    pos_ += word.size();
    return true;
  }

  bool parseValue(JsonValue& out, int depth) {
    // The document is depth 0, so 65 nested arrays pass and a value inside the innermost, at depth
    // 65, fails. This bounds the recursion and with it the call stack.
    if (depth > kMaxDepth) return setProblem("nesting too deep");
    if (pos_ >= text_.size()) return setProblem("unexpected end");
    const char c = text_[pos_];
    if (c == '{') return parseObject(out, depth);
    if (c == '[') return parseArray(out, depth);
    if (c == '"') {
      out.type = JsonValue::Type::String;
      return parseString(out.string);
    }
    if (consumeWord("true") || consumeWord("false")) {
      out.type = JsonValue::Type::Bool;
      // c was read before consumeWord moved the cursor, so it still tells the two words apart.
      out.boolean = c == 't';
      return true;
    }
    if (consumeWord("null")) {
      out.type = JsonValue::Type::Null;
      return true;
    }
    return parseNumber(out);
  }

  bool parseObject(JsonValue& out, int depth) {
    out.type = JsonValue::Type::Object;
    ++pos_;
    skipSpace();
    // Only an empty object may close here. After a comma the loop demands a key, so {"a":1,} is
    // rejected.
    if (consume('}')) return true;
    while (true) {
      skipSpace();
      std::string key;
      if (pos_ >= text_.size() || text_[pos_] != '"') return setProblem("expected a key");
      if (!parseString(key)) return false;
      skipSpace();
      if (!consume(':')) return setProblem("expected ':'");
      skipSpace();
      JsonValue value;
      if (!parseValue(value, depth + 1)) return false;
      // Members are appended in file order and duplicate keys are all kept.
      out.object.emplace_back(std::move(key), std::move(value));
      skipSpace();
      if (consume('}')) return true;
      if (!consume(',')) return setProblem("expected ',' or '}'");
    }
  }

  bool parseArray(JsonValue& out, int depth) {
    out.type = JsonValue::Type::Array;
    ++pos_;
    skipSpace();
    if (consume(']')) return true;
    while (true) {
      skipSpace();
      JsonValue value;
      if (!parseValue(value, depth + 1)) return false;
      out.array.push_back(std::move(value));
      skipSpace();
      if (consume(']')) return true;
      if (!consume(',')) return setProblem("expected ',' or ']'");
    }
  }

  bool parseHex4(unsigned& out) {
    if (pos_ + 4 > text_.size()) return setProblem("short \\u escape");
    out = 0;
    for (int i = 0; i < 4; ++i) {
      const char h = text_[pos_++];
      unsigned digit = 0;
      if (h >= '0' && h <= '9') {
        digit = static_cast<unsigned>(h - '0');
      } else if (h >= 'a' && h <= 'f') {
        digit = static_cast<unsigned>(h - 'a' + 10);
      } else if (h >= 'A' && h <= 'F') {
        digit = static_cast<unsigned>(h - 'A' + 10);
      } else {
        return setProblem("bad \\u escape");
      }
      out = out * 16 + digit;
    }
    return true;
  }

  // Continuation bytes carry six bits each: U+00E9 becomes C3 A9, and U+1F600 becomes F0 9F 98 80.
  static void appendUtf8(std::string& s, unsigned code) {
    const auto byte = [](unsigned v) { return static_cast<char>(v); };
    if (code < 0x80) {
      s += byte(code);
    } else if (code < 0x800) {
      s += byte(0xC0 | (code >> 6));
      s += byte(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      s += byte(0xE0 | (code >> 12));
      s += byte(0x80 | ((code >> 6) & 0x3F));
      s += byte(0x80 | (code & 0x3F));
    } else {
      s += byte(0xF0 | (code >> 18));
      s += byte(0x80 | ((code >> 12) & 0x3F));
      s += byte(0x80 | ((code >> 6) & 0x3F));
      s += byte(0x80 | (code & 0x3F));
    }
  }

  bool parseEscape(std::string& out) {
    if (pos_ >= text_.size()) return setProblem("unexpected end");
    const char e = text_[pos_++];
    switch (e) {
      case '"': out += '"'; return true;
      case '\\': out += '\\'; return true;
      case '/': out += '/'; return true;
      case 'b': out += '\b'; return true;
      case 'f': out += '\f'; return true;
      case 'n': out += '\n'; return true;
      case 'r': out += '\r'; return true;
      case 't': out += '\t'; return true;
      case 'u': break;
      default: return setProblem("bad escape");
    }
    unsigned code = 0;
    if (!parseHex4(code)) return false;
    if (code >= 0xD800 && code <= 0xDBFF) {
      unsigned low = 0;
      // The second half must follow at once as its own escape. Any failure here is reported as an
      // unpaired surrogate, replacing the message parseHex4 may have set.
      if (!consumeWord("\\u") || !parseHex4(low) || low < 0xDC00 || low > 0xDFFF) {
        return setProblem("unpaired surrogate");
      }
      // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
      code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
    } else if (code >= 0xDC00 && code <= 0xDFFF) {
      return setProblem("unpaired surrogate");
    }
    appendUtf8(out, code);
    return true;
  }

  bool parseString(std::string& out) {
    ++pos_;
    while (pos_ < text_.size()) {
      const char c = text_[pos_++];
      if (c == '"') return true;
      // The cast matters where char is signed: UTF-8 bytes from 0x80 up would otherwise be
      // negative and be refused as control characters.
      if (static_cast<unsigned char>(c) < 0x20) return setProblem("control character in string");
      if (c != '\\') {
        out += c;
      } else if (!parseEscape(out)) {
        return false;
      }
    }
    return setProblem("unterminated string");
  }

  // Also the fallback for any character that starts no other value, hence "unexpected character"
  // when no digit is found.
  bool parseNumber(JsonValue& out) {
    const std::size_t start = pos_;
    const auto digits = [&] {
      const std::size_t from = pos_;
      while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') ++pos_;
      return pos_ > from;
    };
    consume('-');
    if (!digits()) return setProblem("unexpected character");
    if (consume('.') && !digits()) return setProblem("bad number");
    if (consume('e') || consume('E')) {
      // At most one sign is taken, so 1e+-5 fails for want of digits.
      if (!consume('+')) consume('-');
      if (!digits()) return setProblem("bad number");
    }
    // from_chars ignores the locale, unlike strtod.
    out.type = JsonValue::Type::Number;
    const auto result = std::from_chars(text_.data() + start, text_.data() + pos_, out.number);
    // A number such as 1e999, too large for the type, is an error and does not become infinity.
    if (result.ec != std::errc()) return setProblem("number out of range");
    return true;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  std::string problem_;
};

}  // namespace

// A linear search in which the first of several duplicate keys wins. The pointer refers into this
// value's own members.
const JsonValue* JsonValue::find(std::string_view key) const {
  for (const auto& [name, value] : object) {
    if (name == key) return &value;
  }
  return nullptr;
}

// A member of another type, such as "5" in quotes or null, also gives the fallback.
double JsonValue::numberOr(std::string_view key, double fallback) const {
  const JsonValue* v = find(key);
  return v != nullptr && v->type == Type::Number ? v->number : fallback;
}

std::optional<JsonValue> parseJson(std::string_view text, std::string* error) {
  return Parser(text).parseDocument(error);
}

}  // namespace engine::detail
