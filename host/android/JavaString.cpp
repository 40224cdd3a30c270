/*
 * Converts text between the game's UTF-8 and Java's UTF-16 one code point at a time. Towards Java,
 * decode reads the bytes and code points above 0xFFFF are split into surrogate pairs; on the way
 * back pairs are joined and encode writes the bytes. Malformed input on either side turns into the
 * replacement character instead of stopping the conversion. Both directions clear a pending Java
 * exception before they return.
 */
#include "JavaString.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr char16_t kReplacement = 0xFFFD;

// Decodes one code point starting at s[i]; advances i past it.
char32_t decode(const unsigned char* s, std::size_t size, std::size_t& i)
{
    const unsigned char lead = s[i++];
    if (lead < 0x80)
        return lead;
    int extra = 0;
    char32_t cp = 0;
    char32_t min = 0;
    // The lead byte's high bits give the number of continuation bytes. min is the smallest code
    // point that needs that length, so overlong forms such as C0 80 can be refused below.
    if ((lead & 0xE0) == 0xC0) {
        extra = 1, cp = lead & 0x1F, min = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, cp = lead & 0x0F, min = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, cp = lead & 0x07, min = 0x10000;
    } else {
        return kReplacement;
    }
    for (int k = 0; k < extra; ++k) {
        // The offending byte is not consumed, so it is decoded again on its own: C3 41 gives
        // U+FFFD and then 'A'.
        if (i >= size || (s[i] & 0xC0) != 0x80)
            return kReplacement;
        cp = (cp << 6) | (s[i++] & 0x3F);
    }
    // Refuses overlong forms, values beyond Unicode's range and surrogates, which are not
    // characters by themselves.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return kReplacement;
    return cp;
}

// Expects a valid code point; fromJavaString replaces lone surrogates before calling.
void encode(char32_t cp, std::string& out)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

} // namespace

jstring newJavaString(JNIEnv* env, const char* utf8)
{
    const auto* s = reinterpret_cast<const unsigned char*>(utf8 ? utf8 : "");
    const std::size_t size = std::strlen(reinterpret_cast<const char*>(s));
    std::vector<jchar> units;
    // Enough for any input, since no UTF-16 unit comes from less than one byte.
    units.reserve(size);
    for (std::size_t i = 0; i < size;) {
        const char32_t cp = decode(s, size, i);
        if (cp >= 0x10000) {
            // U+1F600 leaves 0xF600 after the subtraction, which splits into D83D and DE00.
            units.push_back(static_cast<jchar>(0xD800 + ((cp - 0x10000) >> 10)));
            units.push_back(static_cast<jchar>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
        } else {
            units.push_back(static_cast<jchar>(cp));
        }
    }
    // An empty vector's data() may be null, so NewString gets a real address along with length
    // zero.
    static const jchar none = 0;
    jstring text = env->NewString(units.empty() ? &none : units.data(), static_cast<jsize>(units.size()));
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return nullptr;
    }
    return text;
}

std::string fromJavaString(JNIEnv* env, jstring text)
{
    const jsize length = env->GetStringLength(text);
    const jchar* units = env->GetStringChars(text, nullptr);
    if (env->ExceptionCheck())
        env->ExceptionClear();
    // A failed read looks the same to the caller as an empty string.
    if (!units)
        return {};
    std::string out;
    for (jsize i = 0; i < length; ++i) {
        char32_t cp = units[i];
        // Joins a high surrogate with the low one after it; the bound check keeps a high surrogate
        // at the very end from reading past the text.
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < length && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = kReplacement;
        }
        encode(cp, out);
    }
    // Must follow every successful GetStringChars, or the characters stay pinned or their copy
    // leaks.
    env->ReleaseStringChars(text, units);
    return out;
}
