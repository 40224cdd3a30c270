/*
 * Parses an XML property list in one forward pass, without building a tree. Reader holds the text
 * and a cursor and hands out tags and decoded character data, readValue turns one element into a
 * PlistValue, and parsePlistDict drives the key and value loop. Calls must follow document order,
 * since the cursor only moves forward. A failure travels up as false while Reader keeps its
 * message, and parsePlistDict then copies that message out and empties the result.
 */
#include "engine/fx/Plist.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {

// The limit is tested before the append, so 4096 pairs pass and a 4097th fails once its value has
// been parsed.
constexpr std::size_t kMaxKeys = 4096;

// The name is a view into the text being read, not a copy, so a Tag must not outlive that text. An
// opening tag has both flags false.
struct Tag {
    std::string_view name;
    bool closing = false;     // </name>
    bool selfClosing = false; // <name/>
};

// The cursor i_ stays at or below s_.size(), which the substr calls rely on: substr clamps a
// length that runs too far but throws when the start lies past the end.
class Reader {
public:
    explicit Reader(std::string_view text) : s_(text) {}

    bool atEnd() const { return i_ >= s_.size(); }

    // Whitespace, the XML declaration, a doctype and comments carry nothing for us.
    bool skipMisc()
    {
        for (;;) {
            while (i_ < s_.size() && isSpace(s_[i_]))
                ++i_;
            if (startsWith("<?")) {
                if (!skipPast("?>"))
                    return fail("unterminated declaration");
            } else if (startsWith("<!--")) {
                // Comments are tested before the general "<!" case because a comment may contain
                // '>', where the doctype rule would stop too early.
                if (!skipPast("-->"))
                    return fail("unterminated comment");
            } else if (startsWith("<!")) {
                if (!skipPast(">"))
                    return fail("unterminated doctype");
            } else {
                return true;
            }
        }
    }

    bool readTag(Tag& tag)
    {
        if (!skipMisc())
            return false;
        if (atEnd() || s_[i_] != '<')
            return fail("element expected");
        ++i_;
        // Callers reuse Tag objects, so flags left from an earlier tag must be cleared here.
        tag = Tag{};
        if (i_ < s_.size() && s_[i_] == '/') {
            tag.closing = true;
            ++i_;
        }
        const std::size_t start = i_;
        while (i_ < s_.size() && isNameChar(s_[i_]))
            ++i_;
        tag.name = s_.substr(start, i_ - start);
        if (tag.name.empty())
            return fail("element name expected");
        // Attributes (plist version="1.0") are skipped; quoted values may hold '>'.
        char quote = 0;
        // For <true/> the name scan stops at '/', and this loop then meets '>' with '/' just
        // before it, which marks the tag self-closing. Inside quotes only the matching quote
        // character counts.
        for (; i_ < s_.size(); ++i_) {
            const char c = s_[i_];
            if (quote) {
                if (c == quote)
                    quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '>') {
                tag.selfClosing = i_ > start && s_[i_ - 1] == '/';
                ++i_;
                if (tag.closing && tag.selfClosing)
                    return fail("malformed closing tag");
                return true;
            }
        }
        return fail("unterminated tag");
    }

    // The name must match exactly, and a self-closing tag is refused even when its name is right.
    bool expect(std::string_view name, bool closing)
    {
        Tag tag;
        if (!readTag(tag))
            return false;
        if (tag.name != name || tag.closing != closing || tag.selfClosing)
            return fail(std::string(closing ? "</" : "<") + std::string(name) + "> expected");
        return true;
    }

    // Character data up to the next '<', entities decoded.
    bool readText(std::string& out)
    {
        out.clear();
        // Whitespace is kept here, unlike between elements, where readTag skips it. The '<' is
        // left unread for the next readTag.
        while (i_ < s_.size() && s_[i_] != '<') {
            const char c = s_[i_++];
            if (c != '&') {
                out.push_back(c);
                continue;
            }
            // The names include the semicolon because the cursor is already past '&'. Decoded
            // characters are not scanned again, so "&amp;lt;" gives the text "&lt;". Numeric
            // references such as "&#10;" match nothing and fail.
            static constexpr struct {
                std::string_view name;
                char c;
            } kEntities[] = {{"lt;", '<'}, {"gt;", '>'}, {"amp;", '&'}, {"quot;", '"'}, {"apos;", '\''}};
            bool known = false;
            for (const auto& e : kEntities) {
                if (s_.substr(i_, e.name.size()) == e.name) {
                    out.push_back(e.c);
                    i_ += e.name.size();
                    known = true;
                    break;
                }
            }
            if (!known)
                return fail("unknown entity");
        }
        if (atEnd())
            return fail("unexpected end of file");
        return true;
    }

    // <name>text</name> after the opening tag was read; <name/> gives empty text.
    bool readElementText(const Tag& open, std::string& out)
    {
        if (open.selfClosing) {
            out.clear();
            return true;
        }
        return readText(out) && expect(open.name, true);
    }

    const std::string& error() const { return error_; }
    // Only the first message is kept, so the cause nearest the problem survives when callers up
    // the chain fail too. It returns false so that callers can write "return fail(...)".
    bool fail(std::string why)
    {
        if (error_.empty())
            error_ = std::move(why);
        return false;
    }

private:
    static bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
    static bool isNameChar(char c)
    {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
               c == ':' || c == '.';
    }
    bool startsWith(std::string_view p) const { return s_.substr(i_, p.size()) == p; }
    // When the terminator is missing the cursor stays where it was.
    bool skipPast(std::string_view end)
    {
        const std::size_t at = s_.find(end, i_);
        if (at == std::string_view::npos)
            return false;
        i_ = at + end.size();
        return true;
    }

    std::string_view s_;
    std::size_t i_ = 0;
    std::string error_;
};

std::string_view trimmed(std::string_view v)
{
    while (!v.empty() && (v.front() == ' ' || v.front() == '\t' || v.front() == '\n' || v.front() == '\r'))
        v.remove_prefix(1);
    while (!v.empty() && (v.back() == ' ' || v.back() == '\t' || v.back() == '\n' || v.back() == '\r'))
        v.remove_suffix(1);
    // from_chars does not accept a leading '+', so one is dropped: " +12 " becomes "12".
    if (!v.empty() && v.front() == '+')
        v.remove_prefix(1);
    return v;
}

// The number must fill the whole trimmed text: "1.5x" stops at 'x' and is refused. from_chars also
// reads "inf" and "nan", which the isfinite test turns away. A failed call may still have written
// to out.
bool parseReal(std::string_view text, double& out)
{
    const std::string_view v = trimmed(text);
    const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
    return ec == std::errc() && end == v.data() + v.size() && !v.empty() && std::isfinite(out);
}

// Accepts decimal values in the 64-bit signed range, so "1.0" fails at the '.'. Storing the result
// as a double is exact up to 2^53 in magnitude; larger integers may be rounded.
bool parseInteger(std::string_view text, double& out)
{
    const std::string_view v = trimmed(text);
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
    if (ec != std::errc() || end != v.data() + v.size() || v.empty())
        return false;
    out = static_cast<double>(value);
    return true;
}

bool readValue(Reader& reader, PlistValue& value)
{
    Tag tag;
    if (!reader.readTag(tag))
        return false;
    if (tag.closing)
        return reader.fail("value expected");
    std::string text;
    if (tag.name == "true" || tag.name == "false") {
        // Both <true/> and <true></true> are accepted. Whitespace between the two tags is skipped
        // by readTag, but text there is an error.
        if (!tag.selfClosing && !reader.expect(tag.name, true))
            return false;
        value.type = PlistValue::Type::Bool;
        value.number = tag.name == "true" ? 1.0 : 0.0;
        return true;
    }
    if (tag.name == "string") {
        value.type = PlistValue::Type::String;
        return reader.readElementText(tag, value.text);
    }
    if (tag.name == "real" || tag.name == "integer") {
        const bool real = tag.name == "real";
        // <real/> gives empty text, which the parsers below reject as a bad number.
        if (!reader.readElementText(tag, text))
            return false;
        value.type = real ? PlistValue::Type::Real : PlistValue::Type::Integer;
        if (!(real ? parseReal(text, value.number) : parseInteger(text, value.number)))
            return reader.fail("bad number \"" + text.substr(0, 32) + "\"");
        return true;
    }
    // A nested <dict> or <array> ends up here, which is why reading a value needs no recursion.
    return reader.fail("unsupported value <" + std::string(tag.name) + ">");
}

} // namespace

bool parsePlistDict(std::string_view text, PlistDict& out, std::string& error)
{
    out.clear();
    Reader reader(text);
    // Clearing out on failure means the caller gets either the complete list or an empty one.
    auto failed = [&] {
        error = reader.error();
        out.clear();
        return false;
    };

    Tag root;
    if (!reader.readTag(root))
        return failed();
    const bool wrapped = root.name == "plist" && !root.closing;
    // The <plist> wrapper is optional. Without it the root itself must be the dict; a self-closing
    // <plist/> also leaves dict equal to root and fails the name check below.
    Tag dict = root;
    if (wrapped && !root.selfClosing && !reader.readTag(dict))
        return failed();
    if (dict.name != "dict" || dict.closing) {
        reader.fail("<dict> expected");
        return failed();
    }

    if (!dict.selfClosing) {
        std::string key;
        for (;;) {
            Tag tag;
            if (!reader.readTag(tag))
                return failed();
            // The closing tag counts only where a key is due. Directly after a key, readValue
            // meets it and reports "value expected".
            if (tag.name == "dict" && tag.closing)
                break;
            if (tag.name != "key" || tag.closing) {
                reader.fail("<key> expected");
                return failed();
            }
            if (!reader.readElementText(tag, key))
                return failed();
            PlistValue value;
            if (!readValue(reader, value))
                return failed();
            if (out.size() >= kMaxKeys) {
                reader.fail("too many keys");
                return failed();
            }
            // Pairs keep file order, and a repeated key is stored again instead of replacing the
            // earlier one.
            out.emplace_back(key, std::move(value));
        }
    }

    if (wrapped && !reader.expect("plist", true))
        return failed();
    // Whitespace and comments may follow the root; anything else is an error.
    if (!reader.skipMisc())
        return failed();
    if (!reader.atEnd()) {
        reader.fail("text after the end");
        return failed();
    }
    return true;
}

} // namespace engine
